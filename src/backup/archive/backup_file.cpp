#include "backup/archive/backup_file.h"

#include <QFileInfo>

#include "common/installation.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/zip_archive.h"

namespace {

Failure NotABackup(const QString& backupFile, const QString& reason = {}) {
    const QString message =
        u"\"%1\" is not a valid Zorvane Backup Folder.  Please call Zorvane for more information."_qs.arg(backupFile);
    return Failure(reason.isEmpty() ? message : message + u"\n\n"_qs + reason);
}

QStringList MembersToUnpack(const ZipReader& archive, const QString& backupFile, const QString& folder) {
    QStringList members;
    for (const QString& member : archive.Members()) {
        // A journal would make the table engine rewrite a table; no finished backup holds one.
        if (IsBareFileName(member) && !member.endsWith(u".jnl", Qt::CaseInsensitive))
            members << member;
        else if (!ResolveInside(folder, member))
            throw NotABackup(backupFile, u"Its member %1 would land outside the work folder."_qs.arg(member));
    }
    return members;
}

}  // namespace

void PackBackupFile(const QString& folder, const QString& backupFile,
                    const std::function<void(const QString&)>& packing, const std::vector<ZipEntry>& more) {
    const auto report = [&](const QString& member, int, int) {
        if (packing)
            packing(member);
        return true;
    };
    std::vector<ZipEntry> entries = BareZipEntries(ListFiles(folder));
    entries.insert(entries.end(), more.begin(), more.end());
    if (const ZipResult result = WriteZip(backupFile, entries, {}, report); !result)
        throw Failure(result.Error);
}

ZipLimits BackupLimits(const Installation& installation) {
    const auto megabytes = [&](const QString& key, int fallback) {
        return quint64(std::max(installation.IntSetting(u"Hennsvik"_qs, key, fallback), 1)) << 20;
    };
    return {.LargestMember = megabytes(u"LargestBackupMember"_qs, 1024),
            .LargestTotal = megabytes(u"LargestBackup"_qs, 4096)};
}

BackupInfo UnpackBackupFile(const Installation& installation, const QString& backupFile) {
    const QString folder = installation.WorkFolder();
    if (IsInsideFolder(backupFile, folder))
        throw Failure(u"The backup file lies in the program's work folder.  Please copy it to another folder."_qs);
    if (!QFileInfo(ResolvePath(backupFile)).isFile())
        throw NotABackup(backupFile);

    // Everything that can refuse the archive comes before the work folder is touched.
    ZipReader archive(backupFile);
    if (!archive.IsOpen())
        throw NotABackup(backupFile, archive.Error());
    if (!archive.Contains(kBackupInfoFile))
        throw NotABackup(backupFile);
    const QStringList members = MembersToUnpack(archive, backupFile, folder);
    if (const QString refusal = archive.CheckUnpacking(archive.Members(), BackupLimits(installation));
        !refusal.isEmpty())
        throw NotABackup(backupFile, refusal);

    if (!installation.ClearWorkFolder())
        throw Failure(u"The work folder %1 could not be emptied."_qs.arg(folder));
    if (!archive.ExtractScratchFiles(members, folder))
        throw NotABackup(backupFile, archive.Error());

    const BackupInfo info = ReadBackupInfo(folder);
    if (info.AreaId < 0 || info.CourseId < 0)
        throw NotABackup(backupFile);
    return info;
}

std::optional<QString> OtherCourseQuestion(const BackupInfo& backup, const QString& backupFile,
                                           const CourseRecord& course) {
    if (backup.AreaId == course.AreaId && backup.CourseId == course.CourseId)
        return std::nullopt;
    return u"\"%1\" is an Zorvane Backup Folder for another database, but the database you are restoring to is %2.  "
           "Would you like to restore this folder's content anyway?"_qs.arg(backupFile, course.Name);
}
