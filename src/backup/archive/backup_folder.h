#pragma once

#include <QStringList>

#include <functional>

#include "common/areas.h"

class ImportUndo;
class Installation;

// Folders of tables as files. Failures throw a Failure.

/// The names of the tables whose data files lie in the folder.
QStringList TablesIn(const QString& folder);

/// Copies the files of these tables as they all are at one moment, whatever other programs are writing. A table that is
/// too damaged to open is copied as it is.
void CopyTableFiles(const QString& sourceFolder, const QString& targetFolder, const QStringList& tables);

/// Throws for a folder whose tables are in use: that of a course, an area, a brand, the blank tables or the program.
void CheckBackupFolder(const QString& folder, const Installation& installation, const CourseRecord& course);

/// Lets `fill` write a backup into an empty folder, and then puts that in the place of the backup in `folder`. Files
/// that are no part of a backup stay. When this returns, the backup is on disk. A failure leaves no folder that this
/// made, unless the backup in it is whole.
void ReplaceBackupFolder(const QString& folder, const std::function<void(const QString& draft)>& fill);

/// For a backup into `folder` that failed: deletes `made`, the outermost of the folders made for it, with all in it,
/// unless the backup in `folder` got to be whole. Nothing when `made` is empty. Never throws.
void DeleteUnfinishedBackupFolder(const QString& made, const QString& folder);

/// Deletes every table of a course but the control table, which is set aside. For once a backup in `backupFolder` is
/// complete and on disk: a failure throws a Failure whose message says whether the course is still whole or must be
/// restored from that backup.
void RemoveCourseTables(const QString& courseFolder, const QString& backupFolder);

/// Puts back a control table that RemoveCourseTables set aside; with `undo`, keeping each file there first.
void RestoreControlTable(const QString& courseFolder, ImportUndo* undo = nullptr);
