#pragma once

#include <functional>
#include <optional>

#include "backup/archive/backup_info.h"
#include "common/areas.h"
#include "platform/system/failure.h"
#include "platform/system/zip_archive.h"

class Installation;

/// Packs the files that lie directly in `folder`, and `more` after them. An existing backup file is replaced only by a
/// finished one. Throws a Failure.
void PackBackupFile(const QString& folder, const QString& backupFile,
                    const std::function<void(const QString& member)>& packing = {},
                    const std::vector<ZipEntry>& more = {});

/// How much a backup file may unpack to: `[Hennsvik] LargestBackupMember` and `LargestBackup`, in MB.
ZipLimits BackupLimits(const Installation& installation);

/// The message for a backup file that is missing, cut, damaged or no backup, with `reason` below it when given.
Failure NotABackupFile(const QString& backupFile, const QString& reason = {});

/// Empties the installation's work folder and unpacks the backup file into it, all but the numbered pictures, which
/// stay in the backup file and are read from there: PicturesPackedFor tells where. Throws a Failure, with the message
/// to show, for a file that is missing, cut, damaged or no backup, or has a member that would land elsewhere, two
/// members whose names differ only by letter case, or members beyond BackupLimits; those are refused before anything
/// is written. A damaged picture is found only when it is read. `courseFolder`, where given, is the course that the
/// backup will likely be restored into: a large table file that stands there as the backup holds it is copied from it
/// rather than inflated.
BackupInfo UnpackBackupFile(const Installation& installation, const QString& backupFile,
                            const QString& courseFolder = {});

/// The backup file that holds the numbered pictures of `folder`, when UnpackBackupFile filled it and left them there;
/// otherwise empty. Throws a Failure when that file has changed or gone since it was unpacked.
QString PicturesPackedFor(const QString& folder);

/// The Yes/No question to ask when the backup was made of another course; otherwise nothing.
std::optional<QString> OtherCourseQuestion(const BackupInfo& backup, const QString& backupFile,
                                           const CourseRecord& course);
