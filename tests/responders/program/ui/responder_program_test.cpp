#include "responders/program/ui/responder_program.h"

#include <gmock/gmock.h>

#include <QAbstractItemView>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "common/ui/file_dialogs.h"
#include "common/ui/input_box.h"
#include "common/ui/message_box.h"
#include "common/ui/message_window.h"
#include "platform/system/ini_file.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/responder_hub.h"
#include "responders/responder_presence.h"
#include "responders/responder_settings.h"
#include "responders/serial/responder_services.h"
#include "responders/serial/ui/detection_window.h"
#include "responders/server/activity_screens.h"
#include "responders/server/server_link.h"
#include "responders/server/stand_in_server.h"
#include "responders/server/teacher_pin.h"
#include "responders/server/ui/server_responder_picture.h"
#include "responders/top_windows.h"
#include "responders/ui/kept_in_sight.h"
#include "responders/ui/stack_top_windows.h"
#include "support/debug_log_file.h"
#include "support/modal_script.h"
#include "support/press_recorder.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

/// The responders' program of a fresh installation, whose windows stand on the window stack as Quovlet runs them.
struct StackedProgram {
    /// With `standInServer`, the installation's stand-in wireless server runs before the program starts.
    explicit StackedProgram(bool standInServer = false) {
        if (standInServer)
            server = std::make_unique<StandInServer>(
                QFileInfo(installed.Home().ProgramFile(u"QUOVLET.INI"_qs)).dir().filePath(u"server_settings.xml"_qs));
    }

    const TestInstallation installed;
    std::unique_ptr<StandInServer> server;
    ResponderHub hub;
    WindowStack stack;
    const StackTopWindows stackOnTop{hub, stack};
    ResponderProgram program{installed.Home(), hub,
                             [this](QWidget& window) { stack.Run(window, WindowStack::Beneath::Disable); }};
};

}  // namespace

TEST(ResponderProgram, StartsUpWithTheDetectionAndItsWindowsStoreInTheProgramFolder) {
    StackedProgram f;

    // A first start ships the marker that offers the detection.
    ExpectModal(u"frmDetect"_qs, [](QWidget& window) { Click(window, u"cmdCancel"_qs); });
    f.program.StartUp();
    EXPECT_FALSE(f.program.ServerInUse());

    ExpectModal(u"frmWands"_qs, [](QWidget& window) {
        TypeInto(window, u"txtTeacherRemote"_qs, u"12"_qs);
        Click(window, u"cmdSave"_qs);
    });
    f.program.OpenSettings();
    const QString ini = f.installed.Home().ProgramFile(u"quovlet.ini"_qs);
    EXPECT_EQ(IniFile::Load(ini).GetString(u"Wands"_qs, u"TeacherRemote"_qs), u"12");
    EXPECT_EQ(f.hub.TeacherKeypad(), 12);

    // The first wand record notes the keyboard layout of whoever signed on.
    const QString students = f.installed.ScratchPath(u"SETTINGS.INI"_qs);
    f.program.SignedOn(students, u"0000042"_qs);
    f.program.Services().Input.Take(1, "00121\r\n");
    EXPECT_EQ(IniFile::Load(students).GetString(u"StudentSettings:0000042"_qs, u"KeyboardLayout"_qs), u"WAND");

    ExpectModal(u"frmWandTester"_qs, [](QWidget& window) { Click(window, u"btnBack"_qs); });
    f.program.OpenTester();
    // The responders' help leads to the tester, which stands above it on the stack and takes the presses.
    ExpectModal(u"frmHelp"_qs, [&f](QWidget& help) {
        ExpectModal(u"frmWandTester"_qs, [&f](QWidget& tester) {
            EXPECT_EQ(f.hub.Top(), &tester);
            Click(tester, u"btnBack"_qs);
        });
        Screenshot(help, u"quovlet-responders-help"_qs);
        Click(help, u"btnWandTester"_qs);
        EXPECT_EQ(TopWindows::WindowOf(f.hub.Top()), &help);
        // The teacher's remote closes it; a student's does not.
        f.hub.Deliver({.Keypad = 3, .Key = ResponderKey::Clear});
        f.hub.Deliver({.Keypad = f.hub.TeacherKeypad(), .Key = ResponderKey::Clear});
        EXPECT_TRUE(QTest::qWaitFor([&help] { return !help.isVisible(); }, 2000));
    });
    f.program.OpenWandHelp();
    ExpectModal(u"frmRenHelp"_qs, [](QWidget& window) { Click(window, u"btnMenuBack"_qs); });
    f.program.OpenServerHelp();
}

// At one keyboard no receiver has answered, whatever was typed: the settings' Auto Detect asks for a key on a remote,
// with the wands' pictures and the choice of the mouse that the shipped marker asks for, and not yet for the kind of
// wand, whose keys the keyboard has not.
TEST(ResponderProgram, AutoDetectAtOneKeyboardWaitsForARemotesKeyBesideTheMouse) {
    StackedProgram f;
    ExpectModal(u"frmDetect"_qs, [](QWidget& window) { Click(window, u"cmdCancel"_qs); });
    f.program.StartUp();
    {
        const PressRecorder menu(f.hub, u"frmMainMenu"_qs);
        f.hub.Deliver({.Keypad = 0, .Key = ResponderKey::Enter, .Source = PressSource::Keyboard});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu.Taken.empty(); }));
    }
    ExpectModal(u"frmWands"_qs, [](QWidget& settings) {
        ExpectModal(u"frmDetect"_qs, [](QWidget& window) {
            auto& detection = dynamic_cast<DetectionWindow&>(window);
            EXPECT_FALSE(detection.TypeChoiceShown());
            EXPECT_TRUE(Child(window, u"btnUseMouse"_qs).isVisible());
            Screenshot(window, u"frmDetect-auto-detect"_qs);
            Click(window, u"cmdCancel"_qs);
        });
        Click(settings, u"cmdDetectComPort"_qs);
        Click(settings, u"cmdCancel"_qs);
    });
    f.program.OpenSettings();
}

