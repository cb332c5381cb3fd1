#include "common/program_folders.h"

#include <QTemporaryFile>

#include "platform/system/failure.h"
#include "platform/system/files.h"

std::unique_ptr<QLockFile> ClaimOnlyInstance(const QString& tempFolder, const QString& program,
                                             const QString& alreadyRunning) {
    auto lock = std::make_unique<QLockFile>(CreateFolderPath(tempFolder) + u'/' + program + u".lock"_qs);
    lock->setStaleLockTime(0);
    if (lock->tryLock())
        return lock;
    RequireWritable(tempFolder);
    throw Failure(alreadyRunning);
}

void RequireWritable(const QString& folder) {
    if (!QTemporaryFile(folder + u"/.probe-XXXXXX"_qs).open())
        throw Failure(u"Please make sure the program has full read and write permissions to %1"_qs.arg(folder));
}
