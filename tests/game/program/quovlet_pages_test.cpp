#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

#include <map>
#include <optional>

#include "common/ui/message_box.h"
#include "database/accounts.h"
#include "database/question_bank.h"
#include "database/rows/classroom_rows.h"
#include "game/board/board_fixture.h"
#include "game/board/ui/board_screen.h"
#include "game/board/ui/status_strip.h"
#include "game/chooser/ui/bank_browsing.h"
#include "game/chooser/ui/question_selection_window.h"
#include "game/flow/screens.h"
#include "game/flow/start_up.h"
#include "game/flow/ui/login_page.h"
#include "game/flow/ui/main_menu_page.h"
#include "game/flow/ui/screen_host.h"
#include "game/flow/ui/splash_window.h"
#include "game/library/ui/activity_selection_page.h"
#include "game/library/ui/library_page.h"
#include "game/model/game.h"
#include "game/play/impromptu_questions.h"
#include "game/play/pace_adjusters.h"
#include "game/play/student_answers.h"
#include "game/play/ui/question_viewer.h"
#include "game/polls/ui/activity_bar.h"
#include "game/program/ui/quovlet_screens.h"
#include "game/race/ui/race_screen.h"
#include "game/settings/ui/settings_window.h"
#include "game/setup/ui/set_up_window.h"
#include "game/storage/saved_activities.h"
#include "game/storage/user_questions.h"
#include "game/timeline/ui/timeline_screen.h"
#include "game/tools/ui/drawing_board.h"
#include "game/tools/ui/impromptu_tools.h"
#include "game/tools/ui/slide_show_window.h"
#include "game/tug/ui/tug_screen.h"
#include "platform/system/ini_file.h"
#include "platform/widgets/screen_edge_dock.h"
#include "platform/widgets/window_stack.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/generated/generated_questions.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_hub.h"
#include "responders/responder_presence.h"
#include "responders/responder_settings.h"
#include "responders/serial/responder_services.h"
#include "responders/server/activity_screens.h"
#include "responders/server/server_link.h"
#include "responders/server/stand_in_server.h"
#include "responders/server/teacher_pin.h"
#include "responders/ui/dialog_presses.h"
#include "responders/ui/keyboard_presses.h"
#include "responders/ui/message_box_presses.h"
#include "responders/ui/stack_top_windows.h"
#include "support/cut_texts.h"
#include "support/debug_log_file.h"
#include "support/game_fixture.h"
#include "support/modal_script.h"
#include "support/picture_question.h"
#include "support/press_recorder.h"
#include "support/sample_games.h"
#include "support/shown_texts.h"
#include "support/teacher_script.h"
#include "support/windows.h"
#include "trees/ui/family_tree.h"
#include "trees/ui/family_tree_group.h"

namespace {

const std::array<QSize, 2> kScreenSizes{QSize(800, 600), QSize(1920, 1080)};

void ScreenshotAtEverySize(QWidget& window, const QString& name) {
    for (const QSize size : kScreenSizes) {
        window.resize(size);
        QCoreApplication::processEvents();
        Screenshot(window, u"%1-%2x%3"_qs.arg(name).arg(size.width()).arg(size.height()));
    }
}

class QuovletPagesTest : public testing::Test {
protected:
    // A poll's bar and viewer run on the workspace's scheduler and game, so none outlives the test.
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<ActivityBar*>(window) || qobject_cast<QuestionViewer*>(window))
                window->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    /// Opens the default options from Settings over the main menu, with the large on-screen remote up at the top right
    /// corner of the screen, and has `look` see them once they stand; `area` is the screen's free area.
    void OpenTheDefaultOptionsUnderTheRemote(
        const std::function<void(QWidget& options, const QWidget& remote, const QRect& area)>& look,
        ResponderKind kind = ResponderKind::LargeWand);

    /// The large on-screen remote of `responders`, shown where the program first puts it: near the top right corner,
    /// a little off the screen's edges.
    static OnScreenRemote& LargeRemoteWhereTheProgramPutsIt(ResponderProgram& responders) {
        responders.Settings().SetKind(ResponderKind::LargeWand);
        OnScreenRemote& remote = responders.Remote();
        remote.ShowRemote();
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        remote.move(screen.right() + 1 - 32 - remote.frameGeometry().width(), screen.top() + 32);
        return remote;
    }

    /// The main menu on the host, which takes the hub's presses, the keyboard's among them, as the program's window on
    /// top; where it goes on is noted in `chosen_`.
    void ShowMainMenuOnTop() {
        host_.ShowPage(new MainMenuPage(workspace_, {.Next = [this](Screen next) { chosen_.push_back(next); }}));
        fixture_.Hub().SetTop(&host_);
        ShowWindow(host_);
    }

    GameFixture fixture_;
    GameWorkspace& workspace_ = fixture_.Workspace();
    ScreenHost host_{workspace_.Colors};
    std::vector<Screen> chosen_;
};

TEST_F(QuovletPagesTest, LogsInOnlyWithTheRightPassword) {
    std::optional<SignedOnUser> signedOn;
    int secretCodes = 0;
    auto* page = new LoginPage(
        workspace_.Home,
        {.SignedOn = [&](SignedOnUser user) { signedOn = user; }, .Exit = [] {}, .SecretCode = [&] { ++secretCodes; }});
    host_.ShowPage(page);
    ShowWindow(host_);
    ScreenshotAtEverySize(host_, u"quovlet-login"_qs);

    // The listener's code is no way in.
    for (int key : LoginSequence())
        QTest::keyClick(&Child<QLineEdit>(host_, u"txtUserName"_qs), static_cast<Qt::Key>(key));
    EXPECT_EQ(secretCodes, 1);
    EXPECT_FALSE(signedOn);

    TypeInto(host_, u"txtUserName"_qs, u"violin"_qs);
    TypeInto(host_, u"txtPassword"_qs, u"wrong"_qs);
    Click(host_, u"cmdOK"_qs);
    EXPECT_FALSE(signedOn);
    EXPECT_EQ(Child<QLabel>(host_, u"lblRefusal"_qs).text(), u"The user name or the password is not correct."_qs);
    EXPECT_TRUE(Child<QLineEdit>(host_, u"txtPassword"_qs).text().isEmpty());

    TypeInto(host_, u"txtPassword"_qs, workspace_.Home.DefaultAccountPassword());
    Click(host_, u"cmdOK"_qs);
    ASSERT_TRUE(signedOn);
    EXPECT_EQ(signedOn->Name, u"VIOLIN"_qs);
}

// Enter in the password signs on, logged once as the key it is with what became of it, though the page that follows
// has the focus elsewhere; the password is never logged, nor its length: its keys are one change, logged as the field
// is left or signs on, so that two passwords of different lengths leave the same lines.
TEST_F(QuovletPagesTest, TheSignInsEnterIsLoggedOnceWithItsOutcomeAndNeverThePassword) {
    const DebugLogFile log;
    ResponderHub& hub = fixture_.Hub();
    const KeyboardPresses keyboard(hub);
    hub.SetTop(&host_);
    std::optional<SignedOnUser> signedOn;
    const auto signOn = [&](SignedOnUser user) {
        signedOn = user;
        host_.ShowPage(new MainMenuPage(workspace_, {.Next = [](Screen) {}}));
    };
    host_.ShowPage(new LoginPage(workspace_.Home, {.SignedOn = signOn, .Exit = [] {}}));
    ShowWindow(host_);
    auto& password = Child<QLineEdit>(host_, u"txtPassword"_qs);
    TypeInto(host_, u"txtUserName"_qs, u"violin"_qs);
    const auto passwordLines = [&](const QString& typed, bool leaveFirst) {
        const qsizetype before = log.LinesWith({u"txtPassword"_qs}).size();
        password.setFocus();
        QTest::keyClicks(&password, typed);
        ASSERT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0 && hub.AtRest(); }));
        EXPECT_EQ(log.LinesWith({u"txtPassword"_qs}).size(), before) << "nothing while the password is typed";
        if (leaveFirst) {
            QTest::keyClick(&password, Qt::Key_Tab);
            ASSERT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0 && hub.AtRest(); }));
            EXPECT_EQ(log.LinesWith({u"txtPassword"_qs}).size(), before + 1) << "the change, as the field is left";
            password.setFocus();
        }
        QTest::keyClick(&password, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0 && hub.AtRest(); }));
    };
    const auto since = [&log](size_t from) {
        std::vector<std::string> lines = log.LinesWith({u"txtPassword"_qs});
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(from));
        return lines;
    };
    const char* refused =
        "Refused Input: Wand = 0, Key = 0 (Enter) on txtPassword by frmMain, The user name or the "
        "password is not correct.";
    for (const bool leaveFirst : {false, true}) {
        SCOPED_TRACE(leaveFirst ? "left before Enter" : "Enter at once");
        std::vector<std::vector<std::string>> attempts;
        for (const QString& typed : {u"ab"_qs, u"a much longer wrong one"_qs}) {
            const size_t from = log.LinesWith({u"txtPassword"_qs}).size();
            passwordLines(typed, leaveFirst);
            attempts.push_back(since(from));
        }
        EXPECT_EQ(attempts[0], attempts[1]) << "the lines tell nothing of the length";
        EXPECT_THAT(attempts[0], testing::ElementsAre("Acted Input: a change of txtPassword by frmMain", refused));
    }
    passwordLines(workspace_.Home.DefaultAccountPassword(), false);
    ASSERT_TRUE(signedOn);
    EXPECT_THAT(log.LinesWith({u"(Enter)"_qs}).back(),
                testing::StrEq("Acted Input: Wand = 0, Key = 0 (Enter) on txtPassword by frmMain"));
    EXPECT_FALSE(log.Text().contains(u"wrong"_qs));
    EXPECT_FALSE(log.Text().contains(workspace_.Home.DefaultAccountPassword()));
}

TEST_F(QuovletPagesTest, TheMainMenuReadsWholeBesideTheTeachersOnScreenRemoteOnASmallScreen) {
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    WindowStack windows;
    ResponderProgram responders(
        fixture_.Installation().Home(), workspace_.Responders,
        [&windows](QWidget& w) { windows.Run(w, WindowStack::Beneath::Disable); }, &host_);
    host_.ShowPage(new MainMenuPage(workspace_, {.Next = [](Screen) {}}));
    host_.setGeometry(QRect(QGuiApplication::primaryScreen()->availableGeometry().topLeft(), QSize(800, 600)));
    ShowWindow(host_);
    responders.Settings().SetKind(ResponderKind::LargeWand);
    OnScreenRemote& remote = responders.Remote();
    remote.ShowRemote();
    const QRect area = host_.geometry();
    for (const bool right : {true, false}) {
        remote.move(right ? area.right() + 1 - remote.frameGeometry().width() : area.left(), area.top());
        QCoreApplication::processEvents();
        // A label counts by where its text stands, a button by all of it.
        QStringList under;
        for (const QWidget* part : host_.findChildren<QWidget*>()) {
            if (!part->isVisible())
                continue;
            QRect shown;
            if (const auto* label = qobject_cast<const QLabel*>(part); label && !label->text().isEmpty())
                shown =
                    QFontMetrics(label->font())
                        .boundingRect(label->contentsRect(), int(label->alignment()) | Qt::TextWordWrap, label->text());
            else if (qobject_cast<const QAbstractButton*>(part))
                shown = part->rect();
            if (!shown.isEmpty() &&
                QRect(part->mapToGlobal(shown.topLeft()), shown.size()).intersects(remote.frameGeometry()))
                under << part->objectName();
        }
        EXPECT_THAT(under, testing::IsEmpty()) << (right ? "on the right" : "on the left");
        ScreenshotWithWindowOver(host_, remote, u"quovlet-main-menu-beside-remote-%1"_qs.arg(right ? 1 : 0));
    }
    remote.hide();
}

// An update on offer shows on its button a picture drawn in lines as the other buttons' are: the button's white ink
// turns a full picture into a blank disc.
// Grown for a projector, the receiver's settings open whole: every row at its own height, none squeezed.
TEST_F(QuovletPagesTest, TheReceiverSettingsOpenWholeOnAProjector) {
    if (!OnScreenOf({1280, 900}))
        return;
    ResponderProgram responders(fixture_.Installation().Home(), workspace_.Responders, [](QWidget& window) {
        ShowWindow(window);
        for (const char16_t* name : {u"lblSerialPort", u"cboSerialPort", u"lblTeacherRemote", u"txtTeacherRemote"}) {
            const QWidget& row = Child(window, QString::fromUtf16(name));
            EXPECT_GE(row.height(), row.sizeHint().height()) << QString::fromUtf16(name).toStdString();
        }
        EXPECT_LE(window.frameGeometry().height(), window.screen()->availableGeometry().height());
        Screenshot(window, u"frmWands-1280x900"_qs);
        window.close();
    });
    responders.OpenSettings();
}

TEST_F(QuovletPagesTest, TheQuestionUpgradeOnOfferShowsItsPicture) {
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    int asked = 0;
    host_.ShowPage(new MainMenuPage(workspace_, {.Next = [](Screen) {}, .SupplementalUpdates = [&] { ++asked; }}));
    ShowWindow(host_);
    auto& updates = Child<QPushButton>(host_, u"cmdUpdates"_qs);
    ASSERT_TRUE(updates.isEnabled());
    Screenshot(host_, u"quovlet-main-menu-update-offered"_qs);
    const QImage picture = updates.icon().pixmap(updates.iconSize()).toImage();
    ASSERT_FALSE(picture.isNull());
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            inked += qAlpha(picture.pixel(x, y)) > 128 ? 1 : 0;
    EXPECT_GT(inked, 0);
    EXPECT_LT(inked, picture.width() * picture.height() / 2) << "lines, not a filled shape";
    Click(host_, u"cmdUpdates"_qs);
    EXPECT_EQ(asked, 1);
}

// One button looks current: where the keys are, or under a pointer that moves. The pointer at rest where the menu
// appears lights nothing; moved onto a button, it takes the keys there; keys that move on take its light away.
TEST_F(QuovletPagesTest, TheMainMenuLightsOnlyTheButtonOfTheKeysOrOfAMovingPointer) {
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    host_.ShowPage(new MainMenuPage(workspace_, {.Next = [](Screen) {}}));
    ShowWindow(host_);
    auto& library = Child<QPushButton>(host_, u"cmdLibrary"_qs);
    const QImage resting = library.grab().toImage();
    const QPointF inside(library.width() / 2.0, library.height() / 2.0);
    const auto move = [&library](QPointF to) {
        QMouseEvent moved(QEvent::MouseMove, to, library.mapToGlobal(to), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&library, &moved);
    };
    library.setAttribute(Qt::WA_UnderMouse, true);  // as the window system marks it before it tells of the pointer
    QEnterEvent entered(inside, inside, library.mapToGlobal(inside));
    QApplication::sendEvent(&library, &entered);
    move(inside);
    EXPECT_EQ(library.grab().toImage(), resting) << "a pointer at rest lights nothing";
    EXPECT_FALSE(library.hasFocus());
    move(inside + QPointF(4, 0));
    EXPECT_NE(library.grab().toImage(), resting) << "a moving pointer lights its button";
    EXPECT_TRUE(library.hasFocus()) << "and the keys go on from it";
    Child<QPushButton>(host_, u"cmdActivities"_qs).setFocus(Qt::TabFocusReason);
    EXPECT_EQ(library.grab().toImage(), resting) << "the keys took the light on";
}

TEST_F(QuovletPagesTest, TheMainMenuLeadsToTheScreensAndAsksBeforeQuitting) {
    std::vector<Screen> chosen;
    auto menu = [&] {
        auto* page = new MainMenuPage(workspace_, {.Next = [&](Screen next) { chosen.push_back(next); }});
        host_.ShowPage(page, [page] { page->Quit(); });
    };
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    menu();
    ShowWindow(host_);
    ScreenshotAtEverySize(host_, u"quovlet-main-menu-no-course"_qs);
    Click(host_, u"cmdActivities"_qs);
    EXPECT_FALSE(Child<QPushButton>(host_, u"cmdSettings"_qs).isEnabled()) << "not built, and says so";

    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    menu();
    QCoreApplication::processEvents();
    ScreenshotAtEverySize(host_, u"quovlet-main-menu"_qs);
    // Every text on the menu, the course and the teacher beneath the title too, reads from the back of the room on a
    // projector of 800 by 600, and grows on a full screen.
    std::map<QString, int> small;
    for (const QSize size : kScreenSizes) {
        host_.resize(size);
        QCoreApplication::processEvents();
        for (const QWidget* text : host_.findChildren<QWidget*>()) {
            if (!qobject_cast<const QLabel*>(text) && !qobject_cast<const QPushButton*>(text))
                continue;
            const int pixels = QFontInfo(text->font()).pixelSize();
            if (size.width() == 800) {
                EXPECT_GE(pixels, 18) << text->objectName().toStdString();
                small[text->objectName()] = pixels;
            } else {
                EXPECT_GE(pixels, small[text->objectName()] * 3 / 2) << text->objectName().toStdString();
            }
        }
    }
    EXPECT_TRUE(small.contains(u"lblCourse"_qs) && small.contains(u"lblUser"_qs));
    Click(host_, u"cmdActivities"_qs);
    Click(host_, u"cmdLibrary"_qs);

    // The teacher's remote works the menu; a student's does nothing.
    ResponderHub& hub = fixture_.Hub();
    hub.SetTop(&host_);
    Child<QPushButton>(host_, u"cmdActivities"_qs).setFocus();
    for (auto [keypad, key] : {std::pair{5, ResponderKey::Enter}, {0, ResponderKey::Down}, {0, ResponderKey::Enter}})
        hub.Deliver({.Keypad = keypad, .Key = key});
    EXPECT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0; }));
    QCoreApplication::processEvents();

    ExpectMessage(u"Are you sure you want to quit?"_qs, u"No"_qs);
    Click(host_, u"cmdExit"_qs);
    ExpectMessage(u"Are you sure you want to quit?"_qs, u"Yes"_qs);
    host_.close();
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::Library, Screen::Selection, Screen::Library, Screen::Library,
                                             Screen::End));
}

// The keyboard walks the menu on the one road, each key logged with what it did, and it is the teacher's whatever
// number his remote has.
TEST_F(QuovletPagesTest, TheKeyboardWalksTheMainMenuOnTheOneRoadWhateverRemoteTheTeacherHolds) {
    const DebugLogFile log;
    ResponderHub& hub = fixture_.Hub();
    KeyboardPresses keyboard(hub);
    hub.SetTeacherKeypad(7);
    ShowMainMenuOnTop();
    const auto& library = Child<QPushButton>(host_, u"cmdLibrary"_qs);
    ASSERT_EQ(QApplication::focusWidget(), &Child<QPushButton>(host_, u"cmdActivities"_qs));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0 && hub.AtRest(); }));
    ASSERT_EQ(QApplication::focusWidget(), &library) << "one key, one step";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chosen_.empty(); }));
    EXPECT_THAT(chosen_, testing::ElementsAre(Screen::Library));
    for (const char* line : {"Acted Input: Wand = 0, Key = 392 (Down) by frmMainMenu",
                             "Acted Input: Wand = 0, Key = 382 (Enter) by frmMainMenu"})
        EXPECT_TRUE(log.Text().contains(QLatin1String(line))) << line << "\n" << log.Text().toStdString();
}

// Every other key typed at the menu comes by the same road and is logged with what it did: Tab steps to the next
// button as Down does, and only once, and a key that the menu does not use, Esc, a letter or a digit, is refused with
// why and moves nothing. Shift+Tab steps back, logged too.
TEST_F(QuovletPagesTest, EveryKeyTypedAtTheMainMenuIsLoggedWithWhatItDid) {
    const DebugLogFile log;
    ResponderHub& hub = fixture_.Hub();
    KeyboardPresses keyboard(hub);
    ShowMainMenuOnTop();
    ASSERT_EQ(QApplication::focusWidget(), &Child<QPushButton>(host_, u"cmdActivities"_qs));
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_B, Qt::Key_Tab, Qt::Key_5}) {
        QTest::keyClick(QApplication::focusWidget(), key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0 && hub.AtRest(); }));
    }
    EXPECT_EQ(QApplication::focusWidget(), &Child<QPushButton>(host_, u"cmdLibrary"_qs)) << "one step, by the Tab";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0 && hub.AtRest(); }));
    EXPECT_EQ(QApplication::focusWidget(), &Child<QPushButton>(host_, u"cmdActivities"_qs)) << "one step back";
    EXPECT_TRUE(chosen_.empty());
    EXPECT_THAT(
        log.LinesWith({u"Acted Input: "_qs, u"Refused Input: "_qs}),
        testing::ElementsAre("Refused Input: Wand = 0, Key = 0 (Esc) by frmMainMenu, a key this page does not use",
                             "Refused Input: Wand = 0, Key = 0 (B) by frmMainMenu, a key this page does not use",
                             "Acted Input: Wand = 0, Key = 0 (Tab) by frmMainMenu",
                             "Refused Input: Wand = 0, Key = 0 (5) by frmMainMenu, a key this page does not use",
                             "Acted Input: Wand = 0, Key = 0 (Shift+Tab) by frmMainMenu"));
}

// A click on the menu, and an Alt key, is logged by the control it worked, as the keys are, and a key that presses a
// button is logged once, as the key it is.
TEST_F(QuovletPagesTest, TheMainMenusClicksAndAltKeysAreLoggedByTheirButtons) {
    const DebugLogFile log;
    ResponderHub& hub = fixture_.Hub();
    KeyboardPresses keyboard(hub);
    ShowMainMenuOnTop();
    Click(host_, u"cmdLibrary"_qs);
    EXPECT_THAT(log.LastLineWith(u"cmdLibrary"_qs).toStdString(),
                testing::EndsWith("Acted Input: a click on cmdLibrary by frmMainMenu"));
    QTest::keyClick(&host_, Qt::Key_L, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return chosen_.size() == 2; }));
    EXPECT_THAT(log.LastLineWith(u"cmdLibrary"_qs).toStdString(),
                testing::EndsWith("Acted Input: Alt+L on cmdLibrary by frmMainMenu"));
    Child<QPushButton>(host_, u"cmdLibrary"_qs).setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor([&] { return chosen_.size() == 3; }));
    EXPECT_THAT(chosen_, testing::Each(Screen::Library));
    EXPECT_EQ(log.Text().count(u"cmdLibrary"_qs), 2) << log.Text().toStdString();
    EXPECT_TRUE(log.Text().contains(u"Acted Input: Wand = 0, Key = 382 (Enter) by frmMainMenu"_qs))
        << log.Text().toStdString();
}

TEST_F(QuovletPagesTest, AScreenChosenJustBeforeExitMayReplaceTheMenuWhileItAsks) {
    Screens screens;
    screens.MainMenu = [this](GameWorkspace& workspace, NextScreen next) {
        host_.ShowPage(new MainMenuPage(workspace, {.Next = std::move(next)}));
    };
    screens.Library = [this](GameWorkspace&, NextScreen) { host_.ShowPage(new QLabel(u"Library"_qs)); };
    ScreenFlow flow(workspace_, screens);
    flow.Start(Screen::MainMenu);
    ShowWindow(host_);

    // Both clicks come before the event loop turns, so the library comes in while the question is up.
    ExpectModal(u"frmMsgBox"_qs, [](QWidget& question) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Click(question, u"btnButton1"_qs);
    });
    Click(host_, u"cmdActivities"_qs);
    Click(host_, u"cmdExit"_qs);
    EXPECT_EQ(flow.Current(), Screen::Library) << "the answer of a page gone is not heard";
}

TEST_F(QuovletPagesTest, PlayingWithNoCourseOpenGoesOnToTheActivitiesOnceOneIsChosen) {
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs, .IsAdministrator = true});
    workspace_.CloseCourse();
    WindowStack windows;
    ScreenFlow flow(workspace_, QuovletScreens(host_, windows));
    flow.Start(Screen::MainMenu);
    ShowWindow(host_);
    const auto chooseACourse = [&] {
        ASSERT_TRUE(QTest::qWaitFor([&] { return flow.Current() == Screen::Library; }));
        auto& library = Child<LibraryPage>(host_, u"frmLibrary"_qs);
        ASSERT_TRUE(library.ShowsCourses());
        library.Choose(library.Board().Marked());
        EXPECT_TRUE(QTest::qWaitFor([&] { return flow.Current() != Screen::Library; }));
    };

    Click(host_, u"cmdActivities"_qs);
    chooseACourse();
    EXPECT_EQ(flow.Current(), Screen::Selection);
    ASSERT_TRUE(workspace_.Course());
    EXPECT_FALSE(Child(host_, u"frmActivitySelection"_qs).isHidden());
    Screenshot(host_, u"quovlet-play-after-choosing-a-course"_qs);

    // The library chosen for its own sake still leads back to the menu.
    workspace_.CloseCourse();
    flow.Start(Screen::MainMenu);
    QCoreApplication::processEvents();
    Click(host_, u"cmdLibrary"_qs);
    chooseACourse();
    EXPECT_EQ(flow.Current(), Screen::MainMenu);
}

TEST_F(QuovletPagesTest, AScreenThatCannotBeShownSaysWhyAndShowsTheGameItHolds) {
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::TeamBoard);
    {
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        edit->Teams = {Team{.Score = 300}, Team{.Score = -100}};
        edit->AsBoard()->Column = 2;
        edit->AsBoard()->Row = 4;
    }
    std::vector<Screen> chosen;
    WindowStack windows;
    const Screens screens = QuovletScreens(host_, windows);
    screens.CannotShow(workspace_, Screen::Play, Screen::MainMenu, [&](Screen next) { chosen.push_back(next); });
    ShowWindow(host_);
    ScreenshotAtEverySize(host_, u"quovlet-cannot-show-game"_qs);
    EXPECT_EQ(Child<QLabel>(host_, u"lblScreen"_qs).text(), u"Game"_qs);
    EXPECT_EQ(Child<QLabel>(host_, u"lblWhy"_qs).text(),
              u"This activity needs its course, which is not open. Press Back to return."_qs);
    EXPECT_EQ(Child<QLabel>(host_, u"lblDetail"_qs).text(),
              u"Team board game · category 2, row 4 · scores 300, -100"_qs);
    ExpectMessage(u"save this activity for future use?"_qs, u"No"_qs);
    Click(host_, u"btnBack"_qs);
    ExpectMessage(u"save this activity for future use?"_qs, u"No"_qs);
    host_.close();
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu, Screen::MainMenu)) << "Back, then the close button";
}

TEST_F(QuovletPagesTest, AGameInPlayShowsItsQuestionToTheClass) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::TeamBoard);
    {
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        edit->AsBoard()->Column = 1;
        edit->AsBoard()->Row = 1;
        edit->AsBoard()->Columns[0].Slots[0].Question = {.Id = QuestionId(107), .AnswerOrder = u"4321"_qs};
    }
    WindowStack windows;
    const Screens screens = QuovletScreens(host_, windows);
    screens.CannotShow(workspace_, Screen::Play, Screen::MainMenu, [](Screen) {});
    ShowWindow(host_);
    ScreenshotAtEverySize(host_, u"quovlet-game-question"_qs);
    const QString shown = Child<QTextEdit>(host_, u"questionText"_qs).toPlainText();
    EXPECT_THAT(shown.toStdString(), testing::HasSubstr("1) nucleus"));
    EXPECT_FALSE(Child(host_, u"questionPanel"_qs).isHidden());
    ExpectMessage(u"save this activity for future use?"_qs, u"No"_qs);
    host_.close();
}

TEST_F(QuovletPagesTest, ARaceInPlayIsPlayedOnTheRacingScreenAndEndsOnTheMainMenu) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Race);
    {
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        for (int q = 0; q < 3; ++q)
            edit->AsSequence()->Versions[0].Entries.push_back({.Id = QuestionId(101 + q)});
        edit->Teams = {Team{.Score = 0, .Token = 1, .BuzzerKey = 0, .Keypads = {1}},
                       Team{.Score = 0, .Token = 2, .BuzzerKey = 0, .Keypads = {2}}};
    }
    WindowStack windows;
    const Screens screens = QuovletScreens(host_, windows);
    std::vector<Screen> chosen;
    screens.Play(workspace_, [&](Screen next) { chosen.push_back(next); });
    ShowWindow(host_);
    QWidget& race = Child(host_, u"frmRacingGame"_qs);
    EXPECT_FALSE(race.isHidden());
    EXPECT_EQ(workspace_.CurrentGame->CurrentIndex(), 1);
    EXPECT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::InPlay);
    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    QTest::mouseClick(&Child<QPushButton>(host_, u"btnClose"_qs), Qt::LeftButton);
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu));
    EXPECT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::Recording);
}

/// A game of one question for two teams of one, played on the on-screen remote, with the program's screens over
/// `host` spread across the screen.
struct QuestionBesideRemote {
    QuestionBesideRemote(GameFixture& fixture, GameWorkspace& workspace, ScreenHost& host, ActivityKind kind)
        : Responders(
              fixture.Installation().Home(), workspace.Responders,
              [this](QWidget& w) { Windows.Run(w, WindowStack::Beneath::Disable); }, &host),
          Screens(QuovletScreens(host, Windows, &Responders)) {
        workspace.OpenCourseOf(fixture.Installation().Course().Record());
        workspace.CurrentGame = std::make_unique<Game>(kind);
        {
            GameEdit edit = workspace.CurrentGame->Edit(GamePart::All);
            edit->AsSequence()->Versions[0].Entries.push_back({.Id = QuestionId(101)});
            edit->Teams = {Team{.Score = 0, .Token = 1, .BuzzerKey = 0, .Keypads = {1}},
                           Team{.Score = 0, .Token = 2, .BuzzerKey = 0, .Keypads = {2}}};
            // A student signed in on each team's remote, whose cells the strip shows.
            edit->Slots[0].Student = StudentId(1001);
            edit->Slots[1].Student = StudentId(1002);
            edit->Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::OnScreenRemote));
        }
        Responders.Settings().SetKind(ResponderKind::LargeWand);
        host.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        ShowWindow(host);
    }

    WindowStack Windows;
    ResponderProgram Responders;
    const ::Screens Screens;
};

QRect OnScreen(const QWidget& widget) {
    return {widget.mapToGlobal(QPoint()), widget.size()};
}

// A game's question and its students' strip stand clear of the on-screen remote at the foot of the screen, and take
// the whole width once it has gone.
TEST_F(QuovletPagesTest, AGamesQuestionAndStripStandClearOfTheOnScreenRemote) {
    struct Case {
        ActivityKind Kind;
        QString Question, Strip;
        QString Picture;
    };
    const Case cases[] = {
        {ActivityKind::Race, u"vseQuestBorder"_qs, u"StatusBar"_qs, u"race-beside-remote"_qs},
        {ActivityKind::Tug, u"questPanel"_qs, u"vseStatus"_qs, u"tug-beside-remote"_qs},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Picture.toStdString());
        QuestionBesideRemote beside(fixture_, workspace_, host_, c.Kind);
        std::vector<Screen> chosen;
        beside.Screens.Play(workspace_, [&](Screen next) { chosen.push_back(next); });
        OnScreenRemote& remote = beside.Responders.Remote();
        ASSERT_TRUE(remote.isVisible()) << "a class on the on-screen remote has it up";
        remote.move(host_.mapToGlobal(QPoint(0, host_.height() - remote.frameGeometry().height())));
        QCoreApplication::processEvents();
        for (const QString& name : {c.Question, c.Strip}) {
            const QWidget& part = Child(host_, name);
            EXPECT_TRUE(part.isVisible()) << name.toStdString();
            EXPECT_FALSE(OnScreen(part).intersects(remote.frameGeometry())) << name.toStdString();
        }
        ScreenshotOfScreen(*QGuiApplication::primaryScreen(), c.Picture);
        remote.hide();
        QCoreApplication::processEvents();
        EXPECT_GE(Child(host_, c.Question).width(), host_.width() - 20) << "without the remote, the whole width";
        // The race is left for the main menu; the tug of war, the last, stays as the program closes.
        if (c.Kind == ActivityKind::Race) {
            ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
            QTest::mouseClick(&Child<QPushButton>(host_, u"btnClose"_qs), Qt::LeftButton);
            EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu));
        } else {
            ExpectMessage(u"resume at a later time"_qs, u"Cancel"_qs);
            host_.close();
        }
    }
}

// A teacher who works the program from the on-screen remote has it back on the main menu after a game, whether the
// game's class answered on it or the game had it put away, as for a class at the keyboard; one that only the game's
// class had up goes with the game.
TEST_F(QuovletPagesTest, TheTeachersOnScreenRemoteIsBackAfterAGame) {
    struct Case {
        bool TeachersBefore;
        bool HiddenInTheGame;
    };
    for (const Case c : {Case{true, false}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "the teacher's " << c.TeachersBefore << ", hidden " << c.HiddenInTheGame);
        QuestionBesideRemote beside(fixture_, workspace_, host_, ActivityKind::Race);
        OnScreenRemote& remote = beside.Responders.Remote();
        if (c.TeachersBefore) {
            // As the start-up's Virtual Wand list leaves it, at the main menu before the game.
            remote.ShowRemote();
            beside.Screens.MainMenu(workspace_, [](Screen) {});
        }
        std::vector<Screen> chosen;
        beside.Screens.Play(workspace_, [&](Screen next) { chosen.push_back(next); });
        ASSERT_TRUE(remote.isVisible()) << "a class on the on-screen remote has it up";
        if (c.HiddenInTheGame)
            remote.hide();
        ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
        QTest::mouseClick(&Child<QPushButton>(host_, u"btnClose"_qs), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !chosen.empty(); }));
        EXPECT_EQ(chosen.front(), Screen::MainMenu);
        EXPECT_EQ(remote.isVisible(), c.TeachersBefore);
        remote.hide();
    }
}

// The timeline test, as every game's screen, has the on-screen remote up for a class that answers on it, keeps its
// board beside it, and puts it away with the test.
TEST_F(QuovletPagesTest, ATimelineTestOnTheOnScreenRemoteHasItUpWithTheBoardBesideIt) {
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    QuestionBesideRemote beside(fixture_, workspace_, host_, ActivityKind::Timeline);
    std::vector<Screen> chosen;
    beside.Screens.Play(workspace_, [&](Screen next) { chosen.push_back(next); });
    ASSERT_EQ(host_.Page()->objectName(), u"frmTimelineTest"_qs);
    const auto& screen = static_cast<const TimelineScreen&>(*host_.Page());
    OnScreenRemote& remote = beside.Responders.Remote();
    ASSERT_TRUE(remote.isVisible()) << "a class on the on-screen remote has it up";
    // Over the screen's left and its right, the remote leaves the board the room on the other side.
    const QRect area = host_.geometry();
    for (const int left : {area.left(), area.right() + 1 - remote.frameGeometry().width()}) {
        remote.move(left, area.top() + area.height() / 3);
        QCoreApplication::processEvents();
        const QRect board(screen.mapToGlobal(screen.PlayArea().topLeft()), screen.PlayArea().size());
        EXPECT_FALSE(board.intersects(remote.frameGeometry())) << "remote at " << left;
        EXPECT_GE(board.width(), area.width() / 2) << "remote at " << left;
    }
    ScreenshotOfScreen(*QGuiApplication::primaryScreen(), u"timeline-beside-remote"_qs);
    ExpectMessage(u"show the exam results before quitting?"_qs, u"No"_qs);
    host_.close();
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu));
    EXPECT_FALSE(remote.isVisible()) << "the class's remote goes with the test";
}

// With the teacher's remote at another number than 0, a key typed at the keyboard on a game's screen answers for
// nobody, and the screen tells the teacher so for a few seconds: one note however many keys come, within the screen
// at its foot, clear of its buttons and of the on-screen remote.
struct RefusedAtTheDesk {
    ActivityKind Kind;
    const char* Name;
    /// A key that the teacher would press there.
    Qt::Key Key;
    /// The question that leaving the game asks, and its answer.
    QString Leaving, Answer;
};

class DeskKeyRefusedOnScreen : public QuovletPagesTest, public testing::WithParamInterface<RefusedAtTheDesk> {};

TEST_P(DeskKeyRefusedOnScreen, AKeyboardKeyThatAnswersForNobodyIsToldOnTheGamesScreen) {
    const RefusedAtTheDesk& c = GetParam();
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    ResponderHub& hub = workspace_.Responders;
    const KeyboardPresses keyboard(hub);
    QuestionBesideRemote beside(fixture_, workspace_, host_, c.Kind);
    hub.SetTeacherKeypad(7);
    beside.Screens.Play(workspace_, [](Screen) {});
    hub.SetTop(&host_);
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        host_.setGeometry(QRect(QPoint(0, 0), size));
        QCoreApplication::processEvents();
        const DebugLogFile log;
        // Typed on the game's screen, not on the on-screen remote beside it.
        QApplication::setActiveWindow(&host_);
        QWidget* typedOn = host_.focusWidget() ? host_.focusWidget() : host_.Page();
        typedOn->setFocus();
        for (int key = 0; key < 6; ++key)
            QTest::keyClick(typedOn, c.Key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0 && hub.AtRest(); }));
        EXPECT_THAT(log.LinesWith({u"Acted Input: "_qs}), testing::IsEmpty()) << "the keys did nothing";
        const QList<QWidget*> notes = host_.findChildren<QWidget*>(u"balloonDeskRefusal"_qs);
        ASSERT_EQ(notes.size(), 1) << "one note for the burst\n" << log.Text().toStdString();
        QWidget& note = *notes.front();
        ASSERT_TRUE(note.isVisible());
        EXPECT_EQ(Child<QLabel>(note, u"lblTipText"_qs).text(),
                  u"The keyboard is keypad 0, and the teacher's remote is number 7: it answers for nobody."_qs);
        const QRect placed = note.geometry();
        EXPECT_TRUE(host_.rect().contains(placed));
        EXPECT_GT(placed.top(), size.height() / 2) << "at the screen's foot";
        for (const QPushButton* button : host_.findChildren<QPushButton*>()) {
            if (button->isVisible()) {
                EXPECT_FALSE(placed.intersects(QRect(button->mapTo(&host_, QPoint()), button->size())))
                    << button->objectName().toStdString();
            }
        }
        if (const OnScreenRemote& remote = beside.Responders.Remote(); remote.isVisible()) {
            EXPECT_FALSE(QRect(note.mapToGlobal(QPoint()), note.size()).intersects(remote.frameGeometry()));
        }
        Screenshot(host_, u"%1-keyboard-refused-%2x%3"_qs.arg(c.Name).arg(size.width()).arg(size.height()));
    }
    EXPECT_TRUE(QTest::qWaitFor(
        [&host = host_] { return host.findChild<QWidget*>(u"balloonDeskRefusal"_qs)->isHidden(); }, 6000))
        << "it goes by itself";
    ExpectMessage(c.Leaving, c.Answer);
    host_.close();
}

