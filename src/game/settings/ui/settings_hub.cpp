#include "game/settings/ui/settings_hub.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <set>

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "database/accounts.h"
#include "database/sign_in_options.h"
#include "database/ui/account_dialog.h"
#include "database/ui/accounts_window.h"
#include "game/flow/backup_program.h"
#include "game/flow/game_workspace.h"
#include "game/flow/start_up.h"
#include "game/look/ui/stored_messages_window.h"
#include "game/settings/ui/compatibility_window.h"
#include "game/settings/ui/settings_window.h"
#include "game/settings/upload_call.h"
#include "platform/system/processes.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/ui/dialog_presses.h"
#include "responders/ui/logged_clicks.h"

namespace {

/// What the keyboard typed into the fields of an account window, logged as one change of each field ("a change of
/// txtName"), never its text, which may be a password: as the field is left, before Enter or Esc typed there answers
/// the window, and as the window closes. The window is shared with the test maker, which logs nothing of the sort.
/// It reads the keys before the keyboard's reader does, so that the change comes before the key that answers with it.
class FieldChanges : public QObject {
public:
    explicit FieldChanges(QDialog& window) : QObject(&window), window_(window) {
        for (QLineEdit* field : window.findChildren<QLineEdit*>())
            if (!field->objectName().isEmpty() && !field->objectName().startsWith(u"qt_"))
                connect(field, &QLineEdit::textEdited, this, [this, field] { edited_.insert(field); });
        qApp->installEventFilter(this);
        connect(&window, &QDialog::finished, this, [this] {
            while (!edited_.empty())
                Log(*edited_.begin());
        });
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto edited = std::ranges::find(edited_, watched);
        if (edited == edited_.end())
            return false;
        if (event->type() == QEvent::FocusOut) {
            Log(*edited);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape)
                Log(*edited);
        }
        return false;
    }

private:
    void Log(QLineEdit* field) {
        if (edited_.erase(field) > 0)
            ResponderHub::LogOutcome(u"a change of "_qs + field->objectName(), window_.objectName(),
                                     PressResult::Acted());
    }

    QDialog& window_;
    std::set<QLineEdit*> edited_;
};

/// The accounts are read from across the room, over the settings that grow with the class's screen, and stand on the
/// window stack, where the teacher's remote closes them. Choosing to sign in each time on the default account first
/// has the teacher make an administrator account of his own. `arrange` is done to each of them before it shows.
AccountWindowsPlace AccountsPlace(WindowStack& windows, int teacherKeypad,
                                  const std::function<void(QWidget&)>& arrange) {
    return {.Run =
                [&windows, teacherKeypad, arrange](QDialog& window) {
                    if (arrange)
                        arrange(window);
                    const QPointer<FieldChanges> changes = new FieldChanges(window);
                    // And the mouse's clicks on the rows of its list of accounts.
                    const QPointer<LoggedClicks> clicks = new LoggedClicks(window);
                    clicks->WatchRows(window);
                    const auto removeChanges = qScopeGuard([&changes, &clicks] {
                        delete changes.data();
                        delete clicks.data();
                    });
                    RunWithTeacherPresses(window, windows, teacherKeypad);
                },
            .GrowsWithScreen = true,
            .Program = u"Quovlet"_qs,
            .AdministratorBeforeEachTime = true};
}

/// The signed-on teacher's account; nothing, after saying so, when it cannot be found, so that no window opens and
/// no program starts on another's behalf.
std::optional<UserRow> SignedOnAccount(GameWorkspace& workspace, QWidget* parent) {
    std::optional<UserRow> user = workspace.User() ? Accounts(workspace.Home).Find(workspace.User()->Id) : std::nullopt;
    if (!user)
        MessageBox(parent, u"The account of the user who logged in could not be found."_qs, Icon::Exclamation);
    return user;
}

