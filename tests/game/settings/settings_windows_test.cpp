/*
 * Drives the settings windows and the account windows behind them by click, key and remote press,
 * then checks what they leave in the INI file, the accounts, the debug log and on the screen.
 * Windows built directly are shown and pressed in the test body. Those opened through the settings
 * hub are met by scripts that must be queued before the click or call that opens them, in the
 * order in which they come up. Keypad numbers tell the teacher's remote from a student's, and the
 * account tests share one fixture whose signed-on user decides which windows open.
 */
#include <gmock/gmock.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <set>

#include "database/accounts.h"
#include "database/rows/user_rows.h"
#include "database/sign_in_options.h"
#include "game/flow/game_workspace.h"
#include "game/look/ui/stored_messages_window.h"
#include "game/settings/compatibility_settings.h"
#include "game/settings/ui/compatibility_window.h"
#include "game/settings/ui/settings_hub.h"
#include "game/settings/ui/settings_window.h"
#include "game/settings/upload_call.h"
#include "platform/system/ini_file.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/ui/keyboard_presses.h"
#include "responders/ui/message_box_presses.h"
#include "responders/ui/stack_top_windows.h"
#include "support/debug_log_file.h"
#include "support/game_fixture.h"
#include "support/modal_script.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

class CompatibilityTest : public testing::Test {
protected:
    // Loads the file anew at each call, so the checks see what a window has really written and not
    // what it still holds in memory.
    [[nodiscard]] IniFile Stored() const { return IniFile::Load(file_); }

    TestInstallation place_;
    // Built from place_, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    QString file_ = place_.Home().ProgramFile(u"QUOVLET.INI"_qs);
};

// List index and stored mode differ for the user's own choice: indexes 0 and 1 are named modes,
// while index 2 stands for mode -1. The boxes say "disable" and the fields of Compatibility say
// the opposite, so a checked chkDisableResChange gives ResolutionChange false.
TEST_F(CompatibilityTest, NamedModesSetBothSwitchesAndABoxMakesTheChoiceOnesOwn) {
    // Outlives both windows below, so the second one starts from what the first one chose.
    Compatibility compat;
    {
        CompatibilityWindow window(compat, file_, 0);
        auto& modes = Child<QComboBox>(window, u"cboCompatMode"_qs);
        auto& resolution = Child<QCheckBox>(window, u"chkDisableResChange"_qs);
        auto& saver = Child<QCheckBox>(window, u"chkDisableScrSaverDeact"_qs);
        EXPECT_EQ(modes.currentIndex(), 0);
        modes.setCurrentIndex(1);
        EXPECT_TRUE(resolution.isChecked() && saver.isChecked()) << "NT 4.0 allows neither";
        modes.setCurrentIndex(0);
        EXPECT_FALSE(resolution.isChecked() || saver.isChecked());
        // Starts from mode 0 with both boxes clear. The click checks this box alone, which fits no
        // named mode, so the list jumps to index 2 and ScreenSaverOff stays true.
        resolution.click();
        EXPECT_EQ(modes.currentIndex(), 2);
        EXPECT_FALSE(saver.isChecked()) << "the other switch keeps what the mode set";
        EXPECT_EQ(compat.Mode, -1);
        EXPECT_FALSE(compat.ResolutionChange);
        EXPECT_TRUE(compat.ScreenSaverOff);
        // Now both boxes are checked, which is why both switches are expected as 0 in the file
        // below.
        saver.click();
        ShowWindow(window);
        EXPECT_TRUE(FitsSmallScreen(window));
        Screenshot(window, u"quovlet-compatibility"_qs);
        // The window was made with 0 as the teacher's keypad, so keypad 4 is a student's. The
        // result of TakePress is dropped here because the window itself shows whether the press
        // counted.
        std::ignore = window.TakePress({.Keypad = 4, .Key = ResponderKey::Left});
        EXPECT_TRUE(window.isVisible()) << "a student's keypad does nothing";
        std::ignore = window.TakePress({.Keypad = 0, .Key = ResponderKey::Clear});
        EXPECT_FALSE(window.isVisible());
    }
    // The fallback 9 is none of the expected values, so a key that was never written fails the
    // check and does not pass for a stored one.
    EXPECT_EQ(Stored().GetInteger(u"Compatibility"_qs, u"CompatMode"_qs, 9), -1);
    EXPECT_EQ(Stored().GetInteger(u"Compatibility"_qs, u"ResChange"_qs, 9), 0);
    EXPECT_EQ(Stored().GetInteger(u"Compatibility"_qs, u"ScrSaverDeact"_qs, 9), 0);
    EXPECT_EQ(Compatibility::Read(Stored()).Mode, -1) << "the start-up reads back what was chosen";

    // A named mode leaves nothing else behind.
    {
        CompatibilityWindow window(compat, file_, 0);
        // Opens on index 2 because compat still holds mode -1 from the first window.
        EXPECT_EQ(Child<QComboBox>(window, u"cboCompatMode"_qs).currentIndex(), 2);
        Child<QComboBox>(window, u"cboCompatMode"_qs).setCurrentIndex(1);
        Click(window, u"cmdBack"_qs);
    }
    // The first window stored three keys. ElementsAre allows CompatMode alone, so choosing a named
    // mode has to remove ResChange and ScrSaverDeact and not just leave them unread.
    EXPECT_THAT(Stored().Keys(u"Compatibility"_qs), testing::ElementsAre(u"CompatMode"_qs));
    const Compatibility read = Compatibility::Read(Stored());
    EXPECT_EQ(read.Mode, 1);
    // With the two switch keys gone, Read has to derive both values from mode 1.
    EXPECT_FALSE(read.ResolutionChange || read.ScreenSaverOff);
}

