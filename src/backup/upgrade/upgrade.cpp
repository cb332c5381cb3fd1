/*
 * Upgrades a whole installation under a folder lock, or the tables of a single folder without one.
 * The full run takes in the install folder, merges users, moves tables from old places to the
 * courses that they belong to, and upgrades in place what stays. All of it goes through one
 * TableUpgrader with one journal, so that the new user ids found at the start apply to the tables
 * handled later. Unreadable tables are gathered in the report while the run goes on. Sources are
 * cleared last, and folders that still hold tables are kept and reported.
 */
#include "backup/upgrade/upgrade.h"

#include <QFileInfo>

#include <algorithm>

#include "backup/upgrade/install_folder.h"
#include "backup/upgrade/old_classification.h"
#include "backup/upgrade/old_edition.h"
#include "backup/upgrade/table_upgrader.h"
#include "common/installation.h"
#include "database/blank_database.h"
#include "database/database_folder.h"
#include "platform/system/files.h"
#include "platform/system/folder_lock.h"
#include "platform/system/ini_file.h"
#include "platform/system/paths.h"

namespace {

// What is taken over from an old edition, apart from its users. Rows come after those that they belong to.
const QStringList kOldSharedTables = u"classes students printopt sessions sesquests sesresults"_qs.split(u' ');
// `printopt` is in both lists because print schemes are merged: a course can take them from the
// shared folder and from its old course, while other tables go only into an empty target.
const QStringList kOldCourseTables =
    u"descript exams examques quests questype standard StanQues printopt"_qs.split(u' ');

// Retired tables are left to Tidy. Attribute tables keep their structure, and their rows travel
// with the rows that they describe, through CopyAttributesOf.
bool IsUpgraded(const TableDefinition& definition) {
    return !definition.Retired && !IsAttributeTable(definition.FileName);
}

QStringList FoldersOf(const std::vector<CourseRecord>& courses) {
    QStringList folders;
    for (const CourseRecord& course : courses)
        folders += course.Folder;
    return folders;
}

/// Whether a source folder still holds a table that was set aside, or one that courses still use.
bool HoldsRows(const QString& folder) {
    return !ListFiles(folder, {u"*.dbf.bak"_qs}).isEmpty() ||
           std::ranges::any_of(TableDefinitions(), [&](const TableDefinition& definition) {
               // Only the file's existence counts: a table without rows keeps its folder too.
               return IsUpgraded(definition) && TableAddress{folder, definition.FileName}.Exists();
           });
}

/// A half-deleted folder must not be taken for a whole one, so it loses its name first.
void RemoveFolder(const QString& folder, const Installation& installation) {
    // For `Data/Old` the folder becomes `Data/.removed/folder` and is then deleted. Staying under
    // the same parent keeps this a plain rename. Remains of an earlier, interrupted removal are
    // cleared first, even if the folder itself is already gone, which is why the check for its
    // existence comes second.
    const QString removed = ResolvePath(QFileInfo(folder).path(), u".removed"_qs);
    DeleteFolderTree(removed);
    if (!PathExists(folder))
        return;
    RenameFolder(folder, CreateFolderPath(removed) + u"/folder"_qs);
    if (!DeleteFolderTree(removed))
        throw Failure(
            u"The program was unable to delete the file: %1\n\nPlease make sure the program has full read "
            "and write permissions to %2"_qs.arg(removed, installation.ProgramFolder()));
}

/// One run over a whole installation. Sources are removed only at the very end, when all their rows are on disk.
class Upgrade {
public:
    Upgrade(Installation& installation, const UpgradeOptions& options, const UpgradeObserver& observer)
        : installation_(installation),
          options_(options),
          observer_(observer),
          settings_(options.Tables.value_or(installation)),
          journal_(ResolvePath(CreateFolderPath(installation.DatabasesFolder()), u"upgrade.jnl"_qs)),
          edition_(installation, settings_),
          install_(installation),
          tables_(installation, settings_, observer, &journal_) {}

