#include <gmock/gmock.h>

#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <map>
#include <tuple>

#include "database/accounts.h"
#include "game/flow/ui/screen_host.h"
#include "game/library/activity_menu.h"
#include "game/library/ui/activity_selection_page.h"
#include "game/library/ui/saved_activities_dialog.h"
#include "game/model/game.h"
#include "game/program/ui/quovlet_screens.h"
#include "game/storage/activity_file.h"
#include "game/storage/saved_activities.h"
#include "game/storage/session_store.h"
#include "game/storage/user_questions.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/ui/keyboard_presses.h"
#include "support/cut_texts.h"
#include "support/debug_log_file.h"
#include "support/game_fixture.h"
#include "support/modal_script.h"
#include "support/press_recorder.h"
#include "support/sample_games.h"
#include "support/windows.h"
#include "trees/ui/family_tree_group.h"

namespace {

class ActivitySelectionTest : public testing::Test {
protected:
    ActivitySelectionTest() {
        workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
        workspace_.SignOn({.Id = UserId(1), .Name = u"VIOLIN"_qs});
    }

    /// Shows the screen through the program's own screens and walks `path`: the tile of each page, from the top,
    /// chosen with the teacher's remote.
    void Walk(const std::vector<int>& path) {
        screens_.Selection(workspace_, [this](Screen next) { chosen_.push_back(next); });
        for (int tile : path) {
            for (int i = 0; i < tile; ++i)
                Press(ResponderKey::Down);
            Press(ResponderKey::Enter);
        }
    }
    void Press(ResponderKey key, int keypad = 0) { LastSaid() = host_.TakePress({.Keypad = keypad, .Key = key}); }
    [[nodiscard]] const GameState& Made() const { return workspace_.CurrentGame->State(); }

    /// The hub's clock, which stamps every press, the keyboard's too, moves only when the test moves it.
    GameFixture fixture_{{}, GameFixture::PressClock::Driven};
    GameWorkspace& workspace_ = fixture_.Workspace();
    ScreenHost host_{workspace_.Colors};
    WindowStack windows_;
    Screens screens_ = QuovletScreens(host_, windows_);
    std::vector<Screen> chosen_;
};

TEST_F(ActivitySelectionTest, EachNewActivityTileMakesItsGameObject) {
    struct Case {
        std::vector<int> Path;
        ActivityKind Kind;
        Screen Next;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, ActivityKind::TeamBoard, Screen::Editor},    // Games, Question Wall, Classic, new
        {{0, 0, 1, 0}, ActivityKind::GradedBoard, Screen::Editor},  // ... Graded, new
        {{0, 1, 0}, ActivityKind::Race, Screen::Editor},
        {{0, 2, 0}, ActivityKind::Tug, Screen::Editor},
        {{1, 0, 0}, ActivityKind::Poll, Screen::Editor},
        {{1, 1}, ActivityKind::Poll, Screen::SetUp},  // impromptu: no editor
        {{2, 0, 0}, ActivityKind::Timeline, Screen::Editor},
        {{2, 0, 1}, ActivityKind::QuickTest, Screen::Editor},
        {{3}, ActivityKind::Timeline, Screen::Editor},  // the questions alone
    };
    for (const Case& c : cases) {
        chosen_.clear();
        workspace_.CurrentGame.reset();
        screens_.MainMenu(workspace_, [](Screen) {});  // the main menu starts the menu afresh
        Walk(c.Path);
        SCOPED_TRACE(testing::PrintToString(c.Path));
        ASSERT_TRUE(workspace_.CurrentGame);
        EXPECT_EQ(Made().Kind, c.Kind);
        EXPECT_FALSE(Made().Session.Reviewing);
        EXPECT_THAT(chosen_, testing::ElementsAre(c.Next));
    }
}

TEST_F(ActivitySelectionTest, QuickStartGoesStraightToTheSetUpOnlyWhenTheFillWorked) {
    ActivityMenu menu;
    std::vector<Screen> chosen;
    std::vector<ActivityKind> filled;
    bool works = false;
    std::vector<ActivityKind> offered;
    const ActivitySelectionCalls calls{.Next = [&](Screen next) { chosen.push_back(next); },
                                       .FillRandomly =
                                           [&](Game& game) {
                                               filled.push_back(game.Kind());
                                               return works;
                                           },
                                       .OfferToKeep = [&] { offered.push_back(Made().Kind); }};
    // Each walk on a page of its own, as the program shows one each time the screen comes back.
    auto walk = [&](const std::vector<int>& path) {
        menu.Reset();
        ActivitySelectionPage page(workspace_, menu, calls);
        for (int tile : path) {
            for (int i = 0; i < tile; ++i)
                LastSaid() = page.TakePress({.Keypad = 0, .Key = ResponderKey::Down});
            LastSaid() = page.TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
        }
    };
    walk({0, 0, 1, 1});  // Games, Question Wall, Graded, Quick Start
    EXPECT_TRUE(chosen.empty()) << "a failed fill stays";
    EXPECT_FALSE(workspace_.CurrentGame);
    EXPECT_EQ(menu.Page().Heading, u"Graded Question Wall"_qs);
    works = true;
    walk({0, 0, 1, 1});
    walk({0, 2, 1});  // tug of war, random selection
    EXPECT_THAT(filled, testing::ElementsAre(ActivityKind::GradedBoard, ActivityKind::GradedBoard, ActivityKind::Tug));
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::SetUp, Screen::SetUp));
    EXPECT_EQ(Made().Kind, ActivityKind::Tug);
    EXPECT_THAT(offered, testing::ElementsAre(ActivityKind::Tug)) << "only the questions drawn are offered to be kept";
}

TEST_F(ActivitySelectionTest, ARandomRaceDrawsOnlyQuestionsThatARaceCanPlay) {
    // Question 101 of "Parts of a Cell" becomes a note to the class, which no game plays.
    const QuestionBank& bank = workspace_.Course()->Bank();
    Question note = bank.Get(QuestionId(101));
    note.Type = QuestionType::Instruction;
    (void)bank.Update(note);
    std::optional<int> available;
    ExpectModal(u"frmRandom"_qs, [&available](QWidget& dialog) {
        FamilyTree& tree = Child<FamilyTreeGroup>(dialog, u"ftgTrees"_qs).CurrentFamilyTree();
        tree.SelectStandard({1, 5});
        Click(dialog, u"cmdToggleSelect"_qs);
        available = Child<QLabel>(dialog, u"txtAvailableQuestions"_qs).text().toInt();
        TypeInto(dialog, u"txtSelectedQuestionCount"_qs, u"99"_qs);
        Click(dialog, u"cmdAdd"_qs);
    });
    // What was drawn may be kept for another lesson, before the set-up.
    ExpectMessage(u"Would you like to save this activity for future use?"_qs, u"Yes"_qs);
    ExpectModal(u"frmSaveActivity"_qs, [](QWidget& dialog) {
        Click(dialog, u"chkFile"_qs);  // among the saved activities only
        Click(dialog, u"btnSaveNext"_qs);
    });
    ExpectInput(u"Enter a name for this activity:"_qs, u"Drawn laps"_qs);
    ExpectInput(u"Enter a comment"_qs, u""_qs);
    ExpectMessage(u"share this activity"_qs, u"No"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    Walk({0, 1, 1});  // Games, race, random selection
    ASSERT_TRUE(workspace_.CurrentGame);
    std::vector<QuestionId> drawn;
    for (const PlayQuestion& entry : workspace_.CurrentGame->State().AsSequence()->Versions[0].Entries)
        drawn.push_back(entry.Id);
    ASSERT_TRUE(available);
    EXPECT_EQ(static_cast<int>(drawn.size()), *available) << "every playable question of the topic";
    EXPECT_FALSE(drawn.empty());
    EXPECT_THAT(drawn, testing::Not(testing::Contains(QuestionId(101))));
    EXPECT_THAT(chosen_, testing::ElementsAre(Screen::SetUp));
    const std::optional<GameState> kept =
        LoadSavedActivity(*workspace_.Course(), ActivityTemplateId::FromText(workspace_.Activity.TemplateId));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->AsSequence()->Versions.at(0).Entries.size(), drawn.size()) << "the race kept as it was drawn";
}