TEST(SettingsWindow, TheRemoteMovesAmongTheButtonsAndOnlyTheTeachersCounts) {
    int wands = 0, compat = 0;
    // A button whose action is not given here is disabled. With Wands and Compatibility given, the
    // focus can go from cmdWands to cmdCompat to cmdBack and round again. The last argument makes
    // keypad 3 the teacher's.
    SettingsWindow window({.Wands = [&] { ++wands; }, .Compatibility = [&] { ++compat; }}, false, 3);
    ShowWindow(window);
    EXPECT_TRUE(FitsSmallScreen(window));
    // The second argument is false here, and the button then offers the password instead of the
    // accounts.
    EXPECT_EQ(Child<QPushButton>(window, u"cmdUsers"_qs).text(), u"Change &Password"_qs);
    // Each button has a mnemonic of its own.
    std::set<QChar> mnemonics;
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        // For "Change &Password" this is 7, and the letter after it, at 8, goes into the set as a
        // small p.
        const qsizetype at = button->text().indexOf(u'&');
        ASSERT_GE(at, 0) << button->text().toStdString();
        // Insert reports false for a letter already in the set, so two buttons sharing a mnemonic
        // fail here. Small letters are compared because Alt with a letter takes no account of
        // case.
        EXPECT_TRUE(mnemonics.insert(button->text().at(at + 1).toLower()).second) << button->text().toStdString();
    }
    EXPECT_FALSE(Child<QPushButton>(window, u"cmdDefaultTiming"_qs).isEnabled()) << "no window behind it yet";
    EXPECT_GT(Child<QPushButton>(window, u"cmdBack"_qs).y(), Child<QPushButton>(window, u"cmdUpload"_qs).y())
        << "Back stands last";
    std::ignore = window.TakePress({.Keypad = 3, .Key = ResponderKey::Enter});
    EXPECT_EQ(wands, 1) << "the first button has the focus";
    std::ignore = window.TakePress({.Keypad = 3, .Key = ResponderKey::Down});
    // The focus already stands on cmdCompat, so this Enter would raise compat to 1 if keypad 1
    // counted.
    std::ignore = window.TakePress({.Keypad = 1, .Key = ResponderKey::Enter});
    EXPECT_EQ(compat, 0);
    // Right presses the focused button as Enter does, and Left, further down, closes the window as
    // Clear does.
    std::ignore = window.TakePress({.Keypad = 3, .Key = ResponderKey::Right});
    EXPECT_EQ(compat, 1) << "the disabled buttons are passed over";
    std::ignore = window.TakePress({.Keypad = 3, .Key = ResponderKey::Down});
    EXPECT_EQ(window.focusWidget()->objectName(), u"cmdBack"_qs);
    std::ignore = window.TakePress({.Keypad = 3, .Key = ResponderKey::Down});
    EXPECT_EQ(window.focusWidget()->objectName(), u"cmdWands"_qs) << "round from the last";
    Screenshot(window, u"quovlet-settings"_qs);
    std::ignore = window.TakePress({.Keypad = 3, .Key = ResponderKey::Left});
    EXPECT_FALSE(window.isVisible());
}

