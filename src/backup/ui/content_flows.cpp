/*
 * Leads the user through exporting, importing, recovering and repairing content, one window after
 * another. ShowContentWindows loops over the main window and hands the chosen task to ExportFlow,
 * ImportContent, RecoverContent or RepairContent. The export and import flows return false when
 * the user goes back, which brings the main window up again, and true when the task is over. Both
 * build a progress window, then a TransferDialogue that points to it, then the Transfer that does
 * the work.
 */
#include "backup/ui/content_flows.h"

#include "backup/archive/auto_backup.h"
#include "backup/run/run_failures.h"
#include "backup/transfer/transfer.h"
#include "backup/ui/backup_file_page.h"
#include "backup/ui/backup_main_window.h"
#include "backup/ui/backup_type_page.h"
#include "backup/ui/custom_backup_page.h"
#include "backup/ui/migration_window.h"
#include "backup/ui/office_tools_window.h"
#include "backup/ui/recovery_window.h"
#include "backup/ui/transfer_dialogue.h"
#include "backup/ui/transfer_progress_window.h"
#include "database/ui/repair_window.h"
#include "platform/widgets/commands.h"

namespace {

class ExportFlow {
public:
    explicit ExportFlow(BackupRun& run)
        : run_(run),
          dialogue_(run, &progress_),
          transfer_(run.Home, run.Settings.Course, run.Settings.Transfer, dialogue_, run.Time) {}

    /// Back on a page leads to the one before it. False when the teacher went back past the first.
    bool Run() {
        while (const std::optional<BackupKind> kind = AskBackupKind(transfer_.Settings())) {
            if (*kind == BackupKind::Complete ? ExportAll() : ExportChosen())
                return true;
        }
        return false;
    }

private:
    bool ExportAll() {
        {
            // The block ends the wait cursor before Export opens a page that waits for the user.
            const WaitCursor busy;
            transfer_.Selection().SelectAllRecords();
        }
        return Export();
    }

    /// The page is kept, so that coming back to it loses no choice.
    bool ExportChosen() {
        CustomBackupPage page(transfer_, run_.Messages);
        while (page.exec() == QDialog::Accepted) {
            if (Export())
                return true;
        }
        return false;
    }

    bool Export() {
        // A remap by course needs no backup file, so the file page is skipped. Migrate counts as
        // finished even when the user cancels it: Run then returns true and the main window does
        // not come back.
        if (transfer_.Settings().Remap == RemapMode::ByCourse) {
            Migrate();
            return true;
        }
        BackupFilePage page(run_, OperationKind::Backup);
        if (page.exec() != QDialog::Accepted)
            return false;
        progress_.ShowBackup(run_.Settings.Course.Name, run_.Home.ProgramFolder(), page.BackupFile());
        transfer_.BackUpToFile(page.BackupFile());
        return true;
    }

    void Migrate() {
        const CourseRecord& course = run_.Settings.Course;
        // No target is chosen yet, so the configured backup path is passed first; the second call
        // replaces it with the folder picked.
        progress_.ShowMigration(course.Name, run_.Settings.BackupPath);
        const std::optional<MigrationTarget> target =
            AskMigrationTarget(&progress_, run_.Home.ProgramFolder(), run_.Settings.Area);
        if (!target)
            return MessageBox(&progress_, u"Migration cancelled"_qs);
        progress_.ShowMigration(course.Name, target->Folder);
        // The flag is true when source and target share a course id: 12 to 12 gives true, 12 to 15
        // gives false.
        std::ignore = transfer_.MigrateCourseContent(target->Folder, target->CourseId == course.CourseId);
    }

    BackupRun& run_;
    // The order of these three members matters. dialogue_ takes the address of progress_ and
    // transfer_ takes dialogue_, so each must be built before its user and destroyed after it.
    TransferProgressWindow progress_;
    TransferDialogue dialogue_;
    Transfer transfer_;
};

/// False when the teacher went back, with Esc or Back.
bool ImportContent(BackupRun& run) {
    // Works on a copy, so the answer about the classification tree holds for this import alone and
    // leaves run.Settings as it was.
    TransferSettings settings = run.Settings.Transfer;
    const Reply tree = MessageBox(
        nullptr,
        u"Would you like to import the classification tree?\n\n"
        "This is only suggested if this is a different database or you have created your own classification."_qs,
        Buttons::YesNo, Icon::None);
    // Closing the box gives neither answer, which counts as going back and not as No.
    if (tree != Reply::Yes && tree != Reply::No)
        return false;
    settings.ImportClassificationTree = tree == Reply::Yes;
    BackupFilePage page(run, OperationKind::Restore);
    if (page.exec() != QDialog::Accepted)
        return false;

    TransferProgressWindow progress;
    progress.ShowRestore(run.Settings.Course.Name, run.Home.ProgramFolder(), page.BackupFile());
    TransferDialogue dialogue(run, &progress);
    Transfer transfer(run.Home, run.Settings.Course, settings, dialogue, run.Time);
    std::ignore = transfer.DoRestore(run.Home.WorkFolder(), page.BackupFile());
    return true;
}

ContentTask AskContentTask(BackupRun& run) {
    if (run.Settings.Transfer.OfficeMode)
        ShowOfficeTools(nullptr, run.Home, run.Settings.Transfer.Remap);
    BackupMainWindow window(run);
    window.exec();
    return window.Task();
}

}  // namespace

void ShowContentWindows(BackupRun& run) {
    run.Messages.RequireDisplay();
    ContentTask task = ContentTask::None;
    // Going back from the first page of a task comes back here.
    for (bool done = false; !done;) {
        task = AskContentTask(run);
        // Repair leaves done false, so the main window returns afterwards. If RepairContent
        // throws, the exception leaves the loop and the log is not closed here.
        if (task == ContentTask::Repair)
            RepairContent(run);
        else if (task == ContentTask::Export)
            done = ExportFlow(run).Run();
        else if (task == ContentTask::Import)
            done = ImportContent(run);
        else
            done = true;
        // Recover has already passed through the last branch above, so done is true and the loop
        // ends after it, even when the user cancels the recovery window.
        if (task == ContentTask::Recover)
            RecoverContent(run);
    }
    // Support staff tell from the log's closing line that the window was shut by its frame.
    if (task != ContentTask::None)
        run.Log.Close();
}

void RecoverContent(const BackupRun& run) {
    run.Messages.RequireDisplay();
    RecoveryWindow window(run.Home, run.Settings.Area);
    if (window.exec() != QDialog::Accepted)
        return;
    {
        // The block takes the progress window away before the completion message appears.
        TransferProgressWindow progress;
        progress.ShowStatus(u"Recovering %1 from its Auto-Backup."_qs.arg(window.ChosenCourse()->Name));
        RecoverAutoBackup(run.Home, window.ChosenBackup()->Folder, window.ChosenCourse()->Folder);
    }
    MessageBox(nullptr, RecoveryCompleteMessage(run.Home), Icon::Information);
}

void RepairContent(const BackupRun& run) {
    run.Messages.RequireDisplay();
    RepairWindow window(run.Home);
    window.exec();
    // exec() returns normally even after a fatal failure, so the window has to be asked, and its
    // answer turned into an exception for the caller.
    if (window.FailedFatally())
        throw QuietFailure(u"A table could not be repaired."_qs);
}