TEST_F(ActivitySelectionTest, TheRemoteWrapsBacksOutAndCountsOnlyForTheTeacher) {
    ActivityMenu menu;
    std::vector<Screen> chosen;
    ActivitySelectionPage page(workspace_, menu, {.Next = [&](Screen next) { chosen.push_back(next); }});
    LastSaid() = page.TakePress({.Keypad = 0, .Key = ResponderKey::Up});
    EXPECT_EQ(menu.Marked(), 3) << "up from the first tile wraps to the last";
    LastSaid() = page.TakePress({.Keypad = 0, .Key = ResponderKey::Down});
    EXPECT_EQ(menu.Marked(), 0);
    LastSaid() = page.TakePress({.Keypad = 7, .Key = ResponderKey::Enter});
    EXPECT_EQ(menu.PageNumber(), 0) << "a student's keypad does nothing";
    LastSaid() = page.TakePress({.Keypad = 0, .Key = ResponderKey::Right});
    LastSaid() = page.TakePress({.Keypad = 0, .Key = ResponderKey::Down});
    LastSaid() = page.TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
    EXPECT_EQ(menu.Page().Heading, u"QylRace Challenge"_qs);
    LastSaid() = page.TakePress({.Keypad = 0, .Key = ResponderKey::Left});
    EXPECT_EQ(menu.Page().Heading, u"Select a Game"_qs);
    EXPECT_EQ(menu.Marked(), 1) << "the marker stands on the tile that led on";
    LastSaid() = page.TakePress({.Keypad = 0, .Key = ResponderKey::Left});
    EXPECT_EQ(menu.Marked(), 0) << "and on Games, one page further back";
    // From a page reached by another tile, Back marks that tile.
    LastSaid() = page.TakePress({.Keypad = 0, .Key = ResponderKey::Down});
    LastSaid() = page.TakePress({.Keypad = 0, .Key = ResponderKey::Right});
    ASSERT_EQ(menu.Page().Heading, u"Polling"_qs);
    LastSaid() = page.TakePress({.Keypad = 0, .Key = ResponderKey::Left});
    EXPECT_EQ(menu.Marked(), 1) << "Polling, not Games";
    LastSaid() = page.TakePress({.Keypad = 0, .Key = ResponderKey::Left});
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu)) << "Back on the first page";
    EXPECT_FALSE(workspace_.CurrentGame);
    // The main menu comes from the event loop; until it replaces the page, a key is refused, not said to act on a
    // page that is going.
    EXPECT_TRUE(page.ChangePending());
    const int marked = menu.Marked();
    const PressResult meanwhile = page.TakePress({.Keypad = 0, .Key = ResponderKey::Down});
    EXPECT_TRUE(meanwhile.IsRefused());
    EXPECT_EQ(menu.Marked(), marked);
}

// The keyboard is the teacher's, whatever number his remote has.
TEST_F(ActivitySelectionTest, TheKeyboardsArrowsAndEnterWalkThePagesInTheProgramsWindow) {
    KeyboardPresses keyboard(fixture_.Hub());  // as in the program, so that no key is taken twice
    fixture_.Hub().SetTeacherKeypad(7);
    ActivityMenu menu;
    std::vector<Screen> chosen;
    auto* page = new ActivitySelectionPage(workspace_, menu, {.Next = [&](Screen next) { chosen.push_back(next); }});
    host_.ShowPage(page);
    fixture_.Hub().SetTop(&host_);
    ShowWindow(host_);
    ASSERT_EQ(QApplication::focusWidget(), page) << "the page holds the focus for the keyboard";
    // A teacher goes on once each page is on show and he has read it: a key pressed before would be the page before's.
    const ResponderHub& hub = fixture_.Hub();
    const auto shown = [this, &menu, &hub](const QString& heading) {
        const bool on = QTest::qWaitFor([&] { return menu.Page().Heading == heading && hub.AtRest(); });
        fixture_.AdvancePressClock(1000);
        return on;
    };
    QTest::keyClick(page, Qt::Key_Down);
    EXPECT_TRUE(QTest::qWaitFor([&menu] { return menu.Marked() == 1; }));
    QTest::keyClick(page, Qt::Key_Up);
    QTest::keyClick(page, Qt::Key_Return);  // Games
    ASSERT_TRUE(shown(u"Select a Game"_qs));
    QTest::keyClick(page, Qt::Key_Down);
    QTest::keyClick(page, Qt::Key_Right);  // the race
    EXPECT_TRUE(shown(u"QylRace Challenge"_qs)) << "each key is taken once";
    QTest::keyClick(page, Qt::Key_Left);
    EXPECT_TRUE(shown(u"Select a Game"_qs));
    EXPECT_EQ(menu.Marked(), 1) << "back on the race, whence it came";
    QTest::keyClick(page, Qt::Key_Up);
    QTest::keyClick(page, Qt::Key_Space);
    EXPECT_TRUE(shown(u"Question Wall"_qs));
    QTest::keyClick(page, Qt::Key_Space);
    EXPECT_TRUE(shown(u"Classic Question Wall"_qs));
    // A key that the page does not use does nothing, and the log says so.
    const DebugLogFile log;
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_B, Qt::Key_Backspace})
        QTest::keyClick(page, key);
    EXPECT_TRUE(QTest::qWaitFor([&hub] { return hub.Waiting() == 0 && hub.AtRest(); }));
    EXPECT_THAT(
        log.LinesWith({u"Refused Input: "_qs}),
        testing::ElementsAre(
            "Refused Input: Wand = 0, Key = 0 (Esc) by frmActivitySelection, a key this page does not use",
            "Refused Input: Wand = 0, Key = 0 (B) by frmActivitySelection, a key this page does not use",
            "Refused Input: Wand = 0, Key = 0 (Backspace) by frmActivitySelection, a key this page does not use"));
    EXPECT_EQ(menu.Page().Heading, u"Classic Question Wall"_qs);
    QTest::keyClick(page, Qt::Key_Enter);
    EXPECT_TRUE(QTest::qWaitFor([this] { return workspace_.CurrentGame != nullptr; }));
    ASSERT_TRUE(workspace_.CurrentGame);
    EXPECT_EQ(Made().Kind, ActivityKind::TeamBoard);
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::Editor));
}