// At the computer the settings go by the hub's road too: each key and click is logged once, with what it did, by the
// window; a key moves the focus one button, Enter presses the button once, and Esc closes the settings as Clear does.
TEST(SettingsWindow, EachKeyAndClickIsLoggedOnceWithWhatItDid) {
    GameFixture fixture;
    // Must exist before the first key, since the whole list of logged inputs is compared at the
    // end.
    const DebugLogFile log;
    ResponderHub& hub = fixture.Hub();
    KeyboardPresses keyboard(hub);
    int wands = 0, compat = 0;
    SettingsWindow window({.Wands = [&] { ++wands; }, .Users = [] {}, .Compatibility = [&] { ++compat; }}, true, 0);
    // Key presses travel through the hub, which needs to know the window they are meant for.
    hub.SetTop(&window);
    ShowWindow(window);
    // Runs the event loop until the hub has no press waiting and is at rest. Without it the focus
    // would be checked before the key had been carried out.
    const auto atRest = [&hub] { return QTest::qWaitFor([&hub] { return hub.Waiting() == 0 && hub.AtRest(); }); };
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_TRUE(atRest());
    EXPECT_EQ(window.focusWidget()->objectName(), u"cmdUsers"_qs) << "one key, one step";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    ASSERT_TRUE(atRest());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Waits for the first press only. The exact count is checked after Esc, so that a second press
    // from the same key would still show.
    ASSERT_TRUE(QTest::qWaitFor([&wands] { return wands > 0; }));
    Click(window, u"cmdCompat"_qs);
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    // One from the click on cmdCompat and one from Alt+C, its mnemonic.
    ASSERT_TRUE(QTest::qWaitFor([&compat] { return compat == 2; }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.isVisible(); }));
    EXPECT_EQ(wands, 1);
    // Refused inputs are asked for as well, so a key that was both acted on and refused, or logged
    // twice, would break the list of six.
    EXPECT_THAT(log.LinesWith({u"Acted Input: "_qs, u"Refused Input: "_qs}),
                testing::ElementsAre("Acted Input: Wand = 0, Key = 392 (Down) by frmSettings",
                                     "Acted Input: Wand = 0, Key = 372 (Up) by frmSettings",
                                     "Acted Input: Wand = 0, Key = 382 (Enter) by frmSettings",
                                     "Acted Input: a click on cmdCompat by frmSettings",
                                     "Acted Input: Alt+C on cmdCompat by frmSettings",
                                     "Acted Input: Wand = 0, Key = 351 (Esc) by frmSettings"));
}

// The settings stand over the main menu and are read from as far away: they grow with the class's screen, whole on
// it, the compatibility options and the stored answers too.
class SettingsOnScreen : public testing::TestWithParam<QSize> {};

TEST_P(SettingsOnScreen, TheSettingsGrowWithTheClasssScreen) {
    const QSize size = GetParam();
    // Where a screen of this size is not to be had, the test ends here without a failure.
    if (!OnScreenOf(size))
        return;
    // Chooses the smallest letters allowed. At 800 wide the button needs 18 pixels and the other
    // texts 12; at 1920 wide they need 32 and 20.
    const bool grown = size.width() > 800;
    const QString at = u"%1x%2"_qs.arg(size.width()).arg(size.height());
    SettingsWindow settings({.Wands = [] {}}, true, 0);
    ShowWindow(settings);
    EXPECT_GE(QFontInfo(Child(settings, u"cmdWands"_qs).font()).pixelSize(), grown ? 32 : 18);
    // Both rectangles start at the origin, so this compares sizes and says nothing of where the
    // window stands.
    EXPECT_TRUE(QRect(QPoint(), size).contains(QRect(QPoint(), settings.size())));
    Screenshot(settings, u"quovlet-settings-"_qs + at);

    TestInstallation place;
    Compatibility compat;
    CompatibilityWindow window(compat, place.Home().ProgramFile(u"QUOVLET.INI"_qs), 0);
    ShowWindow(window);
    for (const QWidget* text : window.findChildren<QWidget*>()) {
        // The children are walked as plain widgets and picked by their real class, because layouts
        // and helpers hold widgets without text of their own.
        if (qobject_cast<const QLabel*>(text) || qobject_cast<const QCheckBox*>(text)) {
            EXPECT_GE(QFontInfo(text->font()).pixelSize(), grown ? 20 : 12) << text->objectName().toStdString();
        }
    }
    Screenshot(window, u"quovlet-compatibility-"_qs + at);

    StoredMessagesWindow stored(nullptr, place.Home());
    ShowWindow(stored);
    for (const QWidget* text : stored.findChildren<QWidget*>()) {
        if (qobject_cast<const QLabel*>(text) || qobject_cast<const QComboBox*>(text)) {
            EXPECT_GE(QFontInfo(text->font()).pixelSize(), grown ? 20 : 12) << text->objectName().toStdString();
        }
    }
    Screenshot(stored, u"quovlet-stored-messages-"_qs + at);
}

