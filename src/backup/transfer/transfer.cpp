/*
 * Moves course content by filling in a TransferJob, with a source side and a destination side, and
 * handing it to RunTransferJob, which answers nothing when the run was declined. Backups go
 * through FillBackupFolder, which runs the job and then adds the tables that are copied as whole
 * files. Restores go through Restore, which guards the course folder, and RestoreIntoCourse, which
 * checks and upgrades the backup before it runs the job. The member course_ is opened for reading
 * only, so a restore opens the same folder again for writing. Tables are closed before their files
 * are replaced or deleted, and the undo keeps a file before it changes.
 */
#include "backup/transfer/transfer.h"

#include <QFileInfo>

#include <algorithm>

#include "backup/archive/backup_file.h"
#include "backup/archive/backup_folder.h"
#include "backup/transfer/activity_ids.h"
#include "backup/transfer/id_rules.h"
#include "backup/transfer/transfer_run.h"
#include "backup/upgrade/upgrade.h"
#include "common/installation.h"
#include "database/engine_errors.h"
#include "database/import_undo.h"
#include "database/repair/table_repair.h"
#include "database/schema/table_definition.h"
#include "database/table_files.h"
#include "platform/system/clock.h"
#include "platform/system/files.h"
#include "platform/system/freed_memory.h"
#include "platform/system/paths.h"
#include "platform/system/scratch_files.h"
#include "questions/media/course_pictures.h"

namespace {

// Like the name below, it must stay in lower case, because OtherTablesIn compares it with
// lower-cased table names.
const QString kUsers = u"users"_qs;
/// The pictures of generated questions, which every course of the databases folder shares.
const QString kGeneratorImages = u"images"_qs;

// The users of a course lie two levels above it: for a course in "data/areas/s01" the answer is
// "data". In a backup they lie beside the course's tables instead, so this is used for the
// course's side alone.
QString ManagementFolderOf(const QString& courseFolder) {
    return ResolvePath(courseFolder, u"../.."_qs);
}

PictureStore PicturesOfCourse(const Installation& installation, const QString& courseFolder) {
    return PictureStore(CoursePictures(installation, courseFolder).Places());
}

/// The tables of a folder that no transfer copies row by row, or only in part.
QStringList OtherTablesIn(const QString& folder) {
    QStringList tables = TablesIn(folder);
    tables.removeIf([](const QString& name) {
        // File names may come in any mix of cases, so "USERS" and "users" must both match. The
        // users and the shared images are left out here because they have copying steps of their
        // own.
        const QString lower = name.toLower();
        return FindTransferTable(name) || lower == kUsers || lower == kGeneratorImages || lower == u"control2";
    });
    return tables;
}

/// A transfer passes over a row that belongs to nothing, or whose id is blank or occurs twice.
QStringList TablesWithRowsLeftOut(const CourseDatabase& course, const QString& backupFolder) {
    // Compares the stored ids table by table after the rows were copied. If the course holds ids
    // 1, 2 and 3 and the backup only 1 and 3, that table is named, and the caller then copies its
    // files whole over the incomplete ones.
    const DatabaseFolder backup(backupFolder, course.Options());
    QStringList tables;
    for (const TransferTable& table : TransferTables()) {
        // Differing ids are not enough, since the table must also exist in the course to be copied
        // from there. The print schemes, for one, start with rows in a new backup even when the
        // course has no such table.
        if (StoredIds(course, table.Code) != StoredIds(backup, table.Code) && course.HasTable(table.Name.toLower()))
            tables << table.Name.toLower();
    }
    return tables;
}

/// Opening a table for writing would repair it, and a repair may drop rows without a word.
void CheckTablesAreWhole(const QString& folder, const DatabaseSettings& settings) {
    // Opens each table whose layout is known and drops the result: the call is there for the
    // failure that it may raise. It runs before a restore writes anything, so a bad backup is
    // refused while the course is still untouched.
    const DatabaseFolder tables(folder, settings.ReadOnly());
    for (const QString& name : TablesIn(folder)) {
        if (FindTableLayout(name))
            tables.OpenTable(name);
    }
    // Empty tables are left out of a backup, so a lost data file would pass for one.
    for (const QString& companion : ListFiles(folder, {u"*.cdx"_qs, u"*.fpt"_qs})) {
        // An index or memo file without its data file gives the loss away: "quests.cdx" with no
        // quests table raises the failure that names quests.dbf. A table that lost all its files
        // at once leaves no such trace and is not noticed here.
        const QString name = QFileInfo(companion).completeBaseName();
        if (FindTableLayout(name) && !tables.HasTable(name))
            throw Failure(u"The backup is incomplete: it lacks the file %1.dbf."_qs.arg(name));
    }
}

// Fills in only tables that the course lacks or holds without rows. Where the course has rows
// already, they win and the backup's table is passed over.
void RestoreOtherTables(const QString& backupFolder, const CourseDatabase& course, ImportUndo& undo) {
    for (const QString& name : OtherTablesIn(backupFolder)) {
        const dbf::Table* present = FindStoredTable(course, name);
        if (present && present->RecordCount() > 0)
            continue;
        // The order matters: the tables are closed because their files are about to be exchanged,
        // and the undo must keep the old files before that, or a later failure could not bring
        // them back.
        course.CloseTables();
        undo.KeepTable(TableFilePath(course.Folder(), name));
        ReplaceTableFiles(course.Folder(), name, backupFolder);
    }
}

/// Other courses may use the pictures that the databases folder holds, so they are put back only where it has none.
void RestoreGeneratorImages(const QString& backupFolder, const QString& databasesFolder,
                            const DatabaseSettings& settings, ImportUndo& undo) {
    if (!TablesIn(backupFolder).contains(kGeneratorImages, Qt::CaseInsensitive))
        return;
    {
        // The inner block ends the life of this folder object, and with it the use of the shared
        // table, before the files are replaced below.
        const DatabaseFolder shared(databasesFolder, settings);
        if (const dbf::Table* present = FindStoredTable(shared, kGeneratorImages);
            present && present->RecordCount() > 0)
            return;
    }
    undo.KeepTable(TableFilePath(databasesFolder, kGeneratorImages));
    ReplaceTableFiles(databasesFolder, kGeneratorImages, backupFolder);
}

}  // namespace

