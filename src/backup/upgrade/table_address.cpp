/*
 * Sets aside, copies or deletes the group of files that make up one table. Both backup methods
 * settle the table's journal, list its files and pick one free suffix before the first file is
 * touched.
 */
#include "backup/upgrade/table_address.h"

#include <QFileInfo>

#include <algorithm>

#include "database/table_files.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

/// One suffix for all the table's files, so that the kept copy is a table again once it is taken off.
QString UnusedBackupSuffix(const QStringList& files) {
    QString suffix = u".bak"_qs;
    // One taken name moves the whole group on: if only the data file has a ".bak" already, each
    // file gets ".bak.bak".
    while (std::ranges::any_of(files, [&](const QString& file) { return PathExists(file + suffix); }))
        suffix += u".bak"_qs;
    return suffix;
}

}  // namespace

QString TableAddress::Path() const {
    return TableFilePath(Folder, Name);
}

bool TableAddress::Exists() const {
    return QFileInfo::exists(Path());
}

void TableAddress::KeepAsBackup() const {
    // Comes before the files are listed, so that the list and the backup show the table as it is
    // once its journal is settled.
    SettleJournal(Folder, Name);
    const QStringList files = TableFiles(Folder, Name);
    const QString suffix = UnusedBackupSuffix(files);
    for (const QString& file : files)
        MoveFileReplacing(file, file + suffix);
}

void TableAddress::CopyAsBackup() const {
    SettleJournal(Folder, Name);
    const QStringList files = TableFiles(Folder, Name);
    const QString suffix = UnusedBackupSuffix(files);
    for (const QString& file : files)
        CopyFileReplacing(file, file + suffix);
}

void TableAddress::Delete() const {
    for (const QString& file : TableFiles(Folder, Name)) {
        if (!DeleteFile(file))
            throw Failure(u"The program was unable to delete the file: "_qs + file);
    }
}