INSTANTIATE_TEST_SUITE_P(Projectors, SettingsOnScreen, testing::Values(QSize(800, 600), QSize(1920, 1080)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             // Gives names such as 800x600. GoogleTest takes letters, digits and
                             // underscores in a case name, so the parts are joined by an x.
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

TEST(SettingsWindow, TheUploadPutsThePasswordOnStandardInputOnly) {
    const TestInstallation place;
    // The spaces around both values show the trimming. The quote, semicolon and tilde would mean
    // something to a shell, and have to reach the program as plain characters.
    const UserRow user{.Name = u" Ms Oak "_qs, .Password = u" pine \"; rm -rf ~ "_qs};
    const ProgramCall call = OnlineUploadCall(place.Home(), u"/opt/hennsvik"_qs, user);
    // The password arrives trimmed, in capitals and ended by a line feed, with its punctuation
    // untouched.
    EXPECT_EQ(call.Input, QByteArray("PINE \"; RM -RF ~\n"));
    EXPECT_THAT(call.Arguments, testing::Contains(u"UserName:Ms Oak"_qs));
    EXPECT_THAT(call.Arguments, testing::Contains(u"Mode:TovrelTMBackup"_qs));
    // The search ignores case, so the password is found whether it slipped in as typed or in
    // capitals.
    for (const QString& argument : call.Arguments)
        EXPECT_FALSE(argument.contains(u"PINE"_qs, Qt::CaseInsensitive)) << argument.toStdString();
}

}  // namespace

namespace {

// Starts each test with a teacher's account, OAK, beside those the installation already has. A
// test signs somebody on, calls PressUsers, queues the windows that User Accounts will open, and
// calls OpenHub last.
class AccountsFromSettingsTest : public testing::Test {
protected:
    AccountsFromSettingsTest() {
        UserRow teacher{.Name = u"OAK"_qs, .Password = u"PINE"_qs};
        // Save gives a false result when it succeeds. The id is read from the row afterwards, as
        // the row had none before it was saved.
        EXPECT_FALSE(Accounts(workspace_.Home).Save(teacher));
        teacher_ = teacher.Id;
    }
    /// The settings hub comes up, User Accounts is pressed, then Back; what User Accounts opens is expected after.
    static void PressUsers() {
        // Queued first because the settings come up before anything they open.
        ExpectModal(u"frmSettings"_qs, [](QWidget& hub) {
            Click(hub, u"cmdUsers"_qs);
            Click(hub, u"cmdBack"_qs);
        });
    }
    void OpenHub() {
        // For tests that don't look at the stack. Those that tie the hub to it pass their own, so
        // that both work on the same one.
        WindowStack windows;
        OpenHub(windows);
    }
    // Comes back when the settings have been closed, so the tests can read the accounts straight
    // after it.
    void OpenHub(WindowStack& windows) { OpenSettingsHub(workspace_, windows, nullptr, {}, {}); }

    GameFixture fixture_;
    // Refers into fixture_, which therefore has to be declared before it.
    GameWorkspace& workspace_ = fixture_.Workspace();
    UserId teacher_;
};

TEST_F(AccountsFromSettingsTest, ATeacherChangesOnlyHisOwnPasswordAndGrantsHimselfNothing) {
    // Without administrator rights User Accounts leads straight to the user's own account,
    // frmUser, and not to the list, frmUsers.
    workspace_.SignOn({.Id = teacher_, .Name = u"OAK"_qs, .IsAdministrator = false});
    PressUsers();
    ExpectModal(u"frmUser"_qs, [](QWidget& own) {
        EXPECT_FALSE(Child(own, u"chkAdministrator"_qs).isEnabled());
        EXPECT_FALSE(Child(own, u"lstAreas"_qs).isEnabled());
        Child<QCheckBox>(own, u"chkAdministrator"_qs).setChecked(true);  // even when forced, it is not stored
        Child<QLineEdit>(own, u"txtPassword"_qs).setText(u"MAPLE"_qs);
        Child<QLineEdit>(own, u"txtConfirm"_qs).setText(u"MAPLE"_qs);
        Click(own, u"btnOK"_qs);
    });
    OpenHub();
    // Read back from the database by id, so the check does not depend on what the window showed.
    const std::optional<UserRow> stored = Accounts(workspace_.Home).Find(teacher_);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Password, u"MAPLE"_qs);
    EXPECT_FALSE(stored->IsAdministrator);
}

// What the keyboard types into the account's fields is logged as one change of each field, never its text: as the
// field is left, and before the Enter that saves it.
TEST_F(AccountsFromSettingsTest, KeysTypedIntoAnAccountAreLoggedAsOneChangeOfEachField) {
    const DebugLogFile log;
    workspace_.SignOn({.Id = teacher_, .Name = u"OAK"_qs, .IsAdministrator = false});
    PressUsers();
    ExpectModal(u"frmUser"_qs, [](QWidget& own) {
        own.activateWindow();
        // A field has the keyboard focus only in an active window, and the log depends on fields
        // being entered and left.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&own));
        auto& password = Child<QLineEdit>(own, u"txtPassword"_qs);
        password.setFocus();
        QTest::keyClicks(&password, u"MAPLE"_qs);
        // MAPLE becomes MAPL and then MAPLE again: seven keys in all, yet one logged change.
        QTest::keyClick(&password, Qt::Key_Backspace);
        QTest::keyClicks(&password, u"E"_qs);
        // Leaving the field is what logs its change. The second field is never left, so there the
        // Return has to log the change before it saves.
        QTest::keyClick(&password, Qt::Key_Tab);
        auto& confirm = Child<QLineEdit>(own, u"txtConfirm"_qs);
        ASSERT_TRUE(QTest::qWaitFor([&confirm] { return confirm.hasFocus(); }));
        QTest::keyClicks(&confirm, u"MAPLE"_qs);
        QTest::keyClick(&confirm, Qt::Key_Return);
    });
    OpenHub();
    EXPECT_EQ(Accounts(workspace_.Home).Find(teacher_)->Password, u"MAPLE"_qs);
    EXPECT_THAT(log.LinesWith({u"by frmUser"_qs}),
                testing::ElementsAre("Acted Input: a change of txtPassword by frmUser",
                                     "Acted Input: a change of txtConfirm by frmUser"));
    // Looks through the whole log, not just the lines of this window.
    EXPECT_FALSE(log.Text().contains(u"MAPLE"_qs));
}

TEST_F(AccountsFromSettingsTest, AnAdministratorSeesEveryAccountAndAutomaticSignInAsksFirst) {
    const DebugLogFile log;
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs, .IsAdministrator = true});
    PressUsers();
    // A click on an account's row is logged by its name, as the list shows it.
    ExpectModal(u"frmUsers"_qs, [](QWidget& window) {
        auto& list = *window.findChild<QAbstractItemView*>();
        const QModelIndex first = list.model()->index(0, 0);
        // visualRect is measured in the viewport, so the click has to go to the viewport and not
        // to the list itself.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(first).center());
        QTest::mouseClick(&Child<QPushButton>(window, u"btnClose"_qs), Qt::LeftButton);
    });
    OpenHub();
    EXPECT_THAT(log.LinesWith({u" in lstUsers "_qs}),
                testing::ElementsAre("Acted Input: a click on \"OAK\" in lstUsers by frmUsers"));

    // With an automatic user set, the sign-in options come up before the list of accounts. In the
    // first round there was none, and the list opened at once.
    SetAutomaticUser(workspace_.Home, UserId(1));
    PressUsers();
    ExpectButton(u"frmAutoLogin"_qs, u"btnSkip"_qs);  // automatic sign-in stays: nothing more opens
    OpenHub();
}