    UpgradeReport Run() {
        if (edition_.HasCombinedChemistry()) {
            observer_.Warn(
                u"Your Combined Chemistry database cannot be converted. Please call %1 for further "
                "assistance."_qs.arg(installation_.SupportContact()));
        }
        TakeInResources();
        observer_.StepStarted(u"Creating database tables"_qs);
        // The drafts made from here on add the default rows of a blank database, so it is built
        // before the first of them.
        BuildBlankDatabase(installation_.BlankFolder(), settings_);

        observer_.StepStarted(u"Processing, please wait"_qs);
        MoveUsers();
        // The order of the moves sets precedence. Apart from print schemes, a course takes a table
        // only while its own has no rows, so the first source to fill it wins: the old edition's
        // shared folder, its course folders, the brand's folder, the area's folder, and last a
        // course of the dissolved area.
        MoveOldSharedTables();
        for (const QString& folder : edition_.CourseFolders())
            MoveOldCourse(folder);
        UpgradeBrandFolder();
        UpgradeSharedTables();
        for (const AreaRecord& area : installation_.Areas())
            MoveAreaTables(area);
        // Moved courses go first: a course that has taken in the delivered rows is no longer empty.
        for (const CourseRecord& course : Courses()) {
            if (const CourseRecord* successor = SuccessorOf(course))
                MoveCourse(course, *successor);
        }
        for (const CourseRecord& course : Courses()) {
            if (!SuccessorOf(course))
                UpgradeOwnTables(course.Folder, TableLocation::CourseFolder, install_.FolderOf(course));
        }

        // RemoveSources looks at the report to decide whether the install folder may go, so the
        // problems have to be in it by now.
        report_.Problems += tables_.Problems();
        RemoveSources();
        return report_;
    }

private:
    void TakeInResources() {
        CreateFolderPath(installation_.BrandFolder());
        installation_.ReloadAreas();
        if (options_.UnpackPackages) {
            observer_.StepStarted(u"Unpacking data"_qs);
            report_.Problems += install_.UnpackCourseData();
        } else if (install_.Exists()) {
            observer_.StepStarted(u"Creating directories"_qs);
            install_.CreateCourseFolders(options_.CreateNewFolders, edition_);
        }
    }

    /// Before any other table, because every row that has an owner needs the owner's new id.
    void MoveUsers() {
        // If the brand has no users yet, the first of these folders that has a users table passes
        // its ids on unchanged, and users from later folders are fitted in around them. Course
        // folders pass -1 and so grant no area.
        tables_.MoveUsers(edition_.Folder(), edition_.AreaId());
        for (const AreaRecord& area : installation_.Areas())
            tables_.MoveUsers(area.Folder, area.AreaId);
        for (const CourseRecord& course : Courses())
            tables_.MoveUsers(course.Folder, -1);
    }

    void MoveOldSharedTables() {
        // A course number of the old edition is turned into a slot. If the edition's own area has
        // a course there, only that one takes the row; otherwise the course with this slot in each
        // area does, so one row can go to several courses.
        RowDistribution distribution([this](int courseNumber, const QString& destination) {
            const int slot = edition_.SlotOf(courseNumber);
            if (const CourseRecord* course = installation_.FindCourse(edition_.AreaId(), slot))
                return course->Folder == destination;
            return std::ranges::any_of(installation_.Areas(),
                                       [&](const AreaRecord& area) { return IsCourseOf(area, slot, destination); });
        });
        for (const QString& name : kOldSharedTables) {
            tables_.Tidy(edition_.Folder(), *FindTableDefinition(name));
            tables_.Move({edition_.Folder(), name}, FoldersOf(Courses()), distribution);
        }
    }

    void MoveOldCourse(const QString& folder) {
        const CourseRecord* successor = edition_.Successor(folder, installation_.Areas());
        if (!successor)
            return;
        // If the conversion fails, none of the course's tables are moved, and its folder survives
        // RemoveSources because they are still in it.
        if (HasOldClassification(folder) && !ConvertClassification(folder))
            return;
        RowDistribution everything;
        for (const QString& name : kOldCourseTables)
            tables_.Move({folder, name}, {successor->Folder}, everything);
    }

