/*
 * Copies a course's table files, swaps a finished backup into a folder, and removes or restores
 * the tables of a course. The backup info file acts as the mark of a whole backup: it is deleted
 * first and moved in last, so an interrupted swap does not pass for a finished one. Removal works
 * in a similar way with the questions table, and sets the control table aside under a saved name
 * that RestoreControlTable puts back. Failures are thrown, after undoing what can still be undone.
 */
#include "backup/archive/backup_folder.h"

#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>

#include "backup/archive/backup_info.h"
#include "backup/archive/picture_store.h"
#include "common/installation.h"
#include "database/engine_errors.h"
#include "database/import_undo.h"
#include "database/repair/table_repair.h"
#include "database/schema/table_definition.h"
#include "database/table_files.h"
#include "platform/dbf/table.h"
#include "platform/system/file_layer.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

const QStringList kTablePatterns = {u"*.dbf"_qs, u"*.cdx"_qs, u"*.fpt"_qs, u"*.jnl"_qs};
// The .dbf stays last, because back() is used below as the table itself, for the undo and for the
// message.
const QStringList kControlFiles = {u"control2.cdx"_qs, u"control2.dbf"_qs};
const QString kSavedSuffix = u".save"_qs;

void Delete(const QString& path) {
    if (!DeleteFile(path))
        throw Failure(u"The program was unable to delete the file: "_qs + path);
}

/// The table's files then lack nothing that its journal holds, and are on the disk; a failure to make them so throws.
std::optional<dbf::Lock> HoldStill(const QString& folder, const QString& table) {
    // Has to come before the table is opened, so that the files opened are not those of a
    // half-done repair.
    UndoInterruptedRepair(folder, table);
    try {
        dbf::Table opened = dbf::Table::Open(EnginePath(TableFilePath(folder, table)), {.Files = &SuiteFiles()});
        opened.Checkpoint();
        return opened.Freeze();
    } catch (const dbf::Error& error) {
        using enum dbf::ErrorKind;
        // A table that is damaged, unsupported or denied gives no lock, and CopyTableFiles then
        // copies its files as they stand, journal included. Other errors end the copying.
        if (error.Kind() != Damaged && error.Kind() != Unsupported && error.Kind() != AccessDenied)
            throw ToDatabaseError(error);
        return std::nullopt;
    }
}

bool HoldsFile(const QString& folder, const QString& name) {
    return PathExists(folder + u'/' + name);
}

// Clears the old backup but leaves foreign files alone. The info file goes first and the folder is
// synced, so a crash later on cannot leave a marked backup with tables missing.
void DeleteBackupMembers(const QString& folder) {
    Delete(ResolvePath(folder, kBackupInfoFile));
    SyncFolder(folder);
    for (const QString& path : ListFiles(folder, kTablePatterns)) {
        const QString table = QFileInfo(path).completeBaseName();
        // A .dbf of the user's own that merely lies here matches neither list and stays.
        if (FindTableDefinition(table) || FindTableLayout(table))
            Delete(path);
    }
    for (const QString& path : ListFiles(folder, {u"00*.gif"_qs, u"00*.jpg"_qs, u"00*.bmp"_qs, u"00*.png"_qs})) {
        if (PictureNumberOf(QFileInfo(path).fileName()))
            Delete(path);
    }
}

}  // namespace

QStringList TablesIn(const QString& folder) {
    QStringList tables;
    for (const QString& path : ListFiles(folder, {u"*.dbf"_qs})) {
        const QFileInfo file(path);
        if (file.fileName().compare(kSchemaStatusFile, Qt::CaseInsensitive) != 0)
            tables << file.completeBaseName();
    }
    return tables;
}

// Locks every table before copying the first, and holds the locks until the end, so that the
// copies fit each other.
void CopyTableFiles(const QString& sourceFolder, const QString& targetFolder, const QStringList& tables) {
    std::vector<std::optional<dbf::Lock>> held;
    for (const QString& table : tables)
        held.push_back(HoldStill(sourceFolder, table));
    for (std::size_t i = 0; i < held.size(); ++i) {
        // A file that the source no longer has would otherwise stay beside the new table.
        for (const QString& stale : TableFiles(targetFolder, tables[i]))
            Delete(stale);
        for (const QString& path : TableFiles(sourceFolder, tables[i])) {
            // The journal of a table that is open elsewhere belongs with the files there.
            if (!held[i] || !path.endsWith(u".jnl"_qs, Qt::CaseInsensitive))
                CopyFileReplacing(path, targetFolder + u'/' + QFileInfo(path).fileName());
        }
    }
}

void CheckBackupFolder(const QString& folder, const Installation& installation, const CourseRecord& course) {
    const QStringList inUse = {course.Folder,
                               course.Folder + u"/.."_qs,
                               course.Folder + u"/../.."_qs,
                               installation.BrandFolder(),
                               installation.BlankFolder(),
                               installation.DatabasesFolder(),
                               installation.ProgramFolder()};
    // A course folder is known by its own course.ini together with an area.ini one level up;
    // course.ini alone does not refuse the folder.
    const bool isAnotherCourse = HoldsFile(folder, u"course.ini"_qs) && HoldsFile(folder, u"../area.ini"_qs);
    if (folder.isEmpty() || isAnotherCourse || HoldsFile(folder, u"area.ini"_qs) ||
        HoldsFile(folder, u"brand.ini"_qs) ||
        std::ranges::any_of(inUse, [&](const QString& used) { return IsSamePath(folder, used); })) {
        throw Failure(
            u"A backup cannot be written into \"%1\", because the programs keep their own files there.  "
            "Please choose another folder."_qs.arg(folder));
    }
}