// Signing in each time from the default account first has an administrator of the teacher's own made: cancelled,
// or made a teacher only, nothing is chosen and the options stay. Another administrator chooses it at once.
TEST_F(AccountsFromSettingsTest, SigningInEachTimeFromTheDefaultAccountFirstMakesAnAdministrator) {
    // Queues the message and then the new user's window, in the order they appear. It has to be
    // called before btnEachTime is clicked.
    const auto chooseEachTime = [](const std::function<void(QWidget&)>& newUser) {
        ExpectMessage(u"Before everybody signs in each time, please create an administrator account"_qs);
        ExpectModal(u"frmUser"_qs, newUser);
    };
    const auto fill = [](bool administrator) {
        // Captures the flag by value, because the script runs after fill has returned.
        return [administrator](QWidget& user) {
            EXPECT_TRUE(Child<QCheckBox>(user, u"chkAdministrator"_qs).isChecked());
            Child<QCheckBox>(user, u"chkAdministrator"_qs).setChecked(administrator);
            TypeInto(user, u"txtName"_qs, administrator ? u"ELM"_qs : u"ASH"_qs);
            TypeInto(user, u"txtPassword"_qs, u"BARK"_qs);
            TypeInto(user, u"txtConfirm"_qs, u"BARK"_qs);
            Click(user, u"btnOK"_qs);
        };
    };
    workspace_.SignOn({.Id = kDefaultUserId, .Name = u"VIOLIN"_qs, .IsAdministrator = true});
    SetAutomaticUser(workspace_.Home, kDefaultUserId);
    PressUsers();
    ExpectModal(u"frmAutoLogin"_qs, [&](QWidget& options) {
        const QList<QLabel*> texts = options.findChildren<QLabel*>();
        EXPECT_TRUE(std::ranges::any_of(
            texts, [](const QLabel* text) { return text->text().contains(u"Whoever starts Quovlet here"_qs); }));
        // First round: the new account is cancelled, so the options stay and the automatic user is
        // kept.
        chooseEachTime([](QWidget& user) { Click(user, u"btnCancel"_qs); });
        Click(options, u"btnEachTime"_qs);
        EXPECT_TRUE(options.isVisible());
        EXPECT_TRUE(AutomaticUser(workspace_.Home)) << "nothing chosen without an administrator";

        // Second round: ASH is saved as a plain teacher. The account remains, but it does not
        // count as an administrator, so the automatic user is kept again.
        chooseEachTime(fill(false));
        ExpectMessage(u"ASH is not an administrator"_qs);
        Click(options, u"btnEachTime"_qs);
        EXPECT_TRUE(options.isVisible());
        EXPECT_TRUE(AutomaticUser(workspace_.Home));

        // Third round: ELM is an administrator, so the choice goes through and the automatic user
        // is cleared.
        chooseEachTime(fill(true));
        ExpectButton(u"frmUsers"_qs, u"btnClose"_qs);  // asked each time now, the list of accounts follows
        Click(options, u"btnEachTime"_qs);
    });
    OpenHub();
    EXPECT_FALSE(AutomaticUser(workspace_.Home));
    const std::optional<UserRow> made = Accounts(workspace_.Home).FindByName(u"ELM"_qs);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->IsAdministrator);

    // Signed on as an administrator of his own, the teacher is not asked for another.
    ASSERT_TRUE(Accounts(workspace_.Home).FindByName(u"ASH"_qs));
    // Sets the automatic user again, since the third round cleared it and the options would not
    // come up without one.
    SetAutomaticUser(workspace_.Home, made->Id);
    workspace_.SignOn({.Id = made->Id, .Name = u"ELM"_qs, .IsAdministrator = true});
    PressUsers();
    // No message and no new account are queued this time: ELM is not the default account, so the
    // button takes effect at once.
    ExpectButton(u"frmAutoLogin"_qs, u"btnEachTime"_qs);
    ExpectButton(u"frmUsers"_qs, u"btnClose"_qs);
    OpenHub();
    EXPECT_FALSE(AutomaticUser(workspace_.Home));
}