// The log tells how the teacher worked the page with the mouse, as it tells his keys: each click on a tile or a button,
// and an Alt key, by the control it worked, before what it did.
TEST_F(ActivitySelectionTest, EachClickAndAltKeyIsLoggedByTheControlItWorked) {
    const DebugLogFile log;
    ActivityMenu menu;
    std::vector<Screen> chosen;
    host_.ShowPage(new ActivitySelectionPage(workspace_, menu, {.Next = [&](Screen next) { chosen.push_back(next); }}));
    ShowWindow(host_);
    const auto tile = [this](int index) { return &Child<QWidget>(host_, u"picOpt%1"_qs.arg(index)); };
    QTest::mouseClick(tile(1), Qt::LeftButton);
    EXPECT_EQ(menu.Marked(), 1);
    QTest::mouseDClick(tile(0), Qt::LeftButton);
    EXPECT_EQ(menu.Page().Heading, u"Select a Game"_qs) << "a double-click goes on from its own tile";
    Click(host_, u"btnBack"_qs);
    EXPECT_EQ(menu.Page().Heading, u"Select an Activity"_qs);
    QTest::keyClick(&host_, Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&chosen] { return !chosen.empty(); }));
    EXPECT_THAT(chosen, testing::ElementsAre(Screen::MainMenu));
    EXPECT_THAT(
        log.LinesWith({u" Input: "_qs, u"Activity menu: "_qs}),
        testing::ElementsAre(
            "Activity menu: Select an Activity at Games", "Acted Input: a click on picOpt1 by frmActivitySelection",
            "Activity menu: Select an Activity at Polling",
            "Acted Input: a double-click on picOpt0 by frmActivitySelection",
            "Activity menu: Select an Activity at Games", "Activity menu: Select a Game at Question Wall",
            "Acted Input: a click on btnBack by frmActivitySelection", "Activity menu: Select an Activity at Games",
            "Acted Input: Alt+M on btnMainMenu by frmActivitySelection"));
}

// Two quick Rights on "Classic Question Wall": the first shows its page, and the second, pressed before that page was
// on show, makes no game of the tile it would have landed on.
TEST_F(ActivitySelectionTest, ASecondQuickPressDoesNotActOnThePageTheFirstShowed) {
    Walk({0, 0});  // Games, Question Wall
    ResponderHub& hub = fixture_.Hub();
    hub.SetTop(&host_);
    ShowWindow(host_);
    int accounted = 0;
    QObject::connect(&hub, &ResponderHub::Accounted, &host_, [&accounted] { ++accounted; });
    hub.Deliver({.Key = ResponderKey::Right, .Time = hub.PressTime(), .Source = PressSource::Keyboard});
    hub.Deliver({.Key = ResponderKey::Right, .Time = hub.PressTime(), .Source = PressSource::Keyboard});
    ASSERT_TRUE(QTest::qWaitFor([&accounted] { return accounted == 2; }, 5000));
    EXPECT_FALSE(workspace_.CurrentGame);
    EXPECT_TRUE(chosen_.empty());
    EXPECT_EQ(host_.findChild<QLabel*>(u"picTitle"_qs)->text(), u"Classic Question Wall"_qs);
}

// Right on "Classic Question Wall" shows its page. The same key again sooner than anyone reads that page, from the
// keyboard or a remote, as a double press or a key that bounced, was meant for the page before: it is dropped, logged
// once with why, and opens nothing. Another key goes to the new page, and so does the same key once it could be read.
TEST_F(ActivitySelectionTest, TheKeyThatTurnedThePageAgainTooSoonIsDroppedAndOnceItCouldBeReadActs) {
    KeyboardPresses keyboard(fixture_.Hub());
    Walk({0});  // Games; Question Wall marked
    ResponderHub& hub = fixture_.Hub();
    hub.SetTop(&host_);
    ShowWindow(host_);
    QWidget* page = host_.Page();
    ASSERT_EQ(QApplication::focusWidget(), page);
    const auto heading = [this] { return host_.findChild<QLabel*>(u"picTitle"_qs)->text(); };
    // Each key once what the one before did is on show, as in the room; `after` the one before, by the hub's clock.
    const auto press = [&](ResponderKey key, PressSource source, quint32 after) {
        fixture_.AdvancePressClock(after);
        int accounted = 0;
        const QMetaObject::Connection counting =
            QObject::connect(&hub, &ResponderHub::Accounted, page, [&accounted] { ++accounted; });
        if (source == PressSource::Keyboard) {
            const std::map<ResponderKey, Qt::Key> keys{{ResponderKey::Right, Qt::Key_Right},
                                                       {ResponderKey::Left, Qt::Key_Left},
                                                       {ResponderKey::Down, Qt::Key_Down},
                                                       {ResponderKey::Enter, Qt::Key_Return}};
            const Qt::Key typed = keys.at(key);
            QTest::keyClick(page, typed);
        } else {
            hub.Deliver({.Port = source == PressSource::Responder ? 1 : 0,
                         .Key = key,
                         .Time = hub.PressTime(),
                         .Source = source});
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return accounted == 1 && hub.AtRest(); }, 5000));
        QObject::disconnect(counting);
    };
    for (const PressSource source : {PressSource::Keyboard, PressSource::Responder, PressSource::OnScreenRemote}) {
        SCOPED_TRACE(static_cast<int>(source));
        press(ResponderKey::Enter, PressSource::OnScreenRemote, 1000);  // Question Wall
        ASSERT_EQ(heading(), u"Question Wall"_qs);
        const DebugLogFile log;
        press(ResponderKey::Right, source, 1000);  // Classic Question Wall, at Create a New Game
        ASSERT_EQ(heading(), u"Classic Question Wall"_qs);
        press(ResponderKey::Right, source, 60);
        EXPECT_EQ(heading(), u"Classic Question Wall"_qs);
        EXPECT_FALSE(workspace_.CurrentGame) << "no game made of the tile the first Right landed on";
        EXPECT_THAT(log.LinesWith({u"Key = 383"_qs}),
                    testing::ElementsAre(testing::StartsWith("Recieved Input"), testing::StartsWith("Acted Input"),
                                         "Dropped Input: Wand = 0, Key = 383 (Right), it came 60 ms after the same key "
                                         "turned frmActivitySelection to what it shows now, too soon to be meant for "
                                         "that: it was meant for what stood before"));
        // Down, straight after, is the new page's.
        press(ResponderKey::Down, source, 60);
        EXPECT_EQ(log.LastLineWith(u"Activity menu: "_qs).section(u' ', 1),
                  u"Activity menu: Classic Question Wall at Quick Start"_qs);
        press(ResponderKey::Left, source, 1000);
        ASSERT_EQ(heading(), u"Question Wall"_qs);
        press(ResponderKey::Left, source, 1000);
        ASSERT_EQ(heading(), u"Select a Game"_qs);
    }
    // Read, the page takes the same key: Right on Create a New Game makes the wall.
    press(ResponderKey::Enter, PressSource::Keyboard, 1000);
    press(ResponderKey::Right, PressSource::Responder, 1000);
    ASSERT_EQ(heading(), u"Classic Question Wall"_qs);
    press(ResponderKey::Right, PressSource::Responder, 250);
    ASSERT_TRUE(workspace_.CurrentGame);
    EXPECT_EQ(Made().Kind, ActivityKind::TeamBoard);
    EXPECT_THAT(chosen_, testing::ElementsAre(Screen::Editor));
}

