/*
 * Carries out the one mode that the run's settings name, with or without windows. RunBackupMode
 * picks a function for the mode, and that function first checks what it needs, such as a course, a
 * backup path or a display, before it starts the work. Results travel as exceptions: a normal
 * return means that nothing is left to report as failed, and the type thrown, Failure,
 * SupportFailure or QuietFailure, tells the caller how to treat the rest. The run is shared by all
 * of them, and the interactive mode also fills in its user and backup path for the windows that
 * follow.
 */
#include "backup/ui/backup_modes.h"

#include <QDir>
#include <QScopeGuard>

#include "backup/archive/auto_backup.h"
#include "backup/archive/backup_folder.h"
#include "backup/gradebook/restore_points.h"
#include "backup/inhouse/inhouse_modes.h"
#include "backup/run/run_failures.h"
#include "backup/run/user_check.h"
#include "backup/transfer/transfer.h"
#include "backup/ui/content_flows.h"
#include "backup/ui/full_standards_window.h"
#include "backup/ui/gradebook_restore_window.h"
#include "backup/ui/online_export_window.h"
#include "backup/ui/transfer_dialogue.h"
#include "backup/ui/transfer_progress_window.h"
#include "backup/upgrade/class_membership.h"
#include "backup/upgrade/standards_package.h"
#include "backup/upgrade/upgrade.h"
#include "platform/system/files.h"
#include "platform/system/numbers.h"
#include "platform/system/paths.h"

