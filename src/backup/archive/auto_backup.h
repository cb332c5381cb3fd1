#pragma once

#include <vector>

#include "backup/archive/backup_info.h"
#include "common/areas.h"

class Clock;
class Installation;

/// One of the five rotating copies of a course's tables and its teachers' pictures.
struct AutoBackupSlot {
    int Number = 0;  ///< From 1.
    QString Folder{};
    BackupInfo Info{};
};

/// Where the slots of a course lie, unless the command line names another folder: under `Backup` in the databases
/// folder that holds the area.
QString AutoBackupFolder(const AreaRecord& area, const CourseRecord& course);

/// The slots that hold a finished copy, by number.
std::vector<AutoBackupSlot> ListAutoBackups(const QString& backupFolder);

/// Copies the course into the first empty slot, or else the oldest, unless the newest copy is less than three and a
/// half days old or another program is making one. Answers whether it did. On failure that slot is deleted, and a
/// Failure thrown.
bool AutoBackupCourse(const QString& courseFolder, const QString& backupFolder, const Clock& clock,
                      int schemaLevel = 3);

/// Puts copies of the slot's files in the place of the course's, whose tables must be closed. Each table is replaced
/// whole or not at all, and calling again finishes the work.
/// Throws a Failure, with the message to show; also for a backup that is not an automatic one.
void RecoverAutoBackup(const Installation& installation, const QString& slotFolder, const QString& courseFolder);

/// What to tell the teacher afterwards.
QString RecoveryCompleteMessage(const Installation& installation);
