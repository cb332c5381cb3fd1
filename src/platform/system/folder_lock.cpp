#include "platform/system/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QFile>

#include <cerrno>

#include "platform/system/files.h"

FolderLock::FolderLock(const QString& folder)
    : descriptor_(open(QFile::encodeName(CreateFolderPath(folder)).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)),
      refused_(flock(descriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {}

FolderLock::~FolderLock() {
    if (descriptor_ >= 0)
        close(descriptor_);
}