namespace {

// Shared by two kinds of failure: RequireCourse throws it as a SupportFailure,
// RunUserContentOperation as a QuietFailure.
const QString kNoCourse = u"No installed course was specified to Zorvane Backup and Restore System."_qs;

bool HasCourse(const BackupRun& run) {
    return !run.Settings.Course.Folder.isEmpty() && PathExists(run.Settings.Course.Folder);
}

void RequireCourse(const BackupRun& run) {
    if (!HasCourse(run))
        throw SupportFailure(run.Home, kNoCourse);
}

// Checks only that a path was given, not that the folder exists.
void RequireBackupPath(const BackupRun& run) {
    if (run.Settings.BackupPath.isEmpty())
        throw SupportFailure(run.Home, u"No BackupPath specified to Zorvane Backup and Restore System."_qs);
}

QString RequiredValue(const BackupRun& run, const QString& key) {
    const QString value = run.Line.Value(key);
    if (value.isEmpty())
        throw SupportFailure(run.Home, u"Invalid %1 parameter."_qs.arg(key));
    return value;
}

void RunInteractiveUserContent(BackupRun& run) {
    RunSettings& settings = run.Settings;
    // Stored in the settings before any window opens, because the main window's status line shows
    // the user's name.
    settings.Transfer.User = CheckUser(run.Home, settings.BrandFolder, run.Line, run.ReadPassword);
    RequireCourse(run);
    // A path that was given is kept; a new folder is made only when there is none.
    if (settings.BackupPath.isEmpty())
        settings.BackupPath = CreateBackupFolder(run.Home, run.Home.BackupFolder());
    ShowContentWindows(run);
}

/// One exam with all that its questions need, as a backup folder for the gradebook.
void ExportExam(const BackupRun& run, Transfer& transfer, const QString& folder) {
    bool isNumber = false;
    const int exam = run.Line.Value(u"Exam"_qs).trimmed().toInt(&isNumber);
    // "12a" fails as a number, and "0" and "-3" fail the range, while " 7 " passes because it is
    // trimmed first.
    if (!isNumber || exam <= 0)
        throw SupportFailure(run.Home, u"Invalid Exam parameter."_qs);
    run.Log.Write(u"Begin Export"_qs);
    TransferSelection& selection = transfer.Selection();
    selection.Clear();
    selection.SelectRecordId(TableCode::Exams, exam);
    // The exam's own row does not select its questions here, so each is added by id.
    // SelectQuestionNodes follows when the exam and all its questions are selected.
    for (const QuestionId question : GetExamQuestionIds(transfer.Source(), ExamId(exam)))
        selection.SelectRecordId(TableCode::Questions, question.Number());
    selection.SelectQuestionNodes();
    transfer.DoBackup(folder);
}

void RunUserContentOperation(BackupRun& run) {
    run.Log.Write(u"main non"_qs);
    // Upper case lets the command line spell the operation in any way. An unknown one is refused
    // before the course is looked at.
    const QString operation = run.Line.Value(u"Operation"_qs).toUpper();
    if (operation != u"BACKUP" && operation != u"RESTORE" && operation != u"QUOVLETIMPORT" && operation != u"GBEXPORT")
        throw SupportFailure(run.Home, u"No Operation specified to Zorvane Backup and Restore System."_qs);
    if (!HasCourse(run))
        throw QuietFailure(kNoCourse);
    run.Log.Write(u"usercon"_qs);
    RequireBackupPath(run);

    // Declared before the transfer that is given it, so that it is destroyed after the transfer.
    TransferDialogue dialogue(run);
    Transfer transfer(run.Home, run.Settings.Course, run.Settings.Transfer, dialogue, run.Time);
    const QString& folder = run.Settings.BackupPath;
    if (operation == u"GBEXPORT" || operation == u"BACKUP") {
        // Runs when an exception leaves this block, so that a failed export is tidied up. The
        // dismiss after the export keeps a finished backup from being handed to the same clean-up.
        auto tidy = qScopeGuard([&] { DeleteUnfinishedBackupFolder(run.Settings.BackupPathMade, folder); });
        if (operation == u"GBEXPORT")
            ExportExam(run, transfer, folder);
        else
            transfer.BackUpAndRemoveTables(folder);
        tidy.dismiss();
        return;
    }
    // Must be set before the restore starts. Only RESTORE and QUOVLETIMPORT get this far, since
    // both exports have returned above.
    transfer.Settings().IsGameImport = operation == u"QUOVLETIMPORT";
    const TransferOutcome outcome =
        operation == u"RESTORE" ? transfer.RestoreTables(folder) : transfer.DoRestore(folder);
    // A declined import would otherwise look like a finished one to the caller, since this
    // function returns nothing.
    if (outcome == TransferOutcome::Declined)
        throw QuietFailure(u"The import was cancelled."_qs);
}

/// Nobody asked for this backup, so its failure interrupts nobody.
void BackUpAutomatically(const BackupRun& run) {
    const RunSettings& settings = run.Settings;
    try {
        // Stands inside the try block, so that a missing course is turned into a quiet failure
        // like any other.
        RequireCourse(run);
        const QString folder =
            settings.BackupPath.isEmpty() ? AutoBackupFolder(settings.Area, settings.Course) : settings.BackupPath;
        AutoBackupCourse(settings.Course.Folder, folder, run.Time, settings.Transfer.SchemaLevel);
    } catch (const Failure& failure) {
        throw QuietFailure(MessageOf(failure));
    }
}

void InstallStandards(const BackupRun& run) {
    const QString package = RequiredValue(run, u"SrcPath"_qs);
    const QString course = RequiredValue(run, u"DestPath"_qs);
    // The result is dropped, so only an exception makes this mode fail. The callback is true for
    // Continue, the first button; Escape counts as button 2, which is Cancel.
    std::ignore = InstallStandardTrees(run.Home, package, course, [&](const QString& question) {
        // Comes before the box, so that a run that cannot show windows stops here with the
        // question instead of trying to open one.
        run.Messages.RequireDisplay(question);
        return CustomMessageBox(nullptr, {.Text = question,
                                          .Title = u"Install State Standards"_qs,
                                          .Symbol = Icon::Exclamation,
                                          .Captions = {u"Continue"_qs, u"Cancel"_qs},
                                          .EscapeButton = 2}) == 1;
    });
}

void Upgrade(BackupRun& run) {
    UpgradeOptions options;
    options.UnpackPackages = run.Settings.Mode == RunMode::AppendPackage;
    // AppendPackage creates new folders whatever the command line says. NewUpgrade does so too
    // unless the line holds CreateNewFolders=False.
    options.CreateNewFolders = options.UnpackPackages || !run.Line.Is(u"CreateNewFolders"_qs, u"False");

    TransferProgressWindow progress;
    const UpgradeReport report = UpgradeDatabases(
        run.Home, options,
        {.StepStarted = [&](const QString& step) { progress.ShowStatus(step); },
         .Working = [&] { progress.KeepPainting(); },
         .Warn = [&](const QString& warning) { run.Messages.Tell(warning, Icon::Exclamation, &progress); }});
    // Hidden before the report, since the messages below are given no parent window and the work
    // they tell of is over.
    progress.hide();

    if (!report.KeptFolders.isEmpty()) {
        const QString hidden =
            report.HiddenCourses.isEmpty()
                ? QString()
                : u"\n\nThe questions of these old courses are in their new courses now, so they no longer show on "
                  "the shelf:\n\n"_qs +
                      report.HiddenCourses.join(u'\n');
        run.Messages.Tell(u"These folders were kept, because they hold data for which there is no place:\n\n"_qs +
                              report.KeptFolders.join(u'\n') + hidden,
                          Icon::Exclamation);
    }
    // Thrown last, so that the folders that were kept are told even when the upgrade also had
    // problems.
    if (!report.Problems.isEmpty())
        throw Failure(u"The upgrade is not complete.\n\n"_qs + report.Problems.join(u'\n'));
}

void UpdateGradebook(const BackupRun& run) {
    RequireBackupPath(run);
    RequireCourse(run);
    ConvertClassMembership(run.Settings.BackupPath, run.Settings.Course.Folder, run.Home);
}

// Signs the user on against the databases under the program folder, not those of a course, because
// a course is optional here. Sign-on comes before the demand for a display.
void ExportForOnlineService(const BackupRun& run) {
    const SignedOnUser user =
        CheckUser(run.Home, run.Home.ProgramFile(u"Databases/Zorvane"_qs), run.Line, run.ReadPassword);
    run.Messages.RequireDisplay();
    const RunSettings& settings = run.Settings;
    // Without a course name the course filter is -1; otherwise it is the id of the course.
    OnlineExportWindow window(nullptr, run.Home,
                              {.AreaFilter = settings.Area.AreaId,
                               .CourseFilter = settings.Course.Name.isEmpty() ? -1 : settings.Course.CourseId,
                               .User = user.Id,
                               .UserName = user.Name,
                               .OfficeMode = settings.Transfer.OfficeMode});
    window.exec();
}

// An entry that is not set and one that names a missing folder end in the same failure, which
// gives the key to look for.
QString InHouseFolder(const BackupRun& run, const QString& key) {
    const QString folder = run.Home.Setting(u"InHouse"_qs, key);
    if (folder.isEmpty() || !PathExists(folder))
        throw Failure(u"The in-house folder %1 of TOVREL.INI is not set or missing."_qs.arg(key));
    return folder;
}

void Report(const BackupRun& run, const QStringList& lines) {
    for (const QString& line : lines)
        run.Messages.WriteError(line);
}

/// A range of questions, with what they need, as a package in the work folder "qyltemp".
void PackSupplement(BackupRun& run) {
    RequireCourse(run);
    // A start with a fraction is rounded with ties going to the even number: 2.5 gives 2 and 3.5
    // gives 4. The end is read as a whole number.
    const int first = RoundHalfToEven(LeadingNumber(run.Line.Value(u"IDStart"_qs)));
    const int last = LeadingInteger(run.Line.Value(u"IDEnd"_qs));
    TransferDialogue dialogue(run);
    Transfer transfer(run.Home, run.Settings.Course, run.Settings.Transfer, dialogue, run.Time);
    transfer.Settings().Remap = RemapMode::Nothing;
    TransferSelection& selection = transfer.Selection();
    selection.Clear();
    // Both ends are included, and ids that the bank lacks are passed over: 100 to 103 without a
    // question 102 selects 100, 101 and 103. A start above the end selects nothing.
    for (int id = first; id <= last; ++id) {
        if (transfer.Source().Bank().Contains(QuestionId(id)))
            selection.SelectRecordId(TableCode::Questions, id);
    }
    // Takes at most one description, the first that the rows yield; an empty table adds none.
    if (const std::optional<DescriptionRow> passage = transfer.Source().Descriptions().Rows().Next())
        selection.SelectRecordId(TableCode::Descriptions, passage->Id.Number());
    // Empty parts are skipped and spaces trimmed, so "12,, 15" gives 12 and 15. A part that does
    // not yield a positive id found in the bank is ignored without a message.
    for (const QString& extra : run.Line.Value(u"ExtraIDs"_qs).split(u',', Qt::SkipEmptyParts)) {
        const int id = LeadingInteger(extra.trimmed());
        if (id > 0 && transfer.Source().Bank().Contains(QuestionId(id)))
            selection.SelectRecordId(TableCode::Questions, id);
    }
    const QString folder = CreateFolderPath(QDir(run.Home.TempFolder()).filePath(u"qyltemp"_qs));
    transfer.DoBackup(folder);
    Report(run, {u"The package is in %1."_qs.arg(folder)});
}

/// The gradebook's own backups: made without a window, restored in one.
void RunRestorePoints(const BackupRun& run) {
    // This branch returns before a display is demanded, so that the backup can also be made where
    // no window can be shown.
    if (run.Line.Value(u"Mode"_qs).toUpper() == u"PRECISIONBACKUP") {
        RequireBackupPath(run);
        const QStringList problems = MakeGradebookBackup(run.Home, run.Settings.BackupPath);
        // Any problem makes the run count as failed, with all of them joined in one message.
        if (!problems.isEmpty())
            throw QuietFailure(problems.join(u'\n'));
        return;
    }
    run.Messages.RequireDisplay();
    GradebookRestoreWindow window(nullptr, run.Home);
    window.exec();
}

}  // namespace

