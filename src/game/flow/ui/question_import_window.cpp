/*
 * Asks the teacher to confirm an import of questions, then hands the work to an external program.
 * Run shows the dialog and blocks until it closes; OK leads to Import, which gathers the open
 * course and the user's database row, builds the call and runs it. The outcome travels back
 * through result_, which only a successful import changes from 2 to 1.
 */
#include "game/flow/ui/question_import_window.h"

#include <QPushButton>

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "database/accounts.h"
#include "game/flow/game_workspace.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/ui/dialog_presses.h"

// The mapping is fixed here for the later call: sameCourse true gives UserMadeOnly, false gives
// AllToUserRange.
QuestionImportWindow::QuestionImportWindow(QWidget* parent, GameWorkspace& workspace, QString hennsvik,
                                           QString packageFolder, bool sameCourse)
    : QDialog(parent),
      workspace_(workspace),
      hennsvik_(std::move(hennsvik)),
      import_{std::move(packageFolder), sameCourse ? QuestionMapping::UserMadeOnly : QuestionMapping::AllToUserRange} {
    NameWindow(this, u"frmQuestImport"_qs, u"Quovlet! User Question Import"_qs);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    QPushButton* ok = MakePrimaryButton(u"btnOK"_qs, u"&OK"_qs, {}, [this] { Import(); });
    QPushButton* cancel = MakeButton(u"btnCancel"_qs, u"&Cancel"_qs, {}, [this] { reject(); });
    Column{MakeParagraph(u"This activity contains questions that are not included in your database. The Quovlet! will "
                         "now import these questions and then save this activity to the Quovlet! database."_qs,
                         u"lblStatus"_qs),
           Row{Stretch{}, ok, cancel}}
        .AttachTo(this);
    setFixedWidth(460);
}

int QuestionImportWindow::Run(WindowStack& windows) {
    // Cancel and each failure in Import just call reject(), so they rely on this value. QDialog's
    // own code for a rejected dialog would be 0, not 2.
    result_ = 2;
    RunWithTeacherPresses(*this, windows, workspace_.Responders.TeacherKeypad(), DialogPresses::Keys::CloseOrAnswer);
    return result_;
}

void QuestionImportWindow::Import() {
    // No path enables the buttons again, as each one ends in accept() or reject().
    for (QPushButton* button : findChildren<QPushButton*>())
        button->setEnabled(false);
    const OpenCourse* course = workspace_.Course();
    // A logged-in user whose Id has no row in the accounts counts as no user below.
    const std::optional<UserRow> user =
        workspace_.User() ? Accounts(workspace_.Home).Find(workspace_.User()->Id) : std::nullopt;
    if (!course || !user) {
        MessageBox(this, u"The questions can be imported only with a course open and a user logged in."_qs,
                   Icon::Exclamation);
        return reject();
    }
    const ProgramCall call = HennsvikCall(workspace_.Home, hennsvik_, course->Record(), *user, import_);
    const ProgramOutcome outcome = RunBackupProgram(workspace_, call, objectName(), true);
    if (outcome.Succeeded()) {
        result_ = 1;
        return accept();
    }
    // The program's own error text is appended when there is one; otherwise a general sentence
    // stands alone.
    MessageBox(this,
               outcome.Error.isEmpty()
                   ? u"The questions of this activity could not be imported: the backup program ended with an error."_qs
                   : u"The questions of this activity could not be imported: "_qs + outcome.Error,
               Icon::Critical);
    reject();
}