namespace {

/// A pop-up menu as the game shows it, keeping the presses it takes.
class MenuWindow final : public QWidget, public PressTarget {
public:
    MenuWindow() { setObjectName(u"frmQMenu"_qs); }
    PressResult TakePress(const AnswerPress& press) override {
        Taken.push_back(press.Key);
        return PressResult::Acted();
    }
    std::vector<ResponderKey> Taken;
};

/// The program on the stand-in server's devices, in a class's game, with the teacher's PIN 4321 for his device.
struct TeacherOnTheServer : StackedProgram {
    TeacherOnTheServer() : StackedProgram(true) {
        TeacherPin(installed.Home().SettingsFile(), installed.Home().Cipher()).Write(4321);
        ExpectModal(u"frmMsgBox"_qs,
                    [](QWidget& box) { Click(box, u"btnButton1"_qs); });  // the server's responders: Yes
        ExpectModal(u"frmMsgBox"_qs, [](QWidget& box) { Click(box, u"btnButton1"_qs); });  // what comes later
        program.StartUp();
        program.Screens().Bind(u"game"_qs, [] { return ServerActivity{.ClassId = 100001}; });
    }

    /// What the teacher's device shows once the server has had what he typed there.
    std::string Types(const QString& typed) {
        const std::vector<QString> ids = server->Send({{u"teacher"_qs, typed, {}}});
        EXPECT_TRUE(QTest::qWaitFor([&] { return server->Answered(ids); }, 5000));
        EXPECT_TRUE(HandedOnOrHeld(hub));
        return server->LastScreen(u"teacher"_qs).toStdString();
    }
};

}  // namespace

// With the wireless server's responders in use, the on-screen remote showed the wand that an earlier run stored, whose
// keys no device of the server sends, and with none stored no picture at all: the simulated responder on which the
// teacher practises could not be had. It is that responder for the run; the kind stored stays for a run without the
// server, as it does when the teacher answers No.
TEST(ResponderProgram, OnTheServersRespondersTheOnScreenRemoteIsTheirSimulatedResponder) {
    for (const ResponderKind stored : {ResponderKind::Unknown, ResponderKind::LargeWand}) {
        for (const bool serverChosen : {true, false}) {
            SCOPED_TRACE(testing::Message() << "stored " << static_cast<int>(stored) << ", server " << serverChosen);
            StackedProgram f(true);
            const QString ini = f.installed.Home().ProgramFile(u"QUOVLET.INI"_qs);
            if (stored != ResponderKind::Unknown)
                f.program.Settings().SetKind(stored);
            TeacherPin(f.installed.Home().SettingsFile(), f.installed.Home().Cipher()).Write(4321);
            ExpectModal(u"frmMsgBox"_qs, [serverChosen](QWidget& box) {
                Click(box, serverChosen ? u"btnButton1"_qs : u"btnButton2"_qs);
            });
            if (serverChosen)
                ExpectModal(u"frmMsgBox"_qs, [](QWidget& box) { Click(box, u"btnButton1"_qs); });
            else
                ExpectModal(u"frmDetect"_qs, [](QWidget& window) { Click(window, u"cmdCancel"_qs); });
            f.program.StartUp();
            ASSERT_EQ(f.program.ServerInUse(), serverChosen);
            EXPECT_EQ(f.program.Settings().Kind(), serverChosen ? ResponderKind::ServerResponder : stored);
            OnScreenRemote& remote = f.program.Remote();
            remote.ShowRemote();
            EXPECT_EQ(remote.HasPicture(), serverChosen || stored != ResponderKind::Unknown);
            const auto* device = remote.findChild<ServerResponderPicture*>();
            ASSERT_NE(device, nullptr);
            EXPECT_EQ(device->isVisible(), serverChosen);
            EXPECT_EQ(IniFile::Load(ini).GetInteger(u"Wands"_qs, u"Type"_qs, -1), static_cast<int>(stored))
                << "nothing stored for the server's run";
            remote.hide();
        }
    }
}

TEST(ResponderProgram, AMenuOnTopGoesToTheTeachersDeviceAndIsAnsweredFromIt) {
    TeacherOnTheServer lesson;
    ASSERT_TRUE(lesson.program.ServerInUse());
    StandInServer& server = *lesson.server;
    WindowStack& stack = lesson.stack;
    ResponderProgram& program = lesson.program;
    const auto teacherTypes = [&lesson](const QString& typed) { return lesson.Types(typed); };
    EXPECT_THAT(teacherTypes(u"4321"_qs), testing::HasSubstr("--== Teacher  ==--"));

    MenuWindow menu;
    const std::size_t before = server.Screens().size();
    ExpectModal(menu.objectName(), [&](QWidget& shown) {
        EXPECT_EQ(program.Link().State(), ActivityState::Modal);
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.Screens().size() > before; }, 5000)) << "pushed at once";
        EXPECT_THAT(server.LastScreen(u"teacher"_qs).toStdString(), testing::HasSubstr("Make your selection"));
        std::ignore = teacherTypes(u"23"_qs);  // only the first key counts
        std::ignore = teacherTypes({});        // an empty answer asks for the menu's keys
        EXPECT_EQ(menu.Taken, (std::vector{ResponderKey::Key2, ResponderKey::Question}));
        shown.hide();
    });
    stack.Run(menu, WindowStack::Beneath::Disable);

    // A statistics window opened from the menu, while the class answers, gives the teacher the statistics menu until
    // it closes; then the devices ask for answers again.
    program.Screens().OnBeginQuestion();
    {
        QWidget statistics;
        statistics.setObjectName(u"GradeDistribution"_qs);
        const std::size_t shown = server.Screens().size();
        ExpectModal(statistics.objectName(), [&](QWidget& window) {
            EXPECT_EQ(program.Link().State(), ActivityState::Statistics);
            EXPECT_TRUE(QTest::qWaitFor([&] { return server.Screens().size() > shown; }, 5000));
            EXPECT_THAT(server.LastScreen(u"teacher"_qs).toStdString(), testing::HasSubstr("Question Statistics"));
            window.hide();
        });
        stack.Run(statistics, WindowStack::Beneath::Disable);
    }
    EXPECT_EQ(program.Link().State(), ActivityState::QuestionOpen);

    // A message box on the stack is answered from the teacher's device as well.
    SuspendModalScript();
    MessageWindow::SetPresenter([&](MessageWindow& box) { program.RunMessageBox(box); });
    const auto presenterGone = qScopeGuard([] { MessageWindow::SetPresenter({}); });
    QTimer::singleShot(0, [&] { std::ignore = teacherTypes(u"2"_qs); });
    // So that a box nobody answers fails the test rather than hanging it. The timer goes with the test: on a loaded
    // machine it would otherwise come during a later test and close that one's box.
    const QObject thisTest;
    QTimer::singleShot(8000, &thisTest, [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* box = dynamic_cast<MessageWindow*>(window); box && box->isVisible())
                box->reject();
    });
    EXPECT_EQ(MessageBox(nullptr, u"Go on?"_qs, Buttons::YesNoCancel), Reply::No);
    EXPECT_THAT(server.LastScreen(u"teacher"_qs).toStdString(), testing::HasSubstr("Make your selection"));
}