// Next or Back clicked twice as quickly, a double click on the button or its Alt key typed twice, turns one page: the
// button stands where it stood, and the second click was meant for the page the first one left.
TEST_F(ActivitySelectionTest, AWayOnButtonClickedTwiceAtOnceTurnsOnePage) {
    const DebugLogFile log;
    Walk({0});  // Games
    ShowWindow(host_);
    const auto heading = [this] { return host_.findChild<QLabel*>(u"picTitle"_qs)->text(); };
    for (const auto& [button, first, second] :
         {std::tuple(u"btnNext"_qs, u"Question Wall"_qs, u"Classic Question Wall"_qs),
          std::tuple(u"btnBack"_qs, u"Question Wall"_qs, u"Select a Game"_qs)}) {
        // From Select a Game on, and back to it from Classic Question Wall.
        fixture_.AdvancePressClock(1000);
        Click(host_, button);
        ASSERT_EQ(heading(), first);
        fixture_.AdvancePressClock(60);
        Click(host_, button);
        EXPECT_EQ(heading(), first) << button.toStdString();
        EXPECT_EQ(log.LastLineWith(button).section(u' ', 1),
                  u"Refused Input: a click on %1 by frmActivitySelection, it came 60 ms after the same button turned "
                  u"the page, too soon to be meant for the page it shows now: it was meant for the page before"_qs.arg(
                      button));
        fixture_.AdvancePressClock(250);
        Click(host_, button);
        EXPECT_EQ(heading(), second) << "clicked once the page could be read";
    }
    // The second click of a double click on Next lands on the tile that now stands where the button stood, as the
    // toolkit gives it.
    const auto secondClick = [this](const QString& tile) {
        QWidget& on = Child<QWidget>(host_, tile);
        const QPointF at = QRectF(on.rect()).center();
        QMouseEvent event(QEvent::MouseButtonDblClick, at, on.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(&on, &event);
    };
    fixture_.AdvancePressClock(1000);
    Click(host_, u"btnNext"_qs);
    ASSERT_EQ(heading(), u"Question Wall"_qs);
    fixture_.AdvancePressClock(90);
    secondClick(u"picOpt1"_qs);
    EXPECT_EQ(heading(), u"Question Wall"_qs);
    EXPECT_EQ(log.LastLineWith(u" Input: "_qs).section(u' ', 1),
              u"Refused Input: a double-click on picOpt1 by frmActivitySelection, it is the second click of a double "
              u"click on btnNext, which turned the page: it was meant for the page before"_qs);
    fixture_.AdvancePressClock(1000);
    secondClick(u"picOpt1"_qs);
    EXPECT_EQ(heading(), u"Graded Question Wall"_qs) << "a double click that comes alone goes on from its tile";
    EXPECT_FALSE(workspace_.CurrentGame);
}

TEST_F(ActivitySelectionTest, CancellingAListStaysAndTheScreenComesBackWhereItWas) {
    ExpectMessage(u"There are no saved templates to use."_qs, u"No"_qs);
    Walk({0, 1, 2});  // Games, race, open
    EXPECT_TRUE(chosen_.empty());
    EXPECT_FALSE(workspace_.CurrentGame);
    // Shown again without the main menu between, the same tile is marked.
    screens_.Selection(workspace_, [this](Screen next) { chosen_.push_back(next); });
    EXPECT_EQ(host_.Page()->findChild<QWidget*>(u"picOpt2"_qs)->accessibleName(), u"Open a Saved Game"_qs);
    ShowWindow(host_);
    for (QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        host_.resize(size);
        QCoreApplication::processEvents();
        Screenshot(host_, u"quovlet-activity-selection-%1x%2"_qs.arg(size.width()).arg(size.height()));
        // Each tile's explanation reads from the back of the room, whole within its tile, and the page fits.
        for (int n = 0; n < 4; ++n) {
            const QWidget& tile = Child(host_, u"picOpt%1"_qs.arg(n));
            const ActivityTileText text = TileTextPlace(tile.font(), tile.size());
            EXPECT_GE(QFontInfo(text.Font).pixelSize(), size.width() == 800 ? 16 : 28) << n;
            const QRect wrapped = QFontMetrics(text.Font).boundingRect(
                text.Room.toRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, tile.toolTip());
            EXPECT_LE(wrapped.height(), text.Room.height()) << tile.toolTip().toStdString();
        }
        const QWidget& next = Child(host_, u"btnNext"_qs);
        EXPECT_LE(next.mapTo(&host_, QPoint(0, next.height())).y(), host_.height());
    }
    Press(ResponderKey::Left);
    Press(ResponderKey::Left);
    Press(ResponderKey::Left);
    EXPECT_THAT(chosen_, testing::ElementsAre(Screen::MainMenu));
}

TEST_F(ActivitySelectionTest, ASavedActivityOpensWithEverythingInIt) {
    // Its windows must fit the smallest projector, where they do not grow.
    if (!OnScreenOf({800, 600}))
        return;
    const GameState race = SampleGame(ActivityKind::Race, 6, 8);
    SaveActivityToDatabase(*workspace_.Course(), SampleGame(ActivityKind::Tug, 4, 4), UserId(1), {.Name = u"Rope"_qs});
    SaveActivityToDatabase(*workspace_.Course(), race, UserId(1), {.Name = u"Laps"_qs, .Comment = u"Unit 3"_qs});
    for (auto [resume, path, next] :
         {std::tuple{false, std::vector{0, 1, 2}, Screen::SetUp}, {true, std::vector{0, 1, 3}, Screen::Play}}) {
        chosen_.clear();
        screens_.MainMenu(workspace_, [](Screen) {});
        ExpectModal(u"frmLoadTemplate"_qs, [](QWidget& window) {
            auto& list = Child<QListWidget>(window, u"lstItems"_qs);
            ASSERT_EQ(list.count(), 1) << "only the races are listed";
            EXPECT_EQ(list.item(0)->text(), u"Laps     (Unit 3)"_qs);
            Screenshot(window, u"quovlet-load-activity"_qs);
            EXPECT_TRUE(FitsSmallScreen(window));
            // A fixed border: a window manager draws one that may be resized with a handle along its bottom edge.
            EXPECT_EQ(window.minimumSize(), window.maximumSize());
            Click(window, u"cmdStart"_qs);
        });
        Walk(path);
        ASSERT_TRUE(workspace_.CurrentGame);
        GameState expected = race;
        if (resume)
            expected.Options.Set(Opt::GameMode, OptionValue::Integer(1));  // resumed in play
        EXPECT_TRUE(Made() == expected) << resume;
        EXPECT_EQ(workspace_.Activity.Load,
                  resume ? ActivityRecord::LoadType::Resumed : ActivityRecord::LoadType::Opened)
            << "the screens open it as it was chosen, whatever came before";
        EXPECT_THAT(chosen_, testing::ElementsAre(next));
    }
}

// A board saved as "ColorBoard" and a new poll made after it: saving the poll once offered to overwrite ColorBoard,
// and Yes made its row a one-question poll. Only the saved activity that the chooser opened is the current one.
TEST_F(ActivitySelectionTest, OnlyTheSavedActivityThatTheChooserOpenedIsOfferedToBeOverwritten) {
    if (!OnScreenOf({800, 600}))
        return;
    GameState board = SampleGame(ActivityKind::GradedBoard, 4);
    board.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Preparing)));
    const ActivityTemplateId colorBoard =
        SaveActivityToDatabase(*workspace_.Course(), board, UserId(1), {.Name = u"ColorBoard"_qs});
    GameState race = SampleGame(ActivityKind::Race, 6, 8);
    race.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Preparing)));
    const ActivityTemplateId laps = SaveActivityToDatabase(*workspace_.Course(), race, UserId(1), {.Name = u"Laps"_qs});
    const auto savedPage = [this] {
        QString page;
        ExpectModal(u"frmSaveActivity"_qs, [&page](QWidget& dialog) {
            page = Child<QStackedWidget>(dialog, u"pages"_qs).currentWidget()->objectName();
            if (page == u"vseOverwrite") {
                EXPECT_THAT(Child<QLabel>(dialog, u"lblOver"_qs).text().toStdString(), testing::HasSubstr("Laps"));
            }
            Screenshot(dialog, u"quovlet-save-new-activity-"_qs + page);
            Click(dialog, page == u"vseOverwrite" ? u"btnOverwriteBack"_qs : u"btnSaveBack"_qs);
        });
        (void)SaveCurrentActivity(workspace_, windows_, &host_);
        return page;
    };

    workspace_.Activity.TemplateId = colorBoard.Key();  // as the board's save left it
    Walk({1, 0, 0});                                    // Polling, Create Poll
    ASSERT_EQ(Made().Kind, ActivityKind::Poll);
    EXPECT_EQ(savedPage(), u"vseDBOrFile"_qs) << "a new poll is new";

    chosen_.clear();
    screens_.MainMenu(workspace_, [](Screen) {});
    ExpectModal(u"frmLoadTemplate"_qs, [](QWidget& window) { Click(window, u"cmdStart"_qs); });
    Walk({0, 1, 2});  // Racing, open a saved race
    EXPECT_EQ(workspace_.Activity.TemplateId, laps.Key());
    EXPECT_EQ(savedPage(), u"vseOverwrite"_qs) << "the race that the chooser opened";
    const std::optional<GameState> kept = LoadSavedActivity(*workspace_.Course(), colorBoard);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(*kept == board);
}