// The order of the members in the class matters. TableSettings() is called while course_ is being
// built and reads installation_ and settings_, and selection_ is built on course_ and settings_,
// so these must stay declared in that order.
Transfer::Transfer(const Installation& installation, CourseRecord course, TransferSettings settings,
                   TransferObserver& observer, const Clock& clock)
    : installation_(installation),
      record_(std::move(course)),
      settings_(std::move(settings)),
      observer_(observer),
      clock_(clock),
      course_(record_.Folder, TableSettings().ReadOnly()),
      selection_(course_, settings_) {}

DatabaseSettings Transfer::TableSettings() const {
    // The default is built even when settings_.Tables holds a value, because value_or evaluates
    // its argument first.
    return settings_.Tables.value_or(DatabaseSettings(installation_));
}

IdRange Transfer::SelectableQuestionIds() const {
    switch (settings_.Remap) {
        // Below the teachers' range lie the published questions, but in the office and in a course that the teachers
        // made all of.
        case RemapMode::Normal:
            // The upper end is the same in both cases, and only the lower end moves: down to 1
            // where the published questions may be chosen too, otherwise up to the start of the
            // teachers' range.
            return settings_.OfficeMode || IsCustomCourse(installation_, record_) ? IdRange{1, kUserMadeIdRange.Last}
                                                                                  : kUserMadeIdRange;
        case RemapMode::ToZorvane:
        case RemapMode::ByCourse: return {1, kHighestRecordId};
        default: return {1, 999999};
    }
}