// A game held its clocks for the server while it was away from that game: left meanwhile, the server stood lost for the
// games after it, which held their clocks for good though the server had long been back.
TEST(ResponderProgram, GamesHoldForTheServerOnlyWhileItIsAwayFromTheGameInPlay) {
    TeacherOnTheServer lesson;
    const ResponderPresence& presence = lesson.program.Presence();
    ServerLink& link = lesson.program.Link();
    ASSERT_TRUE(link.IsRegistered());
    lesson.server->Stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.Lost(); }, 5000));
    EXPECT_TRUE(presence.Lost(PressSource::ServerResponder)) << "the game in play holds for it";

    link.Uninitialize();
    EXPECT_FALSE(presence.Lost(PressSource::ServerResponder)) << "no game is left to hold";
    ASSERT_TRUE(lesson.server->Restart());
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.IsRegistered(); }, 5000));
    lesson.program.Screens().Bind(u"the next game"_qs, [] { return ServerActivity{.ClassId = 100001}; });
    EXPECT_TRUE(link.IsRegistered());
    EXPECT_FALSE(presence.Lost(PressSource::ServerResponder));
}

// While the server's help stands over the game the teacher's device lists its keys, not the game's: he turns its pages
// and leaves it from the device.
TEST(ResponderProgram, TheServersHelpIsWorkedFromTheTeachersDevice) {
    TeacherOnTheServer lesson;
    ASSERT_TRUE(lesson.program.ServerInUse());
    ResponderProgram& program = lesson.program;
    const auto teacherTypes = [&lesson](const QString& typed) { return lesson.Types(typed); };
    EXPECT_THAT(teacherTypes(u"4321"_qs), testing::HasSubstr("--== Teacher  ==--"));
    bool closed = false;
    ExpectModal(u"frmRenHelp"_qs, [&](QWidget& help) {
        EXPECT_EQ(program.Link().State(), ActivityState::Modal);
        EXPECT_THAT(teacherTypes({}),
                    testing::AllOf(testing::HasSubstr("2 = The Receiver"), testing::HasSubstr("clr = Close the help")));
        EXPECT_THAT(teacherTypes(u"2"_qs),
                    testing::AllOf(testing::HasSubstr("The Receiver"), testing::HasSubstr("clr = Back")));
        EXPECT_THAT(teacherTypes(u"clr"_qs), testing::HasSubstr("4 = Signing In"));
        std::ignore = teacherTypes(u"clr"_qs);
        closed = QTest::qWaitFor([&help] { return !help.isVisible(); }, 2000);
        if (!closed)
            help.close();
    });
    program.OpenServerHelp();
    EXPECT_TRUE(closed) << "Clear on the help's menu closes it";
    EXPECT_NE(program.Link().State(), ActivityState::Modal);
}