INSTANTIATE_TEST_SUITE_P(Games, DeskKeyRefusedOnScreen,
                         testing::Values(RefusedAtTheDesk{ActivityKind::Race, "race", Qt::Key_Right,
                                                          u"resume at a later time"_qs, u"Cancel"_qs},
                                         RefusedAtTheDesk{ActivityKind::Tug, "tug", Qt::Key_Slash,
                                                          u"resume at a later time"_qs, u"Cancel"_qs},
                                         RefusedAtTheDesk{ActivityKind::Timeline, "timeline", Qt::Key_Right,
                                                          u"show the exam results before quitting?"_qs, u"No"_qs}),
                         [](const testing::TestParamInfo<RefusedAtTheDesk>& info) {
                             return std::string(info.param.Name);
                         });

// The timeline test's clocks stand while the teacher's menu stands over its board, and go on once it has gone; Esc at
// the keyboard comes by the teacher's road, as every other key, and asks to end the test as the close button does.
TEST_F(QuovletPagesTest, ATimelineTestsClocksStandUnderTheTeachersMenuAndEscAsksToEndIt) {
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    QuestionBesideRemote beside(fixture_, workspace_, host_, ActivityKind::Timeline);
    std::vector<Screen> chosen;
    beside.Screens.Play(workspace_, [&](Screen next) { chosen.push_back(next); });
    ASSERT_EQ(host_.Page()->objectName(), u"frmTimelineTest"_qs);
    auto& screen = static_cast<TimelineScreen&>(*host_.Page());
    EXPECT_FALSE(screen.Test().ClocksHeld());
    bool heldUnderTheMenu = false;
    {
        TeacherScript teacher;
        teacher.Then(u"frmQMenu"_qs, {}, [&] {
            heldUnderTheMenu = screen.Test().ClocksHeld();
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->objectName() == u"frmQMenu"_qs && window->isVisible())
                    std::ignore = dynamic_cast<PressTarget&>(*window).TakePress({.Key = ResponderKey::Question});
        });
        EXPECT_TRUE(screen.Test().Click().IsActed());
    }
    EXPECT_TRUE(heldUnderTheMenu);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.Test().ClocksHeld(); }, 2000)) << "given back with the menu";

    workspace_.Responders.SetTop(&host_);
    ExpectMessage(u"show the exam results before quitting?"_qs, u"Cancel"_qs);
    workspace_.Responders.Deliver(
        {.Keypad = 0, .Key = ResponderKey::Unknown, .Source = PressSource::Keyboard, .VirtualKey = 27});
    EXPECT_TRUE(QTest::qWaitFor([&] { return workspace_.Responders.Waiting() == 0; }, 2000));
    EXPECT_TRUE(chosen.empty()) << "Cancel goes on with the test";
    ExpectMessage(u"show the exam results before quitting?"_qs, u"No"_qs);
    host_.close();
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu));
}

// The drawn guide over the timeline test said that the teacher's Enter goes on and chooses and that his arrows move
// about, where on its board Enter opens the menu and the arrows size and space the circles: it says what they do there,
// and names the menu that two of his keys open once. With the gaps closed up, the arrow that would narrow them further
// is refused, and the guide names it no more.
TEST_F(QuovletPagesTest, TheWandGuideOverATimelineTestSaysWhatTheTeachersKeysDoOnItsBoard) {
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    QuestionBesideRemote beside(fixture_, workspace_, host_, ActivityKind::Timeline);
    beside.Screens.Play(workspace_, [](Screen) {});
    ASSERT_EQ(host_.Page()->objectName(), u"frmTimelineTest"_qs);
    auto& screen = static_cast<TimelineScreen&>(*host_.Page());
    const auto guide = [&screen](const QString& shot) {
        QStringList said;
        ExpectModal(u"frmWandGuide"_qs, [&said, shot](QWidget& shown) {
            ScreenshotOfScreen(*shown.screen(), shot);
            said = Child<QLabel>(shown, u"imgGuide"_qs).accessibleDescription().split(u'\n');
            shown.close();
        });
        screen.Hooks().ShowGuide();
        return said;
    };
    QStringList said = guide(u"quovlet-timeline-wand-guide"_qs);
    std::string all = said.join(u" / "_qs).toStdString();
    const QString narrows = u"\u25C0  narrows the gaps between the circles"_qs;
    for (const QString& line : {narrows, u"\u25B6  widens the gaps between the circles"_qs,
                                u"\u25B2  makes the circles larger"_qs, u"\u25BC  makes the circles smaller"_qs})
        EXPECT_TRUE(said.contains(line)) << line.toStdString() << " in " << all;
    // Enter and the menu key open the one menu, named once, on one line.
    EXPECT_EQ(said.filter(u"menu"_qs), QStringList{u"\u25CF  ?  open the teacher's menu"_qs}) << all;
    for (const char* wrong : {"goes on, and chooses", "move left and right", "move up and down"})
        EXPECT_THAT(all, testing::Not(testing::HasSubstr(wrong)));
    // Its number keys are refused during the test, and named nowhere.
    EXPECT_FALSE(std::ranges::any_of(said, [](const QString& line) { return !line.isEmpty() && line[0].isDigit(); }))
        << all;
    const int teacher = workspace_.Responders.TeacherKeypad();
    while (screen.Test().Press(teacher, ResponderKey::Left).IsActed() && screen.Test().CircleGap() > 0) {
    }
    ASSERT_TRUE(screen.Test().Press(teacher, ResponderKey::Left).IsRefused());
    said = guide(u"quovlet-timeline-wand-guide-closed-up"_qs);
    all = said.join(u" / "_qs).toStdString();
    EXPECT_FALSE(said.contains(narrows)) << all;
    EXPECT_TRUE(said.contains(u"\u25B6  widens the gaps between the circles"_qs)) << all;
    ExpectMessage(u"show the exam results before quitting?"_qs, u"No"_qs);
    host_.close();
}

// The race's and the tug of war's guides said only that a key closes them, and at the tug's review still that a
// player's answer leaves the guide up, where nobody could answer: each says first that the teacher's key only closes
// it, then what his keys do at the game's step once it has gone, and the class's line only while it answers. Each
// guide stands whole on the screen, over a game at its Get Ready, while it answers and at its review.
TEST_F(QuovletPagesTest, TheRacesAndTheTugsGuidesSayWhatTheTeachersKeysDoAtEachStep) {
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    const QString first = u"each key only closes this guide; once it has closed:"_qs;
    struct Step {
        const char* Name;
        QStringList Lines;     ///< Among its lines.
        QStringList NotLines;  ///< Among none of them.
    };
    for (const ActivityKind kind : {ActivityKind::Race, ActivityKind::Tug}) {
        const bool race = kind == ActivityKind::Race;
        SCOPED_TRACE(race ? "race" : "tug of war");
        QuestionBesideRemote beside(fixture_, workspace_, host_, kind);
        beside.Screens.Play(workspace_, [](Screen) {});
        QWidget& page = *host_.Page();
        auto& target = dynamic_cast<PressTarget&>(page);
        const int teacher = workspace_.Responders.TeacherKeypad();
        const auto showGuide = [&] {
            if (race)
                static_cast<RaceScreen&>(page).Hooks().ShowGuide();
            else
                static_cast<TugScreen&>(page).Hooks().ShowGuide();
        };
        const QString answers = race ? u"the class is locked out of answering while this guide stands"_qs
                                     : u"a player's answer counts, and leaves this guide up"_qs;
        const std::vector<Step> steps{
            {"Get Ready",
             {first,
              race ? u"\u25CF  \u25B6  shows the answers, and opens answering"_qs : u"\u25B6  shows the answers"_qs,
              u"?  opens the teacher's menu"_qs},
             {answers}},
            {"answering",
             {first,
              race ? u"\u25CF  \u25B6  closes answering, and shows the correct answer"_qs
                   : u"\u25B6  ends answering"_qs,
              answers},
             {}},
            {"review",
             {first, race ? u"\u25B6  runs the cars, and goes on"_qs : u"\u25CF  \u25B6  shows the correct answer"_qs},
             {answers}},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.Name);
            QStringList said;
            ExpectModal(u"frmWandGuide"_qs, [&](QWidget& guide) {
                ScreenshotOfScreen(*guide.screen(), u"quovlet-%1-wand-guide-%2"_qs.arg(race ? u"race"_qs : u"tug"_qs)
                                                        .arg(QString::fromLatin1(step.Name).replace(u' ', u'-')));
                EXPECT_TRUE(guide.screen()->availableGeometry().contains(guide.frameGeometry()))
                    << "the guide stands whole on the screen";
                // Its lines stand beside the on-screen remote that the teacher works the game with, not under it.
                const OnScreenRemote& remote = beside.Responders.Remote();
                EXPECT_TRUE(remote.isVisible());
                EXPECT_FALSE(guide.frameGeometry().intersects(remote.frameGeometry()))
                    << "the guide " << testing::PrintToString(guide.frameGeometry()) << " under the remote "
                    << testing::PrintToString(remote.frameGeometry());
                said = Child<QLabel>(guide, u"imgGuide"_qs).accessibleDescription().split(u'\n');
                guide.close();
            });
            showGuide();
            const std::string all = said.join(u" / "_qs).toStdString();
            EXPECT_EQ(said.value(0), first) << all;
            for (const QString& line : step.Lines)
                EXPECT_TRUE(said.contains(line)) << line.toStdString() << " in " << all;
            for (const QString& line : step.NotLines)
                EXPECT_FALSE(said.contains(line)) << line.toStdString() << " in " << all;
            // On to the next step by the teacher's Right, as the guide says.
            if (&step == &steps.back())
                break;
            if (race && std::string_view(step.Name) == "answering")
                ExpectMessage(u"Fewer than 3/4"_qs, u"No"_qs);
            const int presses = !race && std::string_view(step.Name) == "Get Ready" ? 2 : 1;
            for (int n = 0; n < presses; ++n)
                ASSERT_TRUE(target.TakePress({.Keypad = teacher, .Key = ResponderKey::Right}).IsActed());
            QCoreApplication::processEvents();
        }
        ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
        QTest::mouseClick(&Child<QPushButton>(host_, u"btnClose"_qs), Qt::LeftButton);
    }
}

// Under the teacher's menu the class goes on with the test, each at his own pace, as under any window of his: a
// student's answer is the test's, and it is kept.
TEST_F(QuovletPagesTest, ATimelineTestTakesTheClasssAnswersUnderTheTeachersMenu) {
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    QuestionBesideRemote beside(fixture_, workspace_, host_, ActivityKind::Timeline);
    beside.Screens.Play(workspace_, [](Screen) {});
    ASSERT_EQ(host_.Page()->objectName(), u"frmTimelineTest"_qs);
    auto& screen = static_cast<TimelineScreen&>(*host_.Page());
    const StackTopWindows windowsOnTop(workspace_.Responders, beside.Windows, &host_);
    std::optional<PressOutcome> outcome;
    QString takenBy;
    const auto closeMenu = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == u"frmQMenu"_qs && window->isVisible())
                std::ignore = dynamic_cast<PressTarget&>(*window).TakePress({.Key = ResponderKey::Question});
    };
    QObject::connect(&workspace_.Responders, &ResponderHub::Accounted, &host_,
                     [&](const AnswerPress& press, const QString& window, PressOutcome result, const QString&) {
                         if (press.Keypad != 1)
                             return;
                         outcome = result;
                         takenBy = window;
                         QTimer::singleShot(0, &host_, [closeMenu] {
                             ScreenshotOfScreen(*QGuiApplication::primaryScreen(), u"quovlet-timeline-menu"_qs);
                             closeMenu();
                         });
                     });
    {
        TeacherScript teacher;
        teacher.Then(u"frmQMenu"_qs, {}, [&] {
            workspace_.Responders.Deliver({.Keypad = 1, .Key = ResponderKey::Key2, .Source = PressSource::Responder});
        });
        EXPECT_TRUE(screen.Test().Click().IsActed());
    }
    ASSERT_TRUE(outcome.has_value()) << "the student's answer under the menu was never accounted for";
    EXPECT_EQ(*outcome, PressOutcome::Acted) << "taken by " << takenBy.toStdString();
    EXPECT_EQ(workspace_.CurrentGame->State().AsSequence()->Versions[0].Entries[0].ResponseOf(1).Answer, 2);
    ExpectMessage(u"show the exam results before quitting?"_qs, u"No"_qs);
    host_.close();
}

TEST_F(QuovletPagesTest, ARacesQuestionStandsClearOfTheTeachersOnScreenRemoteWhichStaysAfterIt) {
    QuestionBesideRemote beside(fixture_, workspace_, host_, ActivityKind::Race);
    // Up before the race, in the top left corner, over the race's top row.
    OnScreenRemote& remote = beside.Responders.Remote();
    remote.ShowRemote();
    remote.StandClearOf(host_, Qt::TopLeftCorner);
    const Screens& screens = beside.Screens;
    std::vector<Screen> chosen;
    screens.Play(workspace_, [&](Screen next) { chosen.push_back(next); });
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(remote.frameGeometry().bottom(), host_.mapToGlobal(QPoint(0, host_.height() - 1)).y())
        << "the race puts it at the foot of the screen";
    EXPECT_EQ(remote.frameGeometry().left(), area.left());
    QWidget& frame = Child(host_, u"vseQuestBorder"_qs);
    QWidget& cells = Child(host_, u"StatusBar"_qs);
    const auto clear = [&] {
        QCoreApplication::processEvents();
        return frame.isVisible() && !OnScreen(frame).intersects(remote.frameGeometry()) &&
               !OnScreen(cells).intersects(remote.frameGeometry());
    };
    // Dragged to the other side, the remote takes the question's room there.
    remote.move(area.right() + 1 - remote.frameGeometry().width(), area.top() + area.height() / 3);
    EXPECT_TRUE(clear());
    EXPECT_GE(frame.width(), area.width() / 2);
    // On a wide screen the step's name stands at the foot on the left, beside the remote too.
    host_.resize(1280, 720);
    remote.move(host_.mapToGlobal(QPoint(0, host_.height() - remote.frameGeometry().height())));
    EXPECT_TRUE(clear());
    EXPECT_FALSE(OnScreen(Child(host_, u"lblTime"_qs)).intersects(remote.frameGeometry()));
    EXPECT_FALSE(OnScreen(Child(host_, u"gameTimer"_qs)).intersects(OnScreen(cells))) << "the step's clock";
    remote.hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.width(), host_.width()) << "without the remote the question has the whole width";
    remote.ShowRemote();  // put up again during the race
    // Late students sign in on it, so it stays for the set-up, and comes back with the race.
    workspace_.CurrentGame->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::LateSignIn)));
    QTest::mouseClick(&Child<QPushButton>(host_, u"btnClose"_qs), Qt::LeftButton);
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::SetUp));
    EXPECT_TRUE(remote.isVisible());
    screens.Play(workspace_, [&](Screen next) { chosen.push_back(next); });
    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    QTest::mouseClick(&Child<QPushButton>(host_, u"btnClose"_qs), Qt::LeftButton);
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::SetUp, Screen::MainMenu));
    EXPECT_TRUE(remote.isVisible()) << "the teacher had it up before the race, and works the menus on it";
    // Whatever the race did with it, the teacher's remote stays where the teacher had it.
    remote.StandAt(Qt::TopRightCorner);
    const QPoint stood = remote.pos();
    screens.Play(workspace_, [&](Screen next) { chosen.push_back(next); });
    EXPECT_NE(remote.pos(), stood) << "at the foot for the race";
    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    QTest::mouseClick(&Child<QPushButton>(host_, u"btnClose"_qs), Qt::LeftButton);
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::SetUp, Screen::MainMenu, Screen::MainMenu));
    EXPECT_TRUE(remote.isVisible());
    EXPECT_EQ(remote.pos(), stood);
    host_.setGeometry(area);
    screens.MainMenu(workspace_, [](Screen) {});
    ScreenshotOfScreen(*QGuiApplication::primaryScreen(), u"main-menu-after-race-teachers-remote"_qs);
}

TEST_F(QuovletPagesTest, TheSetUpsPagesStandBesideTheClasssOnScreenRemoteWhichGoesWithItToTheMainMenu) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::TeamBoard);
    WindowStack windows;
    ResponderProgram responders(
        fixture_.Installation().Home(), workspace_.Responders,
        [&windows](QWidget& w) { windows.Run(w, WindowStack::Beneath::Disable); }, &host_);
    host_.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    ShowWindow(host_);
    const Screens screens = QuovletScreens(host_, windows, &responders);
    std::vector<Screen> chosen;
    screens.SetUp(workspace_, [&](Screen next) { chosen.push_back(next); });
    fixture_.Scheduler().Advance(1100);
    OnScreenRemote& remote = responders.Remote();
    ASSERT_FALSE(remote.isVisible());
    ExpectModal(u"frmQMenu"_qs, [](QWidget& styles) { static_cast<QDialog&>(styles).accept(); });
    Click(host_, u"optInputDevice2"_qs);
    ASSERT_TRUE(remote.isVisible()) << "the class plays on the on-screen remote";
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(remote.frameGeometry().bottomLeft(), area.bottomLeft()) << "at the bottom left of the screen";
    // Every text of the page the teacher reads, and every control, stands clear of the remote.
    const auto hidden = [&] {
        QCoreApplication::processEvents();
        QStringList under;
        for (const QWidget* part : host_.findChildren<QWidget*>()) {
            const auto* label = qobject_cast<const QLabel*>(part);
            const bool shows = (label && !label->text().isEmpty()) || qobject_cast<const QAbstractButton*>(part) ||
                               qobject_cast<const QComboBox*>(part);
            if (shows && part->isVisible() &&
                QRect(part->mapToGlobal(QPoint()), part->size()).intersects(remote.frameGeometry()))
                under << part->objectName() + u" "_qs + (label ? label->text() : QString());
        }
        return under.join(u", "_qs).toStdString();
    };
    // Goes on through the pages until one does not let the set-up on, as without students.
    const auto walk = [&](const QString& game) {
        QStringList seen;
        for (int page = 0; page < 5; ++page) {
            const QString title = Child<QLabel>(host_, u"lblTitle"_qs).text();
            if (seen.contains(title))
                break;
            seen << title;
            EXPECT_EQ(hidden(), "") << game.toStdString() << ": " << title.toStdString();
            ScreenshotWithWindowOver(host_, remote, u"set-up-beside-remote-%1-%2"_qs.arg(game).arg(page));
            for (QPushButton* next : host_.findChildren<QPushButton*>(QRegularExpression(u"^btn.*Next$"_qs)))
                if (next->isVisible()) {
                    QTest::mouseClick(next, Qt::LeftButton);
                    break;
                }
            fixture_.Scheduler().Advance(1100);
        }
        EXPECT_GE(seen.size(), 2) << game.toStdString() << ": " << seen.join(u", "_qs).toStdString();
    };
    walk(u"board"_qs);
    // Moved to the right, the remote takes the room there.
    remote.move(area.right() + 1 - remote.frameGeometry().width(), area.top() + 40);
    EXPECT_EQ(hidden(), "") << "the remote on the right";
    remote.hide();
    QCoreApplication::processEvents();
    EXPECT_LE(Child(host_, u"vseGame"_qs).mapTo(&host_, QPoint()).x(), 20) << "without it, the whole width";
    remote.ShowRemote();

    Click(host_, u"btnClose"_qs);
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu));
    EXPECT_FALSE(remote.isVisible()) << "what the set-up put up for the class goes with it";
    // A remote the teacher had up before the set-up stays for the teacher.
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::TeamBoard);
    remote.ShowRemote();
    screens.SetUp(workspace_, [&](Screen next) { chosen.push_back(next); });
    Click(host_, u"btnClose"_qs);
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu, Screen::MainMenu));
    EXPECT_TRUE(remote.isVisible());
    // The other games' pages stand beside it as well.
    for (const auto& [kind, name] :
         {std::pair(ActivityKind::Race, u"race"_qs), std::pair(ActivityKind::Tug, u"tug"_qs)}) {
        workspace_.CurrentGame = std::make_unique<Game>(kind);
        screens.SetUp(workspace_, [&](Screen next) { chosen.push_back(next); });
        fixture_.Scheduler().Advance(1100);
        remote.StandAt(Qt::BottomLeftCorner);
        walk(name);
        Click(host_, u"btnClose"_qs);
    }
}

/// A game of `kind` whose `versions` the teacher built, each of questions 101 and 102.
std::unique_ptr<Game> BuiltGame(ActivityKind kind, int versions) {
    auto game = std::make_unique<Game>(kind);
    GameEdit edit = game->Edit(GamePart::All);
    for (int version = 1; version <= versions; ++version)
        for (const int id : {101, 102})
            edit->AsSequence()->Version(version).Entries.push_back({.Id = QuestionId(id)});
    return game;
}

// Main Menu on the set-up of a test whose versions the teacher built, or of a poll whose questions he chose, asks
// whether to keep it before they are dropped; a game with nothing in it goes without a question.
TEST_F(QuovletPagesTest, MainMenuOnTheSetUpOffersToKeepWhatTheTeacherBuilt) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = kDefaultUserId, .Name = u"VIOLIN"_qs});
    WindowStack windows;
    ShowWindow(host_);
    const Screens screens = QuovletScreens(host_, windows);
    std::vector<Screen> chosen;
    for (const ActivityKind kind : {ActivityKind::Timeline, ActivityKind::Poll}) {
        workspace_.CurrentGame = BuiltGame(kind, kind == ActivityKind::Timeline ? 3 : 1);
        screens.SetUp(workspace_, [&](Screen next) { chosen.push_back(next); });
        ExpectMessage(u"Would you like to save this activity for future use?"_qs, u"No"_qs);
        Click(host_, u"btnClose"_qs);
    }
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Poll);
    screens.SetUp(workspace_, [&](Screen next) { chosen.push_back(next); });
    Click(host_, u"btnClose"_qs);
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu, Screen::MainMenu, Screen::MainMenu));
}

// The set-up's first page goes back to the questions of a test whose three versions the teacher built, with nothing
// asked and nothing dropped.
TEST_F(QuovletPagesTest, BackOnTheSetUpsFirstPageGoesToTheQuestionsWithThemKept) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = kDefaultUserId, .Name = u"VIOLIN"_qs});
    WindowStack windows;
    ShowWindow(host_);
    const Screens screens = QuovletScreens(host_, windows);
    workspace_.CurrentGame = BuiltGame(ActivityKind::Timeline, 3);
    std::vector<Screen> chosen;
    screens.SetUp(workspace_, [&](Screen next) { chosen.push_back(next); });
    fixture_.Scheduler().Advance(1100);
    Click(host_, u"btnOptionsBack"_qs);
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::Editor));
    const Sequence* kept = workspace_.CurrentGame->State().AsSequence();
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->Versions.size(), 3u);
    for (const QuestionGroup& version : kept->Versions)
        EXPECT_EQ(version.Entries.size(), 2u);
}

/// The responders' program over the window stack, as Quovlet runs them, noting the name of each window run there.
struct NotedStack {
    WindowStack windows;
    QStringList run;
    ResponderProgram responders;

    NotedStack(GameFixture& fixture, QWidget& host)
        : responders(
              fixture.Installation().Home(), fixture.Workspace().Responders,
              [this](QWidget& window) {
                  run << window.objectName();
                  windows.Run(window, WindowStack::Beneath::Disable);
              },
              &host) {}
};

// At one keyboard nobody holds a remote: every game's guide named the remote's keys (its select key, its arrows drawn
// as on the remote, its corner keys) and pictured it. It names the keys of the keyboard that the teacher has there, as
// the game's screen reads them, and leaves out what only a key of the remote would do. A class on remotes keeps the
// picture of the teacher's remote. Either guide stands whole on the screen.
TEST_F(QuovletPagesTest, AtOneKeyboardEveryGamesGuideNamesTheTeachersKeysOfTheKeyboard) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    struct Case {
        ActivityKind Kind;
        const char* Name;
        QStringList Lines;  ///< Among its lines.
        /// A key that its first line names, typed once the guide has gone: the game acts on it.
        Qt::Key Typed;
        const char* TypedName;
    };
    const QString menu = u"[?]  opens the teacher's menu"_qs;
    const Case cases[] = {
        {ActivityKind::TeamBoard,
         "team board",
         {u"[Left]  [Right]  move from category to category"_qs, u"[Esc]  asks whether to close the board"_qs},
         Qt::Key_Right,
         "Right"},
        {ActivityKind::Race,
         "race",
         {u"[Enter]  [Space]  [Right]  shows the answers, and opens answering"_qs, menu},
         Qt::Key_Space,
         "Space"},
        // The teacher gives the turns there (the order's default), by the arrows that the remote has not.
        {ActivityKind::Tug,
         "tug of war",
         {u"[Space]  [Enter]  shows the answers"_qs, u"[Left]  gives the turn to the left side"_qs,
          u"[Right]  gives the turn to the right side"_qs, menu},
         Qt::Key_Space,
         "Space"},
        {ActivityKind::Poll, "poll", {u"[1]  opens answering"_qs}, Qt::Key_1, "1"},
        {ActivityKind::Timeline,
         "timeline test",
         {u"[Left]  narrows the gaps between the circles"_qs, u"[Enter]  [Space]  [?]  open the teacher's menu"_qs,
          u"[Esc]  ends the test, asking whether to show its results"_qs},
         Qt::Key_Left,
         "Left"},
        {ActivityKind::QuickTest, "quick test", {u"[Up]  makes the circles larger"_qs}, Qt::Key_Up, "Up"},
    };
    // What the remote shows on its keys, and its corner keys, which the keyboard has not; the mini wand's menu key
    // last, which every guide on remotes names.
    const QStringList remoteKeys{u"\u25CF"_qs, u"\u25C0"_qs,       u"\u25B6"_qs,        u"\u25B2"_qs,
                                 u"\u25BC"_qs, u"[upper left]"_qs, u"[upper right]"_qs, u"[lower right]"_qs,
                                 u"\u26A1"_qs, u"\u2605"_qs};
    const DebugLogFile log;
    ResponderHub& hub = fixture_.Hub();
    for (const auto& [c, atKeyboard] : [&] {
             std::vector<std::pair<Case, bool>> both;
             for (const Case& c : cases)
                 for (const bool atKeyboard : {true, false})
                     both.emplace_back(c, atKeyboard);
             return both;
         }()) {
        SCOPED_TRACE(c.Name);
        SCOPED_TRACE(atKeyboard ? "at one keyboard" : "on remotes");
        workspace_.CurrentGame = std::make_unique<Game>(c.Kind);
        {
            GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
            if (IsBoard(c.Kind)) {
                edit->AsBoard()->Columns[0].Slots[0].Question = {.Id = QuestionId(107)};
                edit->AsBoard()->Columns[1].Slots[0].Question = {.Id = QuestionId(107)};
                edit->AsBoard()->Columns[0].Title = u"Cells"_qs;
                edit->AsBoard()->Columns[1].Title = u"Stars"_qs;
            } else {
                edit->AsSequence()->Version(1).Entries = {{.Id = QuestionId(101)}, {.Id = QuestionId(102)}};
                edit->AsSequence()->Versions[0].Entries = edit->AsSequence()->Version(1).Entries;
            }
            if (HasTeams(c.Kind))
                edit->Teams = {Team{.Score = 0, .Token = 1, .BuzzerKey = 'Q', .Keypads = {1}},
                               Team{.Score = 0, .Token = 2, .BuzzerKey = 'P', .Keypads = {2}}};
            edit->Slots[0].Student = StudentId(1001);
            edit->Slots[1].Student = StudentId(1002);
            edit->Options.Set(Opt::InputDevice,
                              GameOptions::DeviceValue(atKeyboard ? PressSource::Keyboard : PressSource::Responder));
        }
        NotedStack stack(fixture_, host_);
        // The mini wand's number keys are letters; the keyboard's are digits.
        stack.responders.Settings().SetKind(ResponderKind::MiniWand);
        const Screens screens = QuovletScreens(host_, stack.windows, &stack.responders);
        const QWidgetList before = QApplication::topLevelWidgets();
        ShowWindow(host_);
        screens.Play(workspace_, [](Screen) {});
        QStringList said;
        ExpectModal(u"frmWandGuide"_qs, [&](QWidget& guide) {
            ScreenshotOfScreen(*guide.screen(),
                               u"quovlet-wand-guide-%1-%2"_qs.arg(atKeyboard ? u"keyboard"_qs : u"remote"_qs)
                                   .arg(QString::fromLatin1(c.Name).replace(u' ', u'-')));
            // Also where no window manager keeps the docked poll's bar out of the screen's usable area.
            EXPECT_TRUE(AreaFreeOfDockedBars(*guide.screen()).contains(guide.frameGeometry()))
                << "the guide stands whole on the screen, clear of a docked bar";
            said = Child<QLabel>(guide, u"imgGuide"_qs).accessibleDescription().split(u'\n');
            guide.close();
        });
        ActivityBar* bar = nullptr;
        if (auto* board = host_.findChild<BoardScreen*>()) {
            board->Hooks().ShowGuide();
        } else if (auto* race = host_.findChild<RaceScreen*>()) {
            race->Hooks().ShowGuide();
        } else if (auto* tug = host_.findChild<TugScreen*>()) {
            tug->Hooks().ShowGuide();
        } else if (auto* timeline = host_.findChild<TimelineScreen*>()) {
            timeline->Hooks().ShowGuide();
        } else {
            bar = ShownTopLevel<ActivityBar>(before);
            ASSERT_NE(bar, nullptr);
            TeacherScript teacher(workspace_.Responders.TeacherKeypad());
            teacher.Then(u"frmQMenu"_qs, {ResponderKey::Key6});
            std::ignore =
                bar->TakePress({.Keypad = workspace_.Responders.TeacherKeypad(), .Key = ResponderKey::Question});
        }
        const std::string all = said.join(u" / "_qs).toStdString();
        ASSERT_FALSE(said.isEmpty());
        for (const QString& line : atKeyboard ? c.Lines : QStringList{})
            EXPECT_TRUE(said.contains(line)) << line.toStdString() << " in " << all;
        const QString text = said.join(u' ');
        if (atKeyboard) {
            for (const QString& key : remoteKeys)
                EXPECT_FALSE(text.contains(key)) << key.toStdString() << " in " << all;
        } else {
            EXPECT_TRUE(text.contains(remoteKeys.back())) << all;
            for (const char* cap : {"[Enter]", "[Space]", "[Esc]", "[?]"})
                EXPECT_FALSE(text.contains(QLatin1String(cap))) << cap << " in " << all;
        }
        // At one keyboard the key it names is the teacher's there, and the game acts on it.
        hub.SetTop(&host_);
        if (atKeyboard) {
            QWidget& page = bar ? static_cast<QWidget&>(*bar) : *host_.Page();
            page.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(page.window()));
            // The board's first drawing stands until its clock has run.
            fixture_.Scheduler().Advance(1100);
            const qsizetype logged = log.Text().size();
            QTest::keyClick(page.window()->focusWidget() ? page.window()->focusWidget() : page.window(), c.Typed);
            const QString acted = u"Acted Input: Wand = 0, Key = "_qs;
            const QString named = u"(%1) by "_qs.arg(QLatin1String(c.TypedName));
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    const QStringList lines = log.Text().mid(logged).split(u'\n');
                    return std::ranges::any_of(
                        lines, [&](const QString& line) { return line.contains(acted) && line.contains(named); });
                },
                3000))
                << log.Text().mid(logged).toStdString();
        }
        if (bar) {
            const QPointer<QWidget> barAlive = bar;
            ExpectMessage(u"Are you sure you want to exit the activity?"_qs, u"Yes"_qs);
            ExpectMessage(u"Would you like to save this "_qs, u"No"_qs);
            bar->close();
            EXPECT_TRUE(AwaitDeletions([&] { return !barAlive; }));
        }
        host_.ShowPage(new QWidget, {});
    }
    host_.hide();
}

// Under the set-up's teacher menu and guide the class goes on signing in and choosing, as their devices go on asking
// them to: a student's press is the set-up's, which says what became of it, never the guide's refusal.
TEST_F(QuovletPagesTest, AStudentsPressUnderTheSetUpsGuideIsTheSetUpsToRead) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Poll);
    NotedStack stack(fixture_, host_);
    ResponderHub& hub = workspace_.Responders;
    const StackTopWindows top(hub, stack.windows, &host_);
    ShowWindow(host_);
    const Screens screens = QuovletScreens(host_, stack.windows, &stack.responders);
    screens.SetUp(workspace_, [](Screen) {});
    fixture_.Scheduler().Advance(1100);
    auto* setUp = host_.findChild<SetUpWindow*>();
    ASSERT_NE(setUp, nullptr);
    const int teacherKeypad = workspace_.Responders.TeacherKeypad();
    const int student = teacherKeypad == 7 ? 8 : 7;
    std::optional<std::pair<QString, QString>> told;
    QObject::connect(&hub, &ResponderHub::Accounted, &host_,
                     [&](const AnswerPress& press, const QString& window, PressOutcome, const QString& reason) {
                         if (press.Keypad == student)
                             told = {window, reason};
                     });
    {
        TeacherScript teacher(teacherKeypad);
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Key2});
        ExpectModal(u"frmWandGuide"_qs, [&](QWidget& guide) {
            hub.Deliver({.Port = 1, .Keypad = student, .Key = ResponderKey::Key1, .Time = hub.PressTime()});
            ASSERT_TRUE(QTest::qWaitFor([&] { return told.has_value(); }, 2000));
            std::ignore =
                dynamic_cast<PressTarget&>(guide).TakePress({.Keypad = teacherKeypad, .Key = ResponderKey::Clear});
            QCoreApplication::processEvents();
        });
        std::ignore = setUp->TakePress({.Keypad = teacherKeypad, .Key = ResponderKey::Question});
    }
    ASSERT_TRUE(told.has_value());
    EXPECT_NE(told->second, u"a student's key on the guide"_qs) << told->first.toStdString();
    Click(host_, u"btnClose"_qs);
}

// The teacher's Alt+X, and an Enter typed right after it, before the toolkit has clicked Exit: the Enter waits for the
// click, and is dropped as the question whether to quit opens, as meant for the menu. It plays no activity, neither
// before the question nor after it, and answers nothing; Yes ends the program.
TEST_F(QuovletPagesTest, AnEnterRightAfterTheMainMenusAltKeyComesAfterItsClickAndActsOnNothing) {
    const DebugLogFile log;
    NotedStack stack(fixture_, host_);
    ResponderHub& hub = workspace_.Responders;
    const StackTopWindows top(hub, stack.windows, &host_);
    const BoxesOnStack boxes(stack.responders, hub, stack.windows);
    host_.ShowPage(new MainMenuPage(workspace_, {.Next = [this](Screen next) { chosen_.push_back(next); }}));
    ShowWindow(host_);
    host_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host_));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0 && hub.AtRest(); }));
    ASSERT_EQ(QApplication::focusWidget(), &Child<QPushButton>(host_, u"cmdActivities"_qs));
    const auto enterLogged = [&] { return log.Text().contains(u"(Enter)"_qs); };
    bool asked = false;
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
        asked = true;
        // The Enter's fate is told before the teacher answers, however it went.
        EXPECT_TRUE(QTest::qWaitFor(enterLogged)) << log.Text().toStdString();
        EXPECT_TRUE(chosen_.empty());
        QTest::keyClick(box.focusWidget() ? box.focusWidget() : &box, Qt::Key_Y);
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chosen_.empty() && hub.Waiting() == 0 && hub.AtRest(); }));
    EXPECT_TRUE(asked);
    EXPECT_THAT(chosen_, testing::ElementsAre(Screen::End));
    EXPECT_THAT(log.LinesWith({u"Input: "_qs}),
                testing::ElementsAre("Acted Input: Alt+X on cmdExit by frmMainMenu",
                                     "Dropped Input: Wand = 0, Key = 382 (Enter), frmMsgBox opened",
                                     "Acted Input: Wand = 0, Key = 0 (Y) on btnButton1 by frmMsgBox"))
        << log.Text().toStdString();
}