// Each account window stands on the window stack, where the on-screen remote stays usable and the teacher's Clear
// closes it; a student's press is dropped.
TEST_F(AccountsFromSettingsTest, TheTeachersRemoteClosesEachAccountWindow) {
    ResponderHub& hub = workspace_.Responders;
    WindowStack windows;
    // Ties the hub to the stack, so that a press goes to the window on top of it.
    const StackTopWindows windowsOnTop(hub, windows);
    std::vector<QString> closedBy;
    QObject::connect(&hub, &ResponderHub::Delivered, &hub,
                     [&closedBy](const AnswerPress& press, const QString& window) {
                         if (press.Keypad == 0)
                             closedBy.push_back(window);
                     });
    const auto pressClear = [&hub](QWidget& window) {
        // A modal window would block the on-screen remote, so these must stand on the stack
        // without being modal to Qt.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << window.objectName().toStdString();
        // The student's press comes first. If it closed the window, the teacher's would no longer
        // find it on top, and closedBy would not match.
        for (const int keypad : {4, 0})
            hub.Deliver({.Keypad = keypad, .Key = ResponderKey::Clear});
    };

    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs, .IsAdministrator = true});
    PressUsers();
    ExpectModal(u"frmUsers"_qs, [&](QWidget& users) {
        // Queued inside the running script, just before the click that opens the window. The list
        // closes itself last, once both windows over it are gone.
        ExpectModal(u"frmUser"_qs, pressClear);
        Click(users, u"btnEdit"_qs);
        ExpectModal(u"frmAutoLogin"_qs, pressClear);
        Click(users, u"btnSignInOptions"_qs);
        pressClear(users);
    });
    OpenHub(windows);
    EXPECT_FALSE(AutomaticUser(workspace_.Home)) << "closing chooses nothing";

    workspace_.SignOn({.Id = teacher_, .Name = u"OAK"_qs, .IsAdministrator = false});
    PressUsers();
    ExpectModal(u"frmUser"_qs, pressClear);
    OpenHub(windows);
    // The names stand in the order of closing: the administrator's account, options and list, then
    // the teacher's own account. The settings are missing because they are closed by a click.
    EXPECT_THAT(closedBy, testing::ElementsAre(u"frmUser"_qs, u"frmAutoLogin"_qs, u"frmUsers"_qs, u"frmUser"_qs));
}