TEST(ResponderProgram, AMessageBoxStandsOnTheStackWhereOnlyTheTeachersRemoteAnswersIt) {
    SuspendModalScript();  // the remote answers the boxes here
    const TestInstallation installed;
    IniFile::Parse(u"[Wands]\r\nType=2\r\nTeacherRemote=0\r\n"_qs)
        .Save(installed.Home().ProgramFile(u"QUOVLET.INI"_qs));
    ResponderHub hub;
    WindowStack stack;
    const StackTopWindows stackOnTop(hub, stack);
    ResponderProgram program(installed.Home(), hub,
                             [&](QWidget& window) { stack.Run(window, WindowStack::Beneath::Disable); });
    MessageWindow::SetPresenter([&](MessageWindow& box) { program.RunMessageBox(box); });
    const auto presenterGone = qScopeGuard([] { MessageWindow::SetPresenter({}); });
    QWidget behind;
    behind.show();
    program.Remote().ShowRemote();
    QStringList captions;
    bool heldOff = false;
    const auto ask = [&](Buttons buttons, std::vector<AnswerPress> presses) {
        QTimer::singleShot(0, [&, presses] {
            heldOff = !behind.isEnabled() && program.Remote().isEnabled();
            captions.clear();
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (dynamic_cast<MessageWindow*>(window) && window->isVisible()) {
                    for (const QPushButton* button : window->findChildren<QPushButton*>())
                        captions << button->text();
                    Screenshot(*window, u"frmMsgBox-lettered-%1"_qs.arg(captions.size()));
                }
            }
            for (const AnswerPress& press : presses)
                hub.Deliver(press);
        });
        return MessageBox(nullptr, u"Go on?"_qs, buttons);
    };
    const auto teacher = [](ResponderKey key) { return AnswerPress{.Keypad = 0, .Key = key}; };
    // A student's press is no answer; the teacher's 2 is the second button.
    EXPECT_EQ(ask(Buttons::YesNoCancel, {{.Keypad = 5, .Key = ResponderKey::Key1}, teacher(ResponderKey::Key2)}),
              Reply::No);
    EXPECT_TRUE(heldOff) << "the other windows wait, but not the on-screen remote";
    EXPECT_TRUE(behind.isEnabled());
    // A mini wand answers by letter, so the captions say which is which.
    EXPECT_THAT(captions.join(u'|').toStdString(), testing::HasSubstr("A = "));
    EXPECT_THAT(captions.join(u'|').toStdString(), testing::HasSubstr("C = "));
    // Across with the arrows, then the select key; Clear is Esc.
    EXPECT_EQ(ask(Buttons::YesNoCancel,
                  {teacher(ResponderKey::Right), teacher(ResponderKey::Right), teacher(ResponderKey::Enter)}),
              Reply::Cancel);
    // An arrow at either end moves nothing, and says so.
    QStringList refused;
    const QMetaObject::Connection told =
        QObject::connect(&hub, &ResponderHub::Accounted,
                         [&refused](const AnswerPress&, const QString&, PressOutcome outcome, const QString& reason) {
                             refused << (outcome == PressOutcome::Refused ? reason : u"acted"_qs);
                         });
    EXPECT_EQ(ask(Buttons::YesNoCancel,
                  {teacher(ResponderKey::Left), teacher(ResponderKey::Down), teacher(ResponderKey::Right),
                   teacher(ResponderKey::Right), teacher(ResponderKey::Enter)}),
              Reply::Cancel);
    QObject::disconnect(told);
    EXPECT_THAT(refused, testing::ElementsAre(u"the first button has the focus already", u"acted", u"acted",
                                              u"the last button has the focus already", u"acted"));
    EXPECT_EQ(ask(Buttons::YesNoCancel, {teacher(ResponderKey::Clear)}), Reply::Cancel);
    EXPECT_EQ(ask(Buttons::Ok, {teacher(ResponderKey::Down)}), Reply::Ok) << "any key presses a lone button";
    EXPECT_EQ(ask(Buttons::YesNoCancel, {teacher(ResponderKey::Key2), teacher(ResponderKey::Key3)}), Reply::No)
        << "the first answer stands";

    // A window closed while its question is open, as the activity bar can be, takes the box with it unanswered.
    auto* owner = new QWidget;
    owner->show();
    QTimer::singleShot(0, [owner] { delete owner; });
    EXPECT_EQ(MessageBox(owner, u"Go on?"_qs, Buttons::YesNo), Reply::None);
}

// At 800 by 600 a box of a long message, such as the chooser's on too small a screen, stands beside the teacher's
// on-screen remote, its text on more lines, and the remote stays up to answer it: a teacher with the remote alone has
// no other way to.
TEST(ResponderProgram, ALongMessageStandsBesideTheOnScreenRemoteOnASmallScreen) {
    if (!OnScreenOf({800, 600}))
        return;
    SuspendModalScript();
    const TestInstallation installed;
    IniFile::Parse(u"[Wands]\r\nType=1\r\nTeacherRemote=0\r\n"_qs)
        .Save(installed.Home().ProgramFile(u"QUOVLET.INI"_qs));
    ResponderHub hub;
    WindowStack stack;
    const StackTopWindows stackOnTop(hub, stack);
    ResponderProgram program(installed.Home(), hub,
                             [&](QWidget& window) { stack.Run(window, WindowStack::Beneath::Disable); });
    MessageWindow::SetPresenter([&](MessageWindow& box) { program.RunMessageBox(box); });
    const auto presenterGone = qScopeGuard([] { MessageWindow::SetPresenter({}); });
    QWidget behind;
    behind.setGeometry(behind.screen()->availableGeometry());
    behind.show();
    OnScreenRemote& remote = program.Remote();
    remote.ShowRemote();
    const QRect area = remote.screen()->availableGeometry();
    remote.move(area.right() + 1 - 32 - remote.frameGeometry().width(), area.top() + 32);
    const QRect stood = remote.frameGeometry();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = dynamic_cast<MessageWindow*>(window);
            if (!box || !box->isVisible())
                continue;
            seen = true;
            std::ignore = QTest::qWaitFor(
                [&] { return !remote.isVisible() || !box->frameGeometry().intersects(remote.frameGeometry()); });
            EXPECT_TRUE(remote.isVisible()) << "the remote gave way to the box";
            EXPECT_FALSE(box->frameGeometry().intersects(remote.frameGeometry())) << "the box stands under the remote";
            EXPECT_TRUE(area.contains(box->frameGeometry())) << "the box is cut by the screen's edge";
            EXPECT_EQ(remote.frameGeometry(), stood) << "the remote moved";
            ScreenshotOfScreen(*box->screen(), u"message-beside-remote-800x600"_qs);
        }
        hub.Deliver({.Keypad = 0, .Key = ResponderKey::Enter});
    });
    MessageBox(&behind,
               u"Your display resolution must be at least 1024x768 to use the 'Choose ?'s Manually' screen.  "
               "The Quovlet! was unable to automatically adjust your display resolution.\r\n\r\nYou may "
               "either increase your display resolution or if you are creating a new game, use the 'Fill "
               "Randomly!' option instead to randomly select questions that fit your categories."_qs,
               Icon::Exclamation);
    EXPECT_TRUE(seen);
}