TEST_F(ActivitySelectionTest, AReviewedSessionOpensWithItsResultsAndANewGameAfterItIsNoReview) {
    AddSampleClass(*workspace_.Course(), kDefaultUserId, 5);
    GameState poll = SampleGame(ActivityKind::Poll, 5, 4);
    WriteSession(*workspace_.Course(), poll, QDateTime(QDate(2026, 3, 9), QTime(10, 45)));
    ExpectModal(u"frmLoadActivity"_qs, [](QWidget& window) {
        auto& tree = Child<QTreeWidget>(window, u"tlstSessions"_qs);
        // Under the class whose students answered it, the second; the course's own first class answered none.
        const QTreeWidgetItem* session = tree.topLevelItem(0)->child(1)->child(0);
        ASSERT_TRUE(session) << "the session stands under the class that answered it";
        EXPECT_EQ(tree.topLevelItem(0)->child(0)->childCount(), 0);
        tree.setCurrentItem(const_cast<QTreeWidgetItem*>(session));
        Click(window, u"cmdLoad"_qs);
    });
    Walk({1, 0, 3});  // Polling, stored questions, review
    ASSERT_TRUE(workspace_.CurrentGame);
    EXPECT_THAT(chosen_, testing::ElementsAre(Screen::Play));
    EXPECT_TRUE(Made().Session.Reviewing);
    EXPECT_EQ(workspace_.Activity.Load, ActivityRecord::LoadType::Reviewed) << "the poll opens on its results";
    EXPECT_EQ(Made().Session.Id, poll.Session.Id);
    const auto& read = Made().AsSequence()->Versions[0].Entries;
    const auto& written = poll.AsSequence()->Versions[0].Entries;
    ASSERT_EQ(read.size(), written.size());
    for (size_t q = 0; q < read.size(); ++q)
        EXPECT_EQ(read[q].Responses, written[q].Responses) << q;

    chosen_.clear();
    screens_.MainMenu(workspace_, [](Screen) {});
    Walk({1, 0, 0});
    EXPECT_FALSE(Made().Session.Reviewing) << "a new poll after a review keeps its results";
    EXPECT_EQ(workspace_.Activity.Load, ActivityRecord::LoadType::Opened);
}

}  // namespace

namespace {

// Grown for a projector's screen, the list of saved activities still leaves its room to the comment and the buttons
// beneath it: the dialog is as tall as they need, within the screen.
TEST_F(ActivitySelectionTest, TheSavedActivitiesListStandsClearOfTheCommentBeneathIt) {
    SaveActivityToDatabase(*workspace_.Course(), SampleGame(ActivityKind::Poll, 2, 3), UserId(1), {.Name = u"Mine"_qs});
    SavedActivitiesDialog dialog(*workspace_.Course(), workspace_.Home.Cipher(), ActivityKind::Poll, UserId(1), 0);
    ShowWindow(dialog);
    EXPECT_THAT(OverlappingControls(dialog), testing::IsEmpty());
    EXPECT_GE(dialog.height(), dialog.layout()->totalMinimumSize().height()) << "its last rows are cut off";
    EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
}

TEST_F(ActivitySelectionTest, AnotherTeachersSharedActivityIsReadOnly) {
    // Its windows must fit the smallest projector, where they do not grow.
    if (!OnScreenOf({800, 600}))
        return;
    const OpenCourse& course = *workspace_.Course();
    const GameState poll = SampleGame(ActivityKind::Poll, 2, 3);
    SaveActivityToDatabase(course, poll, UserId(2),
                           {.Name = u"Theirs"_qs, .Comment = u"a long comment here"_qs, .Shared = true});
    SaveActivityToDatabase(course, poll, UserId(1), {.Name = u"Mine"_qs, .Comment = u"eleven char"_qs});
    SavedActivitiesDialog dialog(course, workspace_.Home.Cipher(), ActivityKind::Poll, UserId(1), 0);
    auto& list = Child<QListWidget>(dialog, u"lstItems"_qs);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), u"Mine     (eleven char)"_qs);
    EXPECT_EQ(list.item(1)->text(), u"Theirs     (a long comme...)"_qs);
    ShowWindow(dialog);
    Screenshot(dialog, u"quovlet-saved-activities"_qs);
    EXPECT_TRUE(FitsSmallScreen(dialog));

    list.setCurrentRow(1);
    for (const char* button : {"cmdRename", "cmdDelete"}) {
        ExpectMessage(u"You can not "_qs);
        Click(dialog, QString::fromLatin1(button));
    }
    ExpectMessage(u"You can not change the comment of a shared activity."_qs);
    dialog.EditComment();
    EXPECT_EQ(list.count(), 2);

    list.setCurrentRow(0);
    // A name that the list would leave out would hide the activity for good: it is refused, and the name stays.
    for (const auto& [typed, refusal] : {std::pair(u"  "_qs, u"Please enter a name for this activity."_qs),
                                         std::pair(u"%0000012"_qs, u"cannot begin with \"%\""_qs)}) {
        ExpectInput(u"Enter a new name for this template:"_qs, typed);
        ExpectMessage(refusal);
        dialog.Rename();
        ASSERT_EQ(list.count(), 2) << typed.toStdString();
        EXPECT_EQ(list.item(0)->text(), u"Mine     (eleven char)"_qs);
    }
    ExpectInput(u"Enter a new name for this template:"_qs, u"Mine, renamed"_qs);
    dialog.Rename();
    EXPECT_EQ(list.item(0)->text(), u"Mine, renamed     (eleven char)"_qs) << "the comment stays out of the name";
    ExpectMessage(u"Are you sure you want to delete this template?"_qs, u"Yes"_qs);
    dialog.Delete();
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(ListSavedActivities(course, kDefaultUserId).size(), 1u);
}