void Transfer::BackUpToFile(const QString& backupFile) {
    // It needs a name to last until the method ends, as an unnamed temporary would be gone after
    // this line.
    const FreedMemoryHandBack handBack;
    const QString folder = installation_.WorkFolder();
    // Must come before the folder is emptied, which would delete an earlier backup file kept
    // there. The work folder serves as the place where the backup is put together.
    if (IsInsideFolder(backupFile, folder))
        throw Failure(u"A backup file cannot be kept in the program's work folder.  Please choose another folder."_qs);
    if (!installation_.ClearWorkFolder())
        throw Failure(u"The work folder %1 could not be emptied."_qs.arg(folder));
    std::vector<ZipEntry> pictures;
    const QStringList shortfalls = FillBackupFolder(folder, &pictures);

    observer_.Log(u"Zipping backup file to "_qs + backupFile);
    PackBackupFile(
        folder, backupFile, [this](const QString& name) { observer_.Progress(u"Packaging file"_qs, name); }, pictures);
    Conclude(u"Zorvane Backup File created at \"%1\"!"_qs.arg(backupFile),
             u"The Zorvane Backup File \"%1\" was created, but it is not complete."_qs.arg(backupFile), shortfalls);
    observer_.Log(u"end backup"_qs);
}

void Transfer::DoBackup(const QString& folder) {
    const FreedMemoryHandBack handBack;
    CheckBackupFolder(folder, installation_, record_);
    // The draft is filled instead of the folder itself, so an earlier backup is not written into
    // while the new one is unfinished.
    ReplaceBackupFolder(folder, [this](const QString& draft) { FillBackupFolder(draft); });
    observer_.Log(u"end backup"_qs);
}

void Transfer::BackUpAndRemoveTables(const QString& folder) {
    const FreedMemoryHandBack handBack;
    CheckBackupFolder(folder, installation_, record_);
    // A second run would replace the only copy of the course with an empty one.
    if (!course_.HasTable(u"quests"_qs))
        throw Failure(u"The folder \"%1\" holds no questions to back up."_qs.arg(record_.Folder));

    // These changes stay in settings_ after the call. With Interactive off, FillBackupFolder also
    // copies the users and the shared images as whole tables, and leaves the area and course ids
    // of the backup info unset.
    settings_.Interactive = false;
    settings_.TestMakerInstalled = true;
    settings_.RizodadodInstalled = true;
    selection_.SelectAllRecords();
    ReplaceBackupFolder(folder, [this](const QString& draft) {
        FillBackupFolder(draft);
        // Must follow FillBackupFolder, since it compares the course with the rows that have
        // arrived in the draft. What it finds is copied as files, so that rows which the transfer
        // passed over still survive the deletion below.
        const QStringList incomplete = TranslatingErrors([&] { return TablesWithRowsLeftOut(course_, draft); });
        // As in every other backup, a table without rows is left out: there is nothing to restore.
        QStringList copied = OtherTablesIn(record_.Folder) + incomplete;
        copied.removeIf([&](const QString& name) {
            const dbf::Table* table = FindStoredTable(course_, name);
            // A name for which no table is found stays in the list, and only a table that was
            // found and has no rows is dropped.
            return table && table->RecordCount() == 0;
        });
        CopyTableFiles(record_.Folder, draft, copied);
    });
    observer_.Log(u"end backup"_qs);
    // Reached only once the backup has taken its place, as a failure above leaves the method
    // first. The comparison may have left tables open, and they are closed so that their files can
    // be deleted.
    course_.CloseTables();
    RemoveCourseTables(record_.Folder, folder);
}

