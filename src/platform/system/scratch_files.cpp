#include "platform/system/scratch_files.h"

#include <unistd.h>

#include <QFile>

#include <cerrno>

#include "platform/system/failure.h"
#include "platform/system/files.h"

void WriteScratchFile(const QString& path, QByteArrayView bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), bytes.size()) != bytes.size() || !file.flush())
        throw Failure(u"The file %1 could not be written: %2"_qs.arg(path, file.errorString()));
}

void CopyScratchFile(const QString& source, const QString& target) {
    WriteScratchFile(target, ReadFileBytes(source));
}

void SyncScratchFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || (::fsync(file.handle()) != 0 && errno != EINVAL))
            throw Failure(u"The file %1 could not be written: %2"_qs.arg(path, qt_error_string()));
    }
}