// Enter starts the game selected: to resume, that is the game kept in the middle of play, though a fresh one, such
// as the course's sample, stands before it; to open one, the list's first as ever.
TEST_F(ActivitySelectionTest, ResumingSelectsTheGameKeptInPlay) {
    const OpenCourse& course = *workspace_.Course();
    SaveActivityToDatabase(course, SampleGame(ActivityKind::Race, 2, 3), UserId(1), {.Name = u"A fresh race"_qs});
    GameState kept = SampleGame(ActivityKind::Race, 2, 3);
    kept.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    SaveActivityToDatabase(course, kept, UserId(1), {.Name = u"Kept at question 2"_qs});
    for (const bool resume : {true, false}) {
        SavedActivitiesDialog dialog(course, workspace_.Home.Cipher(), ActivityKind::Race, UserId(1), 0);
        if (resume)
            dialog.SayResuming();
        auto& list = Child<QListWidget>(dialog, u"lstItems"_qs);
        ASSERT_EQ(list.count(), 2);
        ASSERT_EQ(list.item(0)->text(), u"A fresh race"_qs);
        EXPECT_EQ(list.currentItem()->text(), resume ? u"Kept at question 2"_qs : u"A fresh race"_qs) << resume;
    }
}

TEST_F(ActivitySelectionTest, ASavedTestIsViewedInItsEditorAndAVaultExamPlaysAsATest) {
    // Its windows must fit the smallest projector, where they do not grow.
    if (!OnScreenOf({800, 600}))
        return;
    const OpenCourse& course = *workspace_.Course();
    GameState saved = SampleGame(ActivityKind::Timeline, 2, 3);
    SaveActivityToDatabase(course, saved, UserId(1), {.Name = u"Unit test"_qs});
    const QuestionId used = saved.AsSequence()->Versions[0].Entries[0].Id;
    const ExamId exam = course.Exams().AppendWithNewId({.Name = u"Vault test"_qs, .Date = QDate(2026, 3, 9)}).Id;
    course.ExamQuestions().AppendWithNewId({.Exam = exam, .Question = used, .Number = 1});

    SavedActivitiesDialog dialog(course, workspace_.Home.Cipher(), ActivityKind::Timeline, UserId(1), 0);
    EXPECT_FALSE(Child<QPushButton>(dialog, u"cmdQuests"_qs).isEnabled()) << "no editor, no view";
    int viewed = 0;
    dialog.OfferView([&](GameState& game) {
        ++viewed;
        EXPECT_EQ(game.AsSequence()->Versions[0].Entries.size(), 3u) << "the saved test is what the editor shows";
    });
    dialog.OfferVaultExams([exam](QWidget*) { return std::optional<ExamId>(exam); }, {});
    ShowWindow(dialog);
    Screenshot(dialog, u"quovlet-saved-tests"_qs);
    EXPECT_TRUE(FitsSmallScreen(dialog));
    Click(dialog, u"cmdQuests"_qs);
    EXPECT_EQ(viewed, 1);
    EXPECT_TRUE(dialog.isVisible()) << "the window stays after viewing";

    QTimer::singleShot(0, [&] { Click(dialog, u"cmdVault"_qs); });
    const std::optional<GameState> played = dialog.Choose(windows_);
    ASSERT_TRUE(played);
    ASSERT_EQ(played->AsSequence()->Versions[0].Entries.size(), 1u);
    EXPECT_EQ(played->AsSequence()->Versions[0].Entries[0].Id, used);

    SavedActivitiesDialog race(course, workspace_.Home.Cipher(), ActivityKind::Race, UserId(1), 0);
    race.OfferVaultExams([exam](QWidget*) { return std::optional<ExamId>(exam); }, {});
    EXPECT_TRUE(Child<QPushButton>(race, u"cmdVault"_qs).isHidden()) << "vault exams are offered for tests";
}

// A saved race that cannot be read is named when the list opens and the others are listed; one that names a question
// the course no longer holds is refused at Start, saying which, and the teacher chooses another.
TEST_F(ActivitySelectionTest, ADamagedOrLackingSavedActivityIsNamedAndTheOthersOffered) {
    const OpenCourse& course = *workspace_.Course();
    GameState race = SampleGame(ActivityKind::Race, 2, 3);
    std::ignore = SaveActivityToDatabase(course, race, UserId(1), {.Name = u"Good race"_qs});
    const ActivityTemplateId cut = SaveActivityToDatabase(course, race, UserId(1), {.Name = u"Cut race"_qs});
    ActivityTemplateRow row = *course.TableOf<ActivityTemplateRow>().Find(cut);
    row.Activity.truncate(row.Activity.lastIndexOf(u"</activity>"_qs));
    course.TableOf<ActivityTemplateRow>().Update(row);
    race.AsSequence()->Versions[0].Entries[0].Id = QuestionId(19876);
    std::ignore = SaveActivityToDatabase(course, race, UserId(1), {.Name = u"A lacking race"_qs});

    SavedActivitiesDialog dialog(course, workspace_.Home.Cipher(), ActivityKind::Race, UserId(1), 0);
    ExpectModal(u"frmMsgBox"_qs, [](QWidget& box) {
        Screenshot(box, u"quovlet-saved-activity-unreadable"_qs);
        EXPECT_THAT(Child<QLabel>(box, u"lblMessage"_qs).text().toStdString(),
                    testing::HasSubstr("\"Cut race\": It is damaged: it ends before its activity does"));
        box.findChildren<QPushButton*>().first()->click();
    });
    ExpectModal(u"frmLoadTemplate"_qs, [](QWidget& window) {
        auto& list = Child<QListWidget>(window, u"lstItems"_qs);
        ASSERT_EQ(list.count(), 2);
        list.setCurrentRow(0);
        ExpectMessage(u"Question 0019876 is not in this course."_qs);
        Click(window, u"cmdStart"_qs);
        EXPECT_TRUE(window.isVisible()) << "the teacher chooses again";
        list.setCurrentRow(1);
        Click(window, u"cmdStart"_qs);
    });
    const std::optional<GameState> played = dialog.Choose(windows_);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->AsSequence()->Versions[0].Entries[0].Id,
              SampleGame(ActivityKind::Race, 2, 3).AsSequence()->Versions[0].Entries[0].Id);
}