// A game's screen opened while the receiver that its class answers on is already gone, as one that comes back from a
// late sign-in or a resume while it is unplugged, stands its clocks from the start, as it would if the receiver went
// while it was on show: the board's ran on, as nothing told it again.
TEST_F(QuovletPagesTest, AGameOpenedWhileItsReceiverIsGoneHoldsItsClocksUntilItIsBack) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    for (const ActivityKind kind : {ActivityKind::TeamBoard, ActivityKind::Race, ActivityKind::Tug}) {
        SCOPED_TRACE(static_cast<int>(kind));
        if (kind == ActivityKind::TeamBoard) {
            workspace_.CurrentGame = std::make_unique<Game>(BoardGameState(ActivityKind::TeamBoard, 2, 1));
        } else {
            workspace_.CurrentGame = std::make_unique<Game>(kind);
            GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
            edit->AsSequence()->Versions[0].Entries.push_back({.Id = QuestionId(101)});
            edit->Teams = {Team{.Score = 0, .Token = 1, .BuzzerKey = 0, .Keypads = {1}},
                           Team{.Score = 0, .Token = 2, .BuzzerKey = 0, .Keypads = {2}}};
        }
        workspace_.CurrentGame->SetOption(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
        NotedStack stack(fixture_, host_);
        stack.responders.Services().Ports.PresenceChanged(1, false);
        ASSERT_TRUE(stack.responders.Presence().Lost(PressSource::Responder));
        const Screens screens = QuovletScreens(host_, stack.windows, &stack.responders);
        screens.Play(workspace_, [](Screen) {});
        ShowWindow(host_);
        const auto held = [this, kind] {
            if (kind == ActivityKind::TeamBoard)
                return host_.findChild<BoardScreen*>()->Play().AreClocksHeld();
            if (kind == ActivityKind::Race)
                return host_.findChild<RaceScreen*>()->Cycle().ClocksHeld();
            return host_.findChild<TugScreen*>()->Match().ClocksHeld();
        };
        EXPECT_TRUE(held()) << "the clocks run while the receiver is gone";
        stack.responders.Services().Ports.PresenceChanged(1, true);
        EXPECT_FALSE(held()) << "the clocks stand once it is back";
        host_.ShowPage(new QWidget, {});
    }
    host_.hide();
}

// The set-up's teacher menu opens the wand guide that every screen opens: the program's, for the class's kind of
// responder, run on the window stack, where the teacher's remote closes it and works the page beneath.
TEST_F(QuovletPagesTest, TheSetUpsWandGuideIsTheOneEveryScreenOpensAndTheTeachersRemoteClosesIt) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Poll);
    NotedStack stack(fixture_, host_);
    stack.responders.Settings().SetKind(ResponderKind::MiniWand);
    ShowWindow(host_);
    const Screens screens = QuovletScreens(host_, stack.windows, &stack.responders);
    screens.SetUp(workspace_, [](Screen) {});
    fixture_.Scheduler().Advance(1100);
    auto* setUp = host_.findChild<SetUpWindow*>();
    ASSERT_NE(setUp, nullptr);
    const int teacherKeypad = workspace_.Responders.TeacherKeypad();
    QStringList said;
    {
        TeacherScript teacher(teacherKeypad);
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Key2});
        ExpectModal(u"frmWandGuide"_qs, [&said, teacherKeypad](QWidget& guide) {
            ScreenshotOfScreen(*guide.screen(), u"quovlet-set-up-wand-guide"_qs);
            said = Child<QLabel>(guide, u"imgGuide"_qs).accessibleDescription().split(u'\n');
            std::ignore =
                dynamic_cast<PressTarget&>(guide).TakePress({.Keypad = teacherKeypad, .Key = ResponderKey::Key5});
            QCoreApplication::processEvents();
        });
        std::ignore = setUp->TakePress({.Keypad = teacherKeypad, .Key = ResponderKey::Question});
    }
    EXPECT_EQ(stack.run, QStringList{u"frmWandGuide"_qs}) << "the program's guide, on the window stack";
    // The drawn guide names the number keys that the poll's options take, by the mini wand's letters.
    EXPECT_TRUE(said.contains(u"A  reads the questions aloud, or not"_qs)) << said.join(u" / "_qs).toStdString();
    EXPECT_TRUE(said.contains(u"C  reads the questions aloud, or not"_qs)) << said.join(u" / "_qs).toStdString();
    // And what its select key and arrows do on the page, not what they do in general.
    EXPECT_TRUE(said.contains(u"\u25B6  goes on to Roll Call"_qs)) << said.join(u" / "_qs).toStdString();
    EXPECT_FALSE(said.contains(u"\u26A1  goes on, and chooses"_qs)) << said.join(u" / "_qs).toStdString();
    Click(host_, u"btnClose"_qs);
}

// The poll's question menu offers the wand guide too: the program's, on the window stack over the bar, where the
// teacher's press closes it and does nothing else to the poll.
TEST_F(QuovletPagesTest, APollsWandGuideOpensFromItsQuestionMenuAndTheTeachersPressOnlyClosesIt) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Poll);
    {
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        edit->AsSequence()->Version(1).Entries = {{.Id = QuestionId(107), .AnswerOrder = u"4321"_qs}};
    }
    NotedStack stack(fixture_, host_);
    const Screens screens = QuovletScreens(host_, stack.windows, &stack.responders);
    const QWidgetList before = QApplication::topLevelWidgets();
    ShowWindow(host_);
    screens.Play(workspace_, [](Screen) {});
    ActivityBar* bar = ShownTopLevel<ActivityBar>(before);
    ASSERT_NE(bar, nullptr);
    const auto& state = Child<QLabel>(*bar, u"lblFormState"_qs);
    ASSERT_EQ(state.text(), u"Get Ready..."_qs);
    const int teacherKeypad = workspace_.Responders.TeacherKeypad();
    // What the guide says as it opens at the poll's moment.
    QStringList said;
    const auto openGuide = [&](const QString& shot, ResponderKey pressed) {
        TeacherScript teacher(teacherKeypad);
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Key6});
        ExpectModal(u"frmWandGuide"_qs, [&, shot, pressed](QWidget& guide) {
            ScreenshotOfScreen(*bar->screen(), shot);
            said = Child<QLabel>(guide, u"imgGuide"_qs).accessibleDescription().split(u'\n');
            std::ignore = dynamic_cast<PressTarget&>(guide).TakePress({.Keypad = teacherKeypad, .Key = pressed});
            QCoreApplication::processEvents();
        });
        std::ignore = bar->TakePress({.Keypad = teacherKeypad, .Key = ResponderKey::Question});
    };
    // The poll's 1 would open the question; on the guide it only closes the guide, as the guide says first.
    openGuide(u"quovlet-poll-wand-guide"_qs, ResponderKey::Key1);
    EXPECT_EQ(stack.run, QStringList{u"frmWandGuide"_qs}) << "the program's guide, on the window stack";
    QCoreApplication::processEvents();
    EXPECT_EQ(state.text(), u"Get Ready..."_qs);
    const QString student = u"a student's answer counts, and leaves this guide up"_qs;
    EXPECT_EQ(said.value(0), u"each key only closes this guide; once it has closed:"_qs);
    EXPECT_TRUE(said.contains(u"1  opens answering"_qs)) << said.join(u" / "_qs).toStdString();
    EXPECT_FALSE(said.contains(student)) << "nobody answers yet";
    // While the class answers, its 2 ends answering and a student's answer counts beneath it.
    ASSERT_TRUE(bar->TakePress({.Keypad = teacherKeypad, .Key = ResponderKey::Key1}).IsActed());
    openGuide(u"quovlet-poll-wand-guide-answering"_qs, ResponderKey::Clear);
    EXPECT_TRUE(said.contains(u"2  ends answering"_qs)) << said.join(u" / "_qs).toStdString();
    EXPECT_FALSE(said.contains(u"1  opens answering"_qs));
    EXPECT_TRUE(said.contains(student)) << said.join(u" / "_qs).toStdString();
    // In review nobody answers, and its 1 goes on.
    ASSERT_TRUE(bar->TakePress({.Keypad = teacherKeypad, .Key = ResponderKey::Key2}).IsActed());
    openGuide(u"quovlet-poll-wand-guide-review"_qs, ResponderKey::Clear);
    EXPECT_TRUE(said.contains(u"1  passes the last question, and ends the poll"_qs))
        << said.join(u" / "_qs).toStdString();
    EXPECT_FALSE(said.contains(u"2  ends answering"_qs));
    EXPECT_FALSE(said.contains(student));
    const QPointer<QWidget> barAlive = bar;
    ExpectMessage(u"Are you sure you want to exit the activity?"_qs, u"Yes"_qs);
    ExpectMessage(u"Would you like to save this "_qs, u"No"_qs);
    bar->close();
    EXPECT_TRUE(AwaitDeletions([&] { return !barAlive; }));
    host_.close();
}

void QuovletPagesTest::OpenTheDefaultOptionsUnderTheRemote(
    const std::function<void(QWidget& options, const QWidget& remote, const QRect& area)>& look, ResponderKind kind) {
    NotedStack stack(fixture_, host_);
    ResponderProgram& responders = stack.responders;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    host_.setGeometry(area);
    const Screens screens = QuovletScreens(host_, stack.windows, &responders);
    screens.MainMenu(workspace_, [](Screen) {});
    ShowWindow(host_);
    OnScreenRemote& remote = responders.Remote();
    responders.Settings().SetKind(kind);
    remote.ShowRemote();
    remote.StandAt(Qt::TopRightCorner);
    bool seen = false;
    ExpectModal(u"frmSettings"_qs, [&](QWidget& hub) {
        ExpectModal(u"frmOptions"_qs, [&](QWidget& options) {
            seen = true;
            QCoreApplication::processEvents();
            look(options, remote, area);
            static_cast<QDialog&>(options).reject();
        });
        Click(hub, u"cmdDefaultTiming"_qs);
        static_cast<QDialog&>(hub).reject();
    });
    Click(host_, u"cmdSettings"_qs);
    EXPECT_TRUE(seen);
}

// The library's names stand beside the on-screen remote that the teacher keeps up at a side of the board, whole, on
// the areas' board and the courses' alike.
TEST_F(QuovletPagesTest, TheLibrarysNamesStandBesideTheTeachersOnScreenRemote) {
    if (!OnScreenOf({1280, 1024}))
        return;
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs, .IsAdministrator = true});
    workspace_.CloseCourse();
    NotedStack stack(fixture_, host_);
    ResponderProgram& responders = stack.responders;
    const Screens screens = QuovletScreens(host_, stack.windows, &responders);
    screens.Library(workspace_, [](Screen) {});
    auto& page = dynamic_cast<LibraryPage&>(*host_.Page());
    ShowWindow(host_);
    responders.Settings().SetKind(ResponderKind::LargeWand);
    OnScreenRemote& remote = responders.Remote();
    remote.ShowRemote();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)}) {
        host_.setGeometry(QRect(screen.topLeft(), size));
        for (const bool areas : {false, true}) {
            if (areas != !page.ShowsCourses())
                std::ignore = page.TakePress({.Keypad = 0, .Key = areas ? ResponderKey::Left : ResponderKey::Enter});
            for (const bool right : {true, false}) {
                const QRect area = host_.geometry();
                remote.move(right ? area.right() + 1 - remote.frameGeometry().width() : area.left(), area.top());
                QCoreApplication::processEvents();
                const std::string where = QStringLiteral("%1x%2 %3 %4")
                                              .arg(size.width())
                                              .arg(size.height())
                                              .arg(areas ? u"areas"_qs : u"courses"_qs)
                                              .arg(right ? u"right"_qs : u"left"_qs)
                                              .toStdString();
                int shown = 0;
                for (QWidget* tile : host_.findChildren<QWidget*>(QRegularExpression(u"^im(Area|Course)"_qs))) {
                    if (!tile->isVisible())
                        continue;
                    ++shown;
                    const QString name = tile->accessibleName();
                    EXPECT_FALSE(
                        QRect(tile->mapToGlobal(QPoint(0, 0)), tile->size()).intersects(remote.frameGeometry()))
                        << name.toStdString() << " under the remote, " << where;
                    // Written whole: one cut short tells itself in its tooltip.
                    tile->grab();
                    EXPECT_TRUE(tile->toolTip().isEmpty()) << name.toStdString() << " cut short, " << where;
                }
                EXPECT_GE(shown, areas ? 2 : 1) << where;
                if (right)
                    ScreenshotWithWindowOver(
                        host_, remote,
                        u"quovlet-library-beside-remote-%1-%2x%3"_qs.arg(areas ? u"areas"_qs : u"courses"_qs)
                            .arg(size.width())
                            .arg(size.height()));
            }
        }
    }
    remote.hide();
}

// The activities' heading stands beside the on-screen remote with the tiles and the buttons, on two lines where one
// would run under it, on the screens a class uses and with the remote on either side.
TEST_F(QuovletPagesTest, TheActivitiesHeadingTilesAndButtonsStandBesideTheTeachersOnScreenRemote) {
    if (!OnScreenOf({1280, 1024}))
        return;
    NotedStack stack(fixture_, host_);
    ResponderProgram& responders = stack.responders;
    const Screens screens = QuovletScreens(host_, stack.windows, &responders);
    screens.Selection(workspace_, [](Screen) {});
    auto& page = dynamic_cast<ActivitySelectionPage&>(*host_.Page());
    ShowWindow(host_);
    using enum ResponderKey;
    // The paper tests' page, whose heading is the longest.
    for (const ResponderKey key : {Down, Down, Enter, Enter})
        std::ignore = page.TakePress({.Keypad = 0, .Key = key});
    const auto& heading = *host_.findChild<QLabel*>(u"picTitle"_qs);
    ASSERT_EQ(heading.text(), u"Hard Copy Testing Question Selection"_qs);
    responders.Settings().SetKind(ResponderKind::LargeWand);
    OnScreenRemote& remote = responders.Remote();
    remote.ShowRemote();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024)}) {
        host_.setGeometry(QRect(screen.topLeft(), size));
        for (const bool right : {true, false}) {
            const QRect area = host_.geometry();
            remote.move(right ? area.right() + 1 - 32 - remote.frameGeometry().width() : area.left() + 32,
                        area.top() + 32);
            QCoreApplication::processEvents();
            const std::string where =
                u"%1x%2 %3"_qs.arg(size.width()).arg(size.height()).arg(right ? u"right"_qs : u"left"_qs).toStdString();
            const auto globalRect = [](const QWidget& widget) {
                return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
            };
            // The heading's text, not its label, which may be wider: a label of one line holds it from its middle.
            const QRect written = QStyle::alignedRect(
                Qt::LeftToRight, Qt::AlignCenter,
                QSize(std::min(heading.width(), heading.fontMetrics().horizontalAdvance(heading.text())),
                      heading.height()),
                globalRect(heading));
            EXPECT_FALSE(written.intersects(remote.frameGeometry())) << "the heading under the remote, " << where;
            EXPECT_GE(heading.height(), heading.heightForWidth(heading.width())) << "the heading cut, " << where;
            for (const QWidget* control : host_.findChildren<QWidget*>()) {
                if (control->isVisible() &&
                    (qobject_cast<const QAbstractButton*>(control) || control->objectName().startsWith(u"picOpt"_qs))) {
                    EXPECT_FALSE(globalRect(*control).intersects(remote.frameGeometry()))
                        << control->objectName().toStdString() << " under the remote, " << where;
                }
            }
            if (right)
                ScreenshotWithWindowOver(
                    host_, remote, u"quovlet-activities-beside-remote-%1x%2"_qs.arg(size.width()).arg(size.height()));
        }
    }
    remote.hide();
}

// The course chooser, which an activity of another course opens, writes its names beside the on-screen remote too.
TEST_F(QuovletPagesTest, TheCourseChoosersNamesStandBesideTheTeachersOnScreenRemote) {
    if (!OnScreenOf({800, 600}))
        return;
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs, .IsAdministrator = true});
    workspace_.CloseCourse();
    NotedStack stack(fixture_, host_);
    ResponderProgram& responders = stack.responders;
    OnScreenRemote& remote = LargeRemoteWhereTheProgramPutsIt(responders);
    int shown = 0;
    ExpectModal(u"frmLibraryChooser"_qs, [&](QWidget& chooser) {
        QCoreApplication::processEvents();
        for (QWidget* tile : chooser.findChildren<QWidget*>(QRegularExpression(u"^imCourse"_qs))) {
            if (!tile->isVisible())
                continue;
            ++shown;
            EXPECT_FALSE(QRect(tile->mapToGlobal(QPoint(0, 0)), tile->size()).intersects(remote.frameGeometry()))
                << tile->accessibleName().toStdString() << " under the remote";
        }
        ScreenshotWithWindowOver(chooser, remote, u"quovlet-course-chooser-beside-remote"_qs);
        std::ignore = dynamic_cast<PressTarget&>(chooser).TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
    });
    EXPECT_TRUE(ChooseCourseModally(workspace_, stack.windows, &host_,
                                    [&responders](LibraryPage& page) { KeepLibraryBesideRemote(page, &responders); }));
    EXPECT_GE(shown, 1);
    remote.hide();
}

// The saved activities and the stored sessions open beside the on-screen remote too, so that no name of theirs stands
// under it.
TEST_F(QuovletPagesTest, TheSavedActivitiesAndSessionsStandBesideTheTeachersOnScreenRemote) {
    if (!OnScreenOf({800, 600}))
        return;
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs, .IsAdministrator = true});
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    SaveActivityToDatabase(*workspace_.Course(), SampleGame(ActivityKind::Race, 2, 3), UserId(1),
                           {.Name = u"The cell and its parts, a race for the whole unit"_qs});
    NotedStack stack(fixture_, host_);
    ResponderProgram& responders = stack.responders;
    const Screens screens = QuovletScreens(host_, stack.windows, &responders);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    host_.setGeometry(screen);
    ShowWindow(host_);
    OnScreenRemote& remote = LargeRemoteWhereTheProgramPutsIt(responders);
    struct Case {
        std::vector<int> Path;
        QString Window;
    };
    for (const Case& c : {Case{{0, 1, 2}, u"frmLoadTemplate"_qs},     // Games, race, open a saved one
                          Case{{1, 0, 3}, u"frmLoadActivity"_qs}}) {  // Polling, stored questions, review
        SCOPED_TRACE(c.Window.toStdString());
        bool seen = false;
        ExpectModal(c.Window, [&](QWidget& list) {
            seen = true;
            EXPECT_TRUE(QTest::qWaitFor([&] { return !list.frameGeometry().intersects(remote.frameGeometry()); }, 2000))
                << "under the remote";
            EXPECT_TRUE(screen.contains(list.frameGeometry())) << "on the screen";
            ScreenshotWithWindowOver(list, remote, u"quovlet-list-beside-remote-"_qs + c.Window);
            static_cast<QDialog&>(list).reject();
        });
        screens.MainMenu(workspace_, [](Screen) {});  // the activities start afresh from there
        screens.Selection(workspace_, [](Screen) {});
        for (const int tile : c.Path) {
            for (int i = 0; i < tile; ++i)
                std::ignore = host_.TakePress({.Keypad = 0, .Key = ResponderKey::Down});
            std::ignore = host_.TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
        }
        EXPECT_TRUE(seen);
    }
    remote.hide();
}

// The default options open beside the on-screen remote that the teacher keeps up, so that no value of theirs stands
// under it, where the screen leaves the room.
TEST_F(QuovletPagesTest, TheDefaultOptionsStandBesideTheTeachersRemote) {
    if (!OnScreenOf({1024, 768}))
        return;
    OpenTheDefaultOptionsUnderTheRemote([](QWidget& options, const QWidget& remote, const QRect& area) {
        EXPECT_TRUE(remote.isVisible()) << "the teacher works the options with it";
        EXPECT_FALSE(options.frameGeometry().intersects(remote.frameGeometry())) << "beside the remote";
        EXPECT_TRUE(area.contains(options.frameGeometry())) << "on the screen";
    });
}

// On a screen too small for the default options beside the remote, no value or control of any tab stands under a
// remote that stays up.
TEST_F(QuovletPagesTest, OnASmallScreenTheDefaultOptionsKeepEveryValueClearOfTheTeachersRemote) {
    if (!OnScreenOf({800, 600}))
        return;
    OpenTheDefaultOptionsUnderTheRemote([](QWidget& options, const QWidget& remote, const QRect& area) {
        EXPECT_TRUE(area.contains(options.frameGeometry())) << "on the screen";
        auto& tabs = Child<QTabWidget>(options, u"vstOptions"_qs);
        for (int tab = 0; tab < tabs.count(); ++tab) {
            tabs.setCurrentIndex(tab);
            QCoreApplication::processEvents();
            if (!remote.isVisible())
                break;
            QStringList under;
            for (const QWidget* part : options.findChildren<QWidget*>()) {
                const auto* label = qobject_cast<const QLabel*>(part);
                const bool shows = (label && !label->text().isEmpty()) || qobject_cast<const QAbstractButton*>(part) ||
                                   qobject_cast<const QComboBox*>(part) || qobject_cast<const QAbstractSlider*>(part) ||
                                   qobject_cast<const QAbstractSpinBox*>(part) || qobject_cast<const QLineEdit*>(part);
                if (!shows || !part->isVisible() || qobject_cast<const QTabBar*>(part->parentWidget()))
                    continue;
                QRect shown = part->rect();
                if (label)
                    shown = QFontMetrics(label->font())
                                .boundingRect(label->contentsRect(), int(label->alignment()) | Qt::TextWordWrap,
                                              label->text());
                if (QRect(part->mapToGlobal(shown.topLeft()), shown.size()).intersects(remote.frameGeometry()))
                    under << part->objectName() + u' ' + (label ? label->text() : QString());
            }
            EXPECT_THAT(under, testing::IsEmpty()) << tabs.tabText(tab).toStdString();
            ScreenshotWithWindowOver(options, const_cast<QWidget&>(remote),
                                     u"quovlet-default-options-800x600-%1"_qs.arg(tab));
        }
    });
}

class OptionsBesideRemote : public QuovletPagesTest, public testing::WithParamInterface<QSize> {};

// The options share a small screen with the on-screen remote, as the set-up's pages do: beside the widest of the
// remotes, the server's responder, they narrow to the room it leaves, every text of every tab whole and clear of it,
// and the remote stays up for the teacher to work them with.
TEST_P(OptionsBesideRemote, TheDefaultOptionsNarrowBesideTheServersResponderAndStayWhole) {
    if (!OnScreenOf(GetParam()))
        return;
    const QString size = u"%1x%2"_qs.arg(GetParam().width()).arg(GetParam().height());
    OpenTheDefaultOptionsUnderTheRemote(
        [&](QWidget& options, const QWidget& remote, const QRect& area) {
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return !options.frameGeometry().intersects(remote.frameGeometry()); }, 2000))
                << "beside the remote";
            EXPECT_TRUE(remote.isVisible()) << "the teacher works the options with it";
            EXPECT_TRUE(area.contains(options.frameGeometry())) << "on the screen";
            auto& tabs = Child<QTabWidget>(options, u"vstOptions"_qs);
            for (int tab = 0; tab < tabs.count(); ++tab) {
                tabs.setCurrentIndex(tab);
                QCoreApplication::processEvents();
                EXPECT_THAT(CutTexts(options, &remote), testing::IsEmpty()) << tabs.tabText(tab).toStdString();
                EXPECT_THAT(OverlappingControls(options), testing::IsEmpty()) << tabs.tabText(tab).toStdString();
                ScreenshotOfScreen(*options.screen(),
                                   u"quovlet-options-beside-server-responder-%1-%2"_qs.arg(size).arg(tab));
            }
        },
        ResponderKind::ServerResponder);
}

// So do the options that the set-up's Advanced Options opens, beside the class's remote at the screen's lower left.
TEST_P(OptionsBesideRemote, TheSetUpsAdvancedOptionsNarrowBesideTheServersResponder) {
    if (!OnScreenOf(GetParam()))
        return;
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = kDefaultUserId, .Name = u"VIOLIN"_qs});
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::GradedBoard);
    NotedStack stack(fixture_, host_);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    host_.setGeometry(area);
    ShowWindow(host_);
    const Screens screens = QuovletScreens(host_, stack.windows, &stack.responders);
    screens.SetUp(workspace_, [](Screen) {});
    fixture_.Scheduler().Advance(1100);
    stack.responders.Settings().SetKind(ResponderKind::ServerResponder);
    OnScreenRemote& remote = stack.responders.Remote();
    remote.ShowRemote();
    remote.StandAt(Qt::BottomLeftCorner);
    for (int page = 0; page < 4 && !Child<QPushButton>(host_, u"btnAdvancedOptions"_qs).isVisible(); ++page) {
        for (QPushButton* next : host_.findChildren<QPushButton*>(QRegularExpression(u"^btn.*Next$"_qs)))
            if (next->isVisible()) {
                QTest::mouseClick(next, Qt::LeftButton);
                break;
            }
        fixture_.Scheduler().Advance(1100);
    }
    bool seen = false;
    ExpectModal(u"frmOptions"_qs, [&](QWidget& options) {
        seen = true;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !options.frameGeometry().intersects(remote.frameGeometry()); }, 2000))
            << "beside the remote";
        EXPECT_TRUE(remote.isVisible()) << "the teacher works the options with it";
        EXPECT_TRUE(area.contains(options.frameGeometry())) << "on the screen";
        EXPECT_THAT(CutTexts(options, &remote), testing::IsEmpty());
        ScreenshotOfScreen(*options.screen(),
                           u"quovlet-set-up-options-beside-server-responder-%1x%2"_qs.arg(GetParam().width())
                               .arg(GetParam().height()));
        static_cast<QDialog&>(options).reject();
    });
    Click(host_, u"btnAdvancedOptions"_qs);
    EXPECT_TRUE(seen);
    remote.hide();
    Click(host_, u"btnClose"_qs);
}

INSTANTIATE_TEST_SUITE_P(Screens, OptionsBesideRemote, testing::Values(QSize(800, 600), QSize(1024, 768)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

class FirstWindowsBesideRemote : public QuovletPagesTest, public testing::WithParamInterface<QSize> {};

// The windows that the settings and the library open stand beside the on-screen remote that the teacher keeps up at
// the screen's right, and where the screen leaves no room for that the remote gives way to them: none stands under
// it, and it comes back where it stood when they close.
TEST_P(FirstWindowsBesideRemote, NoWindowOfTheSettingsOrTheLibraryStandsUnderTheTeachersRemote) {
    if (!OnScreenOf(GetParam()))
        return;
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs, .IsAdministrator = true});
    NotedStack stack(fixture_, host_);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    host_.setGeometry(area);
    const Screens screens = QuovletScreens(host_, stack.windows, &stack.responders);
    screens.MainMenu(workspace_, [](Screen) {});
    ShowWindow(host_);
    OnScreenRemote& remote = LargeRemoteWhereTheProgramPutsIt(stack.responders);
    const QRect stood = remote.frameGeometry();
    const QString size = u"%1x%2"_qs.arg(area.width()).arg(area.height());
    QStringList seen;
    const auto look = [&](QWidget& window) {
        seen << window.objectName();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return !remote.isVisible() || !window.frameGeometry().intersects(remote.frameGeometry()); }, 2000))
            << window.objectName().toStdString() << " under the remote";
        EXPECT_TRUE(area.contains(window.frameGeometry())) << window.objectName().toStdString() << " on the screen";
        ScreenshotOfScreen(*window.screen(), u"quovlet-beside-remote-%1-%2"_qs.arg(window.objectName(), size));
        window.close();
    };
    const auto cameBack = [&](const char* after) {
        EXPECT_TRUE(remote.isVisible() && remote.frameGeometry() == stood) << "the remote is back after " << after;
    };
    const struct {
        const char16_t* Button;
        const char16_t* Window;
    } settings[] = {{u"cmdWands", u"frmWands"},
                    {u"cmdUsers", u"frmUsers"},
                    {u"cmdDefaultTiming", u"frmOptions"},
                    {u"btnRecalledMsg", u"frmStoredMsg"},
                    {u"cmdCompat", u"frmCompat"}};
    ExpectModal(u"frmSettings"_qs, [&](QWidget& hub) {
        for (const auto& [button, window] : settings) {
            ExpectModal(QString::fromUtf16(window), look);
            Click(hub, QString::fromUtf16(button));
            cameBack(QString::fromUtf16(window).toUtf8().constData());
        }
        static_cast<QDialog&>(hub).reject();
    });
    Click(host_, u"cmdSettings"_qs);

    workspace_.CloseCourse();
    screens.Library(workspace_, [](Screen) {});
    auto& page = dynamic_cast<LibraryPage&>(*host_.Page());
    QCoreApplication::processEvents();
    // The last of the areas' tiles downloads more subjects.
    if (page.ShowsCourses())
        std::ignore = page.TakePress({.Keypad = 0, .Key = ResponderKey::Left});
    for (int press = 0; press < 20 && page.Board().Marked() != page.Board().Count() - 1; ++press)
        std::ignore = page.TakePress({.Keypad = 0, .Key = ResponderKey::Down});
    ExpectModal(u"frmDownloadSubjects"_qs, look);
    std::ignore = page.TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
    cameBack("frmDownloadSubjects");
    EXPECT_EQ(seen, QStringList({u"frmWands"_qs, u"frmUsers"_qs, u"frmOptions"_qs, u"frmStoredMsg"_qs, u"frmCompat"_qs,
                                 u"frmDownloadSubjects"_qs}));
    remote.hide();
}

INSTANTIATE_TEST_SUITE_P(Screens, FirstWindowsBesideRemote,
                         testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

// The teacher keeps the on-screen remote up over the activities, and draws a race's questions at random beside it.
TEST_F(QuovletPagesTest, TheRandomSelectionStandsBesideTheTeachersRemoteWithEveryColumnReadable) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    WindowStack windows;
    ResponderProgram responders(
        fixture_.Installation().Home(), workspace_.Responders,
        [&windows](QWidget& w) { windows.Run(w, WindowStack::Beneath::Disable); }, &host_);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    host_.setGeometry(area);
    ShowWindow(host_);
    OnScreenRemote& remote = responders.Remote();
    const Screens screens = QuovletScreens(host_, windows, &responders);
    // The server's responder is too wide to leave the dialog room beside it on the smallest screen, and gives way.
    struct Case {
        ResponderKind Kind;
        Qt::Corner Corner;
    };
    for (const auto& [kind, corner] :
         {Case{ResponderKind::LargeWand, Qt::TopLeftCorner}, Case{ResponderKind::LargeWand, Qt::BottomRightCorner},
          Case{ResponderKind::ServerResponder, Qt::TopLeftCorner}}) {
        responders.Settings().SetKind(kind);
        remote.ShowRemote();
        remote.StandAt(corner);
        const QRect stood = remote.frameGeometry();
        const bool room = kind != ResponderKind::ServerResponder || area.width() >= 1024;
        bool seen = false;
        ExpectModal(u"frmRandom"_qs, [&](QWidget& dialog) {
            seen = true;
            QCoreApplication::processEvents();
            EXPECT_EQ(remote.isVisible(), room) << "gives way only where the dialog has no room beside it";
            FamilyTree& tree = Child<FamilyTreeGroup>(dialog, u"ftgTrees"_qs).CurrentFamilyTree();
            tree.SelectStandard({1, 5});
            Click(dialog, u"cmdToggleSelect"_qs);
            QCoreApplication::processEvents();
            EXPECT_FALSE(remote.isVisible() && dialog.frameGeometry().intersects(remote.frameGeometry()))
                << "beside the remote, not under it";
            EXPECT_TRUE(area.contains(dialog.frameGeometry())) << "on the screen";
            // Every column of the chosen categories shows, and those after the name whole, heading and numbers.
            auto& list = Child<QTreeWidget>(dialog, u"tgStandards"_qs);
            ASSERT_GT(list.topLevelItemCount(), 0);
            const QHeaderView& header = *list.header();
            for (int column = 0; column < list.columnCount(); ++column) {
                if (list.isColumnHidden(column))
                    continue;
                const int left = header.sectionViewportPosition(column);
                const int width = header.sectionSize(column);
                const std::string heading = list.headerItem()->text(column).toStdString();
                EXPECT_GE(left, 0) << heading;
                EXPECT_LE(left + width, list.viewport()->width()) << heading << " shows";
                if (column == 0)
                    continue;
                int needed = header.sectionSizeHint(column);
                for (int row = 0; row < list.topLevelItemCount(); ++row)
                    needed =
                        std::max(needed, list.fontMetrics().horizontalAdvance(list.topLevelItem(row)->text(column)));
                EXPECT_GE(width, needed) << heading << " is not cut";
            }
            // The screen behind, with the dialog and the remote where they stand.
            QPixmap shown = host_.grab();
            QPainter painter(&shown);
            painter.drawPixmap(host_.mapFromGlobal(dialog.geometry().topLeft()), dialog.grab());
            if (remote.isVisible())
                painter.drawPixmap(host_.mapFromGlobal(remote.geometry().topLeft()), remote.grab());
            painter.end();
            if (const QString folder = qEnvironmentVariable("SCREENSHOT_DIR"); QDir().mkpath(folder))
                shown.save(u"%1/random-selection-beside-remote-%2-%3.png"_qs.arg(
                    folder, corner == Qt::TopLeftCorner ? u"left"_qs : u"right"_qs,
                    QString::number(static_cast<int>(kind))));
            static_cast<QDialog&>(dialog).reject();
        });
        screens.MainMenu(workspace_, [](Screen) {});  // the activities start afresh from there
        screens.Selection(workspace_, [](Screen) {});
        for (const int tile : {0, 1, 1}) {  // Games, race, random selection
            for (int i = 0; i < tile; ++i)
                std::ignore = host_.TakePress({.Keypad = 0, .Key = ResponderKey::Down});
            std::ignore = host_.TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
        }
        EXPECT_TRUE(seen);
        EXPECT_TRUE(remote.isVisible()) << "back once the dialog is closed";
        EXPECT_EQ(remote.frameGeometry(), stood) << "where it stood";
    }
}

// With the dialog on the window stack, the teacher's remote picks the categories and the counts and adds, while
// what the students press is dropped; the teacher is then asked whether to keep what was drawn.
TEST_F(QuovletPagesTest, TheTeachersRemoteDrawsQuestionsInTheRandomSelection) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    ResponderHub& hub = workspace_.Responders;
    WindowStack windows;
    const StackTopWindows windowsOnTop(hub, windows);
    hub.SetTop(&host_);
    host_.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    ShowWindow(host_);
    const Screens screens = QuovletScreens(host_, windows);
    std::vector<Screen> chosen;
    for (const bool add : {false, true}) {
        bool seen = false;
        ExpectModal(u"frmRandom"_qs, [&](QWidget&) {
            seen = true;
            // The first topic, ticked, two of its questions, and a student's key, which changes nothing.
            for (const auto& [key, keypad] :
                 {std::pair(ResponderKey::Down, 0), std::pair(ResponderKey::Enter, 0), std::pair(ResponderKey::Key2, 0),
                  std::pair(ResponderKey::Key9, 4), std::pair(add ? ResponderKey::Right : ResponderKey::Left, 0)})
                hub.Deliver({.Keypad = keypad, .Key = key});
        });
        // The questions drawn may be kept for another lesson; the set-up follows either way.
        if (add)
            ExpectMessage(u"Would you like to save this activity for future use?"_qs, u"No"_qs);
        screens.MainMenu(workspace_, [](Screen) {});  // the activities start afresh from there
        screens.Selection(workspace_, [&](Screen next) { chosen.push_back(next); });
        for (const int tile : {0, 1, 1}) {  // Games, race, random selection
            for (int i = 0; i < tile; ++i)
                std::ignore = host_.TakePress({.Keypad = 0, .Key = ResponderKey::Down});
            std::ignore = host_.TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
        }
        EXPECT_TRUE(seen);
    }
    // Cancelled, the activities stay; added, the race goes on to its set-up with the two questions drawn.
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::SetUp));
    ASSERT_TRUE(workspace_.CurrentGame);
    EXPECT_EQ(workspace_.CurrentGame->State().AsSequence()->Versions.at(0).Entries.size(), 2U);
}

/// The wireless server in use, a stand-in of it answering, and a class of two whose ID numbers are 7001 and 7002.
struct ServerClassroom {
    explicit ServerClassroom(GameWorkspace& workspace, const Installation& home, QWidget& host, int students = 2)
        : hub(workspace.Responders),
          server(QFileInfo(home.ProgramFile(u"QUOVLET.INI"_qs)).dir().filePath(u"server_settings.xml"_qs)),
          windowsOnTop(workspace.Responders, windows),
          responders(
              home, workspace.Responders, [this](QWidget& w) { windows.Run(w, WindowStack::Beneath::Disable); },
              &host) {
        const OpenCourse& course = *workspace.Course();
        group = course.TableOf<ClassRow>()
                    .AppendWithNewId({.Teacher = kDefaultUserId, .Section = u"Period 3"_qs}, kClassIdRange)
                    .Id;
        for (int keypad = 1; keypad <= students; ++keypad)
            course.TableOf<StudentRow>().Append({.Id = StudentId(1000 + keypad),
                                                 .Class = group,
                                                 .LastName = u"Lee"_qs,
                                                 .FirstName = QString::number(keypad),
                                                 .StudentNumber = QString::number(7000 + keypad),
                                                 .Responder = keypad});
        TeacherPin(home.SettingsFile(), home.Cipher()).Write(4321);
        ExpectMessage(u"Renaissance Wireless Server has been installed"_qs, u"Yes"_qs);
        ExpectMessage(u"Once you have begun an activity"_qs);
        responders.StartUp();
    }