// The stored answers stand on the window stack too: the teacher's Clear closes them as Cancel does, storing nothing,
// and a student's press is dropped.
TEST_F(AccountsFromSettingsTest, TheTeachersRemoteClosesTheStoredAnswers) {
    ResponderHub& hub = workspace_.Responders;
    WindowStack windows;
    const StackTopWindows windowsOnTop(hub, windows);
    std::vector<QString> closedBy;
    QObject::connect(&hub, &ResponderHub::Delivered, &hub,
                     [&closedBy](const AnswerPress& press, const QString& window) {
                         if (press.Keypad == 0)
                             closedBy.push_back(window);
                     });
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs, .IsAdministrator = true});
    ExpectModal(u"frmSettings"_qs, [](QWidget& settings) {
        Click(settings, u"btnRecalledMsg"_qs);
        Click(settings, u"cmdBack"_qs);
    });
    ExpectModal(u"frmStoredMsg"_qs, [&hub](QWidget& stored) {
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(WindowStack::IsRunning(stored));
        hub.Deliver({.Keypad = 4, .Key = ResponderKey::Clear});
        // Checked between the two presses, so the closing can be put down to the teacher's press
        // alone.
        EXPECT_TRUE(stored.isVisible()) << "a student's press";
        hub.Deliver({.Keypad = 0, .Key = ResponderKey::Clear});
    });
    OpenHub(windows);
    EXPECT_THAT(closedBy, testing::ElementsAre(u"frmStoredMsg"_qs));
}

// The accounts open over the settings, which grow with the class's screen, and are read from as far away: the list of
// users, a user's account and the sign-in options grow with the screen too, whole on it.
class AccountsOnScreen : public AccountsFromSettingsTest, public testing::WithParamInterface<QSize> {};