// A quick test kept in the database is found among the saved exams and opens as the quick test it is.
TEST_F(ActivitySelectionTest, ASavedQuickTestIsListedWithTheExamsAndOpensAsAQuickTest) {
    const OpenCourse& course = *workspace_.Course();
    GameState quick(ActivityKind::QuickTest);
    quick.AsSequence()->Version(1).Entries.push_back(
        {.Id = QuickTestQuestionId(course, QuickTestKind::MultipleChoice, 3)});
    SaveActivityToDatabase(course, SampleGame(ActivityKind::Timeline, 1, 2), UserId(1), {.Name = u"Unit test"_qs});
    SaveActivityToDatabase(course, quick, UserId(1), {.Name = u"Friday key"_qs});

    SavedActivitiesDialog tests(course, workspace_.Home.Cipher(), ActivityKind::Timeline, UserId(1), 0);
    auto& list = Child<QListWidget>(tests, u"lstItems"_qs);
    ASSERT_EQ(list.count(), 2);
    const QList<QListWidgetItem*> found = list.findItems(u"Friday key"_qs, Qt::MatchStartsWith);
    ASSERT_EQ(found.size(), 1);
    // The remote's arrows stop at the ends of the list, and say so.
    list.setCurrentRow(0);
    const auto arrow = [&tests](ResponderKey key) {
        LastSaid() = tests.TakePress({.Keypad = 0, .Key = key});
        return LastSaid()->Outcome() == PressOutcome::Refused ? LastSaid()->Reason() : u"acted"_qs;
    };
    EXPECT_EQ(arrow(ResponderKey::Up), u"already at the top of the list");
    EXPECT_EQ(arrow(ResponderKey::Down), u"acted");
    EXPECT_EQ(list.currentRow(), 1);
    EXPECT_EQ(arrow(ResponderKey::Down), u"already at the bottom of the list");
    ExpectModal(u"frmLoadTemplate"_qs, [&](QWidget&) {
        list.setCurrentItem(found.front());
        LastSaid() = tests.TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
    });
    const std::optional<GameState> opened = tests.Choose(windows_);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->Kind, ActivityKind::QuickTest);
    EXPECT_EQ(opened->AsSequence()->Versions[0].Entries.size(), 1u);

    SavedActivitiesDialog polls(course, workspace_.Home.Cipher(), ActivityKind::Poll, UserId(1), 0);
    EXPECT_EQ(Child<QListWidget>(polls, u"lstItems"_qs).count(), 0) << "nor among the polls";
}

TEST_F(ActivitySelectionTest, AnActivityFileImportedMayJoinTheDatabaseBeforeItIsPlayed) {
    const OpenCourse& course = *workspace_.Course();
    GameState poll = SampleGame(ActivityKind::Poll, 2, 3);
    poll.Options.Set(Opt::GameMode, OptionValue::Integer(0));  // not in play: an activity to keep
    const QString file = fixture_.Installation().ScratchPath(u"Quiz.qvla"_qs);
    ASSERT_EQ(SaveActivityFile(poll, file, workspace_.Home.Cipher()), FileFailure::None);
    SaveActivityToDatabase(course, poll, UserId(1), {.Name = u"Mine"_qs});
    SavedActivitiesDialog dialog(course, workspace_.Home.Cipher(), ActivityKind::Poll, UserId(1), 0);
    int kept = 0;
    dialog.OfferKeeping([&](const GameState& game, QWidget*) {
        ++kept;
        EXPECT_TRUE(game == poll);
    });
    ExpectFileDialog(file);
    ExpectMessage(u"Would you like to add this activity to your database?"_qs, u"Yes"_qs);
    ExpectMessage(u"Would you like to play this activity now?"_qs, u"Yes"_qs);
    EXPECT_TRUE(dialog.Import());
    EXPECT_EQ(kept, 1);
    // The game then knows where it is kept, and is not offered to be kept again at its end.
    EXPECT_EQ(dialog.ImportedFile(), file);
}

// A package is kept among the saved activities as it opens: the game started from it is that saved activity, and so is
// not offered to be kept again at its end.
TEST_F(ActivitySelectionTest, AGameStartedFromAPackageIsTheSavedActivityThePackageBecame) {
    const OpenCourse& course = *workspace_.Course();
    const GameState poll = SampleGame(ActivityKind::Poll, 2, 3);
    const QString package = fixture_.Installation().ScratchPath(u"Friday.qvlp"_qs);
    QFile file(package);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    SavedActivitiesDialog dialog(course, workspace_.Home.Cipher(), ActivityKind::Poll, UserId(1), 0);
    std::optional<ActivityTemplateId> saved;
    dialog.OfferPackages([&](const QString& path, QWidget*) -> std::optional<OpenedActivity> {
        EXPECT_EQ(path, package);
        saved = SaveActivityToDatabase(course, poll, UserId(1), {.Name = u"Friday"_qs});
        return OpenedActivity{.Game = poll, .Saved = saved};
    });
    dialog.OfferKeeping([](const GameState&, QWidget*) { ADD_FAILURE() << "a package is offered to be kept again"; });
    ExpectMessage(u"There are no saved templates to use."_qs, u"Yes"_qs);
    ExpectFileDialog(package);
    ExpectMessage(u"Would you like to play this activity now?"_qs, u"Yes"_qs);
    const std::optional<GameState> started = dialog.Choose(windows_);
    ASSERT_TRUE(started);
    EXPECT_TRUE(*started == poll);
    ASSERT_TRUE(saved);
    EXPECT_EQ(dialog.Started(), saved);
    EXPECT_EQ(dialog.ImportedFile(), QString()) << "the package holds no activity to play from";
}

TEST_F(ActivitySelectionTest, AnActivityFileThatNamesQuestionsTheCourseLacksIsRefusedSayingWhich) {
    GameState poll = SampleGame(ActivityKind::Poll, 2, 3);
    poll.Options.Set(Opt::GameMode, OptionValue::Integer(0));
    poll.AsSequence()->Versions[0].Entries[1].Id = QuestionId(29999);
    const QString file = fixture_.Installation().ScratchPath(u"Elsewhere.qvla"_qs);
    ASSERT_EQ(SaveActivityFile(poll, file, workspace_.Home.Cipher()), FileFailure::None);
    SavedActivitiesDialog dialog(*workspace_.Course(), workspace_.Home.Cipher(), ActivityKind::Poll, UserId(1), 0);
    ExpectFileDialog(file);
    ExpectMessage(u"29999"_qs);
    EXPECT_FALSE(dialog.Import());
}