// An input box stands on the stack as a message box does: the teacher's remote answers it, Clear and Left as Cancel,
// the select key and Right as OK, but not while the box refuses what was typed, such as characters that cannot be
// stored; a student's press is no answer.
TEST(ResponderProgram, AnInputBoxTakesTheTeachersRemoteButForTyping) {
    SuspendModalScript();
    StackedProgram f;
    SetInputBoxRun([&](QDialog& box) { f.program.RunInputBox(box); });
    const auto runGone = qScopeGuard([] { SetInputBoxRun({}); });
    QWidget behind;
    behind.show();
    bool heldOff = false;
    QString refusal;
    const auto ask = [&](const QString& typed, std::vector<AnswerPress> presses) {
        QTimer::singleShot(0, [&, typed, presses] {
            heldOff = !behind.isEnabled();
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() == u"frmInputBox" && window->isVisible()) {
                    Child<QLineEdit>(*window, u"txtInput"_qs).setText(typed);
                    Screenshot(*window, u"frmInputBox-remote"_qs);
                }
            }
            for (const AnswerPress& press : presses)
                f.hub.Deliver(press);
        });
        return InputBox(&behind, u"Enter a name for this activity:"_qs, {}, {.Refusal = UnstorableTextRefusal});
    };
    const auto teacher = [](ResponderKey key) { return AnswerPress{.Keypad = 0, .Key = key}; };
    EXPECT_EQ(
        ask(u"Cells"_qs,
            {{.Keypad = 4, .Key = ResponderKey::Enter}, teacher(ResponderKey::Key3), teacher(ResponderKey::Enter)}),
        std::optional(u"Cells"_qs));
    EXPECT_TRUE(heldOff) << "the window beneath waits";
    EXPECT_EQ(ask(u"Cells"_qs, {teacher(ResponderKey::Right)}), std::optional(u"Cells"_qs));
    EXPECT_EQ(ask(u"Cells"_qs, {teacher(ResponderKey::Clear)}), std::nullopt);
    EXPECT_EQ(ask(u"Cells"_qs, {teacher(ResponderKey::Left)}), std::nullopt);
    // The name that cannot be stored is not taken; Clear leaves the box.
    EXPECT_EQ(ask(u"Cells αβ"_qs, {teacher(ResponderKey::Enter), teacher(ResponderKey::Clear)}), std::nullopt);
    EXPECT_TRUE(behind.isEnabled());
    EXPECT_EQ(f.hub.Waiting(), 0u);
}

// What the keyboard and the mouse do to an input box is logged as the remote's presses are: what was typed as one
// change of its field, never its keys, and then its answer once, in that order; the remote's answer the hub logs.
TEST(ResponderProgram, AnInputBoxLogsTheChangeTypedAndItsAnswerOnceEach) {
    SuspendModalScript();
    const DebugLogFile log;
    StackedProgram f;
    SetInputBoxRun([&](QDialog& box) { f.program.RunInputBox(box); });
    const auto runGone = qScopeGuard([] { SetInputBoxRun({}); });
    QWidget behind;
    behind.show();
    const char* change = "Acted Input: a change of txtInput by frmInputBox";
    const char* enter = "Acted Input: Wand = 0, Key = 0 (Enter) on btnOK by frmInputBox";
    const char* escape = "Acted Input: Wand = 0, Key = 0 (Esc) on btnCancel by frmInputBox";
    const struct {
        const char* Name;
        std::function<void(QDialog&, QLineEdit&)> Work;
        std::optional<QString> Answer;
        std::vector<testing::Matcher<std::string>> Lines;
    } cases[] = {
        {"typed and Enter",
         [](QDialog&, QLineEdit& field) {
             QTest::keyClicks(&field, u"Cells"_qs);
             QTest::keyClick(&field, Qt::Key_Return);
         },
         u"Cells"_qs,
         {change, enter}},
        {"nothing typed, Enter of the number pad",
         [](QDialog&, QLineEdit& field) { QTest::keyClick(&field, Qt::Key_Enter, Qt::KeypadModifier); },
         u""_qs,
         {enter}},
        {"typed and Esc",
         [](QDialog&, QLineEdit& field) {
             QTest::keyClicks(&field, u"Cel"_qs);
             QTest::keyClick(&field, Qt::Key_Escape);
         },
         std::nullopt,
         {change, escape}},
        {"a text the box refuses, then Esc",
         [](QDialog&, QLineEdit& field) {
             QTest::keyClicks(&field, u"Cells "_qs);
             for (const QString& letter : {u"α"_qs, u"β"_qs})
                 QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, letter, Qt::NoModifier);
             QTest::keyClick(&field, Qt::Key_Return);
             QTest::keyClick(&field, Qt::Key_Escape);
         },
         std::nullopt,
         {change,
          // The log is written in the suite's own encoding, which has no Greek letters.
          testing::StartsWith(
              "Refused Input: Wand = 0, Key = 0 (Enter) on btnOK by frmInputBox, These characters cannot be stored: "),
          escape}},
        {"typed and a click on OK",
         [](QDialog& box, QLineEdit& field) {
             QTest::keyClicks(&field, u"Cells"_qs);
             QTest::mouseClick(&Child<QPushButton>(box, u"btnOK"_qs), Qt::LeftButton);
         },
         u"Cells"_qs,
         {change, "Acted Input: a click on btnOK by frmInputBox"}},
        {"typed, the field left by Tab, and a click on Cancel",
         [](QDialog& box, QLineEdit& field) {
             QTest::keyClicks(&field, u"Cells"_qs);
             QTest::keyClick(&field, Qt::Key_Tab);
             QTest::mouseClick(&Child<QPushButton>(box, u"btnCancel"_qs), Qt::LeftButton);
         },
         std::nullopt,
         {change, testing::HasSubstr("(Tab) moving the focus to btnOK by frmInputBox"),
          "Acted Input: a click on btnCancel by frmInputBox"}},
        {"typed, then the remote's Enter",
         [&f](QDialog&, QLineEdit& field) {
             QTest::keyClicks(&field, u"Cells"_qs);
             f.hub.Deliver({.Keypad = 0, .Key = ResponderKey::Enter});
         },
         u"Cells"_qs,
         {change,
          testing::AllOf(testing::StartsWith("Acted Input: Wand = 0"), testing::HasSubstr("(Enter) by frmInputBox"))}},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.Name);
        const size_t from = log.LinesWith({u"frmInputBox"_qs}).size();
        QTimer::singleShot(0, [&] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() != u"frmInputBox" || !window->isVisible())
                    continue;
                window->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(window));
                auto& field = Child<QLineEdit>(*window, u"txtInput"_qs);
                field.setFocus();
                one.Work(static_cast<QDialog&>(*window), field);
            }
        });
        EXPECT_EQ(InputBox(&behind, u"Enter a name for this activity:"_qs, {}, {.Refusal = UnstorableTextRefusal}),
                  one.Answer);
        std::vector<std::string> lines = log.LinesWith({u"frmInputBox"_qs});
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(from));
        std::erase_if(lines, [](const std::string& line) {
            return line.starts_with("Recieved Input") || line.starts_with("On show with the keyboard");
        });
        EXPECT_THAT(lines, testing::ElementsAreArray(one.Lines));
    }
}