void ReplaceBackupFolder(const QString& folder, const std::function<void(const QString&)>& fill) {
    // Must be asked before the folder is created, since afterwards nothing is missing and a
    // failure could not remove what was made.
    const QString made = OutermostMissingFolder(folder);
    QString draft;
    const auto tidy = qScopeGuard([&] { DeleteFolderTree(draft); });
    try {
        const QString target = CreateFolderPath(folder);
        draft = target + u"/.unfinished-backup"_qs;
        // Leftovers of an interrupted run would otherwise be moved into the new backup.
        if (!DeleteFolderTree(draft))
            throw Failure(u"The folder %1 could not be deleted."_qs.arg(draft));
        // The old backup is untouched until `fill` has finished, so a failure in there costs
        // nothing.
        fill(CreateFolderPath(draft));

        DeleteBackupMembers(target);
        for (const QString& path : ListFiles(draft)) {
            if (const QString name = QFileInfo(path).fileName(); name != kBackupInfoFile)
                MoveFileReplacing(path, target + u'/' + name);
        }
        // Last, because this file makes the folder count as a backup.
        MoveFileReplacing(draft + u'/' + kBackupInfoFile, target + u'/' + kBackupInfoFile);
        SyncFolder(QFileInfo(target).absolutePath());
    } catch (const Failure&) {
        DeleteUnfinishedBackupFolder(made, folder);
        throw;
    }
}

// An empty `made` means that the folder was there before, so it stays. It also stays once the info
// file has arrived, as the backup is then whole.
void DeleteUnfinishedBackupFolder(const QString& made, const QString& folder) {
    if (!made.isEmpty() && !PathExists(folder + u'/' + kBackupInfoFile))
        DeleteFolderTree(made);
}

// Works in three stages: set the control table aside, delete the questions, delete the rest. A
// failure in the first two is rolled back; after that only the backup can bring the course back.
void RemoveCourseTables(const QString& courseFolder, const QString& backupFolder) {
    const auto stillWhole = [&](const Failure& failure) {
        return Failure(MessageOf(failure) + u"\n\nNothing of the course was deleted."_qs);
    };
    const QString questions = TableFilePath(courseFolder, u"quests"_qs);
    QStringList tableFiles;
    try {
        tableFiles = ListFiles(courseFolder, kTablePatterns);
        for (const QString& name : kControlFiles) {
            if (const QString path = courseFolder + u'/' + name; PathExists(path))
                MoveFileReplacing(path, path + kSavedSuffix);
        }
    } catch (const Failure& failure) {
        try {
            // One of the two files may already carry the saved name.
            RestoreControlTable(courseFolder);
        } catch (const Failure&) {
            throw Failure(MessageOf(failure) + u"\n\nThe course's control table is kept as %1."_qs.arg(
                                                   ResolvePath(courseFolder, kControlFiles.back() + kSavedSuffix)));
        }
        throw stillWhole(failure);
    }

    // The questions go first: their absence tells a later run that this folder is not worth backing up any more.
    if (!DeleteFile(questions)) {
        const Failure failure(u"The program was unable to delete the file: "_qs + questions);
        try {
            RestoreControlTable(courseFolder);
        } catch (const Failure&) {
            // The control table's copy keeps the saved name, which the next run puts back.
        }
        throw stillWhole(failure);
    }
    try {
        // Puts the loss of the questions on the disk before other tables go, so a crash cannot
        // leave questions in a course that lacks the rest.
        SyncFolder(courseFolder);
        for (const QString& path : tableFiles)
            Delete(path);
        SyncFolder(courseFolder);
    } catch (const Failure& failure) {
        throw Failure(MessageOf(failure) +
                      u"\n\nThe course's tables were only partly deleted.  The backup in \"%1\" is complete: "
                      "restore the course from it."_qs.arg(backupFolder));
    }
}

// Puts back the control files that carry the saved name, over those now in place. With `undo`
// given, the present table and the saved copies are recorded before anything moves, so the step
// can be reversed.
void RestoreControlTable(const QString& courseFolder, ImportUndo* undo) {
    QStringList saved;
    for (const QString& name : kControlFiles) {
        if (const QString path = courseFolder + u'/' + name; PathExists(path + kSavedSuffix))
            saved << path;
    }
    // With nothing saved, nothing changes, and there is nothing to keep.
    if (saved.isEmpty())
        return;
    if (undo)
        undo->KeepTable(courseFolder + u'/' + kControlFiles.back());
    for (const QString& path : saved) {
        if (undo)
            undo->Keep(path + kSavedSuffix);
        MoveFileReplacing(path + kSavedSuffix, path);
    }
}