// There is no default case, so a mode added to RunMode without a case here would return quietly as
// if its work were done.
void RunBackupMode(BackupRun& run) {
    using enum RunMode;
    switch (run.Settings.Mode) {
        case UserContent:
            return run.Settings.Transfer.Interactive ? RunInteractiveUserContent(run) : RunUserContentOperation(run);
        case DirectCopy: return BackUpAutomatically(run);
        case Recover: return RecoverContent(run);
        // Inside this function the name means the enumerator, because the using declaration hides
        // the function that InstallStandards calls.
        case InstallStandardTrees: return InstallStandards(run);
        // Both modes share one function, which reads the mode again to tell whether packages are
        // to be unpacked.
        case AppendPackage:
        case NewUpgrade: return Upgrade(run);
        case RizodadodUpdate: return UpdateGradebook(run);
        case RepairCorruptTable: return RepairContent(run);
        case FixCourseDat: return;
        case RestorePoints: return RunRestorePoints(run);
        case TovrelTMBackup: return ExportForOnlineService(run);
        case UpdateFullStandards: {
            run.Messages.RequireDisplay();
            FullStandardsWindow window(nullptr, run.Home);
            window.exec();
            return;
        }
        case CreateSupplementalPackage: return PackSupplement(run);
        case MakeInstallers: {
            // All three folders are looked up before any script is made, so that a missing entry
            // stops the run before work begins.
            const QString images = InHouseFolder(run, u"MetadataImageFolder"_qs);
            const QString scripts = InHouseFolder(run, u"InstallerScriptFolder"_qs);
            const QString upgrades = InHouseFolder(run, u"UpgradesFolder"_qs);
            return Report(run, MakeInstallerScripts(images, scripts, upgrades) + QStringList{u"Done"_qs});
        }
        // Written as one line with a semicolon after each entry: two entries a and b give "a;b;",
        // and none gives ";".
        case FixMegaDelete: return Report(run, {RepairStandardTables(run.Home).join(u';') + u";"_qs});
        case Distribution: {
            const QString work = InHouseFolder(run, u"WorkDatabasesFolder"_qs);
            const QString image = InHouseFolder(run, u"ContentImageFolder"_qs);
            const QStringList invalid = RunDistribution(run.Home, work, image);
            // The entries are written out first and then thrown as well, since writing them alone
            // would let the run end as a success.
            Report(run, invalid);
            if (!invalid.isEmpty())
                throw QuietFailure(invalid.join(u'\n'));
            return;
        }
    }
}