// The list of the on-screen remote's styles stands on the stack, not modal, where the teacher's remote chooses in it.
TEST(ResponderProgram, TheTeachersRemoteChoosesTheStyleOfTheOnScreenRemote) {
    SuspendModalScript();
    StackedProgram f;
    QStringList told;
    QObject::connect(&f.hub, &ResponderHub::Accounted,
                     [&told](const AnswerPress&, const QString&, PressOutcome outcome, const QString& reason) {
                         told << (outcome == PressOutcome::Refused ? reason : u"acted"_qs);
                     });
    const auto choose = [&](std::vector<ResponderKey> keys) {
        QTimer::singleShot(0, [&, keys] {
            const QWidget* list = f.stack.Top();
            EXPECT_TRUE(list && list->objectName() == u"frmQMenu" && !list->isModal());
            for (const ResponderKey key : keys)
                f.hub.Deliver({.Keypad = 0, .Key = key});
        });
        return f.program.ChooseOnScreenWand();
    };
    EXPECT_TRUE(choose({ResponderKey::Up, ResponderKey::Down, ResponderKey::Down, ResponderKey::Enter}));
    EXPECT_EQ(f.program.Settings().Kind(), ResponderKind::Clicker);
    EXPECT_THAT(told, testing::ElementsAre(u"the first entry is selected", u"acted", u"acted", u"acted"));
    EXPECT_TRUE(choose({ResponderKey::Right}));
    EXPECT_EQ(f.program.Settings().Kind(), ResponderKind::LargeWand) << "the first, where the list stands";
    EXPECT_FALSE(choose({ResponderKey::Clear})) << "cancelled";
    EXPECT_EQ(f.hub.Waiting(), 0u);
}