    /// Sends, and waits until each device has its reply and the hub has handed on what they pressed. A count of the
    /// screens would not do: the program pushes screens of its own to other devices meanwhile.
    void Send(const std::vector<StandInServer::DeviceRequest>& requests) {
        const std::vector<QString> ids = server.Send(requests);
        EXPECT_TRUE(QTest::qWaitFor([&] { return server.Answered(ids); }, 5000));
        EXPECT_TRUE(HandedOnOrHeld(hub));
    }
    ServerResponder& Device(const QString& address) { return responders.Link().Responders().ByDevice(address); }
    std::string Shown(const QString& address) { return server.LastScreen(address).toStdString(); }

    const ResponderHub& hub;
    StandInServer server;
    WindowStack windows;
    StackTopWindows windowsOnTop;
    ResponderProgram responders;
    ClassId group;
};

/// The set-up of a `kind` game of three questions for the class of `room`, begun on the program's screens with the
/// teacher's signed-on course open; the screen it goes on to is kept in `Chosen`.
struct ServerSetUp {
    ServerSetUp(GameFixture& fixture, ScreenHost& host, ServerClassroom& room, ActivityKind kind)
        : Fixture(fixture), Screens(QuovletScreens(host, room.windows, &room.responders)) {
        GameWorkspace& workspace = fixture.Workspace();
        workspace.CurrentGame = std::make_unique<Game>(kind);
        {
            GameEdit edit = workspace.CurrentGame->Edit(GamePart::All);
            for (int q = 0; q < 3; ++q)
                edit->AsSequence()->Versions[0].Entries.push_back({.Id = QuestionId(101 + q)});
            edit->Options.Set(Opt::ClassId, OptionValue::String(room.group.Key()));
        }
        Screens.SetUp(workspace, [this](Screen next) { Chosen.push_back(next); });
        ShowWindow(host);
        Window = host.findChild<SetUpWindow*>();
        workspace.Responders.SetTop(&host);
    }

    /// The teacher's Right at the keyboard, where the focus is, given by the hub, and the slide of the page after it.
    void Right() const {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && Window->isAncestorOf(focus) ? focus : Window, Qt::Key_Right);
        // A page still sliding in takes it once it has come.
        Fixture.Scheduler().Advance(1100);
        EXPECT_TRUE(QTest::qWaitFor([this] { return Fixture.Hub().Waiting() == 0 && Fixture.Hub().AtRest(); }, 2000));
        Fixture.Scheduler().Advance(1100);
        // The slide's time passes for the presses too, so that the next Right is pressed on the page it brought.
        Fixture.AdvancePressClock(1100);
        QCoreApplication::processEvents();
    }

    [[nodiscard]] bool OnPage(SetUpPage page) const {
        return Child<QLabel>(*Window, u"lblTitle"_qs).text() == PageTitle(page);
    }

    /// On from the server's first page to the options, where the room's class is chosen, and on to the server's page
    /// after them.
    void ToTheServersPageAfterTheOptions() const {
        for (int i = 0; i < 3 && !OnPage(SetUpPage::Options); ++i)
            Right();
        auto& classes = Child<QComboBox>(*Window, u"cboClasses"_qs);
        const int ours = classes.findText(u"Period 3"_qs, Qt::MatchContains);
        ASSERT_GE(ours, 0);
        classes.setCurrentIndex(ours);
        emit classes.activated(ours);
        for (int i = 0; i < 6 && !OnPage(SetUpPage::ServerSignIn); ++i)
            Right();
    }

    GameFixture& Fixture;
    const ::Screens Screens;
    std::vector<Screen> Chosen;
    SetUpWindow* Window = nullptr;
};

/// A game in play on the program's screens for the class of three of a server's room, with the teacher signed on and
/// the course open, from which a student then logs in late on his device. `prepare` gives the game its questions
/// and whatever else the test needs; the students of remotes 1 to `seated` have their seats.
struct ServerGameInPlay {
    ServerGameInPlay(GameFixture& fixture, ScreenHost& host, GameState game, int seated,
                     const std::function<void(GameState&)>& prepare)
        : Room(Begun(fixture), fixture.Installation().Home(), host, 3),
          Screens(QuovletScreens(host, Room.windows, &Room.responders)) {
        GameWorkspace& workspace = fixture.Workspace();
        workspace.CurrentGame = std::make_unique<Game>(std::move(game));
        {
            GameEdit edit = workspace.CurrentGame->Edit(GamePart::All);
            edit->Options.Set(Opt::ClassId, OptionValue::String(Room.group.Key()));
            for (int keypad = 1; keypad <= seated; ++keypad)
                edit->Slots[keypad - 1] = {.Student = StudentId(1000 + keypad)};
            prepare(*edit);
        }
        workspace.Responders.SetTop(&host);
        Screens.Play(workspace, [](Screen) {});
        ShowWindow(host);
    }

    ServerClassroom Room;
    const ::Screens Screens;

private:
    static GameWorkspace& Begun(GameFixture& fixture) {
        GameWorkspace& workspace = fixture.Workspace();
        workspace.OpenCourseOf(fixture.Installation().Course().Record());
        workspace.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
        return workspace;
    }
};

/// A board not begun, played untimed: every question open and unanswered.
void UnbegunUntimedBoard(GameState& board) {
    board.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    board.Options.Set(Opt::TimedMode, OptionValue::Boolean(false));
    Board& wall = *board.AsBoard();
    wall.Stage = 0;
    for (Category& column : wall.Columns) {
        for (BoardSlot& slot : column.Slots) {
            slot.Status = 0;
            slot.TeamResults.clear();
            slot.Question.Responses = {};
            slot.Question.Status = PanelStatus::QuestionAlone();
        }
    }
}

/// The board shown on `host`, once the teacher and the pupil have logged in on their devices and the teacher has
/// opened its first category's first question on to answering; null where no board shows.
BoardScreen* OpenedToAnswering(ScreenHost& host, ServerClassroom& room, DrivenScheduler& time) {
    time.Advance(5000);
    BoardScreen* screen = nullptr;
    for (BoardScreen* shown : host.findChildren<BoardScreen*>())
        if (shown->isVisible())
            screen = shown;
    if (!screen)
        return nullptr;
    const BoardPlay& play = screen->Play();
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}, {u"pupil"_qs, u"7001"_qs, {}}});
    room.Send({{u"teacher"_qs, u"a"_qs, {}}});
    room.Send({{u"teacher"_qs, u"1"_qs, {}}});
    for (int step = 0; step < 6 && play.Stage() != BoardStage::BuzzIn; ++step) {
        time.Advance(3000);
        room.Send({{u"teacher"_qs, u"a"_qs, {}}});
    }
    return screen;
}

/// A race or tug of war of two questions for two teams of one student each, untimed, its answers shown together and
/// without hazards, so that only the teacher moves it on.
void UntimedMatchOfTwo(GameState& game) {
    game.AsSequence()->Version(1).Entries = {{.Id = QuestionId(101)}, {.Id = QuestionId(102)}};
    game.Options.Set(Opt::TimedMode, OptionValue::Boolean(false));
    game.Options.Set(Opt::AnswersOneByOne, OptionValue::Boolean(false));
    game.Options.Set(Opt::HazardChance, OptionValue::Integer(0));
    game.Teams = {Team{.Score = 0, .Token = 1, .BuzzerKey = 0, .Keypads = {1}},
                  Team{.Score = 0, .Token = 2, .BuzzerKey = 0, .Keypads = {2}}};
}

/// `UntimedMatchOfTwo` for a race or a tug of war that ends at a time limit, whose adjuster its menu then offers.
void UntimedMatchAgainstTheClock(GameState& game, ActivityKind kind) {
    UntimedMatchOfTwo(game);
    game.Options.Set(Opt::VictoryCondition, OptionValue::Integer(kind == ActivityKind::Race ? 0 : 1));
}

/// The race's or tug of war's menu on `host`, as a teacher who always chooses the item `caption` would answer it.
void ChoosingOnTheMenu(QWidget& host, ActivityKind kind, const QString& caption) {
    GameScreenCalls& hooks = kind == ActivityKind::Race
                                 ? static_cast<GameScreenCalls&>(host.findChild<RaceScreen*>()->Hooks())
                                 : static_cast<GameScreenCalls&>(host.findChild<TugScreen*>()->Hooks());
    hooks.ShowMenu = [caption](const std::vector<QMenuItem>& items) {
        const auto chosen = std::ranges::find(items, caption, &QMenuItem::Caption);
        return chosen == items.end() ? 0 : static_cast<int>(chosen - items.begin()) + 1;
    };
}

/// The teacher and the pupil of remote 1 log in on their devices, and the teacher's first choice goes on with the race
/// or tug of war on `host` until its class answers; whether it does.
bool LoggedInAndAnswering(QWidget& host, ServerClassroom& room, ActivityKind kind) {
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}, {u"pupil"_qs, u"7001"_qs, {}}});
    const auto answering = [&host, kind] {
        return kind == ActivityKind::Race ? host.findChild<RaceScreen*>()->Cycle().State() == RaceCycle::Answering
                                          : host.findChild<TugScreen*>()->Match().Step() == TugStep::Answering;
    };
    for (int step = 0; step < 4 && !answering(); ++step)
        room.Send({{u"teacher"_qs, u"a"_qs, {}}});
    return answering();
}

TEST_F(QuovletPagesTest, TheServersDevicesLogInDuringTheSetUpByTheClasssIdNumbersAndStayInForTheRace) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    ServerClassroom room(workspace_, fixture_.Installation().Home(), host_);
    ASSERT_TRUE(room.responders.ServerInUse());
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Race);
    {
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        for (int q = 0; q < 3; ++q)
            edit->AsSequence()->Versions[0].Entries.push_back({.Id = QuestionId(101 + q)});
        edit->Teams = {Team{.Score = 0, .Token = 1, .BuzzerKey = 0, .Keypads = {1}},
                       Team{.Score = 0, .Token = 2, .BuzzerKey = 0, .Keypads = {2}}};
        edit->Options.Set(Opt::ClassId, OptionValue::String(room.group.Key()));
    }
    const Screens screens = QuovletScreens(host_, room.windows, &room.responders);

    screens.SetUp(workspace_, [](Screen) {});
    ShowWindow(host_);
    EXPECT_TRUE(room.responders.Link().IsRegistered()) << "the set-up registers, so that the devices can log in";
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}, {u"pupil"_qs, u"7002"_qs, {}}, {u"stranger"_qs, u"1002"_qs, {}}});
    EXPECT_TRUE(room.Device(u"teacher"_qs).TeacherRemote);
    EXPECT_EQ(room.Device(u"pupil"_qs).RemoteNumber, 2) << "the student's row gives his remote number";
    EXPECT_FALSE(room.Device(u"stranger"_qs).Assigned) << "the program's own number of a student is no ID";
    EXPECT_THAT(room.Shown(u"pupil"_qs), testing::HasSubstr("--== WAND #2 ==--"));
    fixture_.Scheduler().Advance(1100);
    Screenshot(host_, u"set-up-server-sign-in"_qs);
    // The page shows that the teacher's log-in was taken: it no longer asks him for the PIN.
    QStringList shown;
    for (const QLabel* label : host_.findChildren<QLabel*>())
        if (label->isVisible())
            shown << label->text();
    EXPECT_THAT(shown.join(u' ').toStdString(), testing::Not(testing::HasSubstr("Teacher PIN now")));

    std::vector<Screen> chosen;
    screens.Play(workspace_, [&](Screen next) { chosen.push_back(next); });
    EXPECT_TRUE(room.Device(u"pupil"_qs).Assigned) << "the race keeps who logged in at its set-up";
    EXPECT_EQ(room.server.Registrations(), 1);
    EXPECT_EQ(room.responders.Link().State(), ActivityState::QuestionAhead);
    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    QTest::mouseClick(&Child<QPushButton>(host_, u"btnClose"_qs), Qt::LeftButton);
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu));
    EXPECT_TRUE(QTest::qWaitFor([&] { return room.server.Disconnections() == 1; }, 5000))
        << "the race lets go of the server";
}

TEST_F(QuovletPagesTest, TheServersDevicesFollowEachStepOfATugOfWar) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    ServerClassroom room(workspace_, fixture_.Installation().Home(), host_);
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Tug);
    {
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        for (int q = 0; q < 2; ++q)
            edit->AsSequence()->Versions[0].Entries.push_back({.Id = QuestionId(101 + q)});
        edit->Teams = {Team{.Score = 0, .Token = 1, .BuzzerKey = 0, .Keypads = {1}},
                       Team{.Score = 0, .Token = 2, .BuzzerKey = 0, .Keypads = {2}}};
        edit->Options.Set(Opt::TimedMode, OptionValue::Boolean(false));
        edit->Options.Set(Opt::MudBathQuestions, OptionValue::Integer(2));
    }
    const Screens screens = QuovletScreens(host_, room.windows, &room.responders);
    std::vector<Screen> chosen;
    screens.Play(workspace_, [&](Screen next) { chosen.push_back(next); });
    ShowWindow(host_);
    auto* screen = host_.findChild<TugScreen*>(u"frmTugOfWar"_qs);
    ASSERT_NE(screen, nullptr);
    const auto stateAt = [&](TugStep step) {
        for (int i = 0; i < 4 && screen->Match().Step() != step; ++i)
            EXPECT_TRUE(screen->Match().HandleKey(0, ResponderKey::Right).IsActed());
        EXPECT_EQ(screen->Match().Step(), step);
        return room.responders.Link().State();
    };
    EXPECT_EQ(stateAt(TugStep::Ready), ActivityState::QuestionAhead);
    EXPECT_EQ(stateAt(TugStep::Answering), ActivityState::QuestionOpen);
    // Paused, the match takes no answers, and the devices stop asking for them until answering goes on.
    EXPECT_TRUE(screen->Match().HandleKey(0, ResponderKey::Down).IsActed());
    ASSERT_EQ(screen->Match().Step(), TugStep::Paused);
    EXPECT_EQ(room.responders.Link().State(), ActivityState::QuestionEnded);
    EXPECT_TRUE(screen->Match().HandleKey(0, ResponderKey::Up).IsActed());
    ASSERT_EQ(screen->Match().Step(), TugStep::Answering);
    EXPECT_EQ(room.responders.Link().State(), ActivityState::QuestionOpen);
    EXPECT_EQ(stateAt(TugStep::Review), ActivityState::QuestionEnded);
    // A captured impromptu question that waits for its correct answer asks the teacher's device for it.
    ASSERT_TRUE(screen->Hooks().Impromptu.ShowCorrectAnswerMessage);
    screen->Hooks().Impromptu.ShowCorrectAnswerMessage(true);
    EXPECT_EQ(room.responders.Link().State(), ActivityState::ImpromptuAnswer);
    // The teacher's own question is asked whether it counts once its answering has closed: the devices have been told
    // by then, and ask for no answer under the box.
    screen->Impromptu()->ModeOn(ImpromptuQuestions::Similar);
    ASSERT_TRUE(screen->Impromptu()->InMode());
    EXPECT_EQ(stateAt(TugStep::Answering), ActivityState::QuestionOpen);
    std::optional<ActivityState> underTheBox;
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
        underTheBox = room.responders.Link().State();
        Click(box, u"btnButton1"_qs);
    });
    EXPECT_TRUE(screen->Match().HandleKey(0, ResponderKey::Right).IsActed());
    EXPECT_EQ(underTheBox, ActivityState::QuestionEnded);

    // Ended by the teacher, through the winner and the statistics, back to the main menu: the server is let go of.
    ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
    screen->CloseClicked();
    ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
    EXPECT_TRUE(screen->Match().HandleKey(0, ResponderKey::Right).IsActed());
    screen->Hooks().ShowStatistics = [] { return false; };
    EXPECT_TRUE(screen->Match().HandleKey(0, ResponderKey::Right).IsActed());
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu));
    EXPECT_TRUE(QTest::qWaitFor([&] { return room.server.Disconnections() == 1; }, 5000));
    host_.close();
}

// The teacher who opened Add/Remove Students by mistake cancels its first box: nothing more is asked, and the sides
// stay as they were. The page's box once gave a cancel as 0, a count out of range, and the same box came back for ever.
TEST_F(QuovletPagesTest, ATugOfWarsPlayersBoxCancelledAsksNothingMore) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Tug);
    {
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        edit->AsSequence()->Versions[0].Entries.push_back({.Id = QuestionId(101)});
        edit->Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Keyboard));
        edit->Teams = {Team{.Score = 0, .Token = 1, .BuzzerKey = 0, .Keypads = {1}},
                       Team{.Score = 0, .Token = 2, .BuzzerKey = 0, .Keypads = {2}}};
    }
    WindowStack windows;
    const Screens screens = QuovletScreens(host_, windows);
    screens.Play(workspace_, [](Screen) {});
    ShowWindow(host_);
    auto* screen = host_.findChild<TugScreen*>(u"frmTugOfWar"_qs);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->Hooks().AskNumber);
    int boxes = 0;
    ExpectModal(u"frmInputBox"_qs, [&boxes](QWidget& box) {
        ++boxes;
        Click(box, u"btnCancel"_qs);
    });
    screen->Match().RunMenuAction(TugAction::PlayersPerSide);
    EXPECT_EQ(boxes, 1);
    const auto& teams = workspace_.CurrentGame->State().Teams;
    EXPECT_EQ(teams[0].Keypads, std::vector<int>{1});
    EXPECT_EQ(teams[1].Keypads, std::vector<int>{2});
    ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
    host_.close();
}

// A tug of war closed before anything was asked comes to its end with no session to record: the devices were not told
// it was over, and the teacher's device went on offering the last question's steps, which the end refused.
TEST_F(QuovletPagesTest, ATugOfWarEndedBeforeAnyQuestionWasAskedIsOverOnEveryDevice) {
    ServerGameInPlay playing(fixture_, host_, GameState(ActivityKind::Tug), 2, UntimedMatchOfTwo);
    ServerClassroom& room = playing.Room;
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}, {u"pupil"_qs, u"7001"_qs, {}}});
    auto* screen = host_.findChild<TugScreen*>(u"frmTugOfWar"_qs);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->Match().Step(), TugStep::Ready);
    ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
    screen->CloseClicked();
    ASSERT_TRUE(screen->Match().HandleKey(0, ResponderKey::Right).IsActed());
    ASSERT_EQ(screen->Match().Step(), TugStep::Winner);
    ASSERT_NE(workspace_.CurrentGame->State().Options.Mode(), GameMode::Recording) << "nothing asked, nothing recorded";

    const auto shows = [&room](const QString& device, const char* text) {
        return QTest::qWaitFor(
            [&] {
                room.Send({{device, {}, {}}});
                return room.Shown(device).find(text) != std::string::npos;
            },
            5000);
    };
    EXPECT_TRUE(shows(u"pupil"_qs, "The game is over.")) << room.Shown(u"pupil"_qs);
    ASSERT_TRUE(shows(u"teacher"_qs, "<distractor>Options</distractor>")) << room.Shown(u"teacher"_qs);
    for (const char* step : {"Show Correct Answer", "<distractor>Show Next Statistics</distractor>"})
        EXPECT_THAT(room.Shown(u"teacher"_qs), testing::Not(testing::HasSubstr(step)));
    host_.hide();
}

// At a tug of war's end, at its winner and in a question of the finished game looked at again from its results, the
// match takes the teacher's Right, which goes on: his device offered it as "Continue (not now)", which the game would
// not take, and went on to the next screen all the same.
TEST_F(QuovletPagesTest, AtATugOfWarsEndTheTeachersDeviceOffersTheContinueAndTheQuitThatTheMatchTakes) {
    ServerGameInPlay playing(fixture_, host_, GameState(ActivityKind::Tug), 2, UntimedMatchOfTwo);
    ServerClassroom& room = playing.Room;
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}, {u"pupil"_qs, u"7001"_qs, {}}});
    auto* screen = host_.findChild<TugScreen*>(u"frmTugOfWar"_qs);
    ASSERT_NE(screen, nullptr);
    for (int press = 0; press < 2; ++press)
        ASSERT_TRUE(screen->Match().HandleKey(0, ResponderKey::Right).IsActed());
    ASSERT_EQ(screen->Match().Step(), TugStep::Answering);
    room.Send({{u"pupil"_qs, {}, {u"1"_qs}}});
    const auto teachers = [&room] {
        room.Send({{u"teacher"_qs, {}, {}}});
        return room.Shown(u"teacher"_qs);
    };
    ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
    screen->CloseClicked();
    ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
    for (int press = 0; press < 4 && screen->Match().Step() != TugStep::Winner; ++press)
        ASSERT_TRUE(screen->Match().HandleKey(0, ResponderKey::Right).IsActed());
    ASSERT_EQ(screen->Match().Step(), TugStep::Winner);
    // Its close key, which leaves the match from its end, is offered too.
    const auto offersContinue = [&](const char* moment) {
        const std::string shown = teachers();
        for (const char* entry : {"Continue", "Save and Quit"}) {
            EXPECT_THAT(shown, testing::HasSubstr(std::string("<distractor>") + entry + "</distractor>"))
                << moment << ": " << shown;
            EXPECT_THAT(shown, testing::Not(testing::HasSubstr(std::string(entry) + " (not now)"))) << moment;
        }
    };
    offersContinue("the winner");
    int statistics = 0;
    screen->Hooks().ShowStatistics = [&] {
        if (++statistics > 1)
            return false;
        screen->ShowSpecificQuestion(1);
        return true;
    };
    room.Send({{u"teacher"_qs, u"a"_qs, {}}});
    ASSERT_EQ(statistics, 1) << "the device's Continue went on from the winner";
    ASSERT_EQ(screen->Match().Step(), TugStep::Ready);
    offersContinue("the question looked at again");
    room.Send({{u"teacher"_qs, u"a"_qs, {}}});
    EXPECT_EQ(statistics, 2) << "the device's Continue ended the look back";
    host_.hide();
}

// The Save and Quit that the teacher's device offers at a tug of war's winner leaves the match from there, as its close
// key does at one keyboard.
TEST_F(QuovletPagesTest, SaveAndQuitFromTheTeachersDeviceAtATugOfWarsWinnerLeavesTheMatch) {
    ServerGameInPlay playing(fixture_, host_, GameState(ActivityKind::Tug), 2, UntimedMatchOfTwo);
    ServerClassroom& room = playing.Room;
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}, {u"pupil"_qs, u"7001"_qs, {}}});
    auto* screen = host_.findChild<TugScreen*>(u"frmTugOfWar"_qs);
    ASSERT_NE(screen, nullptr);
    for (int press = 0; press < 2; ++press)
        ASSERT_TRUE(screen->Match().HandleKey(0, ResponderKey::Right).IsActed());
    room.Send({{u"pupil"_qs, {}, {u"1"_qs}}});
    ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
    screen->CloseClicked();
    ExpectMessage(u"Would you like to show the top players?"_qs, u"No"_qs);
    for (int press = 0; press < 4 && screen->Match().Step() != TugStep::Winner; ++press)
        ASSERT_TRUE(screen->Match().HandleKey(0, ResponderKey::Right).IsActed());
    ASSERT_EQ(screen->Match().Step(), TugStep::Winner);
    std::vector<Screen> went;
    screen->Hooks().Next = [&went, next = screen->Hooks().Next](Screen to) {
        went.push_back(to);
        next(to);
    };
    room.Send({{u"teacher"_qs, {}, {}}});
    // The fifth entry, e, is the last.
    ASSERT_THAT(room.Shown(u"teacher"_qs), testing::HasSubstr("<distractor>Save and Quit</distractor></distractors>"));
    room.Send({{u"teacher"_qs, u"e"_qs, {}}});
    EXPECT_EQ(went.size(), 1U) << "the match was left from its winner";
    host_.hide();
}

// A tug of war kept to go on with later is not over: as its screen closes after the arena, the devices are still
// shown the question it stands at, which the resumed game goes on from, never the end of a game that nobody has won.
TEST_F(QuovletPagesTest, ATugOfWarKeptForLaterIsNotOverOnTheDevicesAsItsScreenCloses) {
    ServerGameInPlay playing(fixture_, host_, GameState(ActivityKind::Tug), 2, UntimedMatchOfTwo);
    ServerClassroom& room = playing.Room;
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}, {u"pupil"_qs, u"7001"_qs, {}}});
    auto* screen = host_.findChild<TugScreen*>(u"frmTugOfWar"_qs);
    ASSERT_NE(screen, nullptr);
    for (int press = 0; press < 2; ++press)
        ASSERT_TRUE(screen->Match().HandleKey(0, ResponderKey::Right).IsActed());
    ASSERT_EQ(screen->Match().Step(), TugStep::Answering);
    room.Send({{u"pupil"_qs, {}, {u"1"_qs}}});
    screen->Hooks().SaveActivity = [] { return true; };
    // What each device would be sent in the moment the screen closes, before the server is let go of.
    std::map<QString, std::string> atClose;
    screen->Hooks().Next = [&room, &atClose, next = screen->Hooks().Next](Screen to) {
        for (const QString& device : {u"pupil"_qs, u"teacher"_qs})
            atClose[device] = room.responders.Screens().ActivityXml(device).toStdString();
        next(to);
    };
    ExpectMessage(u"resume at a later time?"_qs, u"Yes"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    screen->CloseClicked();
    ASSERT_EQ(screen->Match().Step(), TugStep::Arena);
    EXPECT_TRUE(screen->Match().IsKept());
    EXPECT_TRUE(screen->Match().HandleKey(0, ResponderKey::Right).IsActed());
    ASSERT_EQ(atClose.size(), 2U) << "the screen closed after the arena";
    EXPECT_THAT(atClose[u"pupil"_qs], testing::Not(testing::HasSubstr("The game is over.")));
    EXPECT_THAT(atClose[u"pupil"_qs], testing::HasSubstr("Get Ready!"));
    // The screen that closes takes no choice, and offers none: not the end's menu. It says why.
    EXPECT_THAT(atClose[u"teacher"_qs], testing::HasSubstr("Please wait: the game is not under way."));
    EXPECT_NE(workspace_.CurrentGame->State().Options.Mode(), GameMode::Recording);
    host_.hide();
}

TEST_F(QuovletPagesTest, InATimelineTestEachStudentsDeviceShowsTheQuestionHeIsOn) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    ServerClassroom room(workspace_, fixture_.Installation().Home(), host_);
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Timeline);
    {
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        edit->Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::ServerResponder));
        edit->Options.Set(Opt::ClassId, OptionValue::String(room.group.Key()));
        for (const int id : {107, 101, 102, 103})
            edit->AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(id)});
        for (int keypad = 1; keypad <= 2; ++keypad)
            edit->Slots[keypad - 1] = {.Student = StudentId(1000 + keypad)};
        std::get<TimelinePlay>(edit->Play).Students[1].Position = 3;
    }
    const Screens screens = QuovletScreens(host_, room.windows, &room.responders);
    std::vector<Screen> chosen;
    screens.Play(workspace_, [&](Screen next) { chosen.push_back(next); });
    ShowWindow(host_);
    ASSERT_EQ(host_.Page()->objectName(), u"frmTimelineTest"_qs);
    workspace_.Responders.SetTop(&host_);
    EXPECT_EQ(room.responders.Link().State(), ActivityState::QuestionOpen);
    room.Send({{u"first"_qs, u"7001"_qs, {}}, {u"second"_qs, u"7002"_qs, {}}});
    EXPECT_THAT(room.Shown(u"first"_qs), testing::HasSubstr("<respond id=\"0000107\">"));
    EXPECT_THAT(room.Shown(u"first"_qs), testing::HasSubstr("number=\"1\" total_questions=\"4\""));
    EXPECT_THAT(room.Shown(u"second"_qs), testing::HasSubstr("<respond id=\"0000102\">"));

    // The first student answers from his device and moves on, and his device follows.
    room.Send({{u"first"_qs, u"a"_qs, {}}});
    for (int i = 0; i < 20 && workspace_.Responders.Waiting() > 0; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(workspace_.CurrentGame->State().AsSequence()->Versions[0].Entries[0].ResponseOf(1).Answer, 1);
    room.Send({{u"first"_qs, {}, {}}});
    EXPECT_THAT(room.Shown(u"first"_qs), testing::HasSubstr("<respond id=\"0000101\">"));

    // The grade distribution gives the teacher's device the statistics while it shows; closed, the students go on
    // with the test on their devices.
    auto* screen = host_.findChild<TimelineScreen*>(u"frmTimelineTest"_qs);
    ASSERT_NE(screen, nullptr);
    screen->ShowGradeDistribution();
    EXPECT_EQ(room.responders.Link().State(), ActivityState::Statistics);
    screen->CloseGradeDistribution();
    EXPECT_TRUE(AwaitDeletions([&] { return room.responders.Link().State() == ActivityState::QuestionOpen; }, 2000));
    room.Send({{u"first"_qs, {}, {}}});
    EXPECT_THAT(room.Shown(u"first"_qs), testing::HasSubstr("<respond id=\"0000101\">"));

    ExpectMessage(u"show the exam results before quitting?"_qs, u"No"_qs);
    host_.close();
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu));
    EXPECT_TRUE(QTest::qWaitFor([&] { return room.server.Disconnections() == 1; }, 5000));
}

// Closed for a late sign-in, the test takes no key of the teacher's while the set-up is still to come: his device
// offers none of its menu then, where it offered the test's options and refused each one.
TEST_F(QuovletPagesTest, ATimelineTestClosedForALateSignInOffersTheTeachersDeviceNothingOfIt) {
    ServerGameInPlay playing(fixture_, host_, GameState(ActivityKind::Timeline), 2, [](GameState& test) {
        test.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::ServerResponder));
        for (const int id : {101, 102})
            test.AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(id)});
    });
    ServerClassroom& room = playing.Room;
    ASSERT_EQ(host_.Page()->objectName(), u"frmTimelineTest"_qs);
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}});
    ASSERT_THAT(room.Shown(u"teacher"_qs), testing::HasSubstr("<distractor>Test Options</distractor>"));
    host_.findChild<TimelineScreen*>(u"frmTimelineTest"_qs)->Close(true);
    room.Send({{u"teacher"_qs, {}, {}}});
    EXPECT_THAT(room.Shown(u"teacher"_qs), testing::HasSubstr("Please wait: the test has closed."));
    EXPECT_THAT(room.Shown(u"teacher"_qs), testing::Not(testing::HasSubstr("Test Options")));
    host_.hide();
}

TEST_F(QuovletPagesTest, LeavingAGameSavesItThroughTheSaveDialog) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Poll);
    workspace_.CurrentGame->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    std::vector<Screen> chosen;
    WindowStack windows;
    const Screens screens = QuovletScreens(host_, windows);
    screens.CannotShow(workspace_, Screen::Play, Screen::MainMenu, [&](Screen next) { chosen.push_back(next); });
    ShowWindow(host_);

    ExpectMessage(u"resume at a later time?"_qs, u"Cancel"_qs);
    Click(host_, u"btnBack"_qs);
    EXPECT_TRUE(chosen.empty()) << "Cancel keeps playing";

    ExpectMessage(u"resume at a later time?"_qs, u"Yes"_qs);
    ExpectModal(u"frmSaveActivity"_qs, [](QWidget& dialog) {
        Screenshot(dialog, u"quovlet-leave-game-save"_qs);
        Click(dialog, u"chkFile"_qs);
        Click(dialog, u"btnSaveNext"_qs);
    });
    ExpectInput(u"Enter a name for this activity:"_qs, u"Leaving poll"_qs);
    ExpectInput(u"Enter a comment"_qs, u""_qs);
    // Told once, not by the dialog and again by the question.
    ExpectMessage(u"Activity saved!"_qs);
    Click(host_, u"btnBack"_qs);
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu));
    const ActivityTemplateId saved = ActivityTemplateId::FromText(workspace_.Activity.TemplateId);
    ASSERT_FALSE(saved.IsBlank()) << "the saved row becomes the current activity";
    EXPECT_TRUE(*LoadSavedActivity(*workspace_.Course(), saved) == workspace_.CurrentGame->State());
    ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
    host_.close();
}

TEST_F(QuovletPagesTest, AGameInPlayOffersTheDrawingBoardAndItsCapture) {
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Poll);
    WindowStack windows;
    const Screens screens = QuovletScreens(host_, windows);
    std::vector<Screen> chosen;
    screens.CannotShow(workspace_, Screen::Play, Screen::MainMenu, [&](Screen next) { chosen.push_back(next); });
    ShowWindow(host_);
    Click(host_, u"btnDrawingBoard"_qs);
    auto& board = Child<QWidget>(host_, u"frmDraw"_qs);
    EXPECT_TRUE(board.isVisible());
    Click(host_, u"btnDrawingBoard"_qs);
    EXPECT_EQ(host_.findChildren<QWidget*>(u"frmDraw"_qs).size(), 1) << "one board, brought to the front";
    ExpectMessage(u"tempimg.jpg"_qs);
    Click(host_, u"btnCaptureScreen"_qs);
    board.close();
    ExpectMessage(u"screenshot.jpg"_qs);
    Click(host_, u"btnCaptureScreen"_qs);
    Click(host_, u"btnDrawingBoard"_qs);
    ExpectMessage(u"save this activity for future use?"_qs, u"No"_qs);
    std::ignore = dynamic_cast<PressTarget&>(Child<QWidget>(host_, u"frmDraw"_qs))
                      .TakePress({.Keypad = workspace_.Responders.TeacherKeypad(), .Key = ResponderKey::Enter});
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu)) << "the teacher's keys still work the page";
    ExpectMessage(u"save this activity for future use?"_qs, u"No"_qs);
    host_.close();
}

TEST_F(QuovletPagesTest, APollInPlayRunsOnTheDockedBarWithItsQuestionAbove) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Poll);
    {
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        edit->AsSequence()->Version(1).Entries = {{.Id = QuestionId(107), .AnswerOrder = u"4321"_qs}};
    }
    WindowStack windows;
    ResponderProgram responders(
        fixture_.Installation().Home(), workspace_.Responders,
        [&windows](QWidget& w) { windows.Run(w, WindowStack::Beneath::Disable); }, &host_);
    const Screens screens = QuovletScreens(host_, windows, &responders);
    const QWidgetList before = QApplication::topLevelWidgets();
    screens.Play(workspace_, [](Screen) {});
    ShowWindow(host_);
    EXPECT_EQ(host_.Page()->objectName(), u"frmPollBackdrop"_qs) << "behind the bar, no screen of the flow";
    for (const QLabel* label : host_.Page()->findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisibleTo(host_.Page())) << "nothing behind the bar while the poll runs";
    QWidget* bar = nullptr;
    QWidget* viewer = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (before.contains(window))
            continue;
        if (window->objectName() == u"frmActivityBar" && window->isVisible())
            bar = window;
        else if (qobject_cast<QuestionViewer*>(window) && window->isVisible())
            viewer = window;
    }
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(viewer, nullptr) << "the class sees the question";
    EXPECT_EQ(Child<QLabel>(*bar, u"lblFormState"_qs).text(), u"Get Ready..."_qs);
    // The teacher puts up the class's remote from the bar.
    static_cast<ActivityBar*>(bar)->Hooks().ShowOnScreenRemote();
    ASSERT_TRUE(responders.Remote().isVisible());
    // The teacher works the bar: presses go to the window that is active, and the bar's are the bar's.
    bar->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(bar));
    workspace_.Responders.Deliver({.Keypad = 0, .Key = ResponderKey::Key1});
    const auto& state = Child<QLabel>(*bar, u"lblFormState"_qs);
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.text() == u"Answer now!"_qs; }, 5000))
        << "the teacher's press reaches the bar, which shows " << qPrintable(state.text());
    // The page behind the bar stands for the desktop: a teacher who clicked it leaves the class's presses to the bar.
    workspace_.Responders.SetTop(&host_);
    host_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host_));
    QString takenBy;
    const QMetaObject::Connection taken =
        QObject::connect(&workspace_.Responders, &ResponderHub::Delivered,
                         [&takenBy](const AnswerPress&, const QString& window) { takenBy = window; });
    workspace_.Responders.Deliver({.Keypad = 3, .Key = ResponderKey::Key2});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !takenBy.isEmpty(); }, 5000));
    EXPECT_EQ(takenBy, u"frmActivityBar"_qs);
    QObject::disconnect(taken);
    Screenshot(*viewer, u"quovlet-poll-viewer"_qs);
    Screenshot(*bar, u"quovlet-poll-bar"_qs);
    {
        // Once the poll is over and its question put away, the class reads so behind the bar, not an empty page.
        const OptionValue mode = workspace_.CurrentGame->Option(Opt::GameMode);
        workspace_.CurrentGame->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
        const auto& over = Child<QLabel>(*host_.Page(), u"lblPollOver"_qs);
        EXPECT_TRUE(over.isVisibleTo(host_.Page()));
        EXPECT_GE(QFontInfo(over.font()).pixelSize(), 24);
        // The statistics menu opens in the middle of the page as the poll ends; the words stand above it.
        EXPECT_LT(over.mapTo(host_.Page(), QPoint(0, over.height())).y(), host_.Page()->height() / 3);
        EXPECT_TRUE(EveryTextReads(host_));
        Screenshot(host_, u"quovlet-poll-over"_qs);
        workspace_.CurrentGame->SetOption(Opt::GameMode, mode);
        EXPECT_FALSE(over.isVisibleTo(host_.Page()));
    }
    // The bar and the viewer hold the workspace and the game: both must be gone before the fixture is.
    const QPointer<QWidget> barAlive = bar;
    const QPointer<QWidget> viewerAlive = viewer;
    // Closed from outside, the bar asks as its own close button does.
    ExpectMessage(u"Are you sure you want to exit the activity?"_qs, u"Yes"_qs);
    // What the save question asks depends on the game's mode; either is answered No.
    ExpectMessage(u"Would you like to save this "_qs, u"No"_qs);
    bar->close();
    // The bar's timer runs on the workspace's scheduler, so the bar goes before the workspace does.
    EXPECT_TRUE(AwaitDeletions([&] { return !barAlive && !viewerAlive; }));
    EXPECT_FALSE(responders.Remote().isVisible()) << "the poll's remote goes with it";
    host_.close();
}

