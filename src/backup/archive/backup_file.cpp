#include "backup/archive/backup_file.h"

#include <QDateTime>
#include <QFileInfo>

#include "backup/archive/picture_store.h"
#include "common/installation.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/scratch_files.h"
#include "platform/system/zip_archive.h"

namespace {

/// Names the backup file whose pictures a work folder lacks, with the size and time of change that it had then.
const QString kPackedPicturesNote = u".pictures-in-backup"_qs;

/// The file's size and time of change, which a rewritten or replaced file would hardly keep both of.
QString Signature(const QString& file) {
    const QFileInfo info(file);
    return u"%1 %2"_qs.arg(info.size()).arg(info.lastModified().toMSecsSinceEpoch());
}

/// The members to write into the work folder. The numbered pictures, by far the most of them, are read from the backup
/// file itself, only where they differ from the course's.
QStringList MembersToUnpack(const ZipReader& archive, const QString& backupFile, const QString& folder,
                            bool& leavesPictures) {
    QStringList members;
    leavesPictures = false;
    for (const QString& member : archive.Members()) {
        // A journal would make the table engine rewrite a table; no finished backup holds one.
        if (IsPackedPicture(member)) {
            leavesPictures = true;
        } else if (IsBareFileName(member) && !member.endsWith(u".jnl", Qt::CaseInsensitive)) {
            if (member.compare(kPackedPicturesNote, Qt::CaseInsensitive) != 0)
                members << member;
        } else if (!ResolveInside(folder, member)) {
            throw NotABackupFile(backupFile, u"Its member %1 would land outside the work folder."_qs.arg(member));
        }
    }
    return members;
}

}  // namespace

Failure NotABackupFile(const QString& backupFile, const QString& reason) {
    const QString message =
        u"\"%1\" is not a valid Zorvane Backup Folder.  Please call Zorvane for more information."_qs.arg(backupFile);
    return Failure(reason.isEmpty() ? message : message + u"\n\n"_qs + reason);
}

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

BackupInfo UnpackBackupFile(const Installation& installation, const QString& backupFile, const QString& courseFolder) {
    const QString folder = installation.WorkFolder();
    if (IsInsideFolder(backupFile, folder))
        throw Failure(u"The backup file lies in the program's work folder.  Please copy it to another folder."_qs);
    if (!QFileInfo(ResolvePath(backupFile)).isFile())
        throw NotABackupFile(backupFile);

    // Everything that can refuse the archive comes before the work folder is touched.
    ZipReader archive(backupFile);
    if (!archive.IsOpen())
        throw NotABackupFile(backupFile, archive.Error());
    if (!archive.Contains(kBackupInfoFile))
        throw NotABackupFile(backupFile);
    bool leavesPictures = false;
    const QStringList members = MembersToUnpack(archive, backupFile, folder, leavesPictures);
    if (const QString refusal = archive.CheckUnpacking(archive.Members(), BackupLimits(installation));
        !refusal.isEmpty())
        throw NotABackupFile(backupFile, refusal);

    if (!installation.ClearWorkFolder())
        throw Failure(u"The work folder %1 could not be emptied."_qs.arg(folder));
    if (!archive.ExtractScratchFiles(members, folder, courseFolder))
        throw NotABackupFile(backupFile, archive.Error());
    if (leavesPictures) {
        const QString file = QFileInfo(ResolvePath(backupFile)).absoluteFilePath();
        WriteScratchFile(folder + u'/' + kPackedPicturesNote, (Signature(file) + u'\n' + file).toUtf8());
    }

    const BackupInfo info = ReadBackupInfo(folder);
    if (info.AreaId < 0 || info.CourseId < 0)
        throw NotABackupFile(backupFile);
    return info;
}

QString PicturesPackedFor(const QString& folder) {
    const QString note = folder + u'/' + kPackedPicturesNote;
    if (!PathExists(note))
        return {};
    // The path comes last, whole, since a file name may hold a line break.
    const QString text = QString::fromUtf8(ReadFileBytes(note));
    const qsizetype lineEnd = text.indexOf(u'\n');
    const QString file = lineEnd < 0 ? QString() : text.mid(lineEnd + 1);
    if (file.isEmpty() || !QFileInfo(file).isFile() || Signature(file) != text.left(lineEnd))
        throw Failure(
            u"The backup file \"%1\" has changed or gone since it was opened.  Please choose it again."_qs.arg(file));
    return file;
}

std::optional<QString> OtherCourseQuestion(const BackupInfo& backup, const QString& backupFile,
                                           const CourseRecord& course) {
    if (backup.AreaId == course.AreaId && backup.CourseId == course.CourseId)
        return std::nullopt;
    return u"\"%1\" is an Zorvane Backup Folder for another database, but the database you are restoring to is %2.  "
           "Would you like to restore this folder's content anyway?"_qs.arg(backupFile, course.Name);
}
