#include "backup/ui/backup_modes.h"

#include "backup/archive/auto_backup.h"
#include "backup/gradebook/restore_points.h"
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
#include "platform/system/paths.h"

namespace {

const QString kNoCourse = u"No installed course was specified to Zorvane Backup and Restore System."_qs;

Failure NotAvailable(const QString& name) {
    return Failure(u"%1 is not available in this version of the Zorvane Backup and Restore System."_qs.arg(name));
}

bool HasCourse(const BackupRun& run) {
    return !run.Settings.Course.Folder.isEmpty() && PathExists(run.Settings.Course.Folder);
}

void RequireCourse(const BackupRun& run) {
    if (!HasCourse(run))
        throw SupportFailure(run.Home, kNoCourse);
}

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
    settings.Transfer.User = CheckUser(run.Home, settings.BrandFolder, run.Line, run.ReadPassword);
    RequireCourse(run);
    if (settings.BackupPath.isEmpty())
        settings.BackupPath = CreateBackupFolder(run.Home, run.Home.BackupFolder());
    ShowContentWindows(run);
}

void RunUserContentOperation(BackupRun& run) {
    run.Log.Write(u"main non"_qs);
    const QString operation = run.Line.Value(u"Operation"_qs).toUpper();
    if (operation == u"GBEXPORT")
        throw NotAvailable(u"The gradebook export"_qs);
    if (operation != u"BACKUP" && operation != u"RESTORE" && operation != u"QUOVLETIMPORT")
        throw SupportFailure(run.Home, u"No Operation specified to Zorvane Backup and Restore System."_qs);
    if (!HasCourse(run))
        throw QuietFailure(kNoCourse);
    run.Log.Write(u"usercon"_qs);
    RequireBackupPath(run);

    TransferDialogue dialogue(run);
    Transfer transfer(run.Home, run.Settings.Course, run.Settings.Transfer, dialogue, run.Time);
    const QString& folder = run.Settings.BackupPath;
    if (operation == u"BACKUP")
        return transfer.BackUpAndRemoveTables(folder);
    transfer.Settings().IsGameImport = operation == u"QUOVLETIMPORT";
    const TransferOutcome outcome =
        operation == u"RESTORE" ? transfer.RestoreTables(folder) : transfer.DoRestore(folder);
    if (outcome == TransferOutcome::Declined)
        throw QuietFailure(u"The import was cancelled."_qs);
}

/// Nobody asked for this backup, so its failure interrupts nobody.
void BackUpAutomatically(const BackupRun& run) {
    const RunSettings& settings = run.Settings;
    try {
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
    std::ignore = InstallStandardTrees(run.Home, package, course, [&](const QString& question) {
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
    options.CreateNewFolders = options.UnpackPackages || !run.Line.Is(u"CreateNewFolders"_qs, u"False");

    TransferProgressWindow progress;
    const UpgradeReport report = UpgradeDatabases(
        run.Home, options,
        {.StepStarted = [&](const QString& step) { progress.ShowStatus(step); },
         .Working = [&] { progress.KeepPainting(); },
         .Warn = [&](const QString& warning) { run.Messages.Tell(warning, Icon::Exclamation, &progress); }});
    progress.hide();

    if (!report.KeptFolders.isEmpty()) {
        run.Messages.Tell(u"These folders were kept, because they hold data for which there is no place:\n\n"_qs +
                              report.KeptFolders.join(u'\n'),
                          Icon::Exclamation);
    }
    if (!report.Problems.isEmpty())
        throw Failure(u"The upgrade is not complete.\n\n"_qs + report.Problems.join(u'\n'));
}

void UpdateGradebook(const BackupRun& run) {
    RequireBackupPath(run);
    RequireCourse(run);
    ConvertClassMembership(run.Settings.BackupPath, run.Settings.Course.Folder, run.Home);
}

void ExportForOnlineService(const BackupRun& run) {
    const SignedOnUser user =
        CheckUser(run.Home, run.Home.ProgramFile(u"Databases/Zorvane"_qs), run.Line, run.ReadPassword);
    run.Messages.RequireDisplay();
    const RunSettings& settings = run.Settings;
    OnlineExportWindow window(nullptr, run.Home,
                              {.AreaFilter = settings.Area.AreaId,
                               .CourseFilter = settings.Course.Name.isEmpty() ? -1 : settings.Course.CourseId,
                               .User = user.Id,
                               .UserName = user.Name,
                               .OfficeMode = settings.Transfer.OfficeMode});
    window.exec();
}

/// The gradebook's own backups: made without a window, restored in one.
void RunRestorePoints(const BackupRun& run) {
    if (run.Line.Value(u"Mode"_qs).toUpper() == u"PRECISIONBACKUP") {
        RequireBackupPath(run);
        const QStringList problems = MakeGradebookBackup(run.Home, run.Settings.BackupPath);
        if (!problems.isEmpty())
            throw QuietFailure(problems.join(u'\n'));
        return;
    }
    run.Messages.RequireDisplay();
    GradebookRestoreWindow window(nullptr, run.Home);
    window.exec();
}

}  // namespace

void RunBackupMode(BackupRun& run) {
    using enum RunMode;
    switch (run.Settings.Mode) {
        case UserContent:
            return run.Settings.Transfer.Interactive ? RunInteractiveUserContent(run) : RunUserContentOperation(run);
        case DirectCopy: return BackUpAutomatically(run);
        case Recover: return RecoverContent(run);
        case InstallStandardTrees: return InstallStandards(run);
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
        case CreateSupplementalPackage:
        case MakeInstallers:
        case FixMegaDelete:
        case Distribution: throw NotAvailable(u"The mode "_qs + run.Line.Value(u"Mode"_qs));
    }
}
