#include "backup/upgrade/table_address.h"

#include <QFileInfo>

#include "database/table_files.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

QString UnusedBackupName(const QString& file) {
    QString backup = file + u".bak"_qs;
    while (PathExists(backup))
        backup += u".bak"_qs;
    return backup;
}

}  // namespace

QString TableAddress::Path() const {
    return TableFilePath(Folder, Name);
}

bool TableAddress::Exists() const {
    return QFileInfo::exists(Path());
}

void TableAddress::KeepAsBackup() const {
    for (const QString& file : TableFiles(Folder, Name))
        MoveFileReplacing(file, UnusedBackupName(file));
}

void TableAddress::CopyAsBackup() const {
    for (const QString& file : TableFiles(Folder, Name))
        CopyFileReplacing(file, UnusedBackupName(file));
}

void TableAddress::Delete() const {
    for (const QString& file : TableFiles(Folder, Name)) {
        if (!DeleteFile(file))
            throw Failure(u"The program was unable to delete the file: "_qs + file);
    }
}