QStringList Transfer::FillBackupFolder(const QString& folder, std::vector<ZipEntry>* picturesInPlace) {
    observer_.Log(u"Begin backup"_qs);
    observer_.Log(u"Creating databases folder: "_qs + folder);
    if (TablesIn(record_.Folder).isEmpty())
        throw Failure(u"The folder \"%1\" holds no course to back up."_qs.arg(record_.Folder));
    BackupInfo info{.Created = FormatBackupTime(clock_.Now()), .Type = kUserContentBackup};
    if (settings_.Interactive) {
        // Negative ids are stored as 0. RestoreIntoCourse applies the same floor to both sides, so
        // a course with area -1 is written as 0 and still matches its own backup.
        info.AreaId = std::max(record_.AreaId, 0);
        info.CourseId = std::max(record_.CourseId, 0);
    }

    // Tables are created by their first row, so the backup holds no empty ones. These two start with rows.
    const CourseDatabase backup(folder, TableSettings().Deferred());
    backup.OpenTable(kUsers);
    backup.OpenTable(TransferTableOf(TableCode::PrintSchemes).Name);
    const DatabaseFolder users(ManagementFolderOf(record_.Folder), TableSettings().ReadOnly());
    const PictureStore pictures = PicturesOfCourse(installation_, record_.Folder);
    const PictureStore noPictures({});
    const TransferJob job{OperationKind::Backup,
                          settings_,
                          installation_,
                          record_,
                          {course_, users, pictures},
                          {backup, backup, noPictures},
                          selection_,
                          observer_,
                          true,
                          {},
                          picturesInPlace};
    // Relies on a backup run answering a result, for value() throws on an empty one. Restore and
    // MigrateCourseContent instead take an empty result as declined.
    const QStringList shortfalls = RunTransferJob(job, clock_).value().Shortfalls;
    // The users table was opened in this folder above, and its files may be replaced by the copy
    // that follows, so it has to be closed first.
    backup.CloseTables();

    if (!settings_.Interactive && users.HasTable(kUsers))
        CopyTableFiles(users.Folder(), folder, {kUsers});
    // A whole course takes along the pictures that its generated questions name.
    if (const DatabaseFolder shared(installation_.DatabasesFolder(), TableSettings().ReadOnly());
        !settings_.Interactive && shared.HasTable(kGeneratorImages) &&
        shared.OpenTable(kGeneratorImages).RecordCount() > 0) {
        shared.CloseTables();
        CopyTableFiles(shared.Folder(), folder, {kGeneratorImages});
    }
    if (const QString courseFile = ResolvePath(record_.Folder, u"course.ini"_qs);
        settings_.OfficeMode && PathExists(courseFile))
        CopyScratchFile(courseFile, folder + u"/course.ini"_qs);
    // Written after everything else: a restore refuses a folder without its info file, so one that
    // was only partly filled does not pass for a backup.
    WriteBackupInfo(folder, info, settings_.SchemaLevel);
    return shortfalls;
}

TransferOutcome Transfer::RestoreTables(const QString& folder) {
    // A copy is changed, so that the caller's remap mode still holds for later operations.
    // RemapMode::Nothing makes KeepsIds() true for the job.
    TransferSettings settings = settings_;
    settings.Remap = RemapMode::Nothing;
    return Restore(folder, settings, true) ? TransferOutcome::Done : TransferOutcome::Declined;
}

TransferOutcome Transfer::DoRestore(const QString& folder, const QString& backupFile) {
    const auto restored = Restore(folder, settings_, false);
    if (!restored)
        return TransferOutcome::Declined;
    // With a backup file, the folder is merely where it was unpacked, so the messages name the
    // file that the teacher chose.
    const QString source = backupFile.isEmpty() ? folder : backupFile;
    // Having nothing to write is not the same as declining the import: the teacher is warned, but
    // the outcome is still Done.
    if (!restored->WroteAnything) {
        observer_.Warn(
            u"Nothing was restored from \"%1\": all of its content was declined or is here already."_qs.arg(source));
        return TransferOutcome::Done;
    }
    Conclude(u"Zorvane Backup Folder restored from \"%1\"!"_qs.arg(source),
             u"Not all of the content of \"%1\" was restored."_qs.arg(source), restored->Shortfalls, restored->Notes);
    return TransferOutcome::Done;
}

// Shortfalls outrank notes, and both are shown even when nobody is watching, while plain success
// is told only in an interactive run. One shortfall and two notes give a warning of four
// paragraphs: the partial message, the shortfall, then the notes.
void Transfer::Conclude(const QString& success, const QString& partialSuccess, const QStringList& shortfalls,
                        const QStringList& notes) {
    // The teacher may take a while to read it.
    HandBackFreedMemory();
    if (!shortfalls.isEmpty())
        observer_.Warn((QStringList{partialSuccess} + shortfalls + notes).join(u"\n\n"));
    else if (!notes.isEmpty())
        observer_.Warn((QStringList{success} + notes).join(u"\n\n"));
    else if (settings_.Interactive)
        observer_.Inform(success);
}