    bool ConvertClassification(const QString& folder) {
        observer_.Log(u"Copying old UCTS structure"_qs);
        try {
            ConvertOldClassification(folder, settings_);
            return true;
        } catch (const DatabaseError& error) {
            // As in TableUpgrader::Open, a failure that may pass stops the run, and any other is
            // noted as a problem.
            if (error.Reason() == DatabaseError::Kind::Failed)
                throw;
            tables_.ReportProblem(folder, error);
            return false;
        }
    }

    void UpgradeBrandFolder() {
        const QString folder = installation_.BrandFolder();
        UpgradeOwnTables(folder, TableLocation::ManagementFolder, {});
        RowDistribution everything;
        MoveCourseTables(folder, FoldersOf(Courses()), everything, install_.Path());
    }

    /// The tables that every brand and course share lie in the databases folder itself, beside older editions' files,
    /// so only their own are looked at there.
    void UpgradeSharedTables() {
        const QString folder = installation_.DatabasesFolder();
        CreateMissingTables(folder, TableLocation::DatabasesFolder, settings_);
        for (const TableDefinition& definition : TableDefinitions()) {
            if (IsUpgraded(definition) && definition.Location == TableLocation::DatabasesFolder) {
                tables_.Tidy(folder, definition);
                tables_.UpgradeInPlace({folder, definition.FileName}, {});
            }
        }
    }

    void MoveAreaTables(const AreaRecord& area) {
        RowDistribution distribution(
            [&area](int slot, const QString& destination) { return IsCourseOf(area, slot, destination); });
        MoveCourseTables(area.Folder, FoldersOf(area.Courses), distribution, install_.Path());
        MovePermissions(area.Folder);
    }

    void MoveCourse(const CourseRecord& course, const CourseRecord& successor) {
        RowDistribution everything;
        MoveCourseTables(course.Folder, {successor.Folder}, everything, install_.FolderOf(course));
        MovePermissions(course.Folder);
    }

    void MovePermissions(const QString& folder) {
        RowDistribution everything;
        tables_.Move({folder, u"userpermissions"_qs}, {installation_.BrandFolder()}, everything);
    }

    void MoveCourseTables(const QString& folder, const QStringList& destinations, RowDistribution& distribution,
                          const QString& deliveredFolder) {
        // All definitions are tidied, so retired tables disappear here as well, but only course
        // tables move. They move in the order of the definitions, which is also the order in which
        // `distribution` hears of arrivals.
        for (const TableDefinition& definition : TableDefinitions()) {
            tables_.Tidy(folder, definition);
            if (IsUpgraded(definition) && definition.Location == TableLocation::CourseFolder)
                tables_.Move({folder, definition.FileName}, destinations, distribution, deliveredFolder);
        }
    }

    void UpgradeOwnTables(const QString& folder, TableLocation location, const QString& deliveredFolder) {
        // Tidying comes first, so that a table still stored under its old name has its present one
        // before missing tables are created.
        for (const TableDefinition& definition : TableDefinitions())
            tables_.Tidy(folder, definition);
        CreateMissingTables(folder, location, settings_);
        for (const TableDefinition& definition : TableDefinitions()) {
            observer_.Working();
            if (IsUpgraded(definition) && definition.Location == location)
                tables_.UpgradeInPlace({folder, definition.FileName}, deliveredFolder);
        }
        // The brand's folder is itself where permissions go, so only a course folder hands them
        // on.
        if (location == TableLocation::CourseFolder)
            MovePermissions(folder);
    }

    void RemoveSources() {
        // After any problem the install folder stays, so that the next run can still take its
        // tables from there.
        if (report_.Problems.isEmpty())
            RemoveFolder(install_.Path(), installation_);
        journal_.RemoveSources(tables_.Moved());

        // Inner folders go before outer ones, since RemoveIfEmptied leaves a folder alone while a
        // course folder exists below it. For the same reason the dissolved area's courses are
        // handled before its own folder.
        for (const QString& folder : edition_.CourseFolders())
            RemoveIfEmptied(folder);
        RemoveIfEmptied(edition_.Folder());
        if (const AreaRecord* area = installation_.FindArea(kDissolvedAreaId)) {
            for (const CourseRecord& course : area->Courses) {
                RemoveIfEmptied(course.Folder);
                TakeOffShelfIfEmptied(course);
            }
            RemoveIfEmptied(area->Folder);
        }
        installation_.ReloadAreas();
    }

