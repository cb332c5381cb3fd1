#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

class Installation;

// The gradebook, an outside program, backs up the rows that it is about to change: it names them in backupprofile.xml
// and has Hennsvik copy them, with their attributes, into a numbered folder "RizodadodBackup<n>" of the backup
// folder. Rolling a folder back replays those backups in order.

/// Copies the rows that the profile in `backupPath` names into it, below it as the folders lie below the brand
/// folder. A profile entry that would write outside `backupPath`, or names no bare table, is skipped and reported in
/// the result; so is a table that cannot be read.
[[nodiscard]] QStringList MakeGradebookBackup(const Installation& installation, const QString& backupPath);

struct GradebookBackup {
    int Number = 0;  ///< From the folder's name.
    QString Folder;
    QDateTime Written;  ///< Of its profile; invalid when it has none.
};

/// The gradebook backups of the installation's backup folder, by number.
[[nodiscard]] std::vector<GradebookBackup> ListGradebookBackups(const Installation& installation);

struct RestoreResult {
    QString RestorePoint;  ///< The zip that holds the folder as it was before.
    QStringList Problems;  ///< Empty when all went well.
};

/// Saves the folder's files in a new restore point, then deletes the tables that any of the backups names for it and
/// replays, in order, each backup numbered up to `number`. When the restore point cannot be written the folder is left
/// alone and the problem reported. `folder` is the brand folder or a course folder below it.
[[nodiscard]] RestoreResult RestoreToBackupPoint(const Installation& installation,
                                                 const std::vector<GradebookBackup>& backups, int number,
                                                 const QString& folder);