TEST_F(QuovletPagesTest, APollWithoutQuestionsRunsOnImpromptuQuestionsAlone) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Poll);
    workspace_.CurrentGame->SetOption(Opt::GameMode, OptionValue::Integer(1));
    WindowStack windows;
    const Screens screens = QuovletScreens(host_, windows);
    screens.Play(workspace_, [](Screen) {});
    ShowWindow(host_);
    ActivityBar* bar = ShownTopLevel<ActivityBar>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Flow().Mode(), BarMode::Impromptu);
    EXPECT_EQ(bar->Caption(), u"Get Ready..."_qs);
    EXPECT_EQ(Child<QLabel>(*bar, u"lblImpromptuQuestionNum"_qs).text(), u"Question #1"_qs);
    EXPECT_FALSE(Child<QPushButton>(*bar, u"btnDatabase"_qs).isVisible()) << "there are no prepared questions";
    EXPECT_TRUE(Child<QPushButton>(*bar, u"imgBtnDraw"_qs).isVisible());
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QuestionViewer*>(window) && window->isVisible()) << "the class looks at the screen";
    Screenshot(*bar, u"quovlet-poll-impromptu-only"_qs);
    EXPECT_LE(bar->width(), bar->screen()->availableGeometry().width()) << "the row fits the screen";
    // Its close offers the results first; No goes on to the save question.
    const QPointer<QWidget> barAlive = bar;
    ExpectMessage(u"Would you like to view the results before quitting?"_qs, u"No"_qs);
    ExpectMessage(u"Would you like to save "_qs, u"No"_qs);
    Click(*bar, u"btnClose"_qs);
    EXPECT_TRUE(AwaitDeletions([&] { return !barAlive; }));
    host_.close();
}

TEST_F(QuovletPagesTest, ALateSignInFromThePollGoesToTheSetUpAndBackToThePollWhereItWas) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Poll);
    {
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        edit->AsSequence()->Version(1).Entries = {{.Id = QuestionId(107)}, {.Id = QuestionId(108)}};
    }
    WindowStack windows;
    const Screens screens = QuovletScreens(host_, windows);
    std::vector<Screen> chosen;
    // Bars that earlier tests left open belong to games that are gone.
    const QWidgetList before = QApplication::topLevelWidgets();
    const auto shownBar = [&before] { return ShownTopLevel<ActivityBar>(before); };
    screens.Play(workspace_, [&chosen](Screen next) { chosen.push_back(next); });
    ShowWindow(host_);
    ActivityBar* bar = shownBar();
    ASSERT_NE(bar, nullptr);
    // The teacher has drawn on the board for a question of the class's own.
    bar->Impromptu()->ModeOn(ImpromptuQuestions::Drawing);
    ASSERT_NE(bar->Tools()->Board(), nullptr);
    const QPointer<DrawingBoard> board = bar->Tools()->Board();
    ASSERT_TRUE(board->isVisible());
    DrawingCanvas& canvas = board->Canvas();
    canvas.ChooseTool(DrawTool::Line);
    canvas.SetLeftColor(Qt::red);
    canvas.Press(DrawButton::Left, {20, 20});
    ASSERT_TRUE(canvas.Release(DrawButton::Left, {60, 20}));
    canvas.Commit();

    const QPointer<QWidget> barAlive = bar;
    bar->LeaveForLateSignIn();
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::SetUp));
    EXPECT_EQ(workspace_.Activity.Load, ActivityRecord::LoadType::Resumed) << "the poll comes back where it was";
    // The bar holds the workspace's scheduler, so it goes before the workspace does.
    EXPECT_TRUE(AwaitDeletions([&] { return !barAlive; }));
    ASSERT_TRUE(board) << "the drawing outlives the bar";
    EXPECT_FALSE(board->isVisible()) << "and stays out of the sign-in's way";

    // Once the students have signed in, the set-up puts the game back in play and the poll comes back to the
    // teacher's own question it left, and the drawing with it.
    workspace_.CurrentGame->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    screens.Play(workspace_, [&chosen](Screen next) { chosen.push_back(next); });
    bar = shownBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Flow().Mode(), BarMode::Impromptu);
    EXPECT_EQ(bar->Caption(), u"Get Ready..."_qs);
    EXPECT_EQ(Child<QLabel>(*bar, u"lblImpromptuQuestionNum"_qs).text(), u"Question #1"_qs) << "counted once";
    ASSERT_TRUE(board);
    EXPECT_EQ(bar->Tools()->Board(), board.data());
    EXPECT_TRUE(board->isVisible());
    EXPECT_EQ(board->Canvas().Background().pixelColor(40, 20), QColor(Qt::red));
    std::ignore = board->TakePress({.Keypad = workspace_.Responders.TeacherKeypad(), .Key = ResponderKey::Key1});
    EXPECT_EQ(bar->Caption(), u"Answer now!"_qs) << "the board's presses reach the bar now shown";

    // Leaving the poll otherwise closes the drawing with the bar.
    ExpectMessage(u"Are you sure you want to exit the activity?"_qs, u"Yes"_qs);
    ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
    bar->Close();
    EXPECT_TRUE(AwaitDeletions([&] { return !board; }));
    host_.close();
}

/// A presentation of two slides, as a PDF at `path`; the path.
QString WriteTwoSlides(const QString& path) {
    QPdfWriter writer(path);
    QPainter painter(&writer);
    painter.drawText(100, 100, u"Slide 1"_qs);
    writer.newPage();
    painter.drawText(100, 100, u"Slide 2"_qs);
    return path;
}

// The slide show of a poll's question of the teacher's own, worked at the keyboard: its arrows step the slides and
// leave the question where it is, the poll's keys typed on it go to the bar, and each is logged with what it did; the
// class answers beside it as ever.
TEST_F(QuovletPagesTest, APollsSlideShowTakesItsKeysAndGivesThePollsToTheBar) {
    const DebugLogFile log;
    KeyboardPresses keyboard(fixture_.Hub());
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Poll);
    {
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        edit->AsSequence()->Version(1).Entries = {{.Id = QuestionId(107)}, {.Id = QuestionId(108)}};
        edit->Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    }
    WindowStack windows;
    const Screens screens = QuovletScreens(host_, windows);
    const QWidgetList before = QApplication::topLevelWidgets();
    screens.Play(workspace_, [](Screen) {});
    ShowWindow(host_);
    ActivityBar* bar = ShownTopLevel<ActivityBar>(before);
    ASSERT_NE(bar, nullptr);
    const QString pdf = WriteTwoSlides(QDir(workspace_.Home.TempFolder()).filePath(u"lesson.pdf"_qs));
    ExpectFileDialog(pdf);
    bar->Impromptu()->ModeOn(ImpromptuQuestions::Presentation);
    ASSERT_NE(bar->Tools()->Slides(), nullptr);
    const QPointer<SlideShowWindow> slides = bar->Tools()->Slides();
    ASSERT_EQ(slides->PageCount(), 2);
    const QString caption = bar->Caption();
    slides->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(slides));
    ResponderHub& hub = fixture_.Hub();
    const auto type = [&](Qt::Key key) {
        QTest::keyClick(slides.data(), key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0 && hub.AtRest(); }));
    };
    type(Qt::Key_Right);
    EXPECT_EQ(slides->Page(), 1);
    EXPECT_EQ(bar->Caption(), caption) << "the question stays where it is";
    type(Qt::Key_1);
    EXPECT_EQ(bar->Caption(), u"Answer now!"_qs) << "the bar's key, typed on the slides";
    hub.Deliver({.Keypad = 3, .Key = ResponderKey::Key2});
    EXPECT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0 && hub.AtRest(); }));
    type(Qt::Key_Left);
    EXPECT_EQ(slides->Page(), 0);
    for (const char* line : {"Acted Input: Wand = 0, Key = 383 (Right) by frmPowerPoint",
                             "Acted Input: Wand = 0, Key = 321 (1) by frmPowerPoint to frmActivityBar",
                             "Input: Wand = 3, Key = 322 (2) by frmActivityBar",
                             "Acted Input: Wand = 0, Key = 381 (Left) by frmPowerPoint"})
        EXPECT_TRUE(log.Text().contains(QLatin1String(line))) << line << "\n" << log.Text().toStdString();
    Screenshot(*slides, u"quovlet-poll-slides"_qs);

    ExpectMessage(u"Are you sure you want to exit the activity?"_qs, u"Yes"_qs);
    ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
    const QPointer<QWidget> barAlive = bar;
    bar->Close();
    EXPECT_TRUE(AwaitDeletions([&] { return !barAlive && !slides; }));
    host_.close();
}

TEST_F(QuovletPagesTest, SplashShowsTheProduct) {
    SplashWindow splash(u"Zorvane"_qs);
    splash.SetStep(u"Opening the course..."_qs);
    ShowWindow(splash);
    Screenshot(splash, u"quovlet-splash"_qs);
    EXPECT_EQ(Child<QLabel>(splash, u"lblProduct"_qs).text(), u"Quovlet!"_qs);
}

}  // namespace

namespace {

TEST_F(QuovletPagesTest, TheEditorOfASequenceOnTooSmallAScreenSaysSoAndStaysOnTheActivities) {
    if (QGuiApplication::primaryScreen()->size().width() >= 1024 &&
        QGuiApplication::primaryScreen()->size().height() >= 768)
        GTEST_SKIP() << "the screen is large enough for the chooser";
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Poll);
    WindowStack windows;
    const Screens screens = QuovletScreens(host_, windows);
    std::vector<Screen> chosen;
    ExpectMessage(u"Your display resolution must be at least 1024x768"_qs);
    screens.Editor(workspace_, [&](Screen next) { chosen.push_back(next); });
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::Selection));
}

}  // namespace

namespace {

TEST_F(QuovletPagesTest, ATimelineTestIsPlayedOnItsBoardAndEndsOnTheMainMenu) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Timeline);
    {
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        edit->Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
        for (const int id : {107, 101, 102, 103})
            edit->AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(id)});
        edit->Slots[4] = {.Student = StudentId(1005)};
    }
    WindowStack windows;
    const Screens screens = QuovletScreens(host_, windows);
    std::vector<Screen> chosen;
    screens.Play(workspace_, [&](Screen next) { chosen.push_back(next); });
    ShowWindow(host_);
    ASSERT_EQ(host_.Page()->objectName(), u"frmTimelineTest"_qs);
    workspace_.Responders.SetTop(&host_);
    for (const ResponderKey key : {ResponderKey::Key1, ResponderKey::Right, ResponderKey::Right}) {
        workspace_.Responders.Deliver({.Keypad = 5, .Key = key});
        for (int i = 0; i < 20 && workspace_.Responders.Waiting() > 0; ++i)
            QCoreApplication::processEvents();
    }
    const auto& play = std::get<TimelinePlay>(workspace_.CurrentGame->State().Play);
    EXPECT_EQ(play.Students[4].Position, 3) << "the student's presses move him";
    EXPECT_EQ(workspace_.CurrentGame->State().AsSequence()->Versions[0].Entries[0].ResponseOf(5).Answer, 1);
    ScreenshotAtEverySize(host_, u"quovlet-timeline-board"_qs);

    // The window's close button asks to end the test; No closes it with the results recorded.
    ExpectMessage(u"show the exam results before quitting?"_qs, u"No"_qs);
    host_.close();
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu));
    EXPECT_EQ(workspace_.CurrentGame->State().Options.Mode(), GameMode::Recording);
    EXPECT_FALSE(workspace_.CurrentGame->State().Session.Id.IsBlank()) << "the results are in a session";
}

// A question of five picture answers shows four, on the students' devices as in every game: the test takes the
// fourth as an answer and refuses a fifth, which no student was offered.
TEST_F(QuovletPagesTest, ATimelineTestTakesTheAnswersItsQuestionShowsAndNoMore) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    const QuestionBank& bank = workspace_.Course()->Bank();
    Question pictures = bank.Get(QuestionId(kQuestionWithPictureAnswers));
    pictures.Answers[4] = pictures.Answers[3];
    bank.Update(pictures);
    ASSERT_EQ(bank.Get(pictures.Id).AnswerCount(), 5);
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Timeline);
    {
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        edit->Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
        for (const int id : {kQuestionWithPictureAnswers, 101})
            edit->AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(id)});
        edit->Slots[0] = {.Student = StudentId(1001)};
    }
    WindowStack windows;
    const Screens screens = QuovletScreens(host_, windows);
    screens.Play(workspace_, [](Screen) {});
    ShowWindow(host_);
    ASSERT_EQ(host_.Page()->objectName(), u"frmTimelineTest"_qs);
    auto& screen = Child<TimelineScreen>(host_, u"frmTimelineTest"_qs);
    const auto answer = [&] {
        return workspace_.CurrentGame->State().AsSequence()->Versions[0].Entries[0].ResponseOf(1);
    };
    const PressResult fifth = screen.TakePress({.Keypad = 1, .Key = ResponderKey::Key5});
    EXPECT_TRUE(fifth.IsRefused());
    EXPECT_EQ(answer().Answer, 0) << "a fifth answer that the question does not show is kept";
    EXPECT_TRUE(screen.TakePress({.Keypad = 1, .Key = ResponderKey::Key4}).IsActed());
    EXPECT_EQ(answer().Answer, 4);
    ExpectMessage(u"show the exam results before quitting?"_qs, u"No"_qs);
    host_.close();
}

/// A click as the window system delivers it, which a window blocked by a modal one does not get.
void ClickAsTheSystemDoes(QWidget& window, const QString& name) {
    auto& button = Child<QWidget>(window, name);
    QWidget* top = button.window();
    // Near the left end, where a check box has its box.
    const QPoint point(std::min(10, button.width() / 2), button.height() / 2);
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, button.mapTo(top, point));
}

/// Whether the window stands above the quick test's window, which opened it.
bool StandsAboveTheQuickTest(const QWidget& window, const WindowStack& windows) {
    for (const QWidget* owner = window.parentWidget(); owner; owner = owner->parentWidget()) {
        if (owner->objectName() == u"frmQuickTest"_qs)
            return windows.Top() == &window || QApplication::activeModalWidget() == &window;
    }
    return false;
}

// The set-up's Back brings the game's chooser of questions back over the activities it was opened from, as it first
// stood: the board's categories, a race's questions and the quick test's window alike. The set-up's page goes, rather
// than stand beneath the chooser as if Back had done nothing. On a screen too small for the race's chooser, the box
// saying so stands in its place.
TEST_F(QuovletPagesTest, TheSetUpsBackBringsEachChooserBackOverTheActivities) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    WindowStack windows;
    const Screens screens = QuovletScreens(host_, windows);
    ShowWindow(host_);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QString raceChooser = screen.width() >= 1024 && screen.height() >= 768 ? u"frmSelect"_qs : u"frmMsgBox"_qs;
    struct Case {
        ActivityKind Kind;
        QString Chooser;
        /// What the chooser asks before it shows, with the answers typed.
        std::vector<std::pair<QString, QString>> Asked;
    };
    const std::vector<Case> cases{{ActivityKind::GradedBoard, u"frmCats"_qs, {}},
                                  {ActivityKind::TeamBoard, u"frmCats"_qs, {}},
                                  {ActivityKind::Race, raceChooser, {}},
                                  {ActivityKind::QuickTest,
                                   u"frmQuickTest"_qs,
                                   {{u"How many versions"_qs, u"1"_qs}, {u"How many questions"_qs, u"4"_qs}}}};
    for (const Case& shown : cases) {
        SCOPED_TRACE(shown.Chooser.toStdString() + " of kind " + std::to_string(static_cast<int>(shown.Kind)));
        workspace_.CurrentGame = std::make_unique<Game>(shown.Kind);
        std::vector<Screen> chosen;
        screens.SetUp(workspace_, [&](Screen next) { chosen.push_back(next); });
        fixture_.Scheduler().Advance(1100);
        Click(host_, u"btnOptionsBack"_qs);
        ASSERT_THAT(chosen, testing::ElementsAre(Screen::Editor));
        const QWidget* beneath = nullptr;
        for (const auto& [prompt, answer] : shown.Asked)
            ExpectInput(prompt, answer);
        ExpectModal(shown.Chooser, [&](QWidget& chooser) {
            beneath = host_.Page();
            ScreenshotOfScreen(*QGuiApplication::primaryScreen(),
                               u"quovlet-chooser-after-set-up-back-%1"_qs.arg(shown.Chooser));
            chooser.close();
        });
        screens.Editor(workspace_, [&](Screen next) { chosen.push_back(next); });
        EXPECT_NE(dynamic_cast<const ActivitySelectionPage*>(beneath), nullptr)
            << "the chooser stood over " << (beneath ? beneath->metaObject()->className() : "nothing");
        EXPECT_THAT(chosen, testing::ElementsAre(Screen::Editor, Screen::Selection));
    }
}

TEST_F(QuovletPagesTest, TheQuickTestsOwnWindowsStandAboveItAndTakeTheClicks) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::QuickTest);
    ResponderHub& hub = workspace_.Responders;
    WindowStack windows;
    const StackTopWindows windowsOnTop(hub, windows);
    const Screens screens = QuovletScreens(host_, windows);
    ShowWindow(host_);
    std::vector<Screen> chosen;
    ExpectInput(u"How many versions"_qs, u"1"_qs);
    ExpectInput(u"How many questions"_qs, u"4"_qs);
    ExpectModal(u"frmQuickTest"_qs, [&](QWidget& test) {
        // The answer sheet first, then the test: the preview closes by its own button.
        ExpectModal(u"frmPreview"_qs, [&](QWidget& preview) {
            EXPECT_TRUE(StandsAboveTheQuickTest(preview, windows));
            Screenshot(preview, u"quovlet-quick-test-answer-sheet"_qs);
            ClickAsTheSystemDoes(preview, u"cmdCancel"_qs);
            EXPECT_FALSE(preview.isVisible()) << "the preview took the click";
        });
        ClickAsTheSystemDoes(test, u"cmdPrint"_qs);
        ExpectModal(u"frmSaveActivity"_qs, [&](QWidget& save) {
            EXPECT_TRUE(StandsAboveTheQuickTest(save, windows));
            ClickAsTheSystemDoes(save, u"chkFile"_qs);
            EXPECT_FALSE(Child<QAbstractButton>(save, u"chkFile"_qs).isChecked()) << "the dialog took the click";
            ExpectModal(u"frmInputBox"_qs, [&](QWidget& box) {
                EXPECT_TRUE(StandsAboveTheQuickTest(box, windows));
                TypeInto(box, u"txtInput"_qs, u"Paper key"_qs);
                ClickAsTheSystemDoes(box, u"btnOK"_qs);
            });
            ExpectInput(u"Enter a comment"_qs, {});
            ExpectMessage(u"share this activity"_qs, u"No"_qs);
            ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
                EXPECT_TRUE(StandsAboveTheQuickTest(box, windows));
                ClickAsTheSystemDoes(box, u"btnButton1"_qs);
            });
            // The teacher's Right is the dialog's Next.
            hub.Deliver({.Keypad = hub.TeacherKeypad(), .Key = ResponderKey::Right});
            EXPECT_TRUE(QTest::qWaitFor([&save] { return !save.isVisible(); })) << "the remote saved and closed it";
        });
        ClickAsTheSystemDoes(test, u"cmdCreate"_qs);
    });
    screens.Editor(workspace_, [&](Screen next) { chosen.push_back(next); });
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::SetUp)) << "a test created goes on to be given";
    EXPECT_EQ(ListSavedActivities(*workspace_.Course(), UserId(1)).size(), 1u);
    host_.close();
}

// A quick test keyed with letters goes through its set-up, whose stored defaults say numbers, and comes back to its
// window with the letters it was made with, which label its answer sheets.
TEST_F(QuovletPagesTest, AQuickTestKeepsItsAnswerPrefixThroughItsSetUp) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    WriteIniString(GameSettingsFile(fixture_.Installation().Home()), u"DefaultOptions"_qs, u"Opt22"_qs,
                   OptionValue::Integer(1).Stored());
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::QuickTest);
    {
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        edit->Options.Set(Opt::AnswerPrefix, OptionValue::Integer(2));
        for (const int answer : {3, 1})
            edit->AsSequence()->Version(1).Entries.push_back(
                {.Id = QuickTestQuestionId(*workspace_.Course(), QuickTestKind::MultipleChoice, answer)});
    }
    WindowStack windows;
    const Screens screens = QuovletScreens(host_, windows);
    ShowWindow(host_);
    screens.SetUp(workspace_, [](Screen) {});
    EXPECT_EQ(workspace_.CurrentGame->State().Options.AnswerLabels(), DisplayLabelStyle::Letter);
    QString shown;
    ExpectModal(u"frmQuickTest"_qs, [&](QWidget& test) {
        shown = Child<QComboBox>(test, u"cboAnsPrefix"_qs).currentText();
        ClickAsTheSystemDoes(test, u"cmdBack"_qs);
    });
    screens.Editor(workspace_, [](Screen) {});
    EXPECT_EQ(shown, u"Letters"_qs);
    host_.close();
}

TEST_F(QuovletPagesTest, AQuickTestIsAnsweredOnTheTimelineBoardAgainstItsKey) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::QuickTest);
    {
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        edit->Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
        for (const int answer : {2, 4})
            edit->AsSequence()->Version(1).Entries.push_back(
                {.Id = QuickTestQuestionId(*workspace_.Course(), QuickTestKind::MultipleChoice, answer)});
        edit->Slots[4] = {.Student = StudentId(1005)};
    }
    WindowStack windows;
    const Screens screens = QuovletScreens(host_, windows);
    std::vector<Screen> chosen;
    screens.Play(workspace_, [&](Screen next) { chosen.push_back(next); });
    ShowWindow(host_);
    ASSERT_EQ(host_.Page()->objectName(), u"frmTimelineTest"_qs) << "not the page of a screen that cannot be shown";
    workspace_.Responders.SetTop(&host_);
    workspace_.Responders.Deliver({.Keypad = 5, .Key = ResponderKey::Key2});
    for (int i = 0; i < 20 && workspace_.Responders.Waiting() > 0; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(workspace_.CurrentGame->State().AsSequence()->Versions[0].Entries[0].ResponseOf(5).Answer, 2);
    ExpectMessage(u"show the exam results before quitting?"_qs, u"No"_qs);
    host_.close();
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu));
}

}  // namespace

// Once the board shows, the teacher's device offers the board's choice of category and points, and the board takes
// them: the devices follow the game from its first screen, not the set-up's.
TEST_F(QuovletPagesTest, TheServersDevicesChooseFromTheBoardOnceItShows) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    ServerClassroom room(workspace_, fixture_.Installation().Home(), host_);
    ASSERT_TRUE(room.responders.ServerInUse());
    workspace_.CurrentGame = std::make_unique<Game>(SampleGame(ActivityKind::TeamBoard, 2));
    {
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        edit->Teams = {Team{.Score = 0, .Token = 1, .BuzzerKey = 0, .Keypads = {1}},
                       Team{.Score = 0, .Token = 2, .BuzzerKey = 0, .Keypads = {2}}};
        edit->Options.Set(Opt::ClassId, OptionValue::String(room.group.Key()));
    }
    const Screens screens = QuovletScreens(host_, room.windows, &room.responders);
    screens.SetUp(workspace_, [](Screen) {});
    ShowWindow(host_);
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}, {u"pupil"_qs, u"7002"_qs, {}}});
    ASSERT_TRUE(room.Device(u"teacher"_qs).TeacherRemote);
    fixture_.Scheduler().Advance(1100);

    // As in the program, the main window's page takes the presses.
    workspace_.Responders.SetTop(&host_);
    screens.Play(workspace_, [](Screen) {});
    fixture_.Scheduler().Advance(5000);
    QString takenBy;
    QObject::connect(&workspace_.Responders, &ResponderHub::Delivered,
                     [&takenBy](const AnswerPress&, const QString& window) { takenBy = window; });
    room.Send({{u"teacher"_qs, {}, {}}, {u"pupil"_qs, {}, {}}});
    EXPECT_EQ(room.responders.Link().State(), ActivityState::QuestionWall);
    EXPECT_THAT(room.Shown(u"teacher"_qs), testing::HasSubstr("Press A-E"));
    EXPECT_THAT(room.Shown(u"pupil"_qs), testing::Not(testing::HasSubstr("Which team")));
    room.Send({{u"teacher"_qs, u"c"_qs, {}}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !takenBy.isEmpty(); }, 2000));
    EXPECT_EQ(takenBy, u"frmGame"_qs) << "the board's page takes the teacher's choice";
    auto* board = host_.findChild<BoardScreen*>();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->Play().Column(), 3) << "the teacher's C chose the third category";
    ExpectMessage(u"Would you like to save"_qs, u"No"_qs);
    host_.close();
}

// Back from the students' results to the statistics menu (Left to the questions' results, Left again to the menu), the
// teacher's next key is the menu's.
TEST_F(QuovletPagesTest, BackFromTheResultsTheTeachersNextKeyIsTheStatisticsMenus) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Poll);
    {
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        edit->AsSequence()->Version(1).Entries = {{.Id = QuestionId(107), .AnswerOrder = u"4321"_qs}};
    }
    ResponderHub& hub = workspace_.Responders;
    WindowStack windows;
    const StackTopWindows windowsOnTop(hub, windows);
    ResponderProgram responders(
        fixture_.Installation().Home(), hub, [&windows](QWidget& w) { windows.Run(w, WindowStack::Beneath::Disable); },
        &host_);
    hub.SetTop(&host_);
    const Screens screens = QuovletScreens(host_, windows, &responders);
    screens.Play(workspace_, [](Screen) {});
    ShowWindow(host_);
    ActivityBar* bar = ShownTopLevel<ActivityBar>();
    ASSERT_NE(bar, nullptr);
    bar->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(bar));
    std::vector<QString> takenBy;
    QObject::connect(&hub, &ResponderHub::Delivered,
                     [&takenBy](const AnswerPress&, const QString& window) { takenBy.push_back(window); });
    const auto press = [&](ResponderKey key) {
        const std::size_t before = takenBy.size();
        hub.Deliver({.Keypad = 0, .Key = key});
        EXPECT_TRUE(QTest::qWaitFor([&] { return takenBy.size() > before; }, 3000));
        return takenBy.empty() ? QString() : takenBy.back();
    };
    // Each menu as it stands on the stack is answered by the teacher's key, once.
    std::vector<ResponderKey> answers{ResponderKey::Key3, ResponderKey::Key4};  // Students Results, then Done
    QString second;
    QList<QPointer<QWidget>> answered;
    QTimer menus;
    QObject::connect(&menus, &QTimer::timeout, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() != u"frmQMenu" || !window->isVisible() || !WindowStack::IsRunning(*window) ||
                answered.contains(window) || answers.empty())
                continue;
            answered << window;
            const ResponderKey key = answers.front();
            answers.erase(answers.begin());
            const QString taker = press(key);
            if (answers.empty())
                second = taker;
        }
    });
    menus.start(10);
    bar->ShowStatisticsMenu();
    // The results stand beside the bar; Left goes back to the menu.
    ASSERT_TRUE(bar->StatisticsWindow() && bar->StatisticsWindow()->isVisible());
    bar->StatisticsWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(bar->StatisticsWindow()));
    EXPECT_EQ(press(ResponderKey::Left), u"frmActivityBar"_qs);  // from the students to the questions
    press(ResponderKey::Left);
    EXPECT_EQ(second, u"frmQMenu"_qs) << "the first key after the results went to " << second.toStdString();
    EXPECT_TRUE(answers.empty()) << "the menu did not come back";
    ExpectMessage(u"Are you sure you want to exit the activity?"_qs, u"Yes"_qs);
    ExpectMessage(u"Would you like to save this "_qs, u"No"_qs);
    // The bar deletes itself as it closes: the wait reads it only while it stands.
    const QPointer<ActivityBar> shown(bar);
    bar->close();
    EXPECT_TRUE(AwaitDeletions([&] { return !shown || !shown->isVisible(); }));
}

namespace {

// A class of 49 that signs in on the server's devices has every student seated, and so a cell on the game's strip,
// though only a few of them press a key at the roll call.
TEST_F(QuovletPagesTest, EveryStudentSignedInOnTheServersDevicesIsSeatedForTheGame) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = kDefaultUserId, .Name = u"VIOLIN"_qs});
    ServerClassroom room(workspace_, fixture_.Installation().Home(), host_, 49);
    ASSERT_TRUE(room.responders.ServerInUse());
    ServerSetUp begun(fixture_, host_, room, ActivityKind::Poll);
    SetUpWindow* setUp = begun.Window;
    ASSERT_TRUE(setUp);
    const std::vector<Screen>& chosen = begun.Chosen;
    const auto right = [&begun] { begun.Right(); };
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}});
    right();  // on to the options, the teacher signed in
    // The class of 49, beside the sample course's own.
    auto& classes = Child<QComboBox>(*setUp, u"cboClasses"_qs);
    const int ours = classes.findText(u"Period 3"_qs, Qt::MatchContains);
    ASSERT_GE(ours, 0);
    classes.setCurrentIndex(ours);
    emit classes.activated(ours);
    for (int i = 0; i < 6 && chosen.empty() && room.responders.Link().State() != ActivityState::RollCall; ++i)
        right();
    ASSERT_EQ(room.responders.Link().State(), ActivityState::RollCall);
    // The class signs in on its devices; keypads 1 to 7 also press Enter at the roll call.
    std::vector<StandInServer::DeviceRequest> logins;
    for (int keypad = 1; keypad <= 49; ++keypad)
        logins.push_back({u"device%1"_qs.arg(keypad), QString::number(7000 + keypad), {}});
    room.Send(logins);
    ASSERT_EQ(room.Device(u"device49"_qs).RemoteNumber, 49)
        << workspace_.CurrentGame->Option(Opt::ClassId).ToInt() << " " << room.group.Key().toStdString() << " "
        << room.Shown(u"device49"_qs);
    std::vector<StandInServer::DeviceRequest> enters;
    for (int keypad = 1; keypad <= 7; ++keypad)
        enters.push_back({u"device%1"_qs.arg(keypad), {}, {}});
    room.Send(enters);
    for (int i = 0; i < 8 && chosen.empty(); ++i)
        right();
    ASSERT_FALSE(chosen.empty()) << "the set-up did not end: "
                                 << Child<QLabel>(*setUp, u"lblMessage"_qs).text().toStdString();
    int seated = 0;
    for (const ResponderSlot& slot : workspace_.CurrentGame->State().Slots)
        seated += slot.Student.IsBlank() ? 0 : 1;
    EXPECT_EQ(seated, 49) << "every student signed in has a seat";
    host_.hide();
}

// A student who logs in on his device while the roll call shows is seated then, as the page shows, not only when the
// teacher leaves it; a row of the class list without a remote number never logs a device in, least of all as the
// teacher's keypad 0.
TEST_F(QuovletPagesTest, AStudentLoggingInAtTheRollCallIsSeatedAtOnceAndARowWithoutARemoteIsTurnedAway) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = kDefaultUserId, .Name = u"VIOLIN"_qs});
    ServerClassroom room(workspace_, fixture_.Installation().Home(), host_, 3);
    ASSERT_TRUE(room.responders.ServerInUse());
    workspace_.Course()->TableOf<StudentRow>().Append({.Id = StudentId(1100),
                                                       .Class = room.group,
                                                       .LastName = u"Moss"_qs,
                                                       .FirstName = u"Ada"_qs,
                                                       .StudentNumber = u"7100"_qs,
                                                       .Responder = 0});
    ServerSetUp begun(fixture_, host_, room, ActivityKind::Poll);
    SetUpWindow* setUp = begun.Window;
    ASSERT_TRUE(setUp);
    const std::vector<Screen>& chosen = begun.Chosen;
    const auto right = [&begun] { begun.Right(); };
    // Before the teacher has logged in, keypad 0 is free.
    room.Send({{u"nobody"_qs, u"7100"_qs, {}}});
    const ServerResponder& nobody = room.Device(u"nobody"_qs);
    EXPECT_FALSE(nobody.Assigned);
    EXPECT_FALSE(nobody.TeacherRemote);
    EXPECT_THAT(room.Shown(u"nobody"_qs), testing::HasSubstr("has no remote number"));
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}});
    EXPECT_TRUE(room.Device(u"teacher"_qs).Assigned);
    right();
    auto& classes = Child<QComboBox>(*setUp, u"cboClasses"_qs);
    const int ours = classes.findText(u"Period 3"_qs, Qt::MatchContains);
    ASSERT_GE(ours, 0);
    classes.setCurrentIndex(ours);
    emit classes.activated(ours);
    for (int i = 0; i < 6 && chosen.empty() && room.responders.Link().State() != ActivityState::RollCall; ++i)
        right();
    ASSERT_EQ(room.responders.Link().State(), ActivityState::RollCall);
    const QLabel& count = Child<QLabel>(*setUp, u"lblRollCallCount"_qs);
    EXPECT_EQ(count.text(), u"0"_qs);

    room.Send({{u"device2"_qs, u"7002"_qs, {}}, {u"nobody"_qs, u"7100"_qs, {}}});
    EXPECT_TRUE(room.Device(u"device2"_qs).Assigned);
    EXPECT_FALSE(workspace_.CurrentGame->State().Slots.at(1).Student.IsBlank()) << "seated as he logs in";
    EXPECT_EQ(count.text(), u"1"_qs) << "and the roll call shows him";
    EXPECT_FALSE(nobody.Assigned);
    Screenshot(host_, u"roll-call-device-signed-in"_qs);
    host_.hide();
}

}  // namespace

namespace {

// A student who logs in on his device on a team page, after the roll call would have been, is checked in and seated
// as he does, and his device asks him for his team; one who logged in before the page came is checked in as it comes.
TEST_F(QuovletPagesTest, AStudentLoggingInOnATeamPageIsCheckedInAtOnceAndJoinsFromHisDevice) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = kDefaultUserId, .Name = u"VIOLIN"_qs});
    ServerClassroom room(workspace_, fixture_.Installation().Home(), host_, 3);
    ServerSetUp begun(fixture_, host_, room, ActivityKind::Race);
    SetUpWindow* setUp = begun.Window;
    ASSERT_TRUE(setUp);
    const auto right = [&begun] { begun.Right(); };
    const auto onPage = [&begun](SetUpPage page) { return begun.OnPage(page); };
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}});
    begun.ToTheServersPageAfterTheOptions();
    ASSERT_TRUE(onPage(SetUpPage::ServerSignIn));
    room.Send({{u"early"_qs, u"7001"_qs, {}}});
    for (int i = 0; i < 3 && !onPage(SetUpPage::TeamRemotes); ++i)
        right();
    ASSERT_TRUE(onPage(SetUpPage::TeamRemotes));
    const Game& game = *workspace_.CurrentGame;
    EXPECT_FALSE(game.State().Slots.at(0).Student.IsBlank()) << "checked in as the team page came";
    const QLabel& count = Child<QLabel>(*setUp, u"lblKeyPadsNumOnTeams"_qs);
    EXPECT_EQ(count.text(), u"Checked in: 1"_qs);

    room.Send({{u"late"_qs, u"7002"_qs, {}}});
    EXPECT_TRUE(room.Device(u"late"_qs).Assigned);
    EXPECT_EQ(game.State().Slots.at(1).Student, StudentId(1002)) << "seated as he logs in";
    EXPECT_EQ(count.text(), u"Checked in: 2"_qs) << "and counted";
    EXPECT_THAT(room.Shown(u"late"_qs), testing::HasSubstr("Which team would you like to join?"));
    room.Send({{u"late"_qs, u"2"_qs, {}}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return game.State().TeamOfKeypad(2) == 2; }, 2000)) << "he joins from his device";
    Screenshot(host_, u"team-remotes-device-signed-in"_qs);
    host_.hide();
}

// The server's page says what the program knows as it happens: once the teacher has logged in on his device, it no
// longer asks him to, and only the students are asked to sign in.
TEST_F(QuovletPagesTest, TheServersPageFollowsTheTeachersLogInAtOnce) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = kDefaultUserId, .Name = u"VIOLIN"_qs});
    ServerClassroom room(workspace_, fixture_.Installation().Home(), host_, 3);
    ServerSetUp begun(fixture_, host_, room, ActivityKind::Race);
    SetUpWindow* setUp = begun.Window;
    ASSERT_TRUE(setUp);
    begun.ToTheServersPageAfterTheOptions();
    ASSERT_TRUE(begun.OnPage(SetUpPage::ServerSignIn));
    const QLabel& first = Child<QLabel>(*setUp, u"lblRen1"_qs);
    const QLabel& second = Child<QLabel>(*setUp, u"lblRen2"_qs);
    EXPECT_THAT(first.text().toStdString(), testing::HasSubstr("please sign in using the Teacher PIN now."));
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}});
    EXPECT_EQ(first.text(), u"Students, please turn on your responders and sign in now."_qs);
    EXPECT_FALSE(second.isVisible());
    Screenshot(host_, u"server-page-teacher-logged-in"_qs);
    host_.hide();
}