std::optional<Transfer::Restored> Transfer::Restore(const QString& folder, TransferSettings settings,
                                                    bool wholeCourse) {
    // A new course's folder, missing or empty, is left as it was unless something was restored into it, so that no
    // half-made course is left for the programs to show.
    const bool makesFolder = IsMissingOrEmptyFolder(record_.Folder);
    // Both facts must be taken before the restore starts, because it may create the folder or fill
    // it.
    const bool folderExisted = PathExists(record_.Folder);
    // Answers false instead of throwing a Failure, so that the handler below can still report why
    // the restore failed. A folder that was there but empty is made again after its tree is
    // deleted, and one that was missing stays missing.
    const auto removeMadeFolder = [&] {
        course_.CloseTables();
        if (!DeleteFolderTree(record_.Folder))
            return false;
        try {
            if (folderExisted)
                CreateFolderPath(record_.Folder);
            return true;
        } catch (const Failure&) {
            return false;
        }
    };
    std::optional<Restored> restored;
    try {
        restored = RestoreIntoCourse(folder, settings, wholeCourse);
    } catch (const Failure& failure) {
        // The clean-up is tried only for a folder that was missing or empty at the start, so a
        // course with content is never deleted here. If it succeeds, the first failure goes on
        // unchanged, otherwise its message is extended.
        if (makesFolder && !removeMadeFolder()) {
            throw Failure(MessageOf(failure) +
                          u"\n\nWhat the restore made in the folder %1 could not be removed.  Please empty it."_qs.arg(
                              record_.Folder));
        }
        throw;
    }
    if (makesFolder && (!restored || !restored->WroteAnything))
        std::ignore = removeMadeFolder();
    return restored;
}

std::optional<Transfer::Restored> Transfer::RestoreIntoCourse(const QString& folder, TransferSettings settings,
                                                              bool wholeCourse) {
    const FreedMemoryHandBack handBack;
    observer_.Diagnose(u"DoRestore"_qs);
    observer_.Log(u"Begin Restore"_qs);
    // A run that nobody watches brings in the classification tree whatever the setting says, and
    // TakesNodes() later reads this from the job.
    settings.ImportClassificationTree = settings.ImportClassificationTree || !settings.Interactive;
    const bool isPackage = settings.IsGameImport;
    // An activity package needs only to contain some file, while a backup folder needs both its
    // info file and at least one table.
    if (isPackage ? ListFiles(folder).isEmpty()
                  : !PathExists(folder + u'/' + kBackupInfoFile) || TablesIn(folder).isEmpty())
        throw Failure(
            u"\"%1\" is not a valid Zorvane Backup Folder.  Please call Zorvane for more information."_qs.arg(folder));

    const QString packedPictures = PicturesPackedFor(folder);
    // Has to come before PrepareWorkCopy, as the upgrade works on the tables and could hide damage
    // that this check is meant to find.
    CheckTablesAreWhole(folder, TableSettings());
    course_.CloseTables();
    // Whatever an interrupted import left behind is settled before the course is opened for
    // writing, so that the new import starts from a settled state.
    ImportUndo::SettleInterrupted(record_.Folder);
    const CourseDatabase backup(isPackage ? folder : PrepareWorkCopy(folder), TableSettings().ReadOnly());
    // A restore takes everything in the backup and ignores selection_, which belongs to the course
    // and serves backups and migrations.
    TransferSelection everything(backup, settings);
    everything.SelectAllRecords();
    if (wholeCourse)
        everything.SelectAllNodes();

    // Read from the given folder and not from the work copy, which receives table files only. The
    // pictures below come from the given folder for the same reason.
    const BackupInfo origin = ReadBackupInfo(folder);
    const CourseDatabase course(record_.Folder, TableSettings());
    const DatabaseFolder users(ManagementFolderOf(record_.Folder), TableSettings());
    // An activity package keeps its media in an image archive, encrypted as a course's is.
    const PictureStore backupPictures({.CourseFolder = folder, .ArchivePassword = installation_.ArchivePassword()},
                                      packedPictures);
    const PictureStore coursePictures = PicturesOfCourse(installation_, record_.Folder);
    // A backup that names no course counts as one of the very first.
    const bool sameCourse = std::max(origin.AreaId, 0) == std::max(record_.AreaId, 0) &&
                            std::max(origin.CourseId, 0) == std::max(record_.CourseId, 0);
    // Handed to the job to be run once the rows are in, while the undo can still take everything
    // back. It holds references to locals of this method, so it must not be kept beyond the run.
    const auto lastSteps = [&](const TransferPlan& plan, ImportUndo& undo) {
        if (wholeCourse) {
            TranslatingErrors([&] {
                RestoreOtherTables(backup.Folder(), course, undo);
                RestoreGeneratorImages(backup.Folder(), installation_.DatabasesFolder(), TableSettings(), undo);
            });
            RestoreControlTable(record_.Folder, &undo);
        }
        observer_.Diagnose(u"UpdateFileQuests"_qs);
        if (settings.IsGameImport)
            RemapActivityFiles(folder, plan, installation_.Cipher(), undo);
    };
    const TransferJob job{
        OperationKind::Restore,          settings,   installation_, record_,    {backup, backup, backupPictures},
        {course, users, coursePictures}, everything, observer_,     sameCourse, lastSteps};
    const std::optional<TransferResult> result = RunTransferJob(job, clock_);
    if (!result)
        return std::nullopt;
    observer_.Diagnose(u"Uninit"_qs);
    course_.CloseTables();
    observer_.Log(u"End Restore"_qs);
    // A single copied row in any table is enough. A whole-course restore always counts as having
    // written, because its last steps put back tables that the plan does not list, and Restore
    // would otherwise delete the new folder.
    const bool wroteAnything =
        std::ranges::any_of(result->Plan.Tables, [](const auto& table) { return !table.second.Copied.empty(); });
    return Restored{result->Shortfalls, result->Notes, wroteAnything || wholeCourse};
}