TEST_P(AccountsOnScreen, TheAccountsGrowWithTheClasssScreen) {
    const QSize size = GetParam();
    if (!OnScreenOf(size))
        return;
    const bool grown = size.width() > 800;
    const auto expectGrown = [size, grown](QWidget& window) {
        const QString name = window.objectName();
        for (const QWidget* text : window.findChildren<QWidget*>()) {
            // Hidden texts are left out, as nobody has to read them. QAbstractButton takes in
            // check boxes as well as push buttons.
            if (text->isVisible() && (qobject_cast<const QLabel*>(text) || qobject_cast<const QAbstractButton*>(text) ||
                                      qobject_cast<const QLineEdit*>(text))) {
                EXPECT_GE(QFontInfo(text->font()).pixelSize(), grown ? 20 : 12)
                    << name.toStdString() << ": " << text->objectName().toStdString();
            }
        }
        // Measured with the frame, so the title bar and borders have to fit as well, within the
        // part of the screen left free for windows.
        EXPECT_TRUE(window.screen()->availableGeometry().contains(window.frameGeometry())) << name.toStdString();
        if (grown) {
            // On the screen 1920 wide the window has to be wider than 640.
            EXPECT_GT(window.width(), size.width() / 3) << name.toStdString();
        }
        Screenshot(window, u"quovlet-%1-%2x%3"_qs.arg(name).arg(size.width()).arg(size.height()));
    };
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs, .IsAdministrator = true});
    PressUsers();
    ExpectModal(u"frmUsers"_qs, [&](QWidget& users) {
        expectGrown(users);
        ExpectModal(u"frmUser"_qs, [&](QWidget& user) {
            expectGrown(user);
            Click(user, u"btnCancel"_qs);
        });
        Click(users, u"btnEdit"_qs);
        ExpectModal(u"frmAutoLogin"_qs, [&](QWidget& options) {
            expectGrown(options);
            // From the default account, signing in each time first asks for an administrator of his own.
            ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
                Screenshot(box, u"quovlet-administrator-first-%1x%2"_qs.arg(size.width()).arg(size.height()));
                // Accepting the message leads on to the new administrator's window, which is why
                // that one is queued next.
                static_cast<QDialog&>(box).accept();
            });
            ExpectModal(u"frmUser"_qs, [&](QWidget& user) {
                expectGrown(user);
                // A picture name of its own, because expectGrown names pictures by window, and a
                // user's account has the same window name whether it is new or not.
                Screenshot(user, u"quovlet-new-administrator-%1x%2"_qs.arg(size.width()).arg(size.height()));
                Click(user, u"btnCancel"_qs);
            });
            Click(options, u"btnEachTime"_qs);
            // The new account was cancelled, so the options are still open and have to be closed
            // by hand.
            Click(options, u"btnCancel"_qs);
        });
        Click(users, u"btnSignInOptions"_qs);
        Click(users, u"btnClose"_qs);
    });
    OpenHub();

    // A teacher's own account.
    workspace_.SignOn({.Id = teacher_, .Name = u"OAK"_qs, .IsAdministrator = false});
    PressUsers();
    ExpectModal(u"frmUser"_qs, [&](QWidget& own) {
        expectGrown(own);
        Click(own, u"btnCancel"_qs);
    });
    OpenHub();
}

INSTANTIATE_TEST_SUITE_P(Projectors, AccountsOnScreen, testing::Values(QSize(800, 600), QSize(1920, 1080)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

}  // namespace

namespace {

// Compatibility Options hides the settings while it stands; they come back as they were, the same size in the same
// place, so that the teacher's next click lands where he aims.
TEST_F(AccountsFromSettingsTest, TheSettingsComeBackAsTheyWereAfterTheCompatibilityOptions) {
    if (!OnScreenOf(QSize(1024, 768)))
        return;
    // Kept outside the script so that they can be compared once the settings have closed.
    QRect before;
    QRect after;
    ExpectModal(u"frmSettings"_qs, [&](QWidget& hub) {
        // Lets pending moves and resizes finish, so that the geometry taken is the settled one.
        QCoreApplication::processEvents();
        before = hub.geometry();
        // While it is hidden the window system may place it anew, larger and elsewhere, as one did under X.
        ExpectModal(u"frmCompat"_qs, [&hub, &before](QWidget& compat) {
            EXPECT_FALSE(hub.isVisible());
            // Moves the hidden window 40 right and 30 down and makes it 50 wider and 40 higher, so
            // the old place comes back only if it was remembered.
            hub.setGeometry(before.adjusted(40, 30, 90, 70));
            // and give its focus to another button, as one did when it came back.
            Child<QPushButton>(hub, u"cmdUsers"_qs).setFocus();
            Click(compat, u"cmdBack"_qs);
        });
        // Puts the focus where a remote's press would have found it, as a click made by the test
        // need not move it.
        Child<QPushButton>(hub, u"cmdCompat"_qs).setFocus();
        Click(hub, u"cmdCompat"_qs);
        // The window may be put back through events still waiting, so these run before it is
        // measured.
        QCoreApplication::processEvents();
        after = hub.geometry();
        // The teacher's remote goes on from the button it pressed.
        ASSERT_TRUE(hub.focusWidget());
        EXPECT_EQ(hub.focusWidget()->objectName(), u"cmdCompat"_qs);
        Screenshot(hub, u"quovlet-settings-after-compatibility"_qs);
        Click(hub, u"cmdBack"_qs);
    });
    OpenHub();
    // Two empty rectangles would be equal too, so this makes sure the script ran and measured
    // something.
    EXPECT_FALSE(before.isEmpty());
    EXPECT_EQ(after, before);
}

}  // namespace
