/*
 * Shows the signed-on teacher the tasks as buttons and remembers the one chosen. The task buttons
 * and Close each run a closure from Choosing, which stores the task and ends the dialog, to be
 * read through Task afterwards. Opening the log or the office tools leaves both task_ and the
 * window as they are.
 */
#include "backup/ui/backup_main_window.h"

#include "backup/ui/office_tools_window.h"
#include "backup/ui/step_controls.h"
#include "common/ui/file_dialogs.h"
#include "platform/system/processes.h"

namespace {

const QString kInstructions =
    u"The Zorvane Backup/Restore and Import/Export System lets you backup and restore user-made questions and exams to "
    "an Zorvane Backup File.  You can then burn this file to a disc to back it up or to transfer it to another "
    "machine."_qs;

QString StatusLine(const RunSettings& settings) {
    // All three values go into one arg call, so that a "%2" inside a user name stays as text
    // instead of being replaced by the course name.
    return u"Logged on as user %1 to the %2 database installed in \"%3\""_qs.arg(
        settings.Transfer.User.Name, settings.Course.Name, settings.Course.Folder);
}

}  // namespace

BackupMainWindow::BackupMainWindow(BackupRun& run) : run_(run) {
    NameWindow(this, u"frmMain"_qs, u"Zorvane Backup/Restore and Import/Export System"_qs);
    // Made in every run, since the button row below takes it, and hidden afterwards unless the
    // settings have OfficeMode.
    QPushButton* office = MakeButton(u"cmdOffice"_qs, u"Office Tools"_qs, {},
                                     [this] { ShowOfficeTools(this, run_.Home, run_.Settings.Transfer.Remap); });
    Column{
        Row{MakeIconLabel(u":/art/hennsvik.svg"_qs, 40), MakeHeading(run.Settings.Course.Name), Stretch{}}.Spacing(12),
        MakeParagraph(kInstructions, u"lblInstructions"_qs),
        Grow(MakeTasks()),
        MakeHint(StatusLine(run.Settings), u"lblSubject"_qs),
        ButtonRow({MakeButton(u"cmdClose"_qs, u"Close"_qs, {}, Choosing(ContentTask::Close))},
                  {MakeButton(u"cmdLog"_qs, u"Open Log"_qs, {}, [this] { OpenLog(); }), office}),
    }
        .Spacing(12)
        .AttachTo(this);
    office->setVisible(run.Settings.Transfer.OfficeMode);
    FitToWidth(this, 680);
}

// The closure sets task_ before accept, so that the answer is in place when the dialog's event
// loop ends. Closing the window by its frame does not run it, and task_ stays None.
std::function<void()> BackupMainWindow::Choosing(ContentTask task) {
    return [this, task] {
        task_ = task;
        accept();
    };
}

QWidget* BackupMainWindow::MakeTasks() {
    using enum ContentTask;
    Grid tasks{
        {MakeTaskButton(u"cmdBackup"_qs, u"&Export Content"_qs, u"document-export"_qs, Choosing(Export)),
         Grow(MakeParagraph(u"Backs up user-made questions and exams to an Zorvane Backup File."_qs, u"lblBackup"_qs))},
        {MakeTaskButton(u"cmdRestore"_qs, u"&Import Content"_qs, u"document-import"_qs, Choosing(Import)),
         MakeParagraph(u"Restores user-made questions and exams from an Zorvane Backup File."_qs, u"lblRestore"_qs)},
        {MakeTaskButton(u"cmdRecover"_qs, u"Re&cover Content"_qs, u"document-revert"_qs, Choosing(Recover)),
         MakeParagraph(u"Roll back your gradebook to a previous version, discarding all current data."_qs,
                       u"lblRecover"_qs)},
        {MakeTaskButton(u"cmdRepair"_qs, u"Re&pair Corrupted Content"_qs, u"tools-wizard"_qs, Choosing(Repair)),
         MakeParagraph(u"Attempts to automatically correct certain files which may have been corrupted. "_qs,
                       u"lblRepair"_qs)},
    };
    return Card(tasks.Spacing(14));
}

void BackupMainWindow::OpenLog() {
    // The path goes into the message, so that the teacher can still find the log by hand.
    if (!OpenDocument(run_.Log.Path()))
        ReportFileError(this, run_.Log.Path(), u"No program was found to show it."_qs);
}