// A receiver pulled out or a server gone in the middle of a lesson is told over the class's screen, and so is the
// return.
TEST(ResponderProgram, TellsTheTeacherWhenTheReceiverOrTheServerGoesAndComesBack) {
    const TestInstallation installed;
    ResponderHub hub;
    QWidget screen;
    screen.setObjectName(u"frmMain"_qs);
    screen.resize(1024, 700);
    ShowWindow(screen);
    WindowStack stack;
    const StackTopWindows stackOnTop(hub, stack);
    ResponderProgram program(
        installed.Home(), hub, [&](QWidget& window) { stack.Run(window, WindowStack::Beneath::Disable); }, &screen);
    const auto shownText = [&screen] {
        QStringList texts;
        for (const QLabel* label : screen.findChildren<QLabel*>())
            if (label->isVisible())
                texts << label->text();
        return texts.join(u' ');
    };
    ASSERT_TRUE(program.Services().Ports.PresenceChanged);
    program.Services().Ports.PresenceChanged(1, false);
    EXPECT_THAT(shownText().toStdString(), testing::HasSubstr("The receiver on COM1 is gone"));
    Screenshot(screen, u"quovlet-receiver-unplugged"_qs);
    program.Services().Ports.PresenceChanged(1, true);
    EXPECT_THAT(shownText().toStdString(), testing::HasSubstr("The receiver on COM1 is plugged in again"));
    EXPECT_THAT(shownText().toStdString(), testing::Not(testing::HasSubstr("is gone")));

    // A game's button at the head of the screen, as the board's End Question, stays free to press under the notice.
    auto* endQuestion = new QPushButton(u"End Question"_qs, &screen);
    endQuestion->setGeometry(520, 28, 170, 32);
    endQuestion->show();
    ASSERT_TRUE(program.Link().PresenceChanged);
    program.Link().PresenceChanged(false);
    EXPECT_THAT(shownText().toStdString(), testing::HasSubstr("The wireless server has stopped"));
    for (const QLabel* label : screen.findChildren<QLabel*>()) {
        if (label->isVisible() && label->text().contains(u"has stopped"_qs)) {
            const QWidget* notice = label->parentWidget();
            EXPECT_FALSE(notice->geometry().intersects(endQuestion->geometry()))
                << "the notice covers End Question's button";
        }
    }
    Screenshot(screen, u"quovlet-server-gone"_qs);
    program.Link().PresenceChanged(true);
    EXPECT_THAT(shownText().toStdString(), testing::HasSubstr("The wireless server is running again"));
    EXPECT_THAT(shownText().toStdString(), testing::Not(testing::HasSubstr("has stopped")));

    // A game's step and clock at the head of the screen stay in sight, so that the class sees the time stand.
    endQuestion->hide();
    struct GamePage : QWidget, KeptInSight {
        QLabel* Step = new QLabel(u"Answer now!"_qs, this);
        QLabel* Clock = new QLabel(u"00:12"_qs, this);
        explicit GamePage(QWidget* parent) : QWidget(parent) {
            Step->setGeometry(380, 8, 160, 30);
            Clock->setGeometry(550, 8, 90, 30);
        }
        std::vector<const QWidget*> KeptInSightWidgets() const override { return {Step, Clock}; }
    };
    auto* page = new GamePage(&screen);
    page->setGeometry(screen.rect());
    page->show();
    program.Services().Ports.PresenceChanged(1, false);
    const QWidget* notice = nullptr;
    for (const QLabel* label : screen.findChildren<QLabel*>())
        if (label->isVisible() && label->text().contains(u"is gone"_qs))
            notice = label->window() == &screen ? label->parentWidget() : nullptr;
    ASSERT_NE(notice, nullptr);
    for (const QLabel* kept : {page->Step, page->Clock})
        EXPECT_FALSE(notice->geometry().intersects(kept->geometry())) << kept->text().toStdString() << " covered";
    Screenshot(screen, u"quovlet-receiver-unplugged-in-play"_qs);
    program.Services().Ports.PresenceChanged(1, true);

    // A window that stays over the screen, as the on-screen remote over its head, would hide the notice beneath it.
    QWidget remote(&screen, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    remote.setGeometry(QRect(screen.mapToGlobal(QPoint(250, 0)), QSize(520, 300)));
    remote.show();
    QCoreApplication::processEvents();
    program.Services().Ports.PresenceChanged(1, false);
    for (const QLabel* label : screen.findChildren<QLabel*>())
        if (label->isVisible() && label->text().contains(u"is gone"_qs))
            notice = label->parentWidget();
    const QRect over(screen.mapFromGlobal(remote.frameGeometry().topLeft()), remote.frameGeometry().size());
    EXPECT_FALSE(notice->geometry().intersects(over)) << "the notice stands under the remote";
    for (const QLabel* kept : {page->Step, page->Clock})
        EXPECT_FALSE(notice->geometry().intersects(kept->geometry())) << kept->text().toStdString() << " covered";
    program.Services().Ports.PresenceChanged(1, true);
    remote.hide();
    delete page;

    // While a poll's question covers the main window, the notice stands on the question, where the teacher sees it.
    QWidget question;
    question.setObjectName(u"frmViewer"_qs);
    question.resize(1024, 768);
    ShowWindow(question);
    program.Services().Ports.PresenceChanged(1, false);
    const QLabel* told = nullptr;
    for (const QLabel* label : question.findChildren<QLabel*>())
        if (label->isVisible() && label->text().contains(u"is gone"_qs))
            told = label;
    ASSERT_NE(told, nullptr) << "the notice is not on the window that covers the main window";
    Screenshot(question, u"quovlet-receiver-unplugged-in-a-poll"_qs);
}

/// The notice on `window` that the receiver is gone, while it shows there.
const QLabel* GoneNoticeOn(const QWidget& window) {
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (label->isVisible() && label->text().contains(u"is gone"_qs))
            return label;
    return nullptr;
}

// The notice is read from the back of the room on a class's screen of any size: its text grows with the screen as
// the games' texts do, and it still stands whole on the screen.
TEST(ResponderProgram, TheNoticeGrowsWithTheClasssScreen) {
    const TestInstallation installed;
    ResponderHub hub;
    WindowStack stack;
    double designPoints = 0;
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        QWidget screen;
        ShowWindow(screen);
        screen.resize(size);
        ResponderProgram program(
            installed.Home(), hub, [&](QWidget& window) { stack.Run(window, WindowStack::Beneath::Disable); }, &screen);
        program.Services().Ports.PresenceChanged(1, false);
        const QLabel* text = GoneNoticeOn(screen);
        ASSERT_NE(text, nullptr);
        const double points = text->font().pointSizeF();
        if (designPoints == 0)
            designPoints = points;
        EXPECT_NEAR(points, designPoints * PageScaleFor(size), 0.1);
        const QWidget* notice = text->parentWidget();
        EXPECT_TRUE(screen.rect().contains(notice->geometry()));
        // The text keeps its lines, as the box widens with it.
        EXPECT_LE(notice->height(), size.height() / 4);
    }
}

namespace {

/// The responders' program over a class's screen of 1024x768, its windows run on a window stack.
struct NoticeOverTheScreen : testing::Test {
    NoticeOverTheScreen() {
        ShowWindow(screen);
        screen.resize(1024, 768);
    }

    const TestInstallation installed;
    ResponderHub hub;
    WindowStack stack;
    QWidget screen;
    ResponderProgram program{installed.Home(), hub,
                             [this](QWidget& window) { stack.Run(window, WindowStack::Beneath::Disable); }, &screen};
};

/// A question's window whose lines the class must keep in sight.
struct QuestionWindow : QWidget, KeptInSight {
    std::vector<const QWidget*> KeptInSightWidgets() const override { return {}; }
    std::vector<QRect> KeptInSightAreas() const override { return {QRect(10, 60, 600, 80)}; }
};

}  // namespace

// A question window that comes over the main window after the notice was raised, as a poll's next question does,
// takes the notice along, so that it does not stand hidden behind the question.
TEST_F(NoticeOverTheScreen, TheNoticeGoesOverAQuestionShownAfterIt) {
    program.Services().Ports.PresenceChanged(1, false);
    ASSERT_NE(GoneNoticeOn(screen), nullptr);
    QuestionWindow question;
    ShowWindow(question);
    question.resize(1024, 640);
    EXPECT_TRUE(QTest::qWaitFor([&] { return GoneNoticeOn(question) != nullptr; }, 5000));
    const QLabel* moved = GoneNoticeOn(question);
    ASSERT_NE(moved, nullptr);
    EXPECT_FALSE(moved->parentWidget()->geometry().intersects(QRect(10, 60, 600, 80))) << "over the question's lines";
    Screenshot(question, u"quovlet-receiver-unplugged-question-after"_qs);
}

