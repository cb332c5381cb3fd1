#include "platform/system/file_modes.h"

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>

#include <QFile>

namespace {

constexpr mode_t kOthers = S_IRWXG | S_IRWXO;

/// nftw keeps no state of its own for the callback.
thread_local QStringList* unchanged = nullptr;

int Narrow(const char* path, const struct stat* status, int kind, FTW* /*position*/) {
    if (kind == FTW_SL || kind == FTW_SLN || (status->st_mode & kOthers) == 0)
        return 0;
    if (::fchmodat(AT_FDCWD, path, status->st_mode & ~kOthers & 07777, 0) != 0)
        unchanged->append(QFile::decodeName(path));
    return 0;
}

}  // namespace

void KeepNewFilesPrivate() {
    ::umask(kOthers);
}

QStringList NarrowToOwner(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || (status.st_mode & kOthers) == 0)
        return {};
    QStringList failed;
    unchanged = &failed;
    // The folder itself is narrowed last, so that a walk cut short is made again at the next start.
    constexpr int kOpenFolders = 32;
    if (::nftw(path.constData(), Narrow, kOpenFolders, FTW_PHYS | FTW_DEPTH) != 0)
        failed.append(folder);
    unchanged = nullptr;
    return failed;
}
