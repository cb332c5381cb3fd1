#pragma once

#include <QString>
#include <QStringList>

#include <vector>

/// One table of a gradebook backup profile: the rows, by their keys in the tag, that the backup holds.
struct TableBackupProfile {
    QString Name;  ///< The table's file name without ".dbf".
    QString Tag;
    QStringList Ids;
};

/// One live folder of a profile, with the part of its path below the brand folder, as "AREA/COURSE" or empty for the
/// brand folder itself. Folders outside the brand folder have none and are passed over.
struct FolderBackupProfile {
    QString Path;
    QString Below;
    std::vector<TableBackupProfile> Tables;
};

/// The backupprofile.xml that the gradebook writes into each backup folder; empty when it is missing.
[[nodiscard]] std::vector<FolderBackupProfile> ReadBackupProfile(const QString& backupFolder);
[[nodiscard]] std::vector<FolderBackupProfile> ParseBackupProfile(const QString& text);

/// The part of a folder's path below "Databases/Zorvane", upper-cased, with "/" between names and none at the ends;
/// nothing when the path does not lie there.
[[nodiscard]] std::optional<QString> PathBelowBrand(const QString& path);