// A window that comes to the front over the question and covers it, as the teacher's drawing board, is what the class
// sees, and the notice goes onto it; a small one, as a box, leaves the notice on the question beside it.
TEST_F(NoticeOverTheScreen, TheNoticeGoesOntoAWindowThatComesOverTheQuestionButNotOntoASmallOne) {
    QuestionWindow question;
    question.setGeometry(0, 0, 1024, 640);
    ShowWindow(question);
    program.Services().Ports.PresenceChanged(1, false);
    ASSERT_NE(GoneNoticeOn(question), nullptr);
    QWidget box;
    box.setGeometry(300, 200, 400, 200);
    ShowWindow(box);
    // The notice follows the windows' order by a timer of no delay, due at once.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(GoneNoticeOn(box), nullptr) << "the notice went onto a box that covers little of the question";
    EXPECT_NE(GoneNoticeOn(question), nullptr);
    QWidget board;
    board.setGeometry(0, 0, 1024, 640);
    ShowWindow(board);
    EXPECT_TRUE(QTest::qWaitFor([&] { return GoneNoticeOn(board) != nullptr; }, 5000));
    // Raised again over the board, the question has the notice back.
    question.raise();
    EXPECT_TRUE(QTest::qWaitFor([&] { return GoneNoticeOn(question) != nullptr; }, 5000));
}

namespace {

/// Quovlet's main window, shown, over the responders of a fresh installation.
struct ShownMainWindow {
    const TestInstallation installed;
    ResponderHub hub;
    QWidget screen;

    ShownMainWindow() {
        screen.setObjectName(u"frmMain"_qs);
        screen.resize(800, 600);
        ShowWindow(screen);
    }
};

/// Its windows on the window stack, and its file choosers run by the responders' program, as Quovlet runs them.
struct StackedFileChoosers : ShownMainWindow {
    WindowStack stack;
    const StackTopWindows stackOnTop{hub, stack};
    ResponderProgram program{installed.Home(), hub,
                             [this](QWidget& window) { stack.Run(window, WindowStack::Beneath::Disable); }, &screen};

    StackedFileChoosers() {
        SetFileDialogRun([this](QDialog& dialog) { program.RunFileDialog(dialog); });
    }
    ~StackedFileChoosers() { SetFileDialogRun({}); }
    StackedFileChoosers(const StackedFileChoosers&) = delete;
    StackedFileChoosers& operator=(const StackedFileChoosers&) = delete;
};

}  // namespace

// A file chooser stands on the window stack as a box does, and the teacher's remote works it: Up and Down move
// through its files, the select key opens the one chosen, and the windows beneath it sleep meanwhile.
TEST(ResponderProgram, TheTeachersRemoteWorksAFileChooser) {
    StackedFileChoosers f;
    const QDir folder(f.installed.Home().ProgramFolder());
    QDir(folder.filePath(u"saved"_qs)).removeRecursively();
    ASSERT_TRUE(folder.mkpath(u"saved"_qs));
    for (const QString& name : {u"first.qvla"_qs, u"second.qvla"_qs}) {
        QFile file(folder.filePath(u"saved/"_qs + name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    bool asleep = false;
    QStringList outcomes;
    QObject::connect(&f.hub, &ResponderHub::Accounted,
                     [&outcomes](const AnswerPress&, const QString&, PressOutcome outcome, const QString& reason) {
                         outcomes << (outcome == PressOutcome::Acted ? u"acted"_qs : reason);
                     });
    ExpectModal(u"frmFileDialog"_qs, [&](QWidget& window) {
        QWidget* chooser = &window;
        // The files are listed as the folder is read.
        ASSERT_TRUE(QTest::qWaitFor(
            [chooser] {
                // Read and put in order: the first file first.
                for (const QAbstractItemView* view : chooser->findChildren<QAbstractItemView*>())
                    if (view->isVisible() && view->model() && view->model()->rowCount(view->rootIndex()) == 2 &&
                        view->model()->index(0, 0, view->rootIndex()).data() == u"first.qvla"_qs)
                        return true;
                return false;
            },
            5000));
        asleep = !f.screen.isEnabled();
        EXPECT_TRUE(chooser->isEnabled()) << "the chooser itself takes the keyboard";
        Screenshot(*chooser, u"quovlet-file-chooser-by-remote"_qs);
        for (const ResponderKey key : {ResponderKey::Down, ResponderKey::Down, ResponderKey::Enter})
            f.hub.Deliver({.Keypad = 0, .Key = key, .Source = PressSource::Responder});
    });
    const QString chosen =
        ShowOpenDialog(&f.screen, u"Import from File"_qs, u"Activities (*.qvla)"_qs, folder.filePath(u"saved"_qs));
    EXPECT_EQ(QFileInfo(chosen).fileName(), u"second.qvla"_qs);
    EXPECT_TRUE(asleep) << "the window beneath the chooser stays asleep";
    EXPECT_EQ(outcomes, QStringList({u"acted"_qs, u"acted"_qs, u"acted"_qs}));
    EXPECT_TRUE(f.screen.isEnabled());
}

// A window on the stack that opens a chooser of its own, as the printing windows do, is covered by it; the chooser's
// name field keeps the keyboard through that, so that a name typed at the keyboard is the one chosen.
TEST(ResponderProgram, AChooserOverAWindowOfTheStackTakesWhatIsTyped) {
    StackedFileChoosers f;
    const QDir folder(f.installed.Home().ProgramFolder());
    QDialog suite(&f.screen);
    suite.setObjectName(u"frmPrint"_qs);
    QString chosen;
    ExpectModal(u"frmPrint"_qs, [&](QWidget&) {
        chosen = ShowSaveDialog(&suite, u"Select Filename and Location for PDF"_qs, u"PDF Files (*.pdf)"_qs,
                                folder.filePath(u"proposed.pdf"_qs), u"pdf"_qs);
        suite.close();
    });
    QString keyboardIn;
    ExpectModal(u"frmFileDialog"_qs, [&](QWidget& chooser) {
        QWidget* field = chooser.focusWidget();
        keyboardIn = field ? field->objectName() : u"nothing"_qs;
        if (!field)
            return QTest::keyClick(&chooser, Qt::Key_Escape);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, u"typed"_qs);
        QTest::keyClick(field, Qt::Key_Return);
    });
    f.stack.Run(suite, WindowStack::Beneath::Disable);
    EXPECT_EQ(keyboardIn, u"txtFileName"_qs);
    EXPECT_EQ(QFileInfo(chosen).fileName(), u"typed.pdf"_qs);
}