/// The backup itself is never changed: it is a copy of its tables that is brought up to date. The work folder that a
/// backup file was unpacked into is such a copy already, made afresh for each restore, so it is upgraded where it is.
QString Transfer::PrepareWorkCopy(const QString& folder) {
    const UpgradeObserver log{.Log = [this](const QString& line) { observer_.Log(line); }};
    if (IsSamePath(folder, installation_.WorkFolder())) {
        UpgradeFolderInPlace(installation_, folder, log);
        return folder;
    }
    const QString copy = installation_.TempFile(u"UpgradeInPlace"_qs);
    // The copy's folder is deleted before it is filled, so a backup lying inside it would be lost
    // before it could be read. That case is refused before the deletion is tried.
    if (IsInsideFolder(folder, copy) || !DeleteFolderTree(copy))
        throw Failure(u"The work folder %1 could not be emptied."_qs.arg(copy));
    CreateFolderPath(copy);
    for (const QString& table : TablesIn(folder)) {
        for (const QString& path : TableFiles(folder, table))
            CopyScratchFile(path, copy + u'/' + QFileInfo(path).fileName());
    }
    UpgradeFolderInPlace(installation_, copy, log);
    return copy;
}

// Copies selection_ from course_ into the target without last steps, and with the remap mode fixed
// to ByCourse in a local copy of the settings.
TransferOutcome Transfer::MigrateCourseContent(const QString& targetFolder, bool sameCourse) {
    const FreedMemoryHandBack handBack;
    // The target must hold a questions table already: unlike a restore, a migration does not start
    // a new course.
    if (!PathExists(TableFilePath(targetFolder, u"quests"_qs)))
        throw Failure(u"There is no course in the folder \"%1\"."_qs.arg(targetFolder));
    ImportUndo::SettleInterrupted(targetFolder);
    const CourseDatabase target(targetFolder, TableSettings());
    const PictureStore pictures = PicturesOfCourse(installation_, record_.Folder);
    const PictureStore targetPictures = PicturesOfCourse(installation_, targetFolder);
    TransferSettings settings = settings_;
    settings.Remap = RemapMode::ByCourse;
    // Owners keep their ids, so neither side's users are looked at.
    const TransferJob job{
        OperationKind::Migration,         settings,   installation_, record_,   {course_, course_, pictures},
        {target, target, targetPictures}, selection_, observer_,     sameCourse};
    return RunTransferJob(job, clock_) ? TransferOutcome::Done : TransferOutcome::Declined;
}