/// The administrator's list of accounts, or a teacher's own account. With automatic sign-in the sign-in options come
/// first, and while it stays chosen nothing more opens.
void OpenAccounts(GameWorkspace& workspace, WindowStack& windows, QWidget* parent,
                  const std::function<void(QWidget&)>& arrange) {
    const AccountWindowsPlace place = AccountsPlace(windows, workspace.Responders.TeacherKeypad(), arrange);
    if (AutomaticUser(workspace.Home) && workspace.User()) {
        ShowSignInOptions(parent, workspace.Home, workspace.User()->Id, place);
        if (AutomaticUser(workspace.Home))
            return;
    }
    const std::optional<UserRow> user = SignedOnAccount(workspace, parent);
    if (!user)
        return;
    if (user->IsAdministrator) {
        AccountsWindow window(parent, workspace.Home, user->Id, place);
        place.Run(window);
        return;
    }
    const Accounts accounts(workspace.Home);
    AccountDialog own(parent, accounts, workspace.Home.Areas(), *user, false, place.GrowsWithScreen);
    place.Run(own);
}

void Report(QWidget* parent, const ProgramOutcome& outcome) {
    if (!outcome.Succeeded() && !outcome.Error.isEmpty())
        MessageBox(parent, u"The backup program could not be run: "_qs + outcome.Error, Icon::Exclamation);
}

}  // namespace

void OpenSettingsHub(GameWorkspace& workspace, WindowStack& windows, QWidget* parent, std::function<void()> wands,
                     std::function<void(QWidget* hub)> defaultOptions, std::function<void(QWidget& window)> arrange) {
    const int keypad = workspace.Responders.TeacherKeypad();
    SettingsWindow* hub = nullptr;
    const auto arranged = [&arrange](QWidget& window) -> QWidget& {
        if (arrange)
            arrange(window);
        return window;
    };
    SettingsWindow::Calls calls{
        .Wands = std::move(wands),
        .Users = [&] { OpenAccounts(workspace, windows, hub, arrange); },
        .DefaultOptions =
            defaultOptions ? std::function<void()>([&] { defaultOptions(hub); }) : std::function<void()>(),
        .StoredMessages =
            [&] {
                StoredMessagesWindow window(hub, workspace.Home);
                arranged(window);
                RunWithTeacherPresses(window, windows, keypad);
            },
        .Compatibility =
            [&] {
                // The settings give way to the compatibility options and come back as they stood, at their own size
                // and place, however the window system placed them on showing them again.
                const QRect place = hub->geometry();
                {
                    CompatibilityWindow window(workspace.Switches.Compat, GameSettingsFile(workspace.Home), keypad,
                                               hub);
                    arranged(window);
                    windows.Run(window, WindowStack::Beneath::Hide);
                }
                if (hub->isVisible() && hub->geometry() != place)
                    hub->setGeometry(place);
            },
        .BackupRestore =
            [&] {
                const OpenCourse* course = workspace.Course();
                const std::optional<UserRow> user = SignedOnAccount(workspace, hub);
                if (!user)
                    return;
                if (!course) {
                    return MessageBox(hub, u"Open a course in the Subject Library first."_qs, Icon::Exclamation);
                }
                QString reopenProblem;
                Report(hub, RunBackupProgram(workspace,
                                             HennsvikCall(workspace.Home, SiblingProgram(u"hennsvik"_qs),
                                                          course->Record(), *user, std::nullopt),
                                             hub->objectName(), true, &reopenProblem));
                if (!reopenProblem.isEmpty())
                    MessageBox(hub, reopenProblem, Icon::Exclamation);
            },
        .Upload =
            [&] {
                const std::optional<UserRow> user = SignedOnAccount(workspace, hub);
                if (!user)
                    return;
                Report(hub, RunBackupProgram(workspace,
                                             OnlineUploadCall(workspace.Home, SiblingProgram(u"hennsvik"_qs), *user),
                                             hub->objectName(), true));
            },
    };
    const bool administrator = workspace.User() && workspace.User()->IsAdministrator;
    SettingsWindow window(std::move(calls), administrator, keypad, parent);
    hub = &window;
    windows.Run(window, WindowStack::Beneath::Disable);
}