// A new name or comment for a saved activity that its table cannot store is refused as it is typed, naming the
// characters, and the activity keeps what it had.
TEST_F(ActivitySelectionTest, ANameOrCommentThatCannotBeStoredIsRefusedAsItIsTyped) {
    const OpenCourse& course = *workspace_.Course();
    GameState poll = SampleGame(ActivityKind::Poll, 2, 3);
    poll.Options.Set(Opt::GameMode, OptionValue::Integer(0));
    SaveActivityToDatabase(course, poll, UserId(1), {.Name = u"Mine"_qs, .Comment = u"Cells"_qs});
    SavedActivitiesDialog dialog(course, workspace_.Home.Cipher(), ActivityKind::Poll, UserId(1), 0);
    QString refused;
    const auto typeGreek = [&refused](QWidget& box) {
        auto* field = box.findChild<QLineEdit*>(u"txtInput"_qs);
        ASSERT_NE(field, nullptr);
        QInputMethodEvent typed;
        typed.setCommitString(u" αβγ"_qs);
        QApplication::sendEvent(field, &typed);
        for (const QLabel* label : box.findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains(u"αβγ"_qs))
                refused = label->text();
        Screenshot(box, u"saved-activity-refused-text"_qs);
        // OK takes nothing that cannot be stored; the teacher gives up.
        box.findChild<QPushButton*>(u"btnOK"_qs)->click();
        EXPECT_TRUE(box.isVisible());
        QTest::keyClick(&box, Qt::Key_Escape);
    };
    ExpectModal(u"frmInputBox"_qs, typeGreek);
    dialog.Rename();
    EXPECT_FALSE(refused.isEmpty()) << "the name's refusal names the characters";
    refused.clear();
    ExpectModal(u"frmInputBox"_qs, typeGreek);
    dialog.EditComment();
    EXPECT_FALSE(refused.isEmpty()) << "the comment's refusal names the characters";
    const std::vector<ActivityTemplateRow> saved = ListSavedActivities(course, UserId(1));
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].Name, u"Mine"_qs);
}

// A poll kept midway whose session was written before the break (as a look at its statistics writes it) goes on in
// that session, resumed or opened. Once that session has gone on without it, as when the kept poll was resumed and
// played to its end before, the kept poll is another sitting and starts a session of its own.
TEST_F(ActivitySelectionTest, AKeptPollGoesOnInItsOwnSessionAndNotInOneThatWentOnWithoutIt) {
    AddSampleClass(*workspace_.Course(), kDefaultUserId, 5);
    const QDateTime now(QDate(2026, 3, 9), QTime(10, 45));
    GameState poll = SampleGame(ActivityKind::Poll, 5, 4);
    poll.Options.Set(Opt::GameMode, OptionValue::Integer(1));
    PlayQuestion& last = poll.AsSequence()->Version(1).Entries.back();
    last.Responses = {};
    WriteSession(*workspace_.Course(), poll, now);
    std::ignore = SaveActivityToDatabase(*workspace_.Course(), poll, UserId(1), {.Name = u"Resume me"_qs});
    const auto sessionOf = [this](const std::vector<int>& path) {
        chosen_.clear();
        screens_.MainMenu(workspace_, [](Screen) {});
        ExpectModal(u"frmLoadTemplate"_qs, [](QWidget& window) { Click(window, u"cmdStart"_qs); });
        Walk(path);
        return workspace_.CurrentGame ? workspace_.CurrentGame->State().Session.Id : SessionId{};
    };
    const std::vector<int> resume{1, 0, 2};
    const std::vector<int> open{1, 0, 1};
    EXPECT_EQ(sessionOf(resume), poll.Session.Id);
    EXPECT_EQ(sessionOf(open), poll.Session.Id);

    GameState ended = poll;
    ended.AsSequence()->Version(1).Entries.back().SetResponse(1, 2, 30);
    WriteSession(*workspace_.Course(), ended, now);
    EXPECT_TRUE(sessionOf(resume).IsBlank()) << "its answers would overwrite those given after it was kept";
    EXPECT_TRUE(sessionOf(open).IsBlank());
    EXPECT_EQ(workspace_.Course()->TableOf<SessionResultRow>().Rows().Count(), 4 * 5) << "the session is as it ended";
}

// Resume Exam in Progress lists every session of the teacher's, a poll's and a tug of war's too, and goes on with the
// one chosen as a test. A session of another game goes on in a session of the test's own, with the answers it holds:
// the test's answers, versions and places would otherwise be written into the poll's or the tug's results. A test's
// own session goes on in itself.
TEST_F(ActivitySelectionTest, AnotherGamesSessionResumedAsATestGoesOnInASessionOfItsOwn) {
    AddSampleClass(*workspace_.Course(), kDefaultUserId, 5);
    const QDateTime now(QDate(2026, 3, 9), QTime(10, 45));
    for (const ActivityKind kind : {ActivityKind::Poll, ActivityKind::Tug, ActivityKind::Timeline}) {
        SCOPED_TRACE(KindName(kind).toStdString());
        GameState played = SampleGame(kind, 5, 4);
        WriteSession(*workspace_.Course(), played, now);
        const auto resultsOf = [this](SessionId session) {
            GameState read(ActivityKind::Poll);
            EXPECT_TRUE(ReadSession(*workspace_.Course(), session, read));
            return std::pair(read.Slots, read.AsSequence()->Versions);
        };
        const auto before = resultsOf(played.Session.Id);

        chosen_.clear();
        screens_.MainMenu(workspace_, [](Screen) {});
        ExpectModal(u"frmLoadActivity"_qs, [](QWidget& window) {
            auto& tree = Child<QTreeWidget>(window, u"tlstSessions"_qs);
            tree.setCurrentItem(tree.topLevelItem(0)->child(1)->child(0));
            Click(window, u"cmdLoad"_qs);
        });
        Walk({2, 2});  // Hard Copy Testing, Resume Exam in Progress
        ASSERT_TRUE(workspace_.CurrentGame);
        EXPECT_THAT(chosen_, testing::ElementsAre(Screen::Play));
        ASSERT_EQ(Made().Kind, ActivityKind::Timeline);
        const bool own = kind == ActivityKind::Timeline;
        EXPECT_EQ(Made().Session.Id.IsBlank(), !own);
        EXPECT_EQ(Made().Slots, before.first) << "the students come along on their keypads";

        // The test goes on: a student who gave no answer to the last question gives one, and it is kept.
        GameState test = Made();
        test.Options.Set(Opt::GameMode, OptionValue::Integer(2));
        test.AsSequence()->Version(1).Entries.back().SetResponse(1, 3, 40);
        ASSERT_TRUE(SaveSession(*workspace_.Course(), test, UserId(1), now));
        if (!own) {
            EXPECT_TRUE(resultsOf(played.Session.Id) == before) << "the game's own session is as it was played";
            EXPECT_NE(test.Session.Id, played.Session.Id);
        }
        EXPECT_EQ(resultsOf(test.Session.Id).second.front().Entries.back().ResponseOf(1).Answer, 3);
        // The list holds one session at a time.
        if (!own)
            DropSession(*workspace_.Course(), test);
        DropSession(*workspace_.Course(), played);
    }
}

}  // namespace

TEST(ActivityMenuTest, HeadingsAndTilesWriteTheirSmallWordsAlike) {
    // Title case with the small words in lower case, so that one game is not "Tug Of War" on one page and "Tug of
    // War" on the next.
    static const QStringList kSmall{u"A"_qs, u"An"_qs, u"Of"_qs, u"The"_qs, u"To"_qs, u"And"_qs};
    QStringList titles;
    for (const ActivityPage& page : ActivityPages()) {
        titles << page.Heading;
        for (const ActivityTile& tile : page.Tiles)
            titles << tile.Title;
    }
    for (const QString& title : titles) {
        const QStringList words = title.split(u' ', Qt::SkipEmptyParts);
        for (qsizetype i = 1; i < words.size(); ++i)
            EXPECT_FALSE(kSmall.contains(words[i])) << title.toStdString();
    }
    EXPECT_TRUE(titles.contains(u"Tug of War"_qs));
    EXPECT_TRUE(titles.contains(u"Select an Activity"_qs));
}