// The teacher's device leaves out the way back on the server's first page, which has none before it; typed anyway,
// his key is answered with the page's reason, where it got the device's general answer, and the page stays.
TEST_F(QuovletPagesTest, TheTeachersDeviceSaysWhyTheSetUpsPageRefusesAWayThatItLeavesOut) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = kDefaultUserId, .Name = u"VIOLIN"_qs});
    ServerClassroom room(workspace_, fixture_.Installation().Home(), host_, 3);
    ServerSetUp begun(fixture_, host_, room, ActivityKind::Race);
    ASSERT_TRUE(begun.Window);
    ASSERT_TRUE(begun.OnPage(SetUpPage::ServerSignIn));
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}});
    EXPECT_THAT(room.Shown(u"teacher"_qs), testing::Not(testing::HasSubstr("Press Green to go back")));
    room.Send({{u"teacher"_qs, u"t"_qs, {}}});
    EXPECT_THAT(room.Shown(u"teacher"_qs),
                testing::HasSubstr("Your key was not taken: the server's sign-in has no page before it."));
    EXPECT_TRUE(begun.OnPage(SetUpPage::ServerSignIn));
    host_.hide();
}

// On More Options the teacher's device said only how to go back and on, where his digits choose a row and up and dwn
// step it: it says how, and names only the ways that the chosen row can step.
TEST_F(QuovletPagesTest, OnMoreOptionsTheTeachersDeviceSaysHowToChooseARowAndStepIt) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = kDefaultUserId, .Name = u"VIOLIN"_qs});
    ServerClassroom room(workspace_, fixture_.Installation().Home(), host_, 3);
    ServerSetUp begun(fixture_, host_, room, ActivityKind::Race);
    ASSERT_TRUE(begun.Window);
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}});
    for (int i = 0; i < 4 && !begun.OnPage(SetUpPage::MoreOptions); ++i)
        begun.Right();
    ASSERT_TRUE(begun.OnPage(SetUpPage::MoreOptions));
    room.Send({{u"teacher"_qs, {}, {}}});
    EXPECT_THAT(room.Shown(u"teacher"_qs), testing::HasSubstr("Type a row's number to choose it."));
    EXPECT_THAT(room.Shown(u"teacher"_qs), testing::Not(testing::HasSubstr("Row ")));

    // The race's hazard chance, a bar from none at its left end.
    workspace_.CurrentGame->SetOption(Opt::HazardChance, OptionValue::Integer(0));
    room.Send({{u"teacher"_qs, u"5"_qs, {}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return fixture_.Hub().Waiting() == 0 && fixture_.Hub().AtRest(); }, 2000));
    room.Send({{u"teacher"_qs, {}, {}}});
    EXPECT_THAT(room.Shown(u"teacher"_qs), testing::HasSubstr("Row 5: type dwn for its bar a step to the right."));
    room.Send({{u"teacher"_qs, u"dwn"_qs, {}}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return workspace_.CurrentGame->Option(Opt::HazardChance).ToInt() == 10; }, 2000));
    room.Send({{u"teacher"_qs, {}, {}}});
    EXPECT_THAT(
        room.Shown(u"teacher"_qs),
        testing::HasSubstr("Row 5: type dwn for its bar a step to the right, up for its bar a step to the left."));
    host_.hide();
}

// Left for the main menu, the set-up lets go of the server: the class's devices say that the activity has ended,
// rather than go on asking for a team that nothing takes any more.
TEST_F(QuovletPagesTest, ASetUpLeftForTheMainMenuTellsTheDevicesThatTheActivityHasEnded) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    workspace_.SignOn({.Id = kDefaultUserId, .Name = u"VIOLIN"_qs});
    ServerClassroom room(workspace_, fixture_.Installation().Home(), host_, 3);
    ServerSetUp begun(fixture_, host_, room, ActivityKind::Race);
    ASSERT_TRUE(begun.Window);
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}});
    begun.ToTheServersPageAfterTheOptions();
    for (int i = 0; i < 3 && !begun.OnPage(SetUpPage::TeamRemotes); ++i)
        begun.Right();
    ASSERT_TRUE(begun.OnPage(SetUpPage::TeamRemotes));
    room.Send({{u"pupil"_qs, u"7001"_qs, {}}});
    ASSERT_THAT(room.Shown(u"pupil"_qs), testing::HasSubstr("Which team would you like to join?"));

    ExpectMessage(u"save this activity for future use?"_qs, u"No"_qs);
    Child<QPushButton>(*begun.Window, u"btnClose"_qs).click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !begun.Chosen.empty(); }, 2000));
    EXPECT_THAT(begun.Chosen, testing::ElementsAre(Screen::MainMenu));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !room.responders.Link().IsRegistered(); }, 2000))
        << "the set-up left for the menus kept the server";
    for (const QString& device : {u"teacher"_qs, u"pupil"_qs})
        EXPECT_THAT(room.Shown(device), testing::HasSubstr("The activity has ended.")) << device.toStdString();
    host_.hide();
}

// A student who comes late and logs in on his device while the class is in the test is seated as he does: his device
// shows the first question, as the class's devices show theirs, and his answer counts beside theirs.
TEST_F(QuovletPagesTest, AStudentLoggingInDuringATestIsSeatedAndAnswersFromTheFirstQuestion) {
    ServerGameInPlay playing(fixture_, host_, GameState(ActivityKind::Timeline), 2, [](GameState& test) {
        test.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::ServerResponder));
        for (const int id : {107, 101, 102})
            test.AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(id)});
    });
    ServerClassroom& room = playing.Room;
    const Game& game = *workspace_.CurrentGame;
    room.Send({{u"first"_qs, u"7001"_qs, {}}, {u"late"_qs, u"7003"_qs, {}}});
    EXPECT_EQ(game.State().Slots.at(2).Student, StudentId(1003)) << "seated as he logs in";
    EXPECT_THAT(room.Shown(u"late"_qs), testing::HasSubstr("<respond id=\"0000107\">"));
    EXPECT_THAT(room.Shown(u"late"_qs), testing::HasSubstr("number=\"1\""));

    room.Send({{u"late"_qs, u"b"_qs, {}}});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return game.State().AsSequence()->Versions[0].Entries[0].ResponseOf(3).Answer == 2; }, 2000));
    // A second device with his number stays out, and says why.
    room.Send({{u"twin"_qs, u"7003"_qs, {}}});
    EXPECT_FALSE(room.Device(u"twin"_qs).Assigned);
    EXPECT_THAT(room.Shown(u"twin"_qs), testing::HasSubstr("already logged in on another device"));

    ExpectMessage(u"show the exam results before quitting?"_qs, u"No"_qs);
    host_.close();
}

// On the board, a student who logs in during the game is seated at once, and the teacher's late sign-in then shows him
// among those checked in, his device asking for his team, which he joins from it.
TEST_F(QuovletPagesTest, AStudentLoggingInDuringABoardGameJoinsATeamAtTheLateSignIn) {
    ServerGameInPlay playing(fixture_, host_, SampleGame(ActivityKind::GradedBoard, 2), 2, [](GameState& board) {
        board.Teams = {Team{.Score = 0, .Token = 1, .BuzzerKey = 0, .Keypads = {1}},
                       Team{.Score = 0, .Token = 2, .BuzzerKey = 0, .Keypads = {2}}};
        board.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    });
    ServerClassroom& room = playing.Room;
    const Screens& screens = playing.Screens;
    fixture_.Scheduler().Advance(5000);
    const Game& game = *workspace_.CurrentGame;
    room.Send({{u"late"_qs, u"7003"_qs, {}}});
    EXPECT_EQ(game.State().Slots.at(2).Student, StudentId(1003)) << "seated as he logs in";
    EXPECT_EQ(game.State().TeamOfKeypad(3), 0);

    // The teacher's menu leaves the board for the late sign-in, as its item does.
    workspace_.CurrentGame->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::LateSignIn)));
    host_.ShowPage(new QWidget, {});
    std::vector<Screen> chosen;
    screens.SetUp(workspace_, [&](Screen next) { chosen.push_back(next); });
    auto* setUp = host_.findChild<SetUpWindow*>();
    ASSERT_TRUE(setUp);
    fixture_.Scheduler().Advance(1100);
    QCoreApplication::processEvents();
    EXPECT_EQ(Child<QLabel>(*setUp, u"lblKeyPadsNumOnTeams"_qs).text(), u"Checked in: 3"_qs);
    room.Send({{u"late"_qs, {}, {}}});
    EXPECT_THAT(room.Shown(u"late"_qs), testing::HasSubstr("Which team would you like to join?"));
    room.Send({{u"late"_qs, u"1"_qs, {}}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return game.State().TeamOfKeypad(3) == 1; }, 2000)) << "he joins from his device";
    Screenshot(host_, u"late-sign-in-device-joined"_qs);
    host_.hide();
}

// A close of the board that the teacher cancelled over an open question, while the wireless server went away and came
// back, leaves the question where it stood: the board walks none of its stages again and its devices are not sent back
// to getting ready, its clock stands under the boxes and while the server is away and then runs on from where it stood,
// and the team that had buzzed still answers it.
TEST_F(QuovletPagesTest, ABoardCloseCancelledWhileTheServerWentAwayLeavesTheQuestionWhereItStood) {
    ServerGameInPlay playing(fixture_, host_, BoardGameState(ActivityKind::TeamBoard, 2, 1), 2, [](GameState& board) {
        for (Category& column : board.AsBoard()->Columns)
            for (BoardSlot& slot : column.Slots)
                slot.Question.Id = QuestionId(slot.Question.Id.Number() + 100);
        board.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
        board.Options.Set(Opt::BuzzedInSeconds, OptionValue::Integer(20));
    });
    ServerClassroom& room = playing.Room;
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}, {u"one"_qs, u"7001"_qs, {}}, {u"two"_qs, u"7002"_qs, {}}});
    auto* board = host_.findChild<BoardScreen*>();
    ASSERT_NE(board, nullptr);
    BoardPlay& play = board->Play();
    const auto settle = [&](int milliseconds) {
        fixture_.Scheduler().Advance(milliseconds);
        QCoreApplication::processEvents();
    };
    settle(1500);
    const PressResult chosen = play.ClickSlot(1, 1);
    ASSERT_TRUE(chosen.IsActed()) << chosen.Reason().toStdString();
    for (int step = 0; step < 2; ++step) {
        settle(1500);
        std::ignore = play.HandleKey(PressSource::Responder, 0, ResponderKey::Right);
    }
    settle(1500);
    ASSERT_EQ(play.Stage(), BoardStage::BuzzIn);
    std::ignore = play.HandleKey(PressSource::Responder, 1, ResponderKey::Enter);
    settle(3000);
    ASSERT_EQ(play.Stage(), BoardStage::BuzzedIn);
    ServerLink& link = room.responders.Link();
    EXPECT_EQ(link.State(), ActivityState::QuestionOpen);
    const int clock = play.QuestionClock().Value();
    ASSERT_GT(clock, 0);
    ASSERT_LT(clock, 20) << "the answer clock runs";
    const Game& game = *workspace_.CurrentGame;
    const PlayQuestion before = *game.Current();
    int stagesWalked = 0;
    QObject::connect(&play, &BoardPlay::StageChanged, board, [&] { ++stagesWalked; });

    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
        // The server goes while the teacher reads whether to keep the game.
        room.server.Stop();
        EXPECT_TRUE(QTest::qWaitFor([&] { return link.Lost(); }, 5000));
        settle(4000);
        for (QPushButton* button : box.findChildren<QPushButton*>())
            if (button->text().remove(u'&') == u"Cancel"_qs)
                return button->click();
        ADD_FAILURE() << "no Cancel on the box";
    });
    EXPECT_TRUE(board->CloseClicked().isEmpty());
    ASSERT_FALSE(board->IsClosed());
    EXPECT_TRUE(play.AreClocksHeld()) << "the server is still away";
    settle(4000);
    EXPECT_EQ(play.QuestionClock().Value(), clock) << "no clock runs under the boxes or while the server is away";

    ASSERT_TRUE(room.server.Restart());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !link.Lost() && !play.AreClocksHeld(); }, 5000));
    settle(1000);
    EXPECT_EQ(stagesWalked, 0);
    EXPECT_EQ(play.Stage(), BoardStage::BuzzedIn);
    EXPECT_EQ(link.State(), ActivityState::QuestionOpen) << "the devices are not sent back to getting ready";
    EXPECT_EQ(play.QuestionClock().Value(), clock - 1) << "the clock runs on from where it stood";
    EXPECT_EQ(game.Current()->Status, before.Status);
    EXPECT_EQ(game.Current()->AnswersShown, before.AnswersShown);
    EXPECT_EQ(game.Current()->Responses, before.Responses);
    RandomSource random(1);
    std::ignore =
        play.HandleKey(PressSource::Responder, 1,
                       *DigitKey(BankGameQuestions(*workspace_.Course(), random).CorrectAnswer(*game.Current())));
    settle(1500);
    std::ignore = play.HandleKey(PressSource::Responder, 0, ResponderKey::Right);
    settle(1500);
    EXPECT_EQ(game.State().Teams.at(0).Score, 100) << "the team that buzzed answers the question it buzzed on";
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            settle(100);
            return board->CloseRefusal().isEmpty();
        },
        5000))
        << board->CloseRefusal().toStdString();
    ExpectMessage(u"show the leader"_qs, u"No"_qs);
    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    EXPECT_TRUE(board->CloseClicked().isEmpty());
    EXPECT_TRUE(board->IsClosed());
    host_.hide();
}

// Two teams buzz from their devices at once: the board holds both buzzes to take them by when they were pressed, and
// once the earlier has the question it refuses the later. That device is told why, as it is of any key refused, though
// its key was answered while the board held it.
TEST_F(QuovletPagesTest, ABuzzThatTheBoardHeldAndThenRefusedIsToldOnItsDevice) {
    ServerGameInPlay playing(fixture_, host_, BoardGameState(ActivityKind::TeamBoard, 2, 1), 2, [](GameState& board) {
        for (Category& column : board.AsBoard()->Columns)
            for (BoardSlot& slot : column.Slots)
                slot.Question.Id = QuestionId(slot.Question.Id.Number() + 100);
    });
    ServerClassroom& room = playing.Room;
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}, {u"one"_qs, u"7001"_qs, {}}, {u"two"_qs, u"7002"_qs, {}}});
    auto* board = host_.findChild<BoardScreen*>();
    ASSERT_NE(board, nullptr);
    BoardPlay& play = board->Play();
    const auto settle = [&](int milliseconds) {
        fixture_.Scheduler().Advance(milliseconds);
        QCoreApplication::processEvents();
    };
    settle(1500);
    ASSERT_TRUE(play.ClickSlot(1, 1).IsActed());
    for (int step = 0; step < 2; ++step) {
        settle(1500);
        std::ignore = play.HandleKey(PressSource::Responder, 0, ResponderKey::Right);
    }
    settle(1500);
    ASSERT_EQ(play.Stage(), BoardStage::BuzzIn);
    room.Send({{u"one"_qs, {}, {}}, {u"two"_qs, {}, {}}});  // Enter alone buzzes
    settle(500);
    ASSERT_EQ(play.Stage(), BoardStage::BuzzedIn);
    const int first = play.Turn();
    ASSERT_TRUE(first == 1 || first == 2);
    const QString later = first == 1 ? u"two"_qs : u"one"_qs;
    const std::string told =
        u"Your key was not taken: Team %1 buzzed in and has the question."_qs.arg(first).toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return room.Shown(later).find(told) != std::string::npos; }, 5000))
        << room.Shown(later);
    EXPECT_THAT(room.Shown(first == 1 ? u"one"_qs : u"two"_qs), testing::Not(testing::HasSubstr("not taken")));
    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    EXPECT_TRUE(board->CloseClicked().isEmpty());
    host_.hide();
}

// In a poll the same: the late student is seated as he logs in, and his device shows what his classmates' show.
TEST_F(QuovletPagesTest, AStudentLoggingInDuringAPollIsSeatedAndShownTheClasssScreen) {
    ServerGameInPlay playing(fixture_, host_, GameState(ActivityKind::Poll), 1, [](GameState& poll) {
        poll.AsSequence()->Version(1).Entries = {{.Id = QuestionId(107)}, {.Id = QuestionId(101)}};
        poll.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    });
    ServerClassroom& room = playing.Room;
    room.Send({{u"first"_qs, u"7001"_qs, {}}, {u"late"_qs, u"7003"_qs, {}}});
    const Game& game = *workspace_.CurrentGame;
    EXPECT_EQ(game.State().Slots.at(2).Student, StudentId(1003)) << "seated as he logs in";
    room.Send({{u"first"_qs, {}, {}}, {u"late"_qs, {}, {}}});
    const auto screenOf = [&](const QString& device) {
        QString shown = room.server.LastScreen(device);
        return shown.remove(QRegularExpression(u"<title>[^<]*</title>"_qs)).toStdString();
    };
    EXPECT_EQ(screenOf(u"late"_qs), screenOf(u"first"_qs));
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* bar = qobject_cast<ActivityBar*>(window))
            bar->hide();
    host_.hide();
}

/// The teacher and the pupil of remote 1 log in on their devices, and the teacher's first choice opens the poll's
/// question for answering; the poll's bar on show, if any.
ActivityBar* LoggedInAndPolling(ServerClassroom& room) {
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}, {u"pupil"_qs, u"7001"_qs, {}}});
    room.Send({{u"teacher"_qs, u"a"_qs, {}}});
    ActivityBar* bar = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<ActivityBar*>(window); shown && shown->isVisible())
            bar = shown;
    return bar;
}

/// A game of each kind with its first question open for the class, played on the server's devices by a teacher and one
/// student, "pupil", logged in on keypad 1; the board's wall not begun, so that its first question is chosen and read.
std::unique_ptr<ServerGameInPlay> OneQuestionOpen(GameFixture& fixture, ScreenHost& host, ActivityKind kind) {
    std::unique_ptr<ServerGameInPlay> playing;
    if (kind == ActivityKind::Race || kind == ActivityKind::Tug) {
        playing = std::make_unique<ServerGameInPlay>(fixture, host, GameState(kind), 2, UntimedMatchOfTwo);
        EXPECT_TRUE(LoggedInAndAnswering(host, playing->Room, kind));
    } else if (kind == ActivityKind::Poll) {
        playing = std::make_unique<ServerGameInPlay>(fixture, host, GameState(kind), 1, [](GameState& poll) {
            poll.AsSequence()->Version(1).Entries = {{.Id = QuestionId(101)}, {.Id = QuestionId(102)}};
            poll.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        });
        ActivityBar* bar = LoggedInAndPolling(playing->Room);
        EXPECT_TRUE(bar && bar->Flow().Moment() == PollMoment::Answering);
    } else if (kind == ActivityKind::Timeline) {
        playing = std::make_unique<ServerGameInPlay>(fixture, host, GameState(kind), 2, [](GameState& test) {
            test.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::ServerResponder));
            for (const int id : {101, 102})
                test.AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(id)});
        });
        playing->Room.Send({{u"teacher"_qs, u"4321"_qs, {}}, {u"pupil"_qs, u"7001"_qs, {}}});
    } else {
        playing = std::make_unique<ServerGameInPlay>(fixture, host, SampleGame(kind, 2), 2, [](GameState& board) {
            board.Teams = {Team{.Score = 0, .Token = 1, .BuzzerKey = 0, .Keypads = {1}},
                           Team{.Score = 0, .Token = 2, .BuzzerKey = 0, .Keypads = {2}}};
            board.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
            board.Options.Set(Opt::TimedMode, OptionValue::Boolean(false));
            Board& wall = *board.AsBoard();
            wall.Stage = 0;
            for (Category& column : wall.Columns) {
                for (BoardSlot& slot : column.Slots) {
                    slot.Status = 0;
                    slot.TeamResults.clear();
                    slot.Question.Responses = {};
                    slot.Question.Status = PanelStatus::QuestionAlone();
                }
            }
        });
        fixture.Scheduler().Advance(5000);
        BoardScreen* screen = nullptr;
        for (BoardScreen* shown : host.findChildren<BoardScreen*>())
            if (shown->isVisible())
                screen = shown;
        EXPECT_NE(screen, nullptr);
        if (!screen)
            return playing;
        ServerClassroom& room = playing->Room;
        room.Send({{u"teacher"_qs, u"4321"_qs, {}}, {u"pupil"_qs, u"7001"_qs, {}}});
        room.Send({{u"teacher"_qs, u"a"_qs, {}}});
        room.Send({{u"teacher"_qs, u"1"_qs, {}}});
        for (int step = 0; step < 6 && screen->Play().Stage() != BoardStage::BuzzIn; ++step) {
            fixture.Scheduler().Advance(3000);
            room.Send({{u"teacher"_qs, u"a"_qs, {}}});
        }
        EXPECT_EQ(screen->Play().Stage(), BoardStage::BuzzIn) << room.Shown(u"teacher"_qs);
        fixture.Scheduler().Advance(3000);
    }
    return playing;
}

// The program registers anew with the wireless server once it is back; a registration anew in the middle of a question
// once left a poll's devices told to wait for the game while it asked for answers. In every game the student's device
// shows the open question again as it stood, with its keys, and what he presses there is the game's.
TEST_F(QuovletPagesTest, ARegistrationAnewMidQuestionLeavesEveryGamesDevicesOnTheQuestionAndItsKeys) {
    workspace_.BoardAnimationsOff = true;
    // The poll last: its bar runs on by the clock of a game that the next one here would replace.
    const std::vector<std::tuple<ActivityKind, const char*, const char*>> games{
        {ActivityKind::Race, "race", "Type in your response"},
        {ActivityKind::Tug, "tug of war", "Type in your response"},
        {ActivityKind::GradedBoard, "graded board", "Type in your response"},
        {ActivityKind::TeamBoard, "team board", "Buzz in!"},
        {ActivityKind::Timeline, "timeline test", "<respond id=\"0000101\">"},
        {ActivityKind::Poll, "poll", "Type in your response"}};
    for (const auto& [kind, words, asked] : games) {
        SCOPED_TRACE(words);
        const std::unique_ptr<ServerGameInPlay> playing = OneQuestionOpen(fixture_, host_, kind);
        ServerClassroom& room = playing->Room;
        ServerLink& link = room.responders.Link();
        const auto pupilShows = [&room](const char* text) {
            return QTest::qWaitFor([&] { return room.Shown(u"pupil"_qs).find(text) != std::string::npos; }, 5000);
        };
        ASSERT_TRUE(pupilShows(asked)) << room.Shown(u"pupil"_qs);
        ASSERT_EQ(link.State(), ActivityState::QuestionOpen);
        const QString before = room.server.LastScreen(u"pupil"_qs);

        room.server.Stop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return link.Lost(); }, 5000));
        const std::size_t sent = room.server.Screens().size();
        ASSERT_TRUE(room.server.Restart());
        ASSERT_TRUE(QTest::qWaitFor([&] { return link.IsRegistered() && !link.Lost(); }, 5000));
        EXPECT_EQ(link.State(), ActivityState::QuestionOpen);
        // Each device is sent its screen anew, as the server forgot what went to it meanwhile.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const std::vector<StandInServer::Screen>& screens = room.server.Screens();
                return std::any_of(
                    screens.begin() + static_cast<std::ptrdiff_t>(sent), screens.end(),
                    [](const StandInServer::Screen& screen) { return screen.DeviceAddress == u"pupil"; });
            },
            5000));
        EXPECT_EQ(room.server.LastScreen(u"pupil"_qs), before);

        const Game& game = *workspace_.CurrentGame;
        if (kind == ActivityKind::TeamBoard) {
            room.Send({{u"pupil"_qs, {}, {}}});
            // The board hears every buzz of a moment before it gives the question to the first.
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    fixture_.Scheduler().Advance(50);
                    return room.Shown(u"pupil"_qs).find("You buzzed in!") != std::string::npos;
                },
                5000))
                << room.Shown(u"pupil"_qs);
        } else {
            room.Send({{u"pupil"_qs, u"2"_qs, {}}});
            const auto answered = [&] {
                const PlayQuestion* question = kind == ActivityKind::Timeline
                                                   ? &game.State().AsSequence()->Versions[0].Entries[0]
                                                   : game.Current();
                return question && question->ResponseOf(1).Answer == 2;
            };
            EXPECT_TRUE(QTest::qWaitFor(answered, 5000)) << room.Shown(u"pupil"_qs);
        }
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<ActivityBar*>(window))
                window->hide();
        host_.hide();
    }
}

/// The screen of the game in play on `host`, or on its own bar for a poll, that takes its presses, with what its logic
/// says of the holds on its clocks and its name in the log.
struct ScreenOfTheGame {
    PressTarget* Target = nullptr;
    QString Name;
    std::function<bool()> ClocksHeld;
    /// How many holds for a window of the teacher's its logic counts, where it tells.
    std::function<int()> WindowHolds;
};

ScreenOfTheGame ScreenInPlay(QWidget& host, ActivityKind kind) {
    const auto shown = [&host]<typename Screen>(Screen*) -> Screen* {
        for (Screen* screen : host.findChildren<Screen*>())
            if (screen->isVisible())
                return screen;
        return nullptr;
    };
    const auto of = [](auto* screen, std::function<bool()> held) {
        return screen ? ScreenOfTheGame{screen, screen->objectName(), std::move(held)} : ScreenOfTheGame{};
    };
    switch (kind) {
        case ActivityKind::Race: {
            auto* race = shown(static_cast<RaceScreen*>(nullptr));
            return of(race, [race] { return race->Cycle().ClocksHeld(); });
        }
        case ActivityKind::Tug: {
            auto* tug = shown(static_cast<TugScreen*>(nullptr));
            return of(tug, [tug] { return tug->Match().ClocksHeld(); });
        }
        case ActivityKind::Timeline: {
            auto* test = shown(static_cast<TimelineScreen*>(nullptr));
            return of(test, [test] { return test->Test().ClocksHeld(); });
        }
        case ActivityKind::Poll:
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* bar = qobject_cast<ActivityBar*>(window); bar && bar->isVisible())
                    return of(bar, [bar] { return bar->Flow().ClocksHeld(); });
            return {};
        default: {
            auto* board = shown(static_cast<BoardScreen*>(nullptr));
            ScreenOfTheGame screen = of(board, [board] { return board->Play().AreClocksHeld(); });
            if (board)
                screen.WindowHolds = [board] { return board->Play().ClocksHeld().Count(ClockHold::TeacherWindow); };
            return screen;
        }
    }
}

// A teacher's window over any game holds the moment by one rule: the clocks stand, held once by the screen kit (each
// game once kept a hold of its own beside it under its boxes and menus), a student's answer to the open question is
// taken and kept unless the game locks the class under that window and says so (the race's menu, "LOCKED"), nothing
// is decided beneath it, and the clocks run again once, as the program is back in its loop with no window standing.
// The server that the class answers on, lost, holds them the same way until it is back.
TEST_F(QuovletPagesTest, EveryGameHoldsItsClocksOnceUnderATeachersWindowAndWhileItsServerIsGone) {
    workspace_.BoardAnimationsOff = true;
    struct Case {
        ActivityKind Kind;
        const char* Words;
        /// The student's answer under the teacher's menu is refused, the class locked out.
        bool LockedUnderTheMenu = false;
    };
    // The poll last: its bar runs on by the clock of a game that the next one here would replace.
    const std::vector<Case> cases{{ActivityKind::Race, "race", true},          {ActivityKind::Tug, "tug of war"},
                                  {ActivityKind::GradedBoard, "graded board"}, {ActivityKind::TeamBoard, "team board"},
                                  {ActivityKind::Timeline, "timeline test"},   {ActivityKind::Poll, "poll"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Words);
        const DebugLogFile log;
        const std::unique_ptr<ServerGameInPlay> playing = OneQuestionOpen(fixture_, host_, c.Kind);
        ServerClassroom& room = playing->Room;
        const BoxesOnStack boxes(room.responders, workspace_.Responders, room.windows);
        const ScreenOfTheGame screen = ScreenInPlay(host_, c.Kind);
        ASSERT_NE(screen.Target, nullptr);
        ASSERT_FALSE(screen.ClocksHeld());
        const Game& game = *workspace_.CurrentGame;
        const auto answerOf = [&game, &c] {
            const PlayQuestion* question =
                c.Kind == ActivityKind::Timeline ? &game.State().AsSequence()->Versions[0].Entries[0] : game.Current();
            return question ? question->ResponseOf(1).Answer : -1;
        };
        const QString held = u"Held the clocks of %1: a window of the teacher's"_qs.arg(screen.Name);
        const QString given = u"Gave back the clocks of %1: a window of the teacher's"_qs.arg(screen.Name);

        // The teacher's menu, the pupil answering on his device while it stands.
        const QString momentBefore = DescribeGameInPlay(workspace_);
        bool stood = false;
        // Held once: by the kit alone, not also by a hold of the game's own.
        const auto heldOnce = [&screen] {
            EXPECT_TRUE(screen.ClocksHeld());
            if (screen.WindowHolds) {
                EXPECT_EQ(screen.WindowHolds(), 1);
            }
        };
        TeacherScript teacher;
        teacher.Then(u"frmQMenu"_qs, {}, [&] {
            stood = true;
            heldOnce();
            if (c.Kind == ActivityKind::TeamBoard)
                room.Send({{u"pupil"_qs, {}, {}}});
            else
                room.Send({{u"pupil"_qs, u"2"_qs, {}}});
            fixture_.Scheduler().Advance(20'000);
            QCoreApplication::processEvents();
            EXPECT_EQ(DescribeGameInPlay(workspace_), momentBefore) << "nothing is decided beneath the menu";
            if (c.Kind == ActivityKind::TeamBoard) {
                EXPECT_EQ(ScreenInPlay(host_, c.Kind).Target, screen.Target);
                EXPECT_EQ(host_.findChild<BoardScreen*>()->Play().HeldPresses(), 1) << "the buzz is kept";
            } else {
                EXPECT_EQ(answerOf(), c.LockedUnderTheMenu ? 0 : 2);
            }
            room.windows.Top()->hide();
        });
        std::ignore =
            screen.Target->TakePress({.Keypad = workspace_.Responders.TeacherKeypad(), .Key = ResponderKey::Question});
        ASSERT_TRUE(stood);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.ClocksHeld(); }, 2000)) << "given back once the menu has gone";
        EXPECT_EQ(log.Text().count(held), 1);
        EXPECT_EQ(log.Text().count(given), 1);
        if (c.Kind == ActivityKind::TeamBoard) {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] {
                    fixture_.Scheduler().Advance(50);
                    return host_.findChild<BoardScreen*>()->Play().Stage() == BoardStage::BuzzedIn;
                },
                5000))
                << "the buzz kept beneath the menu has the question once it has gone";
        } else {
            EXPECT_EQ(answerOf(), c.LockedUnderTheMenu ? 0 : 2) << "kept once the menu has gone";
        }

        // The close question, answered so that the game goes on; the timeline test asks nothing mid-question.
        if (c.Kind != ActivityKind::Timeline) {
            auto* close = dynamic_cast<QWidget&>(*screen.Target).findChild<QPushButton*>(u"btnClose"_qs);
            ASSERT_NE(close, nullptr);
            const QString momentAsked = DescribeGameInPlay(workspace_);
            bool asked = false;
            ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
                asked = true;
                heldOnce();
                fixture_.Scheduler().Advance(20'000);
                QCoreApplication::processEvents();
                EXPECT_EQ(DescribeGameInPlay(workspace_), momentAsked) << "nothing is decided beneath the question";
                // The server's devices number the captions: "3 Cancel".
                for (const QString& goesOn : {u"Cancel"_qs, u"No"_qs})
                    for (QPushButton* button : box.findChildren<QPushButton*>())
                        if (button->text().remove(u'&').endsWith(goesOn))
                            return button->click();
                ADD_FAILURE() << "neither Cancel nor No";
            });
            QTest::mouseClick(close, Qt::LeftButton);
            EXPECT_TRUE(asked);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.ClocksHeld(); }, 2000)) << "given back once it has gone";
            EXPECT_EQ(log.Text().count(held), 2) << "one hold for the question";
            EXPECT_EQ(log.Text().count(given), 2);
            EXPECT_EQ(DescribeGameInPlay(workspace_), momentAsked);
        }

        // The server lost holds the clocks the same way, once, until it is back.
        ServerLink& link = room.responders.Link();
        const QString lost = u"Held the clocks of %1: the class's responders lost"_qs.arg(screen.Name);
        const QString back = u"Gave back the clocks of %1: the class's responders lost"_qs.arg(screen.Name);
        const QString momentLost = DescribeGameInPlay(workspace_);
        room.server.Stop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return link.WentAway(); }, 5000));
        EXPECT_TRUE(screen.ClocksHeld());
        fixture_.Scheduler().Advance(20'000);
        QCoreApplication::processEvents();
        EXPECT_EQ(DescribeGameInPlay(workspace_), momentLost) << "nothing is decided while the server is gone";
        ASSERT_TRUE(room.server.Restart());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !link.WentAway(); }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return !screen.ClocksHeld(); }, 2000)) << "given back once it is back";
        EXPECT_EQ(log.Text().count(lost), 1);
        EXPECT_EQ(log.Text().count(back), 1);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<ActivityBar*>(window))
                window->hide();
        host_.hide();
    }
}

// A game left while the wireless server was gone stopped the program looking for it: the devices never heard that the
// game had ended, and the next game's set-up waited five seconds for the server before it asked the teacher. Now the
// server is looked for all along: the next game finds it, or the teacher is asked at once and may go on without it.
TEST_F(QuovletPagesTest, AGameLeftWhileTheServerIsGoneLeavesTheNextGameToFindItOrToAskAtOnce) {
    for (const bool backBetweenGames : {true, false}) {
        SCOPED_TRACE(backBetweenGames ? "back between the games" : "still gone at the next game");
        ServerGameInPlay playing(fixture_, host_, GameState(ActivityKind::Race), 2, UntimedMatchOfTwo);
        ServerClassroom& room = playing.Room;
        ServerLink& link = room.responders.Link();
        ASSERT_TRUE(LoggedInAndAnswering(host_, room, ActivityKind::Race));
        room.server.Stop();
        ASSERT_TRUE(QTest::qWaitFor([&] { return link.WentAway(); }, 5000));
        ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
        QTest::mouseClick(&Child<QPushButton>(host_, u"btnClose"_qs), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !link.WentAway(); }, 5000)) << "the race has been left";
        EXPECT_TRUE(link.Lost()) << "still looked for";
        EXPECT_FALSE(room.responders.Presence().Lost(PressSource::ServerResponder)) << "no game holds for it";
        if (backBetweenGames) {
            ASSERT_TRUE(room.server.Restart());
            EXPECT_TRUE(QTest::qWaitFor([&] { return link.IsRegistered(); }, 5000));
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return room.Shown(u"pupil"_qs).find("The activity has ended.") != std::string::npos; }, 5000))
                << room.Shown(u"pupil"_qs);
        }

        workspace_.CurrentGame = std::make_unique<Game>(ActivityKind::Race);
        {
            GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
            UntimedMatchOfTwo(*edit);
            edit->Options.Set(Opt::ClassId, OptionValue::String(room.group.Key()));
        }
        bool asked = false;
        if (!backBetweenGames) {
            ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
                asked = true;
                QStringList texts;
                for (const QLabel* label : box.findChildren<QLabel*>())
                    texts << label->text();
                EXPECT_THAT(texts.join(u' ').toStdString(), testing::HasSubstr("Please start the server"));
                Screenshot(box, u"quovlet-server-still-gone-at-the-next-game"_qs);
                for (QPushButton* button : box.findChildren<QPushButton*>())
                    if (button->text().remove(u'&') == u"Cancel"_qs)
                        return button->click();
                ADD_FAILURE() << "no Cancel on the box";
            });
        }
        QElapsedTimer clock;
        clock.start();
        playing.Screens.SetUp(workspace_, [](Screen) {});
        EXPECT_LT(clock.elapsed(), 3000) << "the server was waited for";
        EXPECT_EQ(asked, !backBetweenGames);
        EXPECT_EQ(link.IsRegistered(), backBetweenGames);
        EXPECT_EQ(room.responders.ServerInUse(), backBetweenGames) << "Cancel sets the game up without the devices";
        host_.hide();
    }
}

// The server went away in the middle of a race and the teacher opened a late sign-in: its set-up asked him whether the
// server had been started, and his Cancel left the game played on without its devices. The set-up of the same game
// asks nothing now: the game goes on holding for the server, which is registered with as soon as it is back.
TEST_F(QuovletPagesTest, ALateSignInWhileTheServerIsAwayAsksNothingAndTheGameGoesOnHoldingForIt) {
    ServerGameInPlay playing(fixture_, host_, GameState(ActivityKind::Race), 2, UntimedMatchOfTwo);
    ServerClassroom& room = playing.Room;
    ServerLink& link = room.responders.Link();
    ASSERT_TRUE(LoggedInAndAnswering(host_, room, ActivityKind::Race));
    room.server.Stop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.WentAway(); }, 5000));

    workspace_.CurrentGame->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::LateSignIn)));
    host_.ShowPage(new QWidget, {});
    QElapsedTimer clock;
    clock.start();
    playing.Screens.SetUp(workspace_, [](Screen) {});
    ASSERT_NE(host_.findChild<SetUpWindow*>(), nullptr);
    EXPECT_LT(clock.elapsed(), 3000) << "the server was waited for";
    EXPECT_FALSE(link.Declined());
    EXPECT_TRUE(room.responders.ServerInUse());
    EXPECT_TRUE(link.WentAway());
    EXPECT_TRUE(room.responders.Presence().Lost(PressSource::ServerResponder)) << "the game holds for it";

    ASSERT_TRUE(room.server.Restart());
    EXPECT_TRUE(QTest::qWaitFor([&] { return link.IsRegistered(); }, 5000));
    EXPECT_FALSE(room.responders.Presence().Lost(PressSource::ServerResponder));
    EXPECT_TRUE(room.Device(u"pupil"_qs).Assigned) << "the class stays logged in";
    host_.hide();
}