    void RemoveIfEmptied(const QString& folder) {
        const auto isBelow = [&](const QString& other) { return other != folder && IsInsideFolder(other, folder); };
        // The areas are reloaded only at the end of RemoveSources, so the list can still name
        // courses that have just been removed; hence the look at the disk. A folder kept only for
        // a course below it is not reported.
        const auto needsFolder = [&](const QString& course) { return isBelow(course) && PathExists(course); };
        if (HoldsRows(folder))
            report_.KeptFolders += folder;
        else if (std::ranges::none_of(edition_.CourseFolders() + FoldersOf(Courses()), needsFolder))
            RemoveFolder(folder, installation_);
    }

    /// A course whose questions went to its new place is no course any more, even where its folder stays for rows that
    /// found none: on the shelf it would only open to say that its tables are gone.
    void TakeOffShelfIfEmptied(const CourseRecord& course) {
        // Runs after RemoveIfEmptied, so a folder that still exists was kept. A course that still
        // has its questions stays on the shelf.
        if (course.Hidden || !PathExists(course.Folder) || TableAddress{course.Folder, u"quests"_qs}.Exists())
            return;
        WriteIniString(ResolvePath(course.Folder, u"course.ini"_qs), u"General"_qs, u"Hidden"_qs, u"True"_qs);
        report_.HiddenCourses += course.Folder;
    }

    std::vector<CourseRecord> Courses() const {
        std::vector<CourseRecord> courses;
        for (const AreaRecord& area : installation_.Areas())
            courses.insert(courses.end(), area.Courses.begin(), area.Courses.end());
        return courses;
    }

    /// The installed course that takes over one of the dissolved area; null for any other.
    const CourseRecord* SuccessorOf(const CourseRecord& course) const {
        // Also null when the new course is not installed; Run then upgrades the old course where
        // it is.
        const CourseAddress address = NewAddressOf(course.CourseId);
        return course.AreaId == kDissolvedAreaId ? installation_.FindCourse(address.AreaId, address.CourseId) : nullptr;
    }

    static bool IsCourseOf(const AreaRecord& area, int slot, const QString& folder) {
        const CourseRecord* course = area.FindCourse(slot);
        return course && course->Folder == folder;
    }

    Installation& installation_;
    const UpgradeOptions& options_;
    const UpgradeObserver& observer_;
    // Members are initialised in the order of their declaration: `edition_` and `tables_` are
    // built from `settings_`, and `tables_` keeps the address of `journal_`, so both must stay
    // above them.
    DatabaseSettings settings_;
    UpgradeJournal journal_;
    OldEdition edition_;
    InstallFolder install_;
    TableUpgrader tables_;
    UpgradeReport report_;
};

}  // namespace

UpgradeReport UpgradeDatabases(Installation& installation, const UpgradeOptions& options,
                               const UpgradeObserver& observer) {
    observer.StepStarted(u"Gathering information"_qs);
    // Taken before the Upgrade object opens its journal and held until the run has returned or
    // thrown, so that two programs never work with the same journal.
    const FolderLock lock(installation.DatabasesFolder());
    if (lock.IsRefused())
        throw Failure(u"These databases are already being upgraded by another program."_qs);
    return Upgrade(installation, options, observer).Run();
}

void UpgradeFolderInPlace(const Installation& installation, const QString& folder, const UpgradeObserver& observer) {
    // Without a journal no ids are translated and Move must not be called. Tables of every
    // location are tried, since a single folder may hold any of them; missing ones are skipped.
    TableUpgrader tables(installation, installation, observer);
    for (const TableDefinition& definition : TableDefinitions()) {
        tables.Tidy(folder, definition);
        if (IsUpgraded(definition))
            tables.UpgradeInPlace({folder, definition.FileName});
    }
    // Checked after the loop, so the readable tables have been upgraded by the time this throws.
    // Only the first problem is passed on.
    if (!tables.Problems().isEmpty())
        throw Failure(tables.Problems().front());
}
