/*
 * Lists the root and home folders first, then volumes mounted below /media/, /run/media/ or /mnt/;
 * mounts elsewhere, such as /boot, are left out.
 */
#include "platform/system/drives.h"

#include <QDir>
#include <QStorageInfo>

std::vector<Drive> ListUserDrives() {
    std::vector<Drive> drives{{u"Computer"_qs, QDir::rootPath()}, {u"Home"_qs, QDir::homePath()}};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString folder = volume.rootPath();
        if (folder.startsWith(u"/media/") || folder.startsWith(u"/run/media/") || folder.startsWith(u"/mnt/"))
            drives.push_back({volume.displayName(), folder});
    }
    return drives;
}