// Under the teacher's windows over an open poll, the boxes that ask whether to end it and to keep it and the save's
// dialog, a student's answer from his device was refused ("a student's key, where only the teacher's counts") while the
// device still asked for it: it is the poll's, as under any window of the teacher's, and stands once the windows have
// gone.
TEST_F(QuovletPagesTest, UnderTheTeachersBoxesAPollTakesTheAnswersThatItsDevicesAskFor) {
    ServerGameInPlay playing(fixture_, host_, GameState(ActivityKind::Poll), 1, [](GameState& poll) {
        poll.AsSequence()->Version(1).Entries = {{.Id = QuestionId(107)}, {.Id = QuestionId(101)}};
        poll.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    });
    ServerClassroom& room = playing.Room;
    ActivityBar* bar = LoggedInAndPolling(room);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->Flow().Moment(), PollMoment::Answering) << room.Shown(u"teacher"_qs);
    const auto answer = [&] { return workspace_.CurrentGame->Current()->ResponseOf(1).Answer; };
    // Each window is answered once the class has answered beneath it: Yes to ending the poll and to keeping it, the
    // save's dialog cancelled, and Cancel to the keeping asked again.
    const auto answeredUnder = [&](const char* typed, int expected, const QString& button) {
        return [&, typed, expected, button](QWidget& window) {
            SCOPED_TRACE(window.objectName().toStdString());
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return room.Shown(u"pupil"_qs).find("in your response") != std::string::npos; }, 5000))
                << room.Shown(u"pupil"_qs);
            room.Send({{u"pupil"_qs, QString::fromLatin1(typed), {}}});
            EXPECT_EQ(answer(), expected);
            EXPECT_THAT(room.Shown(u"pupil"_qs), testing::Not(testing::HasSubstr("not taken")));
            if (auto* dialog = qobject_cast<QDialog*>(&window); dialog && button.isEmpty())
                return dialog->reject();
            for (QPushButton* candidate : window.findChildren<QPushButton*>())
                if (candidate->text().remove(u'&') == button)
                    return candidate->click();
            ADD_FAILURE() << "no button " << button.toStdString();
        };
    };
    ExpectModal(u"frmMsgBox"_qs, answeredUnder("2", 2, u"Yes"_qs));
    ExpectModal(u"frmMsgBox"_qs, answeredUnder("3", 3, u"Yes"_qs));
    ExpectModal(u"frmSaveActivity"_qs, answeredUnder("4", 4, {}));
    ExpectModal(u"frmMsgBox"_qs, answeredUnder("1", 1, u"Cancel"_qs));
    bar->Close();
    ASSERT_TRUE(bar->isVisible()) << "the poll goes on";
    EXPECT_EQ(bar->Flow().Moment(), PollMoment::Answering);
    EXPECT_EQ(answer(), 1);
    bar->hide();
    host_.hide();
}

// The teacher's device once kept its menu of the poll while a slide show opened over the question, and so never
// offered to step it: the menu follows the slide show as it opens and closes. The bar, where the device's keys go,
// steps any slide show on show, not only one that it opened itself, while a question of the teacher's own is asked;
// among the prepared questions its arrows step the questions, and no slide is offered. It offered Previous Slide at
// the first slide too, where the poll has nothing to step back to.
TEST_F(QuovletPagesTest, ThePollsMenuOnTheTeachersDeviceOffersToStepASlideShowWhileOneIsOnShow) {
    ServerGameInPlay playing(fixture_, host_, GameState(ActivityKind::Poll), 1, [](GameState& poll) {
        poll.AsSequence()->Version(1).Entries = {{.Id = QuestionId(107)}, {.Id = QuestionId(101)}};
        poll.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    });
    ServerClassroom& room = playing.Room;
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}});
    room.Send({{u"teacher"_qs, {}, {}}});
    ASSERT_TRUE(room.Device(u"teacher"_qs).TeacherRemote);
    const auto offers = [&](const QString& entry) {
        return room.server.LastScreen(u"teacher"_qs).contains(u"<distractor>%1</distractor>"_qs.arg(entry));
    };
    // The slides are on the second page of the poll's menu, which stays on show once turned to.
    room.Send({{u"teacher"_qs, u"f"_qs, {}}});
    EXPECT_THAT(room.Shown(u"teacher"_qs), testing::HasSubstr("Make your selection (Green: back):"));
    EXPECT_TRUE(offers(u"Next Slide (not now)"_qs)) << room.Shown(u"teacher"_qs);
    EXPECT_FALSE(offers(u"Next Slide"_qs));

    const QString pdf = WriteTwoSlides(QDir(workspace_.Home.TempFolder()).filePath(u"lesson.pdf"_qs));
    QPointer<SlideShowWindow> slides = new SlideShowWindow(workspace_.Home.TempFolder(), fixture_.Scheduler());
    slides->ShowSlides(pdf, 0);
    ASSERT_EQ(slides->PageCount(), 2);
    ActivityBar* bar = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<ActivityBar*>(window); shown && shown->isVisible())
            bar = shown;
    ASSERT_NE(bar, nullptr);
    // The device asks again, and is answered with its screen as it is now.
    room.Send({{u"teacher"_qs, {}, {}}});
    EXPECT_FALSE(offers(u"Next Slide"_qs)) << "among the prepared questions: " << room.Shown(u"teacher"_qs);

    bar->Impromptu()->ModeOn(ImpromptuQuestions::Desktop);
    EXPECT_TRUE(QTest::qWaitFor([&] { return offers(u"Next Slide"_qs); }, 5000)) << room.Shown(u"teacher"_qs);
    EXPECT_FALSE(offers(u"Previous Slide"_qs)) << "at the first slide";
    EXPECT_TRUE(offers(u"Previous Slide (not now)"_qs)) << "its letter is kept: " << room.Shown(u"teacher"_qs);
    EXPECT_TRUE(bar->StepSlides(1));
    EXPECT_EQ(slides->Page(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return offers(u"Previous Slide"_qs); }, 5000)) << room.Shown(u"teacher"_qs);
    EXPECT_TRUE(bar->StepSlides(-1));
    EXPECT_EQ(slides->Page(), 0);
    slides->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !offers(u"Next Slide"_qs); }, 5000)) << room.Shown(u"teacher"_qs);
    EXPECT_TRUE(slides.isNull());
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* bar = qobject_cast<ActivityBar*>(window))
            bar->hide();
    host_.hide();
}

// A race's place whose problem was not kept is passed by with nothing asked, and once left the devices where the
// question before had left them: at the race's start, the teacher's device offered to show the answer choices, and
// after a question, to show a correct answer there is none of. The place is over on every device, and the teacher's
// goes on.
TEST_F(QuovletPagesTest, ARacesPlaceWhoseProblemWasNotKeptIsOverOnTheDevicesAndTheTeachersGoesOn) {
    ServerGameInPlay playing(fixture_, host_, GameState(ActivityKind::Race), 2, [](GameState& race) {
        race.AsSequence()->Version(1).Entries = {{.Id = kImpromptuQuestionId}, {.Id = QuestionId(102)}};
        race.AsSequence()->Version(1).Entries[0].NotKept = true;
        race.Options.Set(Opt::VictoryCondition, OptionValue::Integer(2));
        race.Options.Set(Opt::HazardChance, OptionValue::Integer(0));
        race.Teams = {Team{.Score = 0, .Token = 1, .BuzzerKey = 0, .Keypads = {1}},
                      Team{.Score = 0, .Token = 2, .BuzzerKey = 0, .Keypads = {2}}};
    });
    ServerClassroom& room = playing.Room;
    const Game& game = *workspace_.CurrentGame;
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}, {u"pupil"_qs, u"7001"_qs, {}}});
    room.Send({{u"teacher"_qs, {}, {}}, {u"pupil"_qs, {}, {}}});
    ASSERT_EQ(game.CurrentIndex(), 1);
    EXPECT_EQ(room.responders.Link().State(), ActivityState::QuestionEnded);
    EXPECT_THAT(room.Shown(u"teacher"_qs), testing::HasSubstr("<distractor>Continue</distractor>"));
    EXPECT_THAT(room.Shown(u"pupil"_qs), testing::HasSubstr("Get Ready!"));
    // An answer to show is asked for nonetheless, by the remote's Enter: refused, with why.
    auto* screen = host_.findChild<RaceScreen*>();
    ASSERT_NE(screen, nullptr);
    const PressResult shown = screen->TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
    EXPECT_TRUE(shown.IsRefused());
    EXPECT_EQ(shown.Reason(), u"the problem was not kept, so there is no answer to show"_qs);

    room.Send({{u"teacher"_qs, u"a"_qs, {}}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return game.CurrentIndex() == 2; }, 5000));
    EXPECT_EQ(room.responders.Link().State(), ActivityState::QuestionAhead);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return room.Shown(u"teacher"_qs).find("Show Answer Choices") != std::string::npos; }, 5000))
        << room.Shown(u"teacher"_qs);
    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    QTest::mouseClick(&Child<QPushButton>(host_, u"btnClose"_qs), Qt::LeftButton);
    host_.hide();
}

/// Adds to the course's bank a question whose answer the student would write, with no model answer: no choice to take.
QuestionId AddWrittenQuestionWithoutModelAnswer(GameFixture& fixture) {
    Question written;
    written.Text = u"Explain why the sky is blue."_qs;
    written.Type = QuestionType::ExtendedResponse;
    return fixture.Installation().Course().Bank().Add(written, kUserMadeIdRange).Id;
}

// A question whose answer the student would write, with no model answer, has no choice for the race or the tug of war
// to take: the race's devices still asked for a typed response, and refused each one. The devices of both now ask for
// no answer and say why, and a key typed there is refused on the device in its words.
TEST_F(QuovletPagesTest, AQuestionWithNoAnswersToChooseFromAsksTheClassesDevicesForNone) {
    const QuestionId own = AddWrittenQuestionWithoutModelAnswer(fixture_);
    for (const ActivityKind kind : {ActivityKind::Race, ActivityKind::Tug}) {
        SCOPED_TRACE(kind == ActivityKind::Race ? "race" : "tug of war");
        ServerGameInPlay playing(fixture_, host_, GameState(kind), 2, [own](GameState& game) {
            UntimedMatchOfTwo(game);
            game.AsSequence()->Version(1).Entries = {{.Id = own}, {.Id = QuestionId(102)}};
        });
        ServerClassroom& room = playing.Room;
        ASSERT_TRUE(LoggedInAndAnswering(host_, room, kind));
        room.Send({{u"pupil"_qs, {}, {}}});
        EXPECT_THAT(room.Shown(u"pupil"_qs), testing::HasSubstr("This question has no answers to choose from"));
        EXPECT_THAT(room.Shown(u"pupil"_qs), testing::Not(testing::HasSubstr("Type in your response")));
        room.Send({{u"pupil"_qs, u"1"_qs, {}}});
        EXPECT_THAT(
            room.Shown(u"pupil"_qs),
            testing::HasSubstr(
                "Your key was not taken: your screen asks for no answer now.\r\n\r\nThis question has no answers"));
        ASSERT_NE(workspace_.CurrentGame->Current(), nullptr);
        EXPECT_EQ(workspace_.CurrentGame->Current()->ResponseOf(1).Answer, 0);
        // The class's screen said "Answer now!" meanwhile: it says what the devices say, beneath the question.
        auto* race = host_.findChild<RaceScreen*>();
        auto* tug = host_.findChild<TugScreen*>();
        ASSERT_TRUE(race || tug);
        const QLabel& step = race ? race->StepName() : tug->StatusLabel();
        const QLabel& notice = race ? race->Notice() : tug->Notice();
        EXPECT_EQ(step.text(), u"Please wait"_qs);
        EXPECT_TRUE(notice.isVisible());
        EXPECT_EQ(notice.text(), NoAnswersToChooseFrom());
        const QuestionPanel& question = race ? *race->HostQuestionPanel() : *tug->HostQuestionPanel();
        EXPECT_FALSE(notice.geometry().intersects(question.geometry())) << "over the question";
        EXPECT_TRUE(question.parentWidget()->rect().contains(notice.geometry())) << "cut";
        Screenshot(*host_.window(), race ? u"race-no-choices"_qs : u"tug-no-choices"_qs);

        // Nothing was answered: only the keeping is asked.
        ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
        QTest::mouseClick(&Child<QPushButton>(host_, u"btnClose"_qs), Qt::LeftButton);
        host_.hide();
    }
}

// An entry of the teacher's menu that the game refuses at its moment is marked "(not now)"; typed anyway, it was
// answered in the device's own words ("which the game does not take at this moment"), though the game knew why. In
// every game the device now says the game's own reason, as its logic gives it.
TEST_F(QuovletPagesTest, AMenuEntryTheGameRefusesIsAnsweredOnTheTeachersDeviceWithTheGamesReason) {
    workspace_.BoardAnimationsOff = true;
    const QuestionId written = AddWrittenQuestionWithoutModelAnswer(fixture_);
    struct Refused {
        QString Letter, Caption, Reason;
    };
    struct Row {
        const char* Game;
        /// Brings a game in play to a moment at which it refuses an entry of the menu, and gives that entry and the
        /// reason of the game's logic, which stands while the test types it.
        std::function<Refused(std::unique_ptr<ServerGameInPlay>&)> Reach;
    };
    const std::vector<Row> rows{
        {"team board, while the teams buzz in",
         [&](std::unique_ptr<ServerGameInPlay>& playing) {
             playing = OneQuestionOpen(fixture_, host_, ActivityKind::TeamBoard);
             const BoardPlay& play = host_.findChild<BoardScreen*>()->Play();
             return Refused{u"b"_qs, u"Show Statistics"_qs, play.TeacherKeyRefusal(ResponderKey::Down)};
         }},
        {"team board, once the question is over",
         [&](std::unique_ptr<ServerGameInPlay>& playing) {
             playing = OneQuestionOpen(fixture_, host_, ActivityKind::TeamBoard);
             const BoardPlay& play = host_.findChild<BoardScreen*>()->Play();
             ExpectMessage(u"No teams have buzzed in yet."_qs, u"No"_qs);
             for (int step = 0; step < 4 && play.Stage() != BoardStage::Done; ++step) {
                 playing->Room.Send({{u"teacher"_qs, u"a"_qs, {}}});
                 fixture_.Scheduler().Advance(3000);
             }
             EXPECT_EQ(play.Stage(), BoardStage::Done);
             // Down goes back to the board here, which the menu does not offer as statistics.
             EXPECT_TRUE(play.TeacherKeyRefusal(ResponderKey::Down).isEmpty());
             return Refused{u"b"_qs, u"Show Next Statistics"_qs, u"it shows no statistics "_qs + play.MomentWords()};
         }},
        {"race, while the cars run",
         [&](std::unique_ptr<ServerGameInPlay>& playing) {
             playing = std::make_unique<ServerGameInPlay>(
                 fixture_, host_, GameState(ActivityKind::Race), 2, [](GameState& race) {
                     UntimedMatchOfTwo(race);
                     race.AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(103)});
                     race.Options.Set(Opt::VictoryCondition,
                                      OptionValue::Integer(static_cast<int>(Victory::AllQuestions)));
                 });
             EXPECT_TRUE(LoggedInAndAnswering(host_, playing->Room, ActivityKind::Race));
             const RaceCycle& cycle = host_.findChild<RaceScreen*>()->Cycle();
             playing->Room.Send({{u"pupil"_qs, u"1"_qs, {}}});
             ExpectMessage(u"more time"_qs, u"No"_qs);
             for (int step = 0; step < 3 && !cycle.CarsDriving(); ++step)
                 playing->Room.Send({{u"teacher"_qs, u"a"_qs, {}}});
             EXPECT_TRUE(cycle.CarsDriving());
             EXPECT_FALSE(cycle.IsOver()) << "the race runs on to its next question";
             return Refused{u"a"_qs, u"Continue"_qs, cycle.TeacherKeyRefusal(ResponderKey::Right)};
         }},
        {"tug of war, on a question with no answers to choose from",
         [&](std::unique_ptr<ServerGameInPlay>& playing) {
             playing = std::make_unique<ServerGameInPlay>(
                 fixture_, host_, GameState(ActivityKind::Tug), 2, [written](GameState& game) {
                     UntimedMatchOfTwo(game);
                     game.AsSequence()->Version(1).Entries = {{.Id = written}, {.Id = QuestionId(102)}};
                 });
             EXPECT_TRUE(LoggedInAndAnswering(host_, playing->Room, ActivityKind::Tug));
             const TugMatch& match = host_.findChild<TugScreen*>()->Match();
             return Refused{u"c"_qs, u"Show Unanswered"_qs, match.TeacherKeyRefusal(ResponderKey::Minus)};
         }},
        {"timeline test, closed for a late sign-in",
         [&](std::unique_ptr<ServerGameInPlay>& playing) {
             playing = OneQuestionOpen(fixture_, host_, ActivityKind::Timeline);
             host_.findChild<TimelineScreen*>(u"frmTimelineTest"_qs)->Close(true);
             return Refused{u"b"_qs, u"Test Options"_qs, u"the test has closed"_qs};
         }},
        {"poll, while the class answers",
         [&](std::unique_ptr<ServerGameInPlay>& playing) {
             playing = OneQuestionOpen(fixture_, host_, ActivityKind::Poll);
             ActivityBar* bar = nullptr;
             for (QWidget* window : QApplication::topLevelWidgets())
                 if (auto* shown = qobject_cast<ActivityBar*>(window); shown && shown->isVisible())
                     bar = shown;
             EXPECT_NE(bar, nullptr);
             return Refused{u"a"_qs, u"Continue"_qs,
                            bar ? bar->Flow().TeacherMenuRefusal(ResponderKey::Key1) : QString()};
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Game);
        std::unique_ptr<ServerGameInPlay> playing;
        const Refused refused = row.Reach(playing);
        ASSERT_TRUE(playing);
        ServerClassroom& room = playing->Room;
        ASSERT_FALSE(refused.Reason.isEmpty()) << "the game takes the entry's key";
        room.Send({{u"teacher"_qs, {}, {}}});
        // Where the game takes none of the menu's keys, as while the cars run, the device asks the teacher to wait,
        // for the game's reason.
        ASSERT_THAT(room.Shown(u"teacher"_qs),
                    testing::AnyOf(testing::HasSubstr((refused.Caption + u" (not now)"_qs).toStdString()),
                                   testing::HasSubstr(u"Please wait: %1."_qs.arg(refused.Reason).toStdString())));
        room.Send({{u"teacher"_qs, refused.Letter, {}}});
        EXPECT_THAT(room.Shown(u"teacher"_qs),
                    testing::HasSubstr(u"Your key was not taken: %1 is for %2, which the game does not take now: %3."_qs
                                           .arg(refused.Letter, refused.Caption, refused.Reason)
                                           .toStdString()));
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<ActivityBar*>(window))
                window->hide();
        host_.hide();
    }
}

// The poll's too, whose devices asked for a typed response while the bar refused every key ("the question has no
// choice 1"). The class's screen said "Answer now!" meanwhile: it now says what the devices say, until a question with
// choices opens.
TEST_F(QuovletPagesTest, AQuestionWithNoAnswersToChooseFromAsksThePollsDevicesForNone) {
    const QuestionId own = AddWrittenQuestionWithoutModelAnswer(fixture_);
    ServerGameInPlay playing(fixture_, host_, GameState(ActivityKind::Poll), 1, [own](GameState& poll) {
        poll.AsSequence()->Version(1).Entries = {{.Id = own}, {.Id = QuestionId(101)}};
        poll.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    });
    ServerClassroom& room = playing.Room;
    ActivityBar* bar = LoggedInAndPolling(room);
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->Flow().Moment(), PollMoment::Answering) << room.Shown(u"teacher"_qs);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return room.Shown(u"pupil"_qs).find("no answers to choose from") != std::string::npos; }, 5000))
        << room.Shown(u"pupil"_qs);
    EXPECT_THAT(room.Shown(u"pupil"_qs), testing::Not(testing::HasSubstr("Type in your response")));
    room.Send({{u"pupil"_qs, u"1"_qs, {}}});
    EXPECT_THAT(room.Shown(u"pupil"_qs),
                testing::HasSubstr(
                    "Your key was not taken: your screen asks for no answer now.\r\n\r\nThis question has no answers"));
    EXPECT_EQ(workspace_.CurrentGame->Current()->ResponseOf(1).Answer, 0);
    // The class's screen says so too, over the question.
    QuestionViewer* viewer = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<QuestionViewer*>(window); shown && shown->isVisible())
            viewer = shown;
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(bar->Caption(), u"Please wait"_qs);
    EXPECT_TRUE(viewer->Notice().isVisible());
    EXPECT_EQ(viewer->Notice().text(),
              u"This question has no answers to choose from: please wait for your teacher."_qs);
    EXPECT_FALSE(viewer->Notice().geometry().intersects(viewer->CurQuestPanel().geometry())) << "over the question";

    // End Question, Continue to the next question, and Continue to open it: it has choices, and the class may answer.
    for (const QString& typed : {u"b"_qs, u"a"_qs})
        room.Send({{u"teacher"_qs, typed, {}}});
    ASSERT_EQ(workspace_.CurrentGame->CurrentIndex(), 2);
    EXPECT_FALSE(viewer->Notice().isVisible()) << "told while the next question is read";
    room.Send({{u"teacher"_qs, u"a"_qs, {}}});
    ASSERT_EQ(bar->Flow().Moment(), PollMoment::Answering);
    EXPECT_EQ(bar->Caption(), u"Answer now!"_qs);
    EXPECT_FALSE(viewer->Notice().isVisible());
    bar->hide();
    host_.hide();
}

// And the graded wall's, whose devices asked every student to type an answer that the wall then refused, in the words
// of its stage ("it does nothing at stage 3").
TEST_F(QuovletPagesTest, AQuestionWithNoAnswersToChooseFromAsksTheGradedWallsDevicesForNone) {
    workspace_.BoardAnimationsOff = true;
    const QuestionId own = AddWrittenQuestionWithoutModelAnswer(fixture_);
    ServerGameInPlay playing(fixture_, host_, SampleGame(ActivityKind::GradedBoard, 2), 2, [own](GameState& board) {
        UnbegunUntimedBoard(board);
        board.AsBoard()->Columns[0].Slots[0].Question.Id = own;
    });
    ServerClassroom& room = playing.Room;
    const BoxesOnStack boxes(room.responders, workspace_.Responders, room.windows);
    BoardScreen* screen = OpenedToAnswering(host_, room, fixture_.Scheduler());
    ASSERT_NE(screen, nullptr);
    const BoardPlay& play = screen->Play();
    ASSERT_EQ(play.Stage(), BoardStage::BuzzIn) << room.Shown(u"teacher"_qs);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return room.Shown(u"pupil"_qs).find("no answers to choose from") != std::string::npos; }, 5000))
        << room.Shown(u"pupil"_qs);
    EXPECT_THAT(room.Shown(u"pupil"_qs), testing::Not(testing::HasSubstr("Type in your response")));
    room.Send({{u"pupil"_qs, u"1"_qs, {}}});
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            fixture_.Scheduler().Advance(50);
            return room.Shown(u"pupil"_qs)
                       .find(
                           "Your key was not taken: your screen asks for no answer now.\r\n\r\nThis question has no "
                           "answers") != std::string::npos;
        },
        5000))
        << room.Shown(u"pupil"_qs);
    host_.hide();
}

// The race's and the tug of war's adjusters, opened from the teacher's menu, take his keys while they are open: his
// device shows the adjuster with what it holds so far, not the menu whose keys it would read otherwise, and the menu
// again once it has closed.
TEST_F(QuovletPagesTest, TheTeachersDeviceShowsTheAdjusterOpenOverARaceOrATugOfWar) {
    for (const ActivityKind kind : {ActivityKind::Race, ActivityKind::Tug}) {
        SCOPED_TRACE(kind == ActivityKind::Race ? "race" : "tug of war");
        ServerGameInPlay playing(fixture_, host_, GameState(kind), 2, [kind](GameState& game) {
            game.AsSequence()->Version(1).Entries = {{.Id = QuestionId(101)}, {.Id = QuestionId(102)}};
            // Both adjusters are on the menus: a time limit, and a pace that the reading speed sets.
            game.Options.Set(Opt::VictoryCondition, OptionValue::Integer(kind == ActivityKind::Race ? 0 : 1));
            game.Options.Set(Opt::ScoringMethod, OptionValue::Integer(0));
            game.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
            game.Options.Set(Opt::HazardChance, OptionValue::Integer(0));
            game.Teams = {Team{.Score = 0, .Token = 1, .BuzzerKey = 0, .Keypads = {1}},
                          Team{.Score = 0, .Token = 2, .BuzzerKey = 0, .Keypads = {2}}};
        });
        ServerClassroom& room = playing.Room;
        const Game& game = *workspace_.CurrentGame;
        room.Send({{u"teacher"_qs, u"4321"_qs, {}}});
        // The menu as the teacher would choose from it, here at once.
        QString wanted;
        GameScreenCalls& hooks = kind == ActivityKind::Race
                                     ? static_cast<GameScreenCalls&>(host_.findChild<RaceScreen*>()->Hooks())
                                     : static_cast<GameScreenCalls&>(host_.findChild<TugScreen*>()->Hooks());
        hooks.ShowMenu = [&wanted](const std::vector<QMenuItem>& items) {
            for (std::size_t i = 0; i < items.size(); ++i)
                if (items[i].Caption == wanted)
                    return static_cast<int>(i) + 1;
            return 0;
        };
        const auto teacher = [&room](const QString& typed) {
            room.Send({{u"teacher"_qs, typed, {}}});
            return room.Shown(u"teacher"_qs);
        };

        wanted = u"Adjust Time Limit"_qs;
        EXPECT_THAT(teacher(u"?"_qs), testing::HasSubstr("New time: (none typed)"));
        EXPECT_THAT(teacher(u"130"_qs), testing::HasSubstr("New time: 1:30"));
        const std::string back = teacher({});
        const CountdownClock& limit = kind == ActivityKind::Race ? host_.findChild<RaceScreen*>()->Cycle().RaceClock()
                                                                 : host_.findChild<TugScreen*>()->Match().TimeLimit();
        EXPECT_EQ(limit.StartValue(), 90) << "Enter alone takes the time typed";
        EXPECT_THAT(back, testing::Not(testing::HasSubstr("New time")));
        EXPECT_THAT(back, testing::HasSubstr("<distractor>")) << "the menu is back once the adjuster has closed";

        wanted = u"Adjust Reading Speed"_qs;
        const int speed = game.Option(Opt::ReadingSpeed).ToInt();
        EXPECT_THAT(teacher(u"?"_qs), testing::HasSubstr("Reading speed:"));
        (void)teacher(u"f"_qs);
        EXPECT_THAT(teacher(u"c"_qs), testing::HasSubstr("<distractor>"));
        EXPECT_EQ(game.Option(Opt::ReadingSpeed).ToInt(), speed) << "Clear leaves the speed as it was";
        // Each letter typed is a step, the second as much as the first.
        (void)teacher(u"?"_qs);
        (void)teacher(u"ff"_qs);
        EXPECT_THAT(teacher({}), testing::HasSubstr("<distractor>"));
        EXPECT_EQ(game.Option(Opt::ReadingSpeed).ToInt(), std::max(speed, SpeedAdjuster::kSlowest) + 2)
            << "\"ff\" is two steps faster";

        ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
        QTest::mouseClick(&Child<QPushButton>(host_, u"btnClose"_qs), Qt::LeftButton);
        host_.hide();
    }
}

// A statistics window opened over a race's or a tug of war's open adjuster takes the teacher's keys while it stands:
// his device shows the statistics' menu, where it went on showing the adjuster, whose keys the window refused. The
// adjuster has the device back once the window has gone.
TEST_F(QuovletPagesTest, AStatisticsWindowOverAnAdjusterHasTheTeachersDevice) {
    for (const ActivityKind kind : {ActivityKind::Race, ActivityKind::Tug}) {
        SCOPED_TRACE(kind == ActivityKind::Race ? "race" : "tug of war");
        ServerGameInPlay playing(fixture_, host_, GameState(kind), 2,
                                 [kind](GameState& game) { UntimedMatchAgainstTheClock(game, kind); });
        ServerClassroom& room = playing.Room;
        room.Send({{u"teacher"_qs, u"4321"_qs, {}}});
        ChoosingOnTheMenu(host_, kind, u"Adjust Time Limit"_qs);
        const auto showing = [&room](const char* text) {
            return QTest::qWaitFor([&] { return room.Shown(u"teacher"_qs).find(text) != std::string::npos; }, 5000);
        };
        room.Send({{u"teacher"_qs, u"?"_qs, {}}});
        ASSERT_TRUE(showing("New time:")) << room.Shown(u"teacher"_qs);
        QDialog results(&host_);
        results.setObjectName(u"QuestionResults"_qs);
        bool seen = false;
        ExpectModal(u"QuestionResults"_qs, [&](QWidget& window) {
            seen = true;
            EXPECT_TRUE(showing("Grade Distribution")) << room.Shown(u"teacher"_qs);
            EXPECT_THAT(room.Shown(u"teacher"_qs), testing::Not(testing::HasSubstr("New time:")));
            static_cast<QDialog&>(window).reject();
        });
        room.windows.Run(results, WindowStack::Beneath::Disable);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(showing("New time:")) << "the adjuster is the teacher's again: " << room.Shown(u"teacher"_qs);

        ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
        QTest::mouseClick(&Child<QPushButton>(host_, u"btnClose"_qs), Qt::LeftButton);
        host_.hide();
    }
}

// An adjuster over a race's or a tug of war's open question locks the class's answers out: the students' devices say so
// and take no answer until it closes, when they ask for one again.
TEST_F(QuovletPagesTest, AStudentsDeviceTakesNoAnswerWhileAnAdjusterLocksTheClassOut) {
    for (const ActivityKind kind : {ActivityKind::Race, ActivityKind::Tug}) {
        SCOPED_TRACE(kind == ActivityKind::Race ? "race" : "tug of war");
        // Untimed, no clock closes the question meanwhile.
        ServerGameInPlay playing(fixture_, host_, GameState(kind), 2,
                                 [kind](GameState& game) { UntimedMatchAgainstTheClock(game, kind); });
        ServerClassroom& room = playing.Room;
        ChoosingOnTheMenu(host_, kind, u"Adjust Time Limit"_qs);
        const auto asked = [&room] {
            return room.Shown(u"pupil"_qs).find("Type in your response") != std::string::npos;
        };
        ASSERT_TRUE(LoggedInAndAnswering(host_, room, kind));
        ASSERT_TRUE(QTest::qWaitFor(asked, 5000)) << room.Shown(u"pupil"_qs);

        room.Send({{u"teacher"_qs, u"?"_qs, {}}});
        ASSERT_THAT(room.Shown(u"teacher"_qs), testing::HasSubstr("New time:"));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return room.Shown(u"pupil"_qs).find("locked the answers") != std::string::npos; }, 5000))
            << room.Shown(u"pupil"_qs);
        EXPECT_THAT(room.Shown(u"pupil"_qs), testing::Not(testing::HasSubstr("<distractor>")));
        room.Send({{u"pupil"_qs, u"2"_qs, {}}});
        ASSERT_NE(workspace_.CurrentGame->Current(), nullptr);
        EXPECT_EQ(workspace_.CurrentGame->Current()->ResponseOf(1).Answer, 0) << "no answer is taken under the lock";
        EXPECT_THAT(room.Shown(u"pupil"_qs), testing::HasSubstr("Your key was not taken"));

        // Clear closes the adjuster with the time as it was: the class answers again.
        room.Send({{u"teacher"_qs, u"c"_qs, {}}});
        EXPECT_TRUE(QTest::qWaitFor(asked, 5000)) << room.Shown(u"pupil"_qs);
        room.Send({{u"pupil"_qs, u"2"_qs, {}}});
        EXPECT_EQ(workspace_.CurrentGame->Current()->ResponseOf(1).Answer, 2);

        ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
        if (kind == ActivityKind::Race)
            ExpectMessage(u"record its results"_qs, u"No"_qs);
        QTest::mouseClick(&Child<QPushButton>(host_, u"btnClose"_qs), Qt::LeftButton);
        host_.hide();
    }
}

// Under the teacher's menu over an open question the class's devices show what the game does with their answers: the
// tug of war takes and keeps them, so each device still asks with the question's choices; the race locks its class
// out there, and its devices say so. They once all showed ". . ." while the tug of war took typed answers.
TEST_F(QuovletPagesTest, UnderTheTeachersMenuAStudentsDeviceAsksForHisAnswerOrSaysItIsLocked) {
    // The race first: a tug of war's screen left for the next game to delete reads the game it had.
    for (const ActivityKind kind : {ActivityKind::Race, ActivityKind::Tug}) {
        const bool locks = kind == ActivityKind::Race;
        SCOPED_TRACE(locks ? "race" : "tug of war");
        ServerGameInPlay playing(fixture_, host_, GameState(kind), 2, UntimedMatchOfTwo);
        ServerClassroom& room = playing.Room;
        ASSERT_TRUE(LoggedInAndAnswering(host_, room, kind));
        const auto pupilShows = [&room](const char* text) {
            return QTest::qWaitFor([&] { return room.Shown(u"pupil"_qs).find(text) != std::string::npos; }, 5000);
        };
        ASSERT_TRUE(pupilShows("Type in your response")) << room.Shown(u"pupil"_qs);

        // The teacher's own menu, on the window stack: the devices are looked at while it stands, and his Clear
        // closes it.
        GameScreenCalls& hooks = locks ? static_cast<GameScreenCalls&>(host_.findChild<RaceScreen*>()->Hooks())
                                       : static_cast<GameScreenCalls&>(host_.findChild<TugScreen*>()->Hooks());
        bool looked = false;
        hooks.ShowMenu = [&, menu = hooks.ShowMenu](const std::vector<QMenuItem>& items) {
            QTimer::singleShot(0, &host_, [&] {
                looked = true;
                EXPECT_TRUE(
                    QTest::qWaitFor([&] { return room.responders.Link().State() == ActivityState::Modal; }, 5000));
                if (locks) {
                    EXPECT_TRUE(pupilShows("locked the answers")) << room.Shown(u"pupil"_qs);
                } else {
                    EXPECT_TRUE(pupilShows("Type in your response")) << room.Shown(u"pupil"_qs);
                    EXPECT_THAT(room.Shown(u"pupil"_qs), testing::HasSubstr("<distractor>"));
                }
                EXPECT_THAT(room.Shown(u"pupil"_qs), testing::Not(testing::HasSubstr(". . .")));
                room.Send({{u"pupil"_qs, u"2"_qs, {}}});
                EXPECT_EQ(workspace_.CurrentGame->Current()->ResponseOf(1).Answer, locks ? 0 : 2);
                if (locks)
                    EXPECT_THAT(room.Shown(u"pupil"_qs), testing::HasSubstr("Your key was not taken"));
                else
                    EXPECT_TRUE(pupilShows("Answer submitted!")) << room.Shown(u"pupil"_qs);
                room.Send({{u"teacher"_qs, u"clr"_qs, {}}});
            });
            return menu(items);
        };
        room.Send({{u"teacher"_qs, u"?"_qs, {}}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return room.responders.Link().State() != ActivityState::Modal; }, 5000));
        ASSERT_TRUE(looked);
        ASSERT_NE(workspace_.CurrentGame->Current(), nullptr);

        // The menu closed, the class answers on as before, once the device shows the question again: a key typed
        // while it still says that the answers are locked is refused, as that is what its student saw.
        ASSERT_TRUE(pupilShows("ype in your response")) << room.Shown(u"pupil"_qs);
        room.Send({{u"pupil"_qs, u"3"_qs, {}}});
        EXPECT_EQ(workspace_.CurrentGame->Current()->ResponseOf(1).Answer, 3);

        ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
        if (locks)
            ExpectMessage(u"record its results"_qs, u"No"_qs);
        QTest::mouseClick(&Child<QPushButton>(host_, u"btnClose"_qs), Qt::LeftButton);
        host_.hide();
    }
}

// While the cars run the race's last lap the race is over but takes no key of the teacher's yet: his device asks him to
// wait, where it once offered the end's "Options", which the race then refused.
TEST_F(QuovletPagesTest, WhileTheLastLapIsRunTheTeachersDeviceOffersNothingTheRaceRefuses) {
    ServerGameInPlay playing(fixture_, host_, GameState(ActivityKind::Race), 2, [](GameState& race) {
        UntimedMatchOfTwo(race);
        race.AsSequence()->Version(1).Entries.resize(1);
    });
    ServerClassroom& room = playing.Room;
    ASSERT_TRUE(LoggedInAndAnswering(host_, room, ActivityKind::Race));
    const RaceCycle& cycle = host_.findChild<RaceScreen*>()->Cycle();
    room.Send({{u"pupil"_qs, u"1"_qs, {}}});
    ExpectMessage(u"more time"_qs, u"No"_qs);
    for (int step = 0; step < 3 && !cycle.CarsDriving(); ++step)
        room.Send({{u"teacher"_qs, u"a"_qs, {}}});
    ASSERT_TRUE(cycle.CarsDriving());
    ASSERT_TRUE(cycle.IsOver());
    room.Send({{u"teacher"_qs, {}, {}}});
    EXPECT_THAT(room.Shown(u"teacher"_qs), testing::HasSubstr("Please wait: the cars are running."));
    EXPECT_THAT(room.Shown(u"teacher"_qs), testing::Not(testing::HasSubstr("<distractor>Options</distractor>")));

    ExpectMessage(u"record its results"_qs, u"No"_qs);
    QTest::mouseClick(&Child<QPushButton>(host_, u"btnClose"_qs), Qt::LeftButton);
    host_.hide();
}

// A tug of war's question of the bank with no answers takes no key from the class: the students' devices say so and
// ask for none, where they once asked for a typed answer that the match then refused.
TEST_F(QuovletPagesTest, ATugOfWarsQuestionWithNoAnswersAsksTheDevicesForNone) {
    const QuestionBank& bank = fixture_.Installation().Course().Bank();
    Question typed = bank.Get(QuestionId(103));
    typed.Answers = {};
    typed.Type = QuestionType::ShortAnswer;
    bank.Update(typed);
    ASSERT_EQ(bank.Get(typed.Id).AnswerCount(), 0);
    ServerGameInPlay playing(fixture_, host_, GameState(ActivityKind::Tug), 2, [](GameState& game) {
        UntimedMatchOfTwo(game);
        game.AsSequence()->Version(1).Entries = {{.Id = QuestionId(103)}, {.Id = QuestionId(101)}};
    });
    ServerClassroom& room = playing.Room;
    ASSERT_TRUE(LoggedInAndAnswering(host_, room, ActivityKind::Tug));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return room.Shown(u"pupil"_qs).find("no answers to choose from") != std::string::npos; }, 5000))
        << room.Shown(u"pupil"_qs);
    EXPECT_THAT(room.Shown(u"pupil"_qs), testing::Not(testing::HasSubstr("Type in your response")));
    room.Send({{u"pupil"_qs, u"1"_qs, {}}});
    EXPECT_EQ(workspace_.CurrentGame->Current()->ResponseOf(1).Answer, 0);
    EXPECT_THAT(room.Shown(u"pupil"_qs), testing::HasSubstr("no answers to choose from"));

    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    QTest::mouseClick(&Child<QPushButton>(host_, u"btnClose"_qs), Qt::LeftButton);
    host_.hide();
}

// The question chooser and its random selection, opened over a tug of war for an impromptu question, stand on the
// teacher's device as the boxes do: it lists the keys of his that it can type and the window takes now, and each one
// it offers is taken. Once the chooser has gone the device has the game's menu back. It went on showing the game's
// menu beneath them, whose letters the chooser refused.
TEST_F(QuovletPagesTest, TheChooserWindowsOverATugOfWarStandOnTheTeachersDevice) {
    ServerGameInPlay playing(fixture_, host_, GameState(ActivityKind::Tug), 2, UntimedMatchOfTwo);
    ServerClassroom& room = playing.Room;
    ASSERT_TRUE(LoggedInAndAnswering(host_, room, ActivityKind::Tug));
    const auto teacher = [&room](const QString& typed) {
        room.Send({{u"teacher"_qs, typed, {}}});
        return room.Shown(u"teacher"_qs);
    };
    const auto showing = [&room](const char* text) {
        return QTest::qWaitFor([&] { return room.Shown(u"teacher"_qs).find(text) != std::string::npos; }, 5000);
    };
    const int keypad = workspace_.Responders.TeacherKeypad();
    bool chooserSeen = false;
    bool randomSeen = false;
    ExpectModal(u"frmSelect"_qs, [&](QWidget& window) {
        chooserSeen = true;
        EXPECT_TRUE(showing("Question Selection")) << room.Shown(u"teacher"_qs);
        EXPECT_THAT(room.Shown(u"teacher"_qs), testing::Not(testing::HasSubstr("<distractor>")));
        EXPECT_THAT(room.Shown(u"teacher"_qs), testing::Not(testing::HasSubstr("Mark answer")))
            << "no question shows yet to mark an answer of";
        dynamic_cast<QuestionSelectionWindow&>(window).Bank().JumpToQuestion(QuestionId(102));
        EXPECT_THAT(teacher(u"2"_qs), testing::Not(testing::HasSubstr("not taken")));
        EXPECT_THAT(room.Shown(u"teacher"_qs), testing::HasSubstr("4 = Mark answer 4"));
        ExpectModal(u"frmRandom"_qs, [&](QWidget& dialog) {
            randomSeen = true;
            EXPECT_TRUE(showing("Random Question Selection")) << room.Shown(u"teacher"_qs);
            const std::string shown = room.Shown(u"teacher"_qs);
            for (const char* offered : {"up = ", "dwn = ", "ent = "})
                EXPECT_THAT(shown, testing::HasSubstr(offered));
            EXPECT_THAT(shown, testing::HasSubstr("and then press Enter"));
            EXPECT_THAT(shown, testing::Not(testing::HasSubstr("move to one"))) << "no choice is marked to move from";
            EXPECT_THAT(teacher(u"dwn"_qs), testing::Not(testing::HasSubstr("not taken")));
            static_cast<QDialog&>(dialog).reject();
        });
        Click(window, u"btnLinearOptions"_qs);
        Click(window, u"btnRand"_qs);
        // A dialog that the remote closes, as a preview or the prefixes opened over the chooser, stands there too: the
        // device went on showing the chooser and offered its digits, which the dialog refused.
        bool previewSeen = false;
        QDialog preview(&window);
        preview.setObjectName(u"frmQuestionPreview"_qs);
        preview.setWindowTitle(u"Question Preview"_qs);
        ExpectModal(u"frmQuestionPreview"_qs, [&](QWidget&) {
            previewSeen = showing("Question Preview");
            const std::string shown = room.Shown(u"teacher"_qs);
            EXPECT_THAT(shown, testing::HasSubstr("clr = Close")) << shown;
            EXPECT_THAT(shown, testing::Not(testing::HasSubstr("Mark answer"))) << shown;
            EXPECT_THAT(teacher(u"clr"_qs), testing::Not(testing::HasSubstr("not taken")));
        });
        RunWithTeacherPresses(preview, room.windows, keypad);
        EXPECT_TRUE(previewSeen) << room.Shown(u"teacher"_qs);
        EXPECT_FALSE(preview.isVisible());
        EXPECT_TRUE(showing("Question Selection")) << "the chooser is back: " << room.Shown(u"teacher"_qs);
        workspace_.Responders.Deliver({.Keypad = keypad, .Key = ResponderKey::Left});
    });
    ChooserCalls calls{.ScreenSize = [] { return QSize(1024, 768); }, .Windows = &room.windows};
    (void)QuestionSelectionWindow::ChooseForImpromptu(*workspace_.Course(), workspace_.Colors, workspace_.Time, keypad,
                                                      std::move(calls), &host_);
    EXPECT_TRUE(chooserSeen);
    EXPECT_TRUE(randomSeen);
    EXPECT_TRUE(showing("<distractor>")) << "the game's menu is back: " << room.Shown(u"teacher"_qs);

    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    QTest::mouseClick(&Child<QPushButton>(host_, u"btnClose"_qs), Qt::LeftButton);
    host_.hide();
}

// Under the teacher's box or menu over a board's open question the graded board goes on taking each student's answer,
// so his device still asks for it with the question's choices. The team board's strip goes on inviting buzzes, and its
// devices offer them as a receiver's buzz is taken there: the board keeps the buzz, and the team's answer after it,
// and each acts once the window has gone, as nothing beneath the window may decide who has the question. Its devices
// once showed ". . ." and refused the buzz that a receiver's press made there.
TEST_F(QuovletPagesTest, UnderTheTeachersWindowsABoardsDevicesAskForWhatTheBoardTakes) {
    workspace_.BoardAnimationsOff = true;
    for (const ActivityKind kind : {ActivityKind::GradedBoard, ActivityKind::TeamBoard}) {
        const bool teams = kind == ActivityKind::TeamBoard;
        SCOPED_TRACE(teams ? "team board" : "graded board");
        ServerGameInPlay playing(fixture_, host_, SampleGame(kind, 2), 2, [](GameState& board) {
            board.Teams = {Team{.Score = 0, .Token = 1, .BuzzerKey = 0, .Keypads = {1}},
                           Team{.Score = 0, .Token = 2, .BuzzerKey = 0, .Keypads = {2}}};
            UnbegunUntimedBoard(board);
        });
        ServerClassroom& room = playing.Room;
        // The board's boxes stand on the window stack, as in the program.
        const BoxesOnStack boxes(room.responders, workspace_.Responders, room.windows);
        // The first category's first question, on to answering.
        BoardScreen* screen = OpenedToAnswering(host_, room, fixture_.Scheduler());
        ASSERT_NE(screen, nullptr);
        const BoardPlay& play = screen->Play();
        ASSERT_EQ(play.Stage(), BoardStage::BuzzIn) << room.Shown(u"teacher"_qs);
        fixture_.Scheduler().Advance(3000);
        const auto pupilShows = [&room](const char* text) {
            return QTest::qWaitFor([&] { return room.Shown(u"pupil"_qs).find(text) != std::string::npos; }, 5000);
        };
        ASSERT_TRUE(pupilShows(teams ? "Buzz in!" : "Type in your response")) << room.Shown(u"pupil"_qs);
        // What the board kept is taken as its clock goes on.
        const auto boardReaches = [&](BoardStage stage) {
            return QTest::qWaitFor(
                [&] {
                    fixture_.Scheduler().Advance(50);
                    return play.Stage() == stage;
                },
                5000);
        };
        const auto stripReads = [screen] {
            const QLabel& line = screen->Strip().QuestStatus();
            return line.isVisible() ? line.text() : screen->Strip().BuzzedInStatus().text();
        };

        // What the pupil's device and the board's strip show under a window, and what becomes of the press `typed`
        // there while the window stands.
        const auto underTheWindow = [&](const char* typed, int kept) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return room.responders.Link().State() == ActivityState::Modal; }, 5000));
            EXPECT_THAT(room.Shown(u"pupil"_qs), testing::Not(testing::HasSubstr(". . .")));
            if (!teams) {
                EXPECT_TRUE(pupilShows("your response and then press enter")) << room.Shown(u"pupil"_qs);
                EXPECT_THAT(room.Shown(u"pupil"_qs), testing::HasSubstr("<distractor>"));
                room.Send({{u"pupil"_qs, QString::fromLatin1(typed), {}}});
                EXPECT_EQ(workspace_.CurrentGame->Current()->ResponseOf(1).Answer, kept);
                EXPECT_TRUE(pupilShows("Answer submitted!")) << room.Shown(u"pupil"_qs);
                return;
            }
            const BoardStage before = play.Stage();
            if (before == BoardStage::BuzzIn) {
                EXPECT_TRUE(pupilShows("Press Enter to buzz in")) << room.Shown(u"pupil"_qs);
                EXPECT_EQ(stripReads(), u"Buzz in!"_qs) << "the strip invites the buzz that the board keeps";
            } else {
                EXPECT_TRUE(pupilShows("Type in your answer")) << room.Shown(u"pupil"_qs);
                EXPECT_THAT(room.Shown(u"pupil"_qs), testing::HasSubstr("<distractor>"));
            }
            room.Send({{u"pupil"_qs, QString::fromLatin1(typed), {}}});
            EXPECT_TRUE(pupilShows("is in. It counts once your teacher's window has closed"))
                << room.Shown(u"pupil"_qs);
            EXPECT_EQ(play.Stage(), before) << "nothing is decided beneath the window";
            // A second key there is told why it goes no further.
            room.Send({{u"pupil"_qs, u"3"_qs, {}}});
            EXPECT_THAT(room.Shown(u"pupil"_qs), testing::HasSubstr("Your key was not taken"));
            EXPECT_EQ(play.Stage(), before);
        };
        // End Question with nobody answered asks first: the teacher keeps the question open.
        bool boxed = false;
        ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
            boxed = true;
            underTheWindow(teams ? "" : "3", 3);
            for (QPushButton* button : box.findChildren<QPushButton*>())
                if (button->text().remove(u'&').endsWith(teams ? u"Yes"_qs : u"No"_qs))
                    return button->click();
        });
        room.Send({{u"teacher"_qs, u"a"_qs, {}}});
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return boxed && room.responders.Link().State() != ActivityState::Modal; }, 5000));
        if (teams) {
            // The buzz kept under the box is the team's once the box has gone.
            EXPECT_TRUE(boardReaches(BoardStage::BuzzedIn)) << static_cast<int>(play.Stage());
            EXPECT_EQ(play.Turn(), 1);
            EXPECT_TRUE(pupilShows("You buzzed in!")) << room.Shown(u"pupil"_qs);
        } else {
            EXPECT_EQ(play.Stage(), BoardStage::BuzzIn) << "the question stays open";
        }

        // The teacher's own menu, on the window stack; his Clear closes it.
        bool looked = false;
        GameScreenCalls& hooks = screen->Hooks();
        hooks.ShowMenu = [&, menu = hooks.ShowMenu](const std::vector<QMenuItem>& items) {
            QTimer::singleShot(0, &host_, [&] {
                looked = true;
                underTheWindow("2", 2);
                room.Send({{u"teacher"_qs, u"clr"_qs, {}}});
            });
            return menu(items);
        };
        room.Send({{u"teacher"_qs, u"?"_qs, {}}});
        ASSERT_TRUE(QTest::qWaitFor([&] { return room.responders.Link().State() != ActivityState::Modal; }, 5000));
        ASSERT_TRUE(looked) << room.Shown(u"teacher"_qs);
        if (teams) {
            // The team's answer kept under the menu counts once it has gone.
            EXPECT_TRUE(boardReaches(BoardStage::Final)) << static_cast<int>(play.Stage());
            EXPECT_EQ(play.SelectedAnswer(), 2);
        } else {
            fixture_.Scheduler().Advance(1000);
            QCoreApplication::processEvents();
            EXPECT_EQ(play.Stage(), BoardStage::BuzzIn);
            EXPECT_TRUE(pupilShows("Answer submitted!")) << room.Shown(u"pupil"_qs);
        }
        host_.hide();
    }
}

// Once every answer of a tug of war's question is on screen a student's answer opens answering and counts: his device
// asks for it with the question's choices, where it says "Get Ready!" while answers are still hidden.
TEST_F(QuovletPagesTest, AStudentsDeviceAsksForHisAnswerOnceATugOfWarsAnswersAreAllOnScreen) {
    ServerGameInPlay playing(fixture_, host_, GameState(ActivityKind::Tug), 2, [](GameState& tug) {
        tug.AsSequence()->Version(1).Entries = {{.Id = QuestionId(101)}, {.Id = QuestionId(102)}};
        tug.Options.Set(Opt::TimedMode, OptionValue::Boolean(false));
        tug.Options.Set(Opt::AnswersOneByOne, OptionValue::Boolean(false));
        tug.Teams = {Team{.Score = 0, .Token = 1, .BuzzerKey = 0, .Keypads = {1}},
                     Team{.Score = 0, .Token = 2, .BuzzerKey = 0, .Keypads = {2}}};
    });
    ServerClassroom& room = playing.Room;
    const TugMatch& match = host_.findChild<TugScreen*>()->Match();
    room.Send({{u"teacher"_qs, u"4321"_qs, {}}, {u"pupil"_qs, u"7001"_qs, {}}});
    ASSERT_EQ(match.Step(), TugStep::Ready);
    EXPECT_THAT(room.Shown(u"pupil"_qs), testing::HasSubstr("Get Ready!"));

    // The teacher shows the answers: Get Set.
    EXPECT_THAT(room.Shown(u"teacher"_qs), testing::HasSubstr("<distractor>Show Answer Choices</distractor>"));
    room.Send({{u"teacher"_qs, u"a"_qs, {}}});
    ASSERT_TRUE(match.InvitesAnswers());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return room.Shown(u"pupil"_qs).find("Type in your response") != std::string::npos; }, 5000))
        << room.Shown(u"pupil"_qs);
    EXPECT_THAT(room.Shown(u"pupil"_qs), testing::Not(testing::HasSubstr("Get Ready!")));

    room.Send({{u"pupil"_qs, u"2"_qs, {}}});
    EXPECT_EQ(match.Step(), TugStep::Answering) << "the answer opened answering";
    ASSERT_NE(workspace_.CurrentGame->Current(), nullptr);
    EXPECT_EQ(workspace_.CurrentGame->Current()->ResponseOf(1).Answer, 2);
    EXPECT_THAT(room.Shown(u"pupil"_qs), testing::HasSubstr("Answer submitted!"));

    ExpectMessage(u"resume at a later time"_qs, u"No"_qs);
    QTest::mouseClick(&Child<QPushButton>(host_, u"btnClose"_qs), Qt::LeftButton);
    host_.hide();
}

// The poll once kept the server after it closed, where the other games let go of it. It lets go of it now as it
// ends, but not as it leaves for a late sign-in, whose students log in on their devices.
TEST_F(QuovletPagesTest, APollLetsGoOfTheServerAsItClosesButNotForALateSignIn) {
    ServerGameInPlay playing(fixture_, host_, GameState(ActivityKind::Poll), 1, [](GameState& poll) {
        poll.AsSequence()->Version(1).Entries = {{.Id = QuestionId(107)}, {.Id = QuestionId(101)}};
        poll.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    });
    ServerLink& link = playing.Room.responders.Link();
    ASSERT_TRUE(link.IsRegistered());
    const auto shownBar = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* bar = qobject_cast<ActivityBar*>(window); bar && bar->isVisible())
                return bar;
        return static_cast<ActivityBar*>(nullptr);
    };
    ASSERT_TRUE(shownBar());
    shownBar()->LeaveForLateSignIn();
    EXPECT_TRUE(link.IsRegistered()) << "the poll let go of the server as it left for a late sign-in";

    // Back from the sign-in, and closed.
    workspace_.Activity.Load = ActivityRecord::LoadType::Resumed;
    playing.Screens.Play(workspace_, [](Screen) {});
    ActivityBar* bar = shownBar();
    ASSERT_TRUE(bar);
    ExpectMessage(u"Are you sure you want to exit the activity?"_qs, u"Yes"_qs);
    ExpectMessage(u"resume at a later time?"_qs, u"No"_qs);
    bar->Close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !link.IsRegistered(); }, 5000)) << "the closed poll kept the server";
    host_.hide();
}

}  // namespace

// A key that the window leaves to the control with the focus, as the settings leave Shift+Tab, comes in its turn
// behind the presses typed before it: Shift+Tab typed right after Enter does not step the focus off the button before
// Enter presses it. Where Enter turns the page, the Shift+Tab pressed before the new page was on show is dropped with
// why.
TEST_F(QuovletPagesTest, AKeyLeftToTheFocusActsOnlyAfterThePressesTypedBeforeIt) {
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    const DebugLogFile log;
    ResponderHub& hub = fixture_.Hub();
    const auto enterThenShiftTab = [&hub] {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus, Qt::Key_Return);
        QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0 && hub.AtRest(); }));
    };
    {
        KeyboardPresses keyboard(hub);
        int wands = 0, users = 0;
        SettingsWindow settings({.Wands = [&] { ++wands; }, .Users = [&] { ++users; }}, true, 0);
        hub.SetTop(&settings);
        ShowWindow(settings);
        Child<QPushButton>(settings, u"cmdUsers"_qs).setFocus();
        enterThenShiftTab();
        EXPECT_EQ(users, 1) << "the button Enter was typed on";
        EXPECT_EQ(wands, 0);
        EXPECT_EQ(QApplication::focusWidget(), &Child<QPushButton>(settings, u"cmdWands"_qs));
        EXPECT_THAT(log.LinesWith({u"Acted Input: "_qs}),
                    testing::ElementsAre(
                        "Acted Input: Wand = 0, Key = 382 (Enter) by frmSettings",
                        "Acted Input: Wand = 0, Key = 0 (Shift+Tab) moving the focus to cmdWands by frmSettings"));
        hub.SetTop(nullptr);
    }
    ShowWindow(host_);
    NotedStack stack(fixture_, host_);
    const Screens screens = QuovletScreens(host_, stack.windows, &stack.responders);
    const StackTopWindows top(hub, stack.windows, &host_);
    screens.MainMenu(workspace_, [&](Screen next) {
        screens.Library(workspace_, [](Screen) {});
        (void)next;
    });
    host_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host_));
    ASSERT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0 && hub.AtRest(); }));
    Child<QPushButton>(host_, u"cmdLibrary"_qs).setFocus();
    enterThenShiftTab();
    EXPECT_NE(host_.findChild<LibraryPage*>(), nullptr);
    EXPECT_THAT(log.LastLineWith(u"(Shift+Tab)"_qs).toStdString(),
                testing::EndsWith("Dropped Input: Wand = 0, Key = 0 (Shift+Tab), it was pressed before what frmLibrary "
                                  "shows now was on show"));
}

// Every key typed at one of the program's pages and windows is logged once, by its name, with what became of it: the
// window acted on it or said why not, a control took it, or the focus moved. Keys that a text field takes are the
// window's to log, as the change they made. A key that nothing uses is not passed by unsaid. The windows before the
// main menu are among them, and the question chooser, which needs a projector's screen.
TEST_F(QuovletPagesTest, EveryKeyTypedAtAPageIsLoggedOnceWithItsOutcome) {
    if (!OnScreenOf(QSize(1280, 1024)))
        return;
    workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs, .IsAdministrator = true});
    workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
    const DebugLogFile log;
    NotedStack stack(fixture_, host_);
    host_.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    ShowWindow(host_);
    const Screens screens = QuovletScreens(host_, stack.windows, &stack.responders);
    ResponderHub& hub = workspace_.Responders;
    const StackTopWindows top(hub, stack.windows, &host_);
    const BoxesOnStack boxes(stack.responders, hub, stack.windows);
    const auto outcomes = [&log] {
        static const QRegularExpression outcome(u"(Acted|Refused|Held|Dropped) Input: "_qs);
        QStringList found;
        for (const QString& line : log.Text().split(u'\n', Qt::SkipEmptyParts))
            if (line.contains(outcome))
                found << line.section(u' ', 1);
        return found;
    };
    const auto atRest = [&hub] { return hub.Waiting() == 0 && hub.AtRest(); };
    const auto newGame = [&](ActivityKind kind) {
        workspace_.CurrentGame = std::make_unique<Game>(kind);
        GameEdit edit = workspace_.CurrentGame->Edit(GamePart::All);
        if (IsBoard(kind)) {
            edit->AsBoard()->Column = 1;
            edit->AsBoard()->Row = 1;
            edit->AsBoard()->Columns[0].Slots[0].Question = {.Id = QuestionId(107)};
        } else {
            for (const int id : {101, 102, 103})
                edit->AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(id)});
            if (kind != ActivityKind::Poll && kind != ActivityKind::Timeline && kind != ActivityKind::QuickTest)
                edit->AsSequence()->Versions[0].Entries = edit->AsSequence()->Version(1).Entries;
        }
        if (HasTeams(kind))
            edit->Teams = {Team{.Score = 0, .Token = 1, .BuzzerKey = 0, .Keypads = {1}},
                           Team{.Score = 0, .Token = 2, .BuzzerKey = 0, .Keypads = {2}}};
        edit->Slots[0].Student = StudentId(1001);
        edit->Slots[1].Student = StudentId(1002);
        edit->Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    };
    // Each with the names the log may give it: the keyboard's, or the responder key's that it stands for on the page.
    const struct {
        Qt::Key Key;
        const char* Name;
        const char* AsResponderKey = nullptr;
        Qt::KeyboardModifiers Modifiers = {};
    } keys[] = {{Qt::Key_J, "J"},
                {Qt::Key_9, "9"},
                {Qt::Key_Tab, "Tab"},
                {Qt::Key_Backtab, "Shift+Tab", nullptr, Qt::ShiftModifier},
                {Qt::Key_F5, "F5"},
                {Qt::Key_Comma, ","},
                {Qt::Key_J, "Alt+J", nullptr, Qt::AltModifier},
                {Qt::Key_Backspace, "Backspace", "Clear"}};
    // Types each key in turn at `window`, where the teacher types, until one closes it.
    const auto typeEveryKey = [&](QWidget& window) {
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        ASSERT_TRUE(QTest::qWaitFor(atRest, 2000));
        const QPointer<QWidget> typedAt = &window;
        for (const auto& key : keys) {
            if (!typedAt || !typedAt->isVisible())
                break;
            SCOPED_TRACE(key.Name);
            // Where the key arrives: at the window's control with the focus, or else at the window.
            QWidget* focus = window.focusWidget() ? window.focusWidget() : &window;
            const QString field = qobject_cast<QLineEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus) ||
                                          qobject_cast<QTextEdit*>(focus)
                                      ? focus->objectName()
                                      : QString();
            const qsizetype before = outcomes().size();
            const QString text = log.Text();
            auto* line = qobject_cast<QLineEdit*>(focus);
            const QString lineBefore = line ? line->text() : QString();
            QTest::keyClick(focus, key.Key, key.Modifiers);
            // A key that a password takes is no line of its own: its keys are one change, as the field is left.
            if (line && line->echoMode() != QLineEdit::Normal && line->text() != lineBefore) {
                ASSERT_TRUE(QTest::qWaitFor(atRest, 2000));
                EXPECT_THAT(outcomes().mid(before), testing::IsEmpty());
                continue;
            }
            // A key typed into a field is logged as the field's change, any other with what it did: whichever comes,
            // however late.
            const auto changed = [&] {
                return !field.isEmpty() && log.Text().mid(text.size()).contains(u"a change of "_qs + field);
            };
            ASSERT_TRUE(QTest::qWaitFor([&] { return changed() || outcomes().size() > before; }))
                << "typed on " << focus->objectName().toStdString() << ", logged nowhere\n"
                << log.Text().mid(text.size()).toStdString();
            // What the key left to do once its handlers have returned, as a window closing on it, is done; the hub
            // rests once a window that closed has returned from the loop that these keys are typed in.
            QCoreApplication::processEvents();
            ASSERT_TRUE(QTest::qWaitFor([&] { return atRest() || !typedAt || !typedAt->isVisible(); }, 2000));
            const QStringList after = outcomes().mid(before);
            if (changed())
                continue;
            ASSERT_EQ(after.size(), 1) << after.join(u'\n').toStdString();
            // A box names the key as it reads it, with what it pressed.
            EXPECT_THAT(after[0].toStdString(),
                        testing::AnyOf(testing::HasSubstr("(" + std::string(key.Name) + ")"),
                                       testing::HasSubstr(
                                           "(" + std::string(key.AsResponderKey ? key.AsResponderKey : key.Name) + ")"),
                                       testing::HasSubstr("Input: " + std::string(key.Name) + " ")));
        }
    };
    // A window of the window stack that `open` brings up, named `name`: the keys are typed in its own loop, and it is
    // put away after them, by `leave` where it needs more than that.
    const auto closeIfOpen = [](QWidget& window) {
        if (!window.isVisible())
            return;
        if (auto* dialog = qobject_cast<QDialog*>(&window))
            return dialog->reject();
        // By the keys' road, as the teacher puts it away.
        QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_Escape);
    };
    // A button's Alt key, typed at `window`, logged once as the button it pressed, with what became of it.
    const auto altKey = [&](QWidget& window, Qt::Key key, const char* logged) {
        const qsizetype before = outcomes().size();
        QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, key, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcomes().size() > before; })) << logged << " logged nowhere";
        QStringList after;
        for (const QString& line : outcomes().mid(before))
            after << line.trimmed();
        EXPECT_THAT(after, testing::ElementsAre(QString::fromLatin1(logged)));
    };
    const auto stacked = [&](const QString& name, const std::function<void()>& open,
                             std::function<void(QWidget&)> leave = {}) {
        bool typed = false;
        ExpectModal(name, [&, leave](QWidget& window) {
            typed = true;
            typeEveryKey(window);
            leave ? leave(window) : closeIfOpen(window);
        });
        open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return typed && atRest(); }, 5000)) << name.toStdString() << " never came";
    };
    // A menu of the window stack, which shows before its loop runs, where the modal script would see it: the keys
    // are typed once it shows, or `choose` chooses from it.
    const auto menu = [&](const std::function<void()>& open, std::function<void(QWidget&)> choose = {}) {
        bool typed = false;
        QTimer looking;
        looking.setInterval(10);
        QObject::connect(&looking, &QTimer::timeout, [&, choose] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->objectName() != u"frmQMenu"_qs || !window->isVisible())
                    continue;
                looking.stop();
                typed = true;
                if (choose)
                    return choose(*window);
                typeEveryKey(*window);
                closeIfOpen(*window);
                return;
            }
        });
        looking.start();
        open();
        EXPECT_TRUE(QTest::qWaitFor([&] { return typed && atRest(); }, 5000)) << "the menu never came";
    };
    // A page shown on the program's window, or a window of its own where the teacher types, as a poll's bar.
    const auto onPage = [&](const std::function<QWidget*()>& show) {
        return [&, show] {
            QWidget* typedAt = show();
            typeEveryKey(typedAt ? *typedAt : host_);
        };
    };
    const auto play = [&](ActivityKind kind) {
        return onPage([&, kind]() -> QWidget* {
            newGame(kind);
            screens.Play(workspace_, [](Screen) {});
            return nullptr;
        });
    };
    // The teacher's menu over a team board, which his "?" opens.
    const auto overTheBoard = [&](std::function<void(QWidget&)> inMenu = {}) {
        newGame(ActivityKind::TeamBoard);
        screens.Play(workspace_, [](Screen) {});
        host_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host_));
        fixture_.Scheduler().Advance(1100);
        ASSERT_TRUE(QTest::qWaitFor(atRest, 2000));
        menu([&] { QTest::keyClick(host_.focusWidget() ? host_.focusWidget() : &host_, Qt::Key_Question); },
             std::move(inMenu));
    };
    const struct {
        const char* Name;
        std::function<void()> Type;
    } pages[] = {
        {"the sign-in",
         [&] {
             host_.ShowPage(new LoginPage(workspace_.Home, {.SignedOn = [](SignedOnUser) {}, .Exit = [] {}}));
             typeEveryKey(host_);
             // Once more in the password, whose keys are one change each time the field is left, never one a key.
             auto& password = Child<QLineEdit>(host_, u"txtPassword"_qs);
             password.setFocus();
             const qsizetype changes = log.Text().count(u"a change of txtPassword"_qs);
             typeEveryKey(host_);
             ASSERT_TRUE(password.hasFocus());
             QTest::keyClick(&password, Qt::Key_Tab);
             ASSERT_TRUE(QTest::qWaitFor(atRest, 2000));
             EXPECT_EQ(log.Text().count(u"a change of txtPassword"_qs), changes + 2) << "one for each time it was left";
             altKey(host_, Qt::Key_I,
                    "Refused Input: Alt+I on cmdOK by frmMain, The user name or the password is not correct.");
             {
                 // An Enter right after the Alt key is a sign-on of its own, after the button's: never the button's
                 // click a second time, once the Enter has.
                 const qsizetype before = outcomes().size();
                 QTest::keyClick(host_.focusWidget(), Qt::Key_I, Qt::AltModifier);
                 QTest::keyClick(host_.focusWidget(), Qt::Key_Return);
                 ASSERT_TRUE(QTest::qWaitFor([&] { return outcomes().size() >= before + 2 && atRest(); }));
                 // Past the tenth of a second in which the toolkit would click the button once more.
                 QTest::qWait(200);
                 QStringList after;
                 for (const QString& line : outcomes().mid(before))
                     after << line.trimmed();
                 EXPECT_THAT(
                     after,
                     testing::ElementsAre(
                         u"Refused Input: Alt+I on cmdOK by frmMain, The user name or the password is not correct."_qs,
                         u"Refused Input: Wand = 0, Key = 0 (Enter) on txtPassword by frmMain, The user name or the "
                         "password is not correct."_qs));
             }
             altKey(host_, Qt::Key_P, "Acted Input: Alt+P moving the focus to txtPassword by frmMain");
             altKey(host_, Qt::Key_U, "Acted Input: Alt+U moving the focus to txtUserName by frmMain");
             altKey(host_, Qt::Key_X, "Acted Input: Alt+X on cmdExit by frmMain");
         }},
        {"the receiver's detection and the on-screen wand's list",
         [&] {
             stack.responders.Settings().SetKind(ResponderKind::Unknown);
             ExpectModal(u"frmDetect"_qs, [&](QWidget& window) {
                 typeEveryKey(window);
                 ExpectModal(u"frmQMenu"_qs, [&](QWidget& list) {
                     typeEveryKey(list);
                     altKey(list, Qt::Key_C, "Acted Input: Alt+C on btnCancel by frmQMenu");
                     EXPECT_FALSE(list.isVisible());
                 });
                 altKey(window, Qt::Key_M, "Acted Input: Alt+M on btnUseMouse by frmDetect");
             });
             stack.responders.StartUp();
         }},
        {"the question whether to resume",
         [&] {
             stacked(
                 u"frmMsgBox"_qs,
                 [&] {
                     std::ignore = MessageBox(&host_, u"The last time the Quovlet! was run, a game was left."_qs,
                                              Buttons::YesNo, Icon::Question, u"Quovlet!"_qs);
                 },
                 [&](QWidget& box) { altKey(box, Qt::Key_N, "Acted Input: Alt+N on btnButton2 by frmMsgBox"); });
         }},
        {"the library", onPage([&]() -> QWidget* {
             screens.Library(workspace_, [](Screen) {});
             return nullptr;
         })},
        {"the activities", onPage([&]() -> QWidget* {
             screens.Selection(workspace_, [](Screen) {});
             return nullptr;
         })},
        {"the settings",
         [&] {
             screens.MainMenu(workspace_, [](Screen) {});
             stacked(u"frmSettings"_qs, [&] { Click(host_, u"cmdSettings"_qs); });
         }},
        {"the question chooser",
         [&] {
             newGame(ActivityKind::Race);
             stacked(u"frmSelect"_qs, [&] { screens.Editor(workspace_, [](Screen) {}); });
         }},
        {"the set-up", onPage([&]() -> QWidget* {
             newGame(ActivityKind::Race);
             screens.SetUp(workspace_, [](Screen) {});
             fixture_.Scheduler().Advance(1100);
             return nullptr;
         })},
        {"the team board", play(ActivityKind::TeamBoard)},
        {"the teacher's menu in a game", [&] { overTheBoard(); }},
        {"the wand guide in a game",
         [&] {
             overTheBoard([&](QWidget& shown) {
                 ExpectModal(u"frmWandGuide"_qs, [&](QWidget& guide) {
                     typeEveryKey(guide);
                     closeIfOpen(guide);
                 });
                 QTest::keyClick(shown.focusWidget() ? shown.focusWidget() : &shown, Qt::Key_4);
             });
             // The digit closes the guide and goes on to the game; the teacher's Clear that comes as the guide has
             // closed, while the loop it ran in has yet to return, waits for it and reaches the game, where it was
             // given to the main window that the closing guide still covered and dropped as covered.
             const qsizetype before = log.Text().size();
             overTheBoard([&](QWidget& shown) {
                 ExpectModal(u"frmWandGuide"_qs, [&](QWidget& guide) {
                     QTest::keyClick(guide.focusWidget() ? guide.focusWidget() : &guide, Qt::Key_9);
                     ASSERT_TRUE(QTest::qWaitFor([&] { return !guide.isVisible(); }));
                     hub.Deliver({.Keypad = 0, .Key = ResponderKey::Clear, .Time = hub.PressTime()});
                     QCoreApplication::processEvents();
                 });
                 QTest::keyClick(shown.focusWidget() ? shown.focusWidget() : &shown, Qt::Key_4);
             });
             const auto clear = [&] {
                 static const QRegularExpression outcome(u"(Acted|Refused|Dropped) Input: Wand = 0, Key = 351"_qs);
                 for (const QString& line : log.Text().mid(before).split(u'\n'))
                     if (line.contains(outcome))
                         return line.section(u' ', 1);
                 return QString();
             };
             ASSERT_TRUE(QTest::qWaitFor([&] { return !clear().isEmpty() && atRest(); }, 5000))
                 << log.Text().mid(before).toStdString();
             EXPECT_THAT(clear().toStdString(),
                         testing::StartsWith("Refused Input: Wand = 0, Key = 351 (Clear) by frmGame"));
         }},
        {"the race", play(ActivityKind::Race)},
        {"the tug of war", play(ActivityKind::Tug)},
        {"the timeline test", play(ActivityKind::Timeline)},
        {"the quick test", play(ActivityKind::QuickTest)},
        {"the poll's bar", onPage([&]() -> QWidget* {
             newGame(ActivityKind::Poll);
             screens.Play(workspace_, [](Screen) {});
             for (QWidget* window : QApplication::topLevelWidgets())
                 if (qobject_cast<ActivityBar*>(window) && window->isVisible())
                     return window;
             return nullptr;
         })},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.Name);
        page.Type();
        screens.MainMenu(workspace_, [](Screen) {});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
