#include "game/polls/ui/activity_bar.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <map>
#include <string_view>

#include "database/accounts.h"
#include "database/rows/classroom_rows.h"
#include "game/look/ui/question_menu.h"
#include "game/model/game.h"
#include "game/model/game_state.h"
#include "game/play/ui/grade_distribution_window.h"
#include "game/play/ui/question_results_window.h"
#include "game/play/ui/question_viewer.h"
#include "game/storage/activity_text.h"
#include "game/storage/session_results.h"
#include "game/storage/session_store.h"
#include "game/tools/ui/drawing_board.h"
#include "game/tools/ui/impromptu_tools.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/theme.h"
#include "questions/display/panel/ui/panel_media.h"
#include "questions/display/panel/ui/question_panel.h"
#include "responders/key_codes.h"
#include "responders/program/ui/desk_refusal_note.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_hub.h"
#include "responders/serial/responder_services.h"
#include "responders/ui/keyboard_presses.h"
#include "support/debug_log_file.h"
#include "support/driven_scheduler.h"
#include "support/game_fixture.h"
#include "support/poll_calls.h"
#include "support/press_recorder.h"
#include "support/sample_games.h"
#include "support/shown_texts.h"
#include "support/teachers_windows.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

GameState ClassPoll(int questions, int students) {
    GameState state(ActivityKind::Poll);
    Sequence sequence;
    for (int i = 1; i <= questions; ++i) {
        PlayQuestion question;
        question.Id = QuestionId(i);
        sequence.Version(1).Entries.push_back(question);
    }
    state.Content = sequence;
    for (int k = 0; k < students; ++k)
        state.Slots[static_cast<size_t>(k)].Student = StudentId(k + 1);
    return state;
}

/// A poll of the course's first `questions` questions, 101 onwards, for a class of `students`.
GameState CourseQuestionsPoll(int questions, int students) {
    GameState state = ClassPoll(0, students);
    for (int n = 0; n < questions; ++n)
        state.AsSequence()->Version(1).Entries.emplace_back().Id = QuestionId(101 + n);
    return state;
}

/// ClassPoll, timed, each question with the reading times `times`.
GameState TimedClassPoll(int questions, int students, ReadingTimes times) {
    GameState state = ClassPoll(questions, students);
    for (PlayQuestion& question : state.AsSequence()->Version(1).Entries)
        question.Times = times;
    state.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
    return state;
}

// A question's right answer is its number's place among 1 to 4.
ActivityBar::Calls CallsCounting(int& statistics, int& forced) {
    return {.SaveSession = [&forced](bool force) { forced += force ? 1 : 0; },
            .CorrectAnswer = [](const PlayQuestion& q) { return (q.Id.Number() - 1) % 4 + 1; },
            .AnswerCount = [](const PlayQuestion&) { return 4; },
            .ConfirmClose = [] { return true; },
            .Closed = {},
            .StoreRespondersStayLit = {},
            // The statistics menu is counted and left with Done.
            .ShowMenu =
                [&statistics](const std::vector<QMenuItem>& items, const MenuLook&) {
                    if (items.front().Caption == u"Grade Distribution")
                        ++statistics;
                    return 4;
                }};
}

/// A session's save that writes the session of `game` to the course as it stands, forced or not.
std::function<void(bool force)> WritingTheSession(const OpenCourse& course, Game& game) {
    return [&course, &game](bool) {
        auto edit = game.Edit(GamePart::Session);
        WriteSession(course, *edit, QDateTime::currentDateTime());
    };
}

AnswerPress Press(int keypad, ResponderKey key) {
    return {.Port = 1, .Keypad = keypad, .Key = key, .Time = 0, .Source = PressSource::Responder};
}

/// Gives the press to the hub, and waits until the hub has given out every press it holds.
void Deliver(ResponderHub& hub, const AnswerPress& press) {
    hub.Deliver(press);
    while (hub.Waiting() > 0)
        QCoreApplication::processEvents();
}

/// A poll on the bar: the game of `state`, its scheduler, and the calls of CallsCounting, which a test may change
/// before it puts the bar up. What the teacher's tools capture is kept in a folder of its own, never where the tests
/// run.
struct PollOnBar {
    explicit PollOnBar(GameState state) : game(std::move(state)) {
        calls.Folders = {folder.filePath(u"SAVES"_qs), folder.path()};
    }
    PollOnBar(const PollOnBar&) = delete;
    PollOnBar& operator=(const PollOnBar&) = delete;

    /// Puts up a bar over the game with `calls` as they stand, showing its questions in `viewer`, with the teacher's
    /// remote numbered `teacherKeypad`, and begins the poll anew; a bar put up before goes first.
    ActivityBar& Begin(QuestionViewer* viewer = nullptr, int teacherKeypad = 0) {
        bar.emplace(game, scheduler, teacherKeypad, calls);
        if (viewer)
            bar->SetViewer(viewer);
        bar->Begin(PollFlow::Opening::New);
        return *bar;
    }
    /// Gives the bar the press of `keypad`, and keeps what it made of it as the last said.
    const PressResult& Give(int keypad, ResponderKey key) {
        LastSaid() = bar->TakePress(Press(keypad, key));
        return *LastSaid();
    }
    const PressResult& Teacher(ResponderKey key) { return Give(0, key); }
    /// Why the bar refused the teacher's key; empty where it took it.
    QString WhyRefused(ResponderKey key) {
        const PressResult& said = Teacher(key);
        return said.Outcome() == PressOutcome::Refused ? said.Reason() : QString();
    }

    QTemporaryDir folder;
    Game game;
    DrivenScheduler scheduler;
    int statistics = 0, forced = 0;
    ActivityBar::Calls calls = CallsCounting(statistics, forced);
    std::optional<ActivityBar> bar;
};

/// A message on the bar hides none of the class's cells, and is whole, text and all (run on offscreen screens of other
/// sizes to see it there too).
void ExpectClearOfTheCells(const StatusBar& cells, const QLabel& message) {
    QRect row;
    for (int slot = 1; slot <= 50; ++slot)
        row |= cells.CellRect(slot);
    const double shown = std::max(1.0, static_cast<double>(cells.width()) / cells.Surface().width());
    const QRect rowShown = QRectF(QPointF(row.topLeft()) * shown, QSizeF(row.size()) * shown).toAlignedRect();
    const QRect placed = message.geometry();
    EXPECT_FALSE(placed.intersects(rowShown)) << message.text().toStdString() << ": " << placed.y() << "+"
                                              << placed.height() << ", cells to " << rowShown.bottom();
    EXPECT_TRUE(cells.rect().contains(placed)) << message.text().toStdString() << " is cut";
    const QFontMetrics metrics(message.font());
    if (!message.wordWrap()) {
        EXPECT_LE(metrics.horizontalAdvance(message.text()), message.contentsRect().width())
            << message.text().toStdString() << " loses its ends";
    }
}

TEST(ActivityBarTest, ATenQuestionPollWithAFullClassCountsEveryAnswerOnce) {
    PollOnBar poll(ClassPoll(10, 49));
    // The poll's statistics menu is the one every game shows.
    std::optional<MenuLook> statisticsLook;
    poll.calls.ShowMenu = [&](const std::vector<QMenuItem>& items, const MenuLook& look) {
        if (items.front().Caption == u"Grade Distribution") {
            ++poll.statistics;
            statisticsLook = look;
        }
        return 4;
    };
    ActivityBar& bar = poll.Begin();
    ResponderHub hub;
    hub.SetTop(&bar);
    const auto send = [&hub](const AnswerPress& press) { Deliver(hub, press); };
    const QRect screen = bar.screen()->availableGeometry();
    EXPECT_EQ(bar.geometry().bottom(), screen.bottom()) << "docked at the bottom";
    EXPECT_EQ(bar.width(), screen.width());
    Screenshot(bar, u"activity-bar-ready"_qs);
    EXPECT_TRUE(EveryTextReads(bar));

    constexpr ResponderKey kDigits[] = {ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3, ResponderKey::Key4};
    for (int q = 1; q <= 10; ++q) {
        send(Press(0, ResponderKey::Key1));
        ASSERT_EQ(bar.Caption(), u"Answer now!");
        if (q == 1) {
            Screenshot(bar, u"activity-bar-answering"_qs);
            EXPECT_TRUE(EveryTextReads(bar));
        }
        for (int keypad = 1; keypad <= 49; ++keypad) {
            send(Press(keypad, kDigits[(keypad + q) % 4]));
            send(Press(keypad, kDigits[(keypad + q) % 4]));
        }
        send(Press(0, ResponderKey::Key2));
        ASSERT_EQ(bar.Caption(), u"Review");
        EXPECT_EQ(bar.Cells().Tally()[0], 0) << "everyone has answered";
        if (q == 2) {
            send(Press(0, ResponderKey::Enter));
            EXPECT_EQ(bar.Cells().CorrectAnswerPopup().text(), u"Correct Answer = 2 ");
            EXPECT_EQ(bar.width(), screen.width()) << "a message does not widen the bar";
            ExpectClearOfTheCells(bar.Cells(), bar.Cells().CorrectAnswerPopup());
            Screenshot(bar, u"activity-bar-review"_qs);
            EXPECT_TRUE(EveryTextReads(bar));
        }
        send(Press(7, ResponderKey::Key1));
        const PlayQuestion& question = poll.game.State().AsSequence()->Versions[0].Entries[static_cast<size_t>(q - 1)];
        for (int keypad = 1; keypad <= 49; ++keypad)
            ASSERT_EQ(question.ResponseOf(keypad).Answer, (keypad + q) % 4 + 1) << "question " << q;
        send(Press(0, ResponderKey::Key1));
    }
    EXPECT_EQ(poll.statistics, 1);
    ASSERT_TRUE(statisticsLook);
    EXPECT_EQ(statisticsLook->Title, u"Game Statistics"_qs);
    EXPECT_FALSE(statisticsLook->ShowKeys);
    EXPECT_EQ(poll.forced, 1);
    EXPECT_EQ(poll.game.Option(Opt::GameMode).ToInt(), 2);
    EXPECT_EQ(bar.Flow().Mode(), BarMode::Results);
    // Past its last question the poll has nothing for the main button to start, and the button says so.
    auto& main = *bar.findChild<QPushButton*>(u"btnMain"_qs);
    EXPECT_FALSE(main.isEnabled());
    EXPECT_NE(main.grab().toImage().pixelColor(main.width() / 2, 3), QColor(0, 128, 0)) << "no green of a press";
    Screenshot(bar, u"activity-bar-ended"_qs);
}

/// Whether the cell of `slot` is lit, rather than dark, as the board shows it now.
bool Lit(const StatusBar& cells, int slot) {
    const QRect cell = cells.CellRect(slot);
    return !cell.isEmpty() && cells.Surface().pixelColor(cell.topLeft() + QPoint(4, 4)) != QColor(Qt::black);
}

/// The slots from 1 to `last` whose cells are lit.
std::vector<int> LitCells(const StatusBar& cells, int last) {
    std::vector<int> lit;
    for (int slot = 1; slot <= last; ++slot)
        if (Lit(cells, slot))
            lit.push_back(slot);
    return lit;
}

// Looking back on a question, the class sees who answered it, though the cells went dark after each flash while the
// answers came in: on the question just answered, on an earlier one, and back from the answer share.
// Cells show who answered the question on screen, not who answered the one before; without stay-lit they fade after
// each flash while the answers come in, and light again once the question is looked back on.
TEST(ActivityBarTest, InReviewCellsThatStayLitShowWhoAnsweredTheQuestionShown) {
    for (const bool stayLit : {false, true}) {
        SCOPED_TRACE(stayLit ? "staying lit" : "fading");
        PollOnBar poll(ClassPoll(3, 6));
        ActivityBar& bar = poll.Begin();
        bar.Cells().SetFlashStatusStay(stayLit);
        const auto lit = [&](std::vector<int> keypads) { return keypads; };
        const auto litWhileAnswering = [&](std::vector<int> keypads) { return stayLit ? keypads : std::vector<int>{}; };
        const auto teacher = [&](ResponderKey key) {
            poll.Teacher(key);
            poll.scheduler.Advance(2500);
        };
        const auto answer = [&](std::initializer_list<int> keypads) {
            teacher(ResponderKey::Key1);
            ASSERT_EQ(bar.Caption(), u"Answer now!");
            for (const int keypad : keypads)
                poll.Give(keypad, ResponderKey::Key2);
            poll.scheduler.Advance(1000);
            EXPECT_EQ(LitCells(bar.Cells(), 6), litWhileAnswering(keypads)) << "while answering";
            teacher(ResponderKey::Key2);
            ASSERT_EQ(bar.Caption(), u"Review");
        };
        answer({1, 2, 3, 4});
        EXPECT_EQ(LitCells(bar.Cells(), 6), lit({1, 2, 3, 4}));
        teacher(ResponderKey::Key1);
        answer({5, 6});
        EXPECT_EQ(LitCells(bar.Cells(), 6), lit({5, 6}));
        Screenshot(bar, stayLit ? u"activity-bar-review-lit"_qs : u"activity-bar-review"_qs);

        teacher(ResponderKey::Left);
        ASSERT_EQ(poll.game.CurrentIndex(), 1);
        ASSERT_EQ(bar.Caption(), u"Review");
        EXPECT_EQ(LitCells(bar.Cells(), 6), lit({1, 2, 3, 4})) << "the earlier question's answers";
        for (const ResponderKey key : {ResponderKey::Down, ResponderKey::Down, ResponderKey::Up, ResponderKey::Up})
            teacher(key);
        ASSERT_EQ(bar.Cells().GetCurrentBottom(), StatusBar::Cells);
        EXPECT_EQ(LitCells(bar.Cells(), 6), lit({1, 2, 3, 4})) << "back from the share";

        // On again to the later question, and then to one not asked yet, whose reading puts every cell out.
        teacher(ResponderKey::Right);
        EXPECT_EQ(LitCells(bar.Cells(), 6), lit({5, 6}));
        teacher(ResponderKey::Key1);
        ASSERT_EQ(bar.Caption(), u"Get Ready...");
        EXPECT_THAT(LitCells(bar.Cells(), 6), testing::IsEmpty());
    }
}

// The keyboard is keypad 0: the teacher's remote while that has number 0. With another number it answers for nobody,
// neither the teacher nor a student, and says so in the log, where its keys once went unlogged.
TEST(ActivityBarTest, TheKeyboardStandsForTheTeachersRemoteOnly) {
    const DebugLogFile log;
    PollOnBar poll(ClassPoll(3, 5));
    struct Case {
        const char* name;
        int teacherKeypad;
        int virtualKey;
        int shift;
        const char* caption;
        bool remoteShown = false;
    };
    const Case cases[] = {
        {"1 starts", 0, '1', 0, "Answer now!"},
        {"numeric pad 1 too", 0, 97, 0, "Answer now!"},
        {"with Shift nothing", 0, '1', 1, "Get Ready..."},
        {"with Ctrl nothing", 0, '1', 2, "Get Ready..."},
        {"a teacher's remote of another number leaves the keyboard out", 4, '1', 0, "Get Ready..."},
        {"Shift+Ctrl+Alt+W brings the on-screen remote", 0, 'W', 7, "Get Ready...", true},
        {"W alone does not", 0, 'W', 0, "Get Ready..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool remoteShown = false;
        poll.calls.ShowOnScreenRemote = [&remoteShown] { remoteShown = true; };
        ActivityBar& bar = poll.Begin(nullptr, c.teacherKeypad);
        bar.HandleKeyboardKey(c.virtualKey, c.shift);
        EXPECT_EQ(bar.Caption(), QString::fromLatin1(c.caption));
        EXPECT_EQ(remoteShown, c.remoteShown);
        if (c.teacherKeypad != 0) {
            EXPECT_THAT(log.LastLineWith(u"by frmActivityBar"_qs).toStdString(),
                        testing::HasSubstr("the teacher's remote is number 4: it answers for nobody"));
        }
    }
}

// The bar keeps no key handling of its own: a key typed on it comes by the road of every press, as the teacher's
// remote's, and is logged with its name and outcome, as a click on its buttons is.
TEST(ActivityBarTest, ItsKeysAndClicksComeByTheOneRoadAndAreLogged) {
    const DebugLogFile log;
    PollOnBar poll(ClassPoll(3, 5));
    ActivityBar& bar = poll.Begin();
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    hub.SetTop(&bar);
    ShowWindow(bar);
    const auto type = [&](Qt::Key key) {
        bar.setFocus();
        QTest::keyClick(&bar, key);
        while (hub.Waiting() > 0)
            QCoreApplication::processEvents();
    };
    type(Qt::Key_1);
    EXPECT_EQ(bar.Caption(), u"Answer now!");
    EXPECT_THAT(log.LastLineWith(u"by frmActivityBar"_qs).toStdString(), testing::HasSubstr("Acted Input"));
    type(Qt::Key_1);
    EXPECT_THAT(log.LastLineWith(u"by frmActivityBar"_qs).toStdString(), testing::HasSubstr("Refused Input"))
        << "a key that changes nothing is said to";
    Click(bar, u"btnMain"_qs);
    EXPECT_EQ(bar.Caption(), u"Review");
    // Logged by the bar, as every window logs its clicks, not by the button as if it were a window.
    EXPECT_THAT(
        log.LastLineWith(u"(a click on btnMain)"_qs).toStdString(),
        testing::AllOf(testing::HasSubstr("Acted Input"), testing::EndsWith("by frmActivityBar (a click on btnMain)")));
    bar.hide();
}

TEST(ActivityBarTest, AnAnswerTimeIsCountedByThePollTimer) {
    PollOnBar poll(ClassPoll(2, 2));
    poll.Begin();
    poll.Teacher(ResponderKey::Key1);
    poll.scheduler.Advance(2500);
    poll.Give(1, ResponderKey::Key1);
    poll.scheduler.Advance(1000);
    poll.Give(2, ResponderKey::Key3);
    const PlayQuestion& question = *poll.game.Current();
    EXPECT_EQ(question.ResponseOf(1).Time, 2) << "2.5 s is 2, halves to even; right answers are positive";
    EXPECT_EQ(question.ResponseOf(2).Time, -4) << "3.5 s is 4, and negative for a wrong answer";
}

TEST(ActivityBarTest, TheQuestionMenuSwitchesStayingLitAndEndsThePoll) {
    PollOnBar poll(ClassPoll(2, 2));
    int closed = 0;
    std::vector<int> choices = {5, 5, 7};
    std::vector<QString> fifth;
    poll.calls.ShowMenu = [&](const std::vector<QMenuItem>& items, const MenuLook&) {
        fifth.push_back(items[4].Caption);
        const int choice = choices.front();
        choices.erase(choices.begin());
        return choice;
    };
    poll.calls.Closed = [&closed] { ++closed; };
    poll.Begin();
    for (int i = 0; i < 3; ++i)
        poll.Teacher(ResponderKey::Question);
    EXPECT_THAT(fifth, testing::ElementsAre(u"Responders Stay Lit", u"Flash Responders", u"Responders Stay Lit"));
    EXPECT_EQ(closed, 1) << "End Poll closes the bar";
    EXPECT_FALSE(poll.game.Option(Opt::GameLock).IsSet()) << "the game runs on as it was before the menu";
}

// Under the teacher's question menu, which stands on the window stack over the bar, a student's answer is the poll's
// as the poll takes it: kept while the class answers, refused with the poll's reason while it does not.
TEST(ActivityBarTest, AStudentsAnswerUnderTheQuestionMenuIsThePollsAsThePollSays) {
    PollOnBar poll(ClassPoll(2, 3));
    ResponderHub hub;
    QWidget desktop;  // the program's own window, beneath the bar
    desktop.setObjectName(u"frmDesktop"_qs);
    ShowWindow(desktop);
    TeachersWindows windows(hub, desktop);
    ActivityBar* shownOver = nullptr;
    std::vector<std::pair<PressOutcome, QString>> said;
    QObject::connect(&hub, &ResponderHub::Accounted, &desktop,
                     [&said](const AnswerPress&, const QString&, PressOutcome outcome, const QString& reason) {
                         said.emplace_back(outcome, reason);
                     });
    poll.calls.ShowMenu = [&](const std::vector<QMenuItem>& items, const MenuLook& look) {
        windows.WhileOnTop([&](QWidget&) { (void)windows.Given(Press(2, ResponderKey::Key3)); });
        return ShowQMenu(windows.Stack, shownOver, items, 0, look);
    };
    ActivityBar& bar = poll.Begin();
    shownOver = &bar;
    ShowWindow(bar);
    ASSERT_EQ(bar.Flow().State(), PollState::GetReady);
    poll.Teacher(ResponderKey::Question);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said.back(), std::make_pair(PressOutcome::Refused, u"the class is not answering"_qs));
    EXPECT_EQ(poll.game.Current()->ResponseOf(2).Answer, 0);

    poll.Teacher(ResponderKey::Key1);
    ASSERT_EQ(bar.Flow().State(), PollState::AnswerNow);
    poll.Teacher(ResponderKey::Question);
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said.back().first, PressOutcome::Acted) << said.back().second.toStdString();
    EXPECT_EQ(poll.game.Current()->ResponseOf(2).Answer, 3);
}

// A click on the bar's menu button is logged as the menu opens, before what the menu logs and takes, and once: the log
// reads in the order the teacher worked.
TEST(ActivityBarTest, AClickThatOpensTheMenuIsLoggedAsTheMenuOpens) {
    const DebugLogFile log;
    PollOnBar poll(ClassPoll(2, 3));
    ResponderHub hub;
    QWidget desktop;
    desktop.setObjectName(u"frmDesktop"_qs);
    ShowWindow(desktop);
    TeachersWindows windows(hub, desktop);
    ActivityBar* shownOver = nullptr;
    poll.calls.Responders = &hub;
    poll.calls.ShowMenu = [&](const std::vector<QMenuItem>& items, const MenuLook& look) {
        windows.WhileOnTop([&](QWidget&) { (void)windows.Given(Press(0, ResponderKey::Down)); });
        return ShowQMenu(windows.Stack, shownOver, items, 0, look);
    };
    ActivityBar& bar = poll.Begin();
    shownOver = &bar;
    ShowWindow(bar);
    Click(bar, u"btnActivityBarMenu"_qs);
    const QString told = log.Text();
    const qsizetype opened = told.indexOf(
        u"Acted Input: Wand = 0, Key = 391 (?) by frmActivityBar (a click on btnActivityBarMenu), which opened frmQMenu"_qs);
    ASSERT_GE(opened, 0) << told.toStdString();
    EXPECT_LT(opened, told.indexOf(u"(Down) by frmQMenu"_qs)) << told.toStdString();
    EXPECT_EQ(told.count(u"(a click on btnActivityBarMenu)"_qs), 1) << told.toStdString();
}

// The bar may go while its question menu is open, as when a wait elsewhere lets its close go through: nothing of the
// bar is touched afterwards, and the game is unlocked as it was.
TEST(ActivityBarTest, ClosedWhileItsQuestionMenuIsOpen) {
    PollOnBar poll(ClassPoll(2, 2));
    poll.calls.ShowMenu = [&poll](const std::vector<QMenuItem>&, const MenuLook&) {
        poll.bar.reset();
        return 0;
    };
    poll.Begin();
    poll.Teacher(ResponderKey::Question);
    EXPECT_FALSE(poll.bar);
    EXPECT_FALSE(poll.game.Option(Opt::GameLock).IsSet());
}

TEST(ActivityBarTest, TheDevicesHearOfEachStepOfThePoll) {
    PollOnBar poll(ClassPoll(2, 2));
    std::vector<PollEvent> told;
    poll.calls.TellDevices = [&told](PollEvent event) { told.push_back(event); };
    ActivityBar& bar = poll.Begin();
    using E = PollEvent;
    EXPECT_THAT(told, testing::ElementsAre(E::Begun, E::NewQuestion));
    told.clear();
    for (ResponderKey key : {ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key1})
        poll.Teacher(key);
    EXPECT_THAT(told, testing::ElementsAre(E::QuestionOpen, E::QuestionEnd, E::NewQuestion));
    // A question of the teacher's own, begun while the class answers, is made ready on the same place: the devices
    // stop asking for answers until it is started.
    told.clear();
    for (ResponderKey key : {ResponderKey::Key1, ResponderKey::Slash})
        poll.Teacher(key);
    ASSERT_EQ(bar.Caption(), u"Get Ready...");
    EXPECT_THAT(told, testing::ElementsAre(E::QuestionOpen, E::NewQuestion));
}

TEST(ActivityBarTest, LateSignInLeavesWithoutAskingAndMarksTheGame) {
    PollOnBar poll(ClassPoll(3, 2));
    int closed = 0, asked = 0;
    poll.calls.ShowMenu = [](const std::vector<QMenuItem>& items, const MenuLook&) {
        EXPECT_EQ(items[1].Caption, u"Late Student Sign-in");
        return 2;
    };
    poll.calls.ConfirmClose = [&asked] { return ++asked > 0; };
    poll.calls.Closed = [&closed] { ++closed; };
    ActivityBar& bar = poll.Begin();
    poll.Teacher(ResponderKey::Key1);
    poll.Teacher(ResponderKey::Question);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(poll.game.State().Options.Mode(), GameMode::LateSignIn);
    poll.scheduler.Advance(60'000);
    EXPECT_EQ(poll.game.State().Options.Mode(), GameMode::LateSignIn) << "the poll timer has stopped with the bar";
}

TEST(ActivityBarTest, WithSpeechOnTheQuestionShownIsReadUntilTheBarCloses) {
    PollOnBar poll(ClassPoll(3, 2));
    poll.game.SetOption(Opt::EnableSpeech, OptionValue::Boolean(true));
    SilentDevices devices;
    SoundHandler sound(devices, {});
    poll.calls.Sound = &sound;
    poll.calls.Spoken = [](const PlayQuestion& q) {
        return SpokenQuestion{u"Question %1?"_qs.arg(q.Id.Number()), {u"Yes"_qs, u"No"_qs}};
    };
    ActivityBar& bar = poll.Begin();
    EXPECT_THAT(sound.Queue(), testing::ElementsAre(u"#TTSQuestion 1?", u"#TTSAnswer 1: Yes", u"#TTSAnswer 2: No"))
        << "the bar binds the sound to its game, and the answers are named as the bar numbers them";
    bar.Close();
    EXPECT_TRUE(sound.Queue().isEmpty());
    sound.QueueWave(u"#TTSafter"_qs, false);
    EXPECT_TRUE(sound.Queue().isEmpty()) << "the game it spoke for may go now";
}

TEST(ActivityBarTest, TheCorrectAnswerGoesWithTheNextKeyOrButton) {
    PollOnBar poll(ClassPoll(3, 2));
    for (const char* button : {"", "btnMain", "btnImpromptu", "Enter"}) {
        SCOPED_TRACE(button);
        ActivityBar& bar = poll.Begin();
        for (ResponderKey key : {ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Enter})
            poll.Teacher(key);
        ASSERT_FALSE(bar.Cells().CorrectAnswerPopup().isHidden());
        if (std::string_view(button) == "Enter") {
            // The key that showed it, pressed again, puts it away rather than show it anew.
            poll.Teacher(ResponderKey::Enter);
            EXPECT_TRUE(LastSaid() && LastSaid()->IsActed());
        } else if (*button) {
            Child<QPushButton>(bar, QString::fromLatin1(button)).click();
        } else {
            poll.Teacher(ResponderKey::Key1);
        }
        EXPECT_TRUE(bar.Cells().CorrectAnswerPopup().isHidden());
    }
}

TEST(ActivityBarTest, TheUpperLeftKeyKeptByTheTeacherStopsTheQuestionsMedia) {
    // Media that counts how often it was stopped.
    class CountingMedia final : public PanelMedia {
    public:
        explicit CountingMedia(int& stops) : stops_(stops) {}
        QWidget& Widget() override { return widget_; }
        std::optional<QString> LoadFromQuestion(const Question&, const CoursePictures&) override { return {}; }
        QSize NaturalSize() const override { return {}; }
        void Stop() override { ++stops_; }
        void Clear() override {}
        void RefreshSize() override {}

    private:
        int& stops_;
        QWidget widget_;
    };
    TestInstallation home;
    PollOnBar poll(CourseQuestionsPoll(1, 2));
    int stops = 0;
    bool keep = true;
    poll.calls.ConfirmClose = [&keep] { return !keep; };
    QuestionViewer viewer(home.Course(), poll.scheduler, 19);
    ActivityBar& bar = poll.Begin(&viewer);
    ASSERT_TRUE(viewer.isVisible());
    viewer.CurQuestPanel().SetMedia(std::make_unique<CountingMedia>(stops));
    poll.Teacher(ResponderKey::UpperLeft);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(bar.isVisible());
    poll.Teacher(ResponderKey::UpperRight);
    EXPECT_EQ(stops, 1) << "the other upper key has no media to play";
    keep = false;
    poll.Teacher(ResponderKey::UpperLeft);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(stops, 1) << "a poll that ended stops nothing more";
}

// Up or Down while the class gets ready scrolls the question shown; a question that fits, or stands at that end, moves
// nothing, and the key is refused rather than said to act.
TEST(ActivityBarTest, UpOrDownOnAQuestionThatDoesNotScrollThatWayIsRefused) {
    TestInstallation home;
    PollOnBar poll(CourseQuestionsPoll(1, 2));
    QuestionViewer viewer(home.Course(), poll.scheduler, 19);
    poll.Begin(&viewer);
    ASSERT_TRUE(viewer.isVisible());
    ASSERT_FALSE(viewer.CurQuestPanel().Scrolls()) << "the question fits its panel";
    for (ResponderKey key : {ResponderKey::Up, ResponderKey::Down}) {
        poll.Teacher(key);
        EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Refused) << static_cast<int>(key);
        EXPECT_EQ(LastSaid()->Reason(), u"no question shows that scrolls that way"_qs);
    }
}

TEST(ActivityBarTest, AfterItemAnalysisTheSourceButtonBringsTheQuestionBack) {
    PollOnBar poll(ClassPoll(3, 2));
    poll.game.SetOption(Opt::GameMode, OptionValue::Integer(1));
    ActivityBar& bar = poll.Begin();
    bar.HandleQuestionMenuKey(3);
    EXPECT_EQ(Child<QPushButton>(bar, u"btnDatabase"_qs).text(), u"Show Question");
    Click(bar, u"btnDatabase"_qs);
    EXPECT_EQ(Child<QPushButton>(bar, u"btnDatabase"_qs).text(), u"Database Q's");
    EXPECT_EQ(bar.Caption(), u"Get Ready...");
}

/// A poll of three of the course's questions for a class of three, its first question open and answered by keypad 1,
/// with Item Analysis opened over it from the question menu.
struct ItemAnalysisMidQuestion {
    static GameState CoursePoll() {
        GameState state = CourseQuestionsPoll(3, 3);
        state.Options.Set(Opt::GameMode, OptionValue::Integer(1));
        return state;
    }
    ItemAnalysisMidQuestion() {
        bar.Begin(PollFlow::Opening::New);
        Teacher(ResponderKey::Key1);
        LastSaid() = bar.TakePress(Press(1, ResponderKey::Key2));
        bar.HandleQuestionMenuKey(3);
    }
    void Teacher(ResponderKey key) { LastSaid() = bar.TakePress(Press(0, key)); }

    TestInstallation home;
    Game game{CoursePoll()};
    DrivenScheduler scheduler;
    std::vector<int> choices;
    ActivityBar bar{game, scheduler, 0, PollCallsOnCourse(home.Course(), game, choices)};
};

// Back from Item Analysis to the open question by the results' Enter, the question shows: the source button no longer
// offers to bring it back.
TEST(ActivityBarTest, BackFromItemAnalysisToTheOpenQuestionTheSourceButtonOffersTheTeachersOwnAgain) {
    ItemAnalysisMidQuestion t;
    ActivityBar& bar = t.bar;
    ASSERT_NE(qobject_cast<QuestionResultsWindow*>(bar.StatisticsWindow()), nullptr);
    ASSERT_EQ(Child<QPushButton>(bar, u"btnDatabase"_qs).text(), u"Show Question");
    t.Teacher(ResponderKey::Enter);
    EXPECT_EQ(bar.StatisticsWindow(), nullptr);
    EXPECT_EQ(bar.Caption(), u"Answer now!");
    EXPECT_EQ(Child<QPushButton>(bar, u"btnDatabase"_qs).text(), u"Database Q's");
    t.Teacher(ResponderKey::Point);
    EXPECT_EQ(LastSaid()->Reason(), u"the prepared questions show already"_qs);
}

// Item Analysis opened while the class answers, and left by the source button ("Show Question") or by Clear and Done:
// the button closed the question, which went to its review, and the class that had not answered lost it; after Done
// the question showed while the button still offered to bring it back. The question comes back open as it stood.
TEST(ActivityBarTest, LeftMidQuestionTheStatisticsGiveTheQuestionBackStillOpen) {
    for (const bool byTheButton : {true, false}) {
        SCOPED_TRACE(byTheButton ? "Show Question" : "Clear, then Done");
        ItemAnalysisMidQuestion t;
        ActivityBar& bar = t.bar;
        if (byTheButton) {
            t.Teacher(ResponderKey::Point);
            EXPECT_TRUE(LastSaid()->IsActed());
        } else {
            t.Teacher(ResponderKey::Clear);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(bar.StatisticsWindow(), nullptr);
        EXPECT_EQ(bar.Caption(), u"Answer now!");
        EXPECT_EQ(Child<QPushButton>(bar, u"btnDatabase"_qs).text(), u"Database Q's");
        t.Teacher(ResponderKey::Point);
        EXPECT_EQ(LastSaid()->Reason(), u"the prepared questions show already"_qs);
        LastSaid() = bar.TakePress(Press(2, ResponderKey::Key3));
        EXPECT_TRUE(LastSaid()->IsActed()) << "the class answers on";
        EXPECT_EQ(bar.Flow().State(), PollState::AnswerNow);
    }
}

// The same over a question of the teacher's own: "Show Question" went back to the prepared questions, and the teacher's
// question, open with its answers, was dropped without a word. It comes back open as it stood.
TEST(ActivityBarTest, TheStatisticsOverTheTeachersOwnQuestionGiveItBackStillOpen) {
    for (const bool byTheButton : {true, false}) {
        SCOPED_TRACE(byTheButton ? "Show Question" : "Clear, then Done");
        TestInstallation home;
        Game game{ItemAnalysisMidQuestion::CoursePoll()};
        DrivenScheduler scheduler;
        std::vector<int> choices;
        ActivityBar::Calls calls = PollCallsOnCourse(home.Course(), game, choices);
        calls.StoreCapture = [](const QString&) { return std::optional(QuestionId(20001)); };
        ActivityBar bar{game, scheduler, 0, calls};
        bar.Begin(PollFlow::Opening::New);
        const auto give = [&bar](int keypad, ResponderKey key) -> const PressResult& {
            LastSaid() = bar.TakePress(Press(keypad, key));
            return *LastSaid();
        };
        give(0, ResponderKey::Slash);
        give(0, ResponderKey::Key1);
        ASSERT_EQ(bar.Flow().Moment(), PollMoment::Answering);
        ASSERT_TRUE(give(1, ResponderKey::Key2).IsActed());
        bar.HandleQuestionMenuKey(3);
        ASSERT_NE(bar.StatisticsWindow(), nullptr);
        ASSERT_EQ(Child<QPushButton>(bar, u"btnDatabase"_qs).text(), u"Show Question");
        if (byTheButton) {
            EXPECT_TRUE(give(0, ResponderKey::Point).IsActed());
        } else {
            give(0, ResponderKey::Clear);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(bar.StatisticsWindow(), nullptr);
        EXPECT_EQ(bar.Flow().Mode(), BarMode::Impromptu);
        EXPECT_EQ(bar.Caption(), u"Answer now!");
        EXPECT_EQ(Child<QPushButton>(bar, u"btnDatabase"_qs).text(), u"Database Q's");
        EXPECT_EQ(game.Current()->ResponseOf(1).Answer, 2) << "what was answered stays";
        EXPECT_TRUE(give(2, ResponderKey::Key3).IsActed()) << "the class answers on";
    }
}

// While the class's responders are lost, or a window of the teacher's stands, the bar's clock shows the time that
// stands, counting up or down, and goes on from there once the hold is given back.
TEST(ActivityBarTest, TheClockShowsTheTimeThatStandsWhileItIsHeld) {
    for (const bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "timed" : "untimed");
        GameState state = ClassPoll(2, 3);
        for (PlayQuestion& question : state.AsSequence()->Version(1).Entries)
            question.Times = {3, 2, 20};
        PollOnBar poll(std::move(state));
        poll.game.SetOption(Opt::TimedMode, OptionValue::Boolean(timed));
        ActivityBar& bar = poll.Begin();
        if (!timed)
            poll.Teacher(ResponderKey::Key1);
        ASSERT_EQ(bar.Caption(), u"Answer now!");
        const auto& clock = Child<QLabel>(bar, u"pollTimer"_qs);
        const QString start = clock.text();
        poll.scheduler.Advance(3000);
        const QString standing = clock.text();
        ASSERT_NE(standing, start) << "the clock runs while the class answers";
        for (const ClockHold why : {ClockHold::RespondersLost, ClockHold::TeacherWindow}) {
            bar.Flow().HoldClocks(why, true);
            poll.scheduler.Advance(5000);
            EXPECT_EQ(clock.text(), standing);
            EXPECT_TRUE(clock.isVisible() || !bar.isVisible());
            bar.Flow().HoldClocks(why, false);
        }
        poll.scheduler.Advance(1000);
        EXPECT_NE(clock.text(), standing) << "the clock goes on once the hold is given back";
        EXPECT_EQ(bar.Caption(), u"Answer now!");
    }
}

// Item Analysis opened while the class answers: its rows stood at the answers as they were when it opened, while the
// bar's cells went on with the class. They follow every answer taken beneath it.
TEST(ActivityBarTest, ItemAnalysisOpenedMidQuestionFollowsTheAnswersThatComeWhileItStands) {
    ItemAnalysisMidQuestion t;
    auto* results = qobject_cast<QuestionResultsWindow*>(t.bar.StatisticsWindow());
    ASSERT_NE(results, nullptr);
    ASSERT_TRUE(results->Row(0).isVisible());
    EXPECT_THAT(results->Percents(0).text().toStdString(), testing::EndsWith("\n67% Omit"));
    EXPECT_THAT(results->Percents(0).text().toStdString(), testing::StartsWith("Still open\n"))
        << "no share correct of a question the class answers";
    for (const int keypad : {2, 3}) {
        LastSaid() = t.bar.TakePress(Press(keypad, ResponderKey::Key3));
        ASSERT_TRUE(LastSaid()->IsActed()) << "shown is taken beside the results";
    }
    EXPECT_THAT(results->Percents(0).text().toStdString(), testing::EndsWith("\n0% Omit"));
}

TEST(ActivityBarTest, AMessageOverTheBarKeepsItsDarkTextWhileTheBarsLabelsAreWhite) {
    PollOnBar poll(ClassPoll(1, 1));
    ActivityBar& bar = poll.Begin();
    QDialog box(&bar);
    auto* text = new QLabel(u"Would you like to include this question in the polling statistics?"_qs, &box);
    box.show();
    text->ensurePolished();
    EXPECT_NE(text->palette().color(QPalette::WindowText), QColor(Qt::white));
    auto& number = Child<QLabel>(bar, u"lblImpromptuQuestionNum"_qs);
    number.ensurePolished();
    EXPECT_EQ(number.palette().color(QPalette::WindowText), QColor(Qt::white));
}

TEST(ActivityBarTest, EveryStepsCaptionAndButtonReadOnTheBarWhichGrowsWithTheScreen) {
    PollOnBar poll(ClassPoll(2, 3));
    ActivityBar& bar = poll.Begin();
    ResponderHub hub;
    hub.SetTop(&bar);
    auto& caption = Child<QLabel>(bar, u"lblFormState"_qs);
    auto& button = Child<QPushButton>(bar, u"btnMain"_qs);
    const auto expectReadable = [&](const char* step) {
        SCOPED_TRACE(step);
        bar.ensurePolished();
        caption.ensurePolished();
        button.ensurePolished();
        const QColor ground = bar.palette().color(QPalette::Window);
        EXPECT_GE(ContrastRatio(caption.palette().color(QPalette::WindowText), ground), kReadableContrast);
        EXPECT_GE(ContrastRatio(button.palette().color(QPalette::ButtonText), button.palette().color(QPalette::Button)),
                  kReadableContrast);
    };
    ASSERT_EQ(bar.Caption(), u"Get Ready..."_qs);
    expectReadable("ready");
    for (const auto& [key, step] :
         {std::pair{ResponderKey::Key1, "answering"}, std::pair{ResponderKey::Key2, "review"}}) {
        Deliver(hub, Press(0, key));
        expectReadable(step);
    }
    EXPECT_EQ(bar.Caption(), u"Review"_qs);
    // Read from across the room, the bar grows as a page on its screen would (run on a large offscreen screen to
    // see it grow).
    const double factor = PageScaleFor(bar.screen()->geometry().size());
    EXPECT_NEAR(caption.font().pointSizeF(), 15 * factor, 0.1);
    EXPECT_EQ(Child(bar, u"btnClose"_qs).height(), std::lround(30 * factor));
    EXPECT_EQ(bar.Cells().width(), std::min(static_cast<int>(std::lround(800 * factor)), bar.width()));
}

TEST(ActivityBarTest, AWindowManagersCloseAsksAsTheCloseButtonDoes) {
    PollOnBar poll(ClassPoll(3, 2));
    int closed = 0, asked = 0;
    bool confirm = false;
    poll.calls.ConfirmClose = [&asked, &confirm] {
        ++asked;
        return confirm;
    };
    poll.calls.Closed = [&closed] { ++closed; };
    ActivityBar& bar = poll.Begin();
    EXPECT_FALSE(bar.close()) << "refused, so that the close routine asks";
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(bar.isVisible()) << "No keeps the poll";
    confirm = true;
    (void)bar.close();
    QCoreApplication::processEvents();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(poll.game.State().Options.Mode(), GameMode::Recording);
}

// The question stays open while the program goes on, so the teacher may ask to close again meanwhile: with the close
// key, or with the window's close, which comes to the bar later. Only the first question counts.
TEST(ActivityBarTest, AskingToCloseAgainWhileAskedAsksNothingMore) {
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        PollOnBar poll(ClassPoll(3, 2));
        int closed = 0, asked = 0;
        poll.calls.ConfirmClose = [&] {
            if (++asked == 1) {
                poll.Teacher(ResponderKey::UpperLeft);
                (void)poll.bar->close();
                QCoreApplication::processEvents();
                EXPECT_EQ(closed, 0) << "nothing ends the poll beneath its question";
            }
            return yes;
        };
        poll.calls.Closed = [&closed] { ++closed; };
        ActivityBar& bar = poll.Begin();
        Click(bar, u"btnClose"_qs);
        QCoreApplication::processEvents();
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(closed, yes ? 1 : 0);
        EXPECT_EQ(bar.isVisible(), !yes);
        if (yes)
            continue;
        Click(bar, u"btnClose"_qs);
        EXPECT_EQ(asked, 2) << "once answered, the teacher is asked again";
    }
}

// The statistics menu opens a window beside the bar, comes back when the teacher closes it, and ends with Done.
// The grade chart opened mid-question stands beside the bar for the teacher: the students' answers, 1 to 3 among them,
// which are the chart's own keys for the teacher, are still the poll's.
TEST(ActivityBarStatisticsTest, BesideTheGradeChartTheStudentsAnswersAreStillThePolls) {
    TestInstallation home;
    const OpenCourse& course = home.Course();
    PollOnBar poll(CourseQuestionsPoll(1, 3));
    std::vector<int> choices = {4, 1};  // Question Statistics, then its Grade Distribution
    poll.calls = PollCallsOnCourse(course, poll.game, choices);
    ActivityBar& bar = poll.Begin();
    poll.Teacher(ResponderKey::Key1);
    ASSERT_EQ(bar.Flow().State(), PollState::AnswerNow);
    poll.Teacher(ResponderKey::Question);
    ASSERT_NE(qobject_cast<GradeDistributionWindow*>(bar.StatisticsWindow()), nullptr);
    poll.Give(1, ResponderKey::Key1);
    EXPECT_TRUE(LastSaid()->IsActed()) << testing::PrintToString(*LastSaid());
    poll.Give(2, ResponderKey::Key3);
    EXPECT_TRUE(LastSaid()->IsActed()) << testing::PrintToString(*LastSaid());
    EXPECT_EQ(poll.game.Current()->ResponseOf(1).Answer, 1);
    EXPECT_EQ(poll.game.Current()->ResponseOf(2).Answer, 3);
    EXPECT_NE(bar.StatisticsWindow(), nullptr) << "the students' keys leave the teacher's chart standing";
}

// A poll of five whose teacher passes questions 2 and 4 by in their reading: once it had passed its last, its results
// listed all five, the two never asked at 0% correct, and its session held them against every student. The two came
// with keypad 1's wrong answers from an earlier lesson: the students' scores and the grade chart still counted them
// among the questions given, so that keypad 1, right at all three asked, scored 60%.
TEST(ActivityBarStatisticsTest, APollThatPassedQuestionsByListsAndStoresOnlyThoseItAsked) {
    TestInstallation home;
    const OpenCourse& course = home.Course();
    PollOnBar poll(CourseQuestionsPoll(5, 3));
    for (const int earlier : {2, 4}) {
        PlayQuestion& place = poll.game.Edit(GamePart::Play)->AsSequence()->Version(1).Entries[earlier - 1];
        (void)place.SetResponse(1, CorrectPlace(course.Bank(), place) % 4 + 1, 40);
    }
    std::vector<int> choices = {2, 1};
    poll.calls = PollCallsOnCourse(course, poll.game, choices);
    ActivityBar& bar = poll.Begin();
    constexpr ResponderKey kDigits[] = {ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3, ResponderKey::Key4,
                                        ResponderKey::Key5};
    for (int q = 1; q <= 5; ++q) {
        // A place that holds answers is looked back on, in review, as the poll comes to it.
        ASSERT_EQ(bar.Flow().State(), q % 2 == 0 ? PollState::Review : PollState::GetReady) << q;
        if (q % 2 == 0) {
            ASSERT_TRUE(poll.Teacher(ResponderKey::Right).IsActed()) << "question " << q << " passed by";
            continue;
        }
        poll.Teacher(ResponderKey::Key1);
        ASSERT_TRUE(poll.Give(1, kDigits[CorrectPlace(course.Bank(), *poll.game.Current()) - 1]).IsActed());
        poll.Teacher(ResponderKey::Key2);
        poll.Teacher(ResponderKey::Right);
    }
    ASSERT_EQ(bar.Flow().Mode(), BarMode::Results);
    auto* results = qobject_cast<QuestionResultsWindow*>(bar.StatisticsWindow());
    ASSERT_NE(results, nullptr);
    int rows = 0;
    for (int row = 0; row < QuestionResultsWindow::kRows; ++row)
        rows += results->Row(row).isVisible() ? 1 : 0;
    EXPECT_EQ(rows, 3) << "a row for each question asked";
    Screenshot(*results, u"poll-results-of-the-questions-asked"_qs);
    for (int row = 0; row < 3; ++row)
        EXPECT_THAT(results->Percents(row).text().toStdString(), testing::StartsWith("33% Correct")) << row;
    poll.Teacher(ResponderKey::Down);
    EXPECT_EQ(results->SelectedResult(), 3) << "the second row is question 3";
    poll.Teacher(ResponderKey::Right);
    EXPECT_THAT(results->StudentLines().join(u" | "_qs).toStdString(), testing::HasSubstr("100%"))
        << "keypad 1 answered the three asked";

    std::vector<int> stored;
    for (const SessionQuestionRow& row :
         course.TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, poll.game.State().Session.Id))
        stored.push_back(row.Order);
    std::ranges::sort(stored);
    EXPECT_EQ(stored, (std::vector<int>{1, 3, 5}));

    // The grade chart, opened from the results by the menu's 1, charts keypad 1 at the top and the others at the foot.
    poll.Teacher(ResponderKey::Key1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    auto* chart = qobject_cast<GradeDistributionWindow*>(bar.StatisticsWindow());
    ASSERT_NE(chart, nullptr);
    std::vector<int> counts;
    for (const GradeBand& band : chart->Bands())
        counts.push_back(band.Count);
    EXPECT_EQ(counts, (std::vector<int>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
}

TEST(ActivityBarStatisticsTest, TheMenuOpensEachWindowUntilDone) {
    TestInstallation home;
    const OpenCourse& course = home.Course();
    PollOnBar poll(CourseQuestionsPoll(3, 3));
    std::vector<int> choices = {2, 3, 2, 4};
    std::vector<QString> seen;
    poll.calls = PollCallsOnCourse(course, poll.game, choices);
    poll.calls.SaveSession = WritingTheSession(course, poll.game);
    poll.calls.ShowMenu = [&](const std::vector<QMenuItem>& items, const MenuLook&) {
        QStringList captions;
        for (const QMenuItem& item : items)
            captions << item.Caption;
        seen.push_back(captions.join(u", "_qs));
        QWidget* open = poll.bar ? poll.bar->StatisticsWindow() : nullptr;
        EXPECT_EQ(open, nullptr) << "the menu comes back only when the window has gone";
        const int choice = choices.front();
        choices.erase(choices.begin());
        return choice;
    };
    ActivityBar& bar = poll.Begin();
    for (int q = 1; q <= 3; ++q) {
        poll.Teacher(ResponderKey::Key1);
        constexpr ResponderKey kDigits[] = {ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3,
                                            ResponderKey::Key4, ResponderKey::Key5};
        const ResponderKey correct = kDigits[CorrectPlace(course.Bank(), *poll.game.Current()) - 1];
        poll.Give(1, correct);
        poll.Give(2, q == 1 ? correct : kDigits[4]);
        poll.Teacher(ResponderKey::Key2);
        poll.Teacher(ResponderKey::Key1);
    }
    ASSERT_EQ(seen.size(), 1U) << "the end of the poll opens the menu";
    EXPECT_EQ(seen[0], u"Grade Distribution, Question Results, Students Results, Done");
    auto* results = qobject_cast<QuestionResultsWindow*>(bar.StatisticsWindow());
    ASSERT_NE(results, nullptr);
    EXPECT_TRUE(results->StudentPanel().isHidden());
    EXPECT_THAT(results->Percents(0).text().toStdString(), testing::StartsWith("67% Correct"));
    Screenshot(*results, u"poll-question-results"_qs);
    // The long third question wraps within its row instead of running past the window.
    int wrapped = 0;
    for (const QLabel* label : results->findChildren<QLabel*>()) {
        if (label->text().startsWith(u"Muscle cells")) {
            ++wrapped;
            const QRect needed =
                label->fontMetrics().boundingRect(label->contentsRect(), Qt::TextWordWrap, label->text());
            EXPECT_TRUE(label->wordWrap());
            EXPECT_LE(needed.height(), label->height());
            EXPECT_LE(label->geometry().right(), label->parentWidget()->width());
        }
    }
    EXPECT_EQ(wrapped, 1);

    // The teacher's 1, the menu's key for the grade chart, opens it in place of the results with no menu between;
    // closing it brings the menu back.
    const auto settle = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    const auto chartCounts = [&bar] {
        auto* chart = qobject_cast<GradeDistributionWindow*>(bar.StatisticsWindow());
        EXPECT_NE(chart, nullptr);
        int counted = 0;
        if (chart)
            for (const GradeBand& band : chart->Bands())
                counted += band.Count;
        return counted;
    };
    poll.Teacher(ResponderKey::Key1);
    settle();
    EXPECT_EQ(seen.size(), 1U);
    EXPECT_EQ(chartCounts(), 3) << "every student there is charted";
    auto* chart = qobject_cast<GradeDistributionWindow*>(bar.StatisticsWindow());
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Bands().back().Count, 1) << "keypad 1 answered all three";
    Screenshot(*chart, u"poll-grade-distribution"_qs);
    chart->close();
    settle();
    ASSERT_EQ(seen.size(), 2U);
    results = qobject_cast<QuestionResultsWindow*>(bar.StatisticsWindow());
    ASSERT_NE(results, nullptr);
    EXPECT_FALSE(results->StudentPanel().isHidden()) << "Students Results shows each student's score";
    // From the students' results Left goes back to the questions' results, and there 1 is the grade chart at once.
    poll.Teacher(ResponderKey::Left);
    EXPECT_TRUE(results->StudentPanel().isHidden());
    poll.Teacher(ResponderKey::Key1);
    settle();
    EXPECT_EQ(seen.size(), 2U) << "no menu between the results and the chart";
    EXPECT_EQ(chartCounts(), 3);
    qobject_cast<QWidget*>(bar.StatisticsWindow())->close();
    settle();
    ASSERT_EQ(seen.size(), 3U);

    // In the results the teacher's Down moves the highlight, and Enter shows that question again.
    results = qobject_cast<QuestionResultsWindow*>(bar.StatisticsWindow());
    ASSERT_NE(results, nullptr);
    poll.Teacher(ResponderKey::Down);
    EXPECT_EQ(results->SelectedResult(), 2);
    poll.Teacher(ResponderKey::Enter);
    EXPECT_EQ(poll.game.CurrentIndex(), 2);
    EXPECT_EQ(bar.StatisticsWindow(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.size(), 3U) << "reviewing a question puts the menu away";
    bar.OpenStatistics();
    EXPECT_EQ(seen.size(), 4U);
    EXPECT_EQ(bar.StatisticsWindow(), nullptr) << "Done ends the menu";
}

// The statistics stand over a timed question as any window of the teacher's does: from the menu to the window chosen
// from it, back to the menu and on until Done, the poll's clock stands and its run-out decides nothing; after Done it
// goes on from where it stood. The windows beside the bar are not on the window stack, so the bar tells the program's
// hold of them itself, once each way, as the screen kit holds the clocks here.
TEST(ActivityBarStatisticsTest, ThePollsClockStandsFromTheStatisticsMenuToDone) {
    TestInstallation home;
    const OpenCourse& course = home.Course();
    GameState state = CourseQuestionsPoll(3, 3);
    for (PlayQuestion& question : state.AsSequence()->Version(1).Entries)
        question.Times = {1, 1, 20};
    state.Options.Set(Opt::TimedMode, OptionValue::Boolean(true));
    PollOnBar poll(std::move(state));
    std::vector<int> choices;
    poll.calls = PollCallsOnCourse(course, poll.game, choices);
    poll.calls.SaveSession = WritingTheSession(course, poll.game);
    int told = 0;
    poll.calls.TeacherWindowBeside = [&poll, &told](bool shown) {
        ++told;
        poll.bar->Flow().HoldClocks(ClockHold::TeacherWindow, shown);
    };
    // Question Results, then the Grade Distribution, then Done; the class's time passes while each menu stands.
    std::vector<int> menus = {2, 1, 4};
    std::vector<bool> heldUnderMenu;
    poll.calls.ShowMenu = [&](const std::vector<QMenuItem>&, const MenuLook&) {
        heldUnderMenu.push_back(poll.bar->Flow().ClocksHeld());
        poll.scheduler.Advance(30000);
        const int choice = menus.empty() ? 4 : menus.front();
        if (!menus.empty())
            menus.erase(menus.begin());
        return choice;
    };
    ActivityBar& bar = poll.Begin();
    for (int waited = 0; bar.Caption() != u"Answer now!" && waited < 100; ++waited)
        poll.scheduler.Advance(100);
    ASSERT_EQ(bar.Caption(), u"Answer now!");
    poll.Give(1, ResponderKey::Key2);
    const auto& clock = Child<QLabel>(bar, u"pollTimer"_qs);
    poll.scheduler.Advance(2000);
    const QString standing = clock.text();

    const auto settle = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    const auto expectStanding = [&](const char* where) {
        SCOPED_TRACE(where);
        EXPECT_TRUE(bar.Flow().ClocksHeld());
        poll.scheduler.Advance(30000);
        EXPECT_EQ(clock.text(), standing);
        EXPECT_EQ(bar.Caption(), u"Answer now!");
    };
    bar.OpenStatistics();
    ASSERT_NE(qobject_cast<QuestionResultsWindow*>(bar.StatisticsWindow()), nullptr);
    expectStanding("the question results stand");
    poll.Teacher(ResponderKey::Clear);
    expectStanding("the results closed, before the menu is back");
    settle();
    ASSERT_NE(qobject_cast<GradeDistributionWindow*>(bar.StatisticsWindow()), nullptr);
    expectStanding("the grade chart stands");
    // A student's answer beneath the chart is the poll's, as under any window of the teacher's.
    EXPECT_TRUE(poll.Give(2, ResponderKey::Key3).IsActed()) << testing::PrintToString(*LastSaid());
    poll.Teacher(ResponderKey::Clear);
    settle();
    EXPECT_EQ(bar.StatisticsWindow(), nullptr) << "Done ends the statistics";
    EXPECT_EQ(heldUnderMenu, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(clock.text(), standing);

    EXPECT_FALSE(bar.Flow().ClocksHeld()) << "Done gives the clock back";
    EXPECT_EQ(told, 2) << "the walk is one hold, taken and given back once";
    poll.scheduler.Advance(1000);
    EXPECT_NE(clock.text(), standing) << "the clock goes on from where it stood";
    EXPECT_EQ(bar.Caption(), u"Answer now!");
    EXPECT_EQ(poll.game.Current()->ResponseOf(2).Answer, 3);
}

}  // namespace

namespace {

// A class of 49 answers a ten-question poll through the hub; the stored session, the results and the chart agree
// with what was pressed, and the session opens again for review as it was answered.
TEST(ActivityBarStatisticsTest, AWholeClassPollIsStoredChartedAndReviewedAsAnswered) {
    TestInstallation home;
    const OpenCourse& course = home.Course();
    AddSampleClass(course, kDefaultUserId, 49);
    GameState state = CourseQuestionsPoll(10, 0);
    for (int keypad = 1; keypad <= 49; ++keypad)
        state.Slots[static_cast<size_t>(keypad - 1)].Student = StudentId(1000 + keypad);
    state.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::Responder));
    state.Options.Set(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    PollOnBar poll(std::move(state));
    const auto correctOf = [&course](int question) {
        return CorrectPlace(course.Bank(), {.Id = QuestionId(100 + question)});
    };
    // A question answered in words counts for no student's score.
    const auto scored = [&course](int question) {
        return !course.Bank().Find(QuestionId(100 + question))->IsFreeResponse();
    };
    // Keypad 49 leaves the even questions out; the others miss every third.
    const auto answerOf = [&](int keypad, int question) {
        if (keypad == 49 && question % 2 == 0)
            return 0;
        const int correct = correctOf(question);
        return (keypad + question) % 3 != 0 && correct <= 4 ? correct : correct % 4 + 1;
    };
    const auto calls = [&course](Game& played, std::vector<int>& choices) {
        return PollCallsOnCourse(course, played, choices);
    };
    std::vector<int> choices = {1};
    poll.calls = calls(poll.game, choices);
    ActivityBar& bar = poll.Begin();
    ResponderHub hub;
    hub.SetTop(&bar);
    const auto send = [&hub](int keypad, ResponderKey key) { Deliver(hub, Press(keypad, key)); };
    for (int q = 1; q <= 10; ++q) {
        send(0, ResponderKey::Key1);
        for (int keypad = 1; keypad <= 49; ++keypad)
            if (const int answer = answerOf(keypad, q); answer > 0)
                send(keypad, *DigitKey(answer));
        send(0, ResponderKey::Key2);
        ASSERT_EQ(bar.Cells().Tally()[0], q % 2 == 0 ? 1 : 0) << "the cells follow the answers of question " << q;
        send(0, ResponderKey::Key1);
    }

    // The chart, opened from the menu at the end, counts every student in the band of his share of ten.
    auto* chart = qobject_cast<GradeDistributionWindow*>(bar.StatisticsWindow());
    ASSERT_NE(chart, nullptr);
    std::map<QString, int> expected;
    for (int keypad = 1; keypad <= 49; ++keypad) {
        int right = 0;
        for (int q = 1; q <= 10; ++q)
            right += scored(q) && answerOf(keypad, q) == correctOf(q) ? 1 : 0;
        const int score = right * 10;
        ++expected[score <= 40 ? u"< 40"_qs : u"%1 - %2"_qs.arg((score - 1) / 5 * 5 + 1).arg((score - 1) / 5 * 5 + 5)];
    }
    std::map<QString, int> charted;
    for (const GradeBand& band : chart->Bands())
        if (band.Count > 0)
            charted[band.Label] = band.Count;
    EXPECT_EQ(charted, expected);

    // The results of each question show the shares of the class, halves up.
    choices = {2};
    poll.Teacher(ResponderKey::Key2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    auto* results = qobject_cast<QuestionResultsWindow*>(bar.StatisticsWindow());
    ASSERT_NE(results, nullptr);
    for (int q = 1; q <= 7; ++q) {
        if (!scored(q))
            continue;
        int right = 0;
        for (int keypad = 1; keypad <= 49; ++keypad)
            right += answerOf(keypad, q) == correctOf(q) ? 1 : 0;
        const auto percent = [](int n) { return (n * 200 + 49) / 98; };
        EXPECT_EQ(results->Percents(q - 1).text(),
                  u"%1% Correct\n%2% Omit"_qs.arg(percent(right)).arg(percent(q % 2 == 0 ? 1 : 0)))
            << "question " << q;
    }

    // The stored session holds every answer once, and opens for review as it was answered.
    std::optional<GameState> stored;
    for (const SessionRow& row : course.TableOf<SessionRow>().Rows()) {
        GameState read(ActivityKind::Poll);
        if (ReadSession(course, row.Id, read))
            stored = std::move(read);
    }
    ASSERT_TRUE(stored);
    const auto& entries = stored->AsSequence()->Versions.at(0).Entries;
    ASSERT_EQ(entries.size(), 10u);
    for (int q = 1; q <= 10; ++q)
        for (int keypad = 1; keypad <= 49; ++keypad)
            ASSERT_EQ(entries[static_cast<size_t>(q - 1)].ResponseOf(keypad).Answer, answerOf(keypad, q))
                << keypad << " on " << q;
    Game reviewed(std::move(*stored));
    std::vector<int> none;
    ActivityBar again(reviewed, poll.scheduler, 0, calls(reviewed, none));
    again.Cells().SetFlashStatusStay(true);  // the cells then show who answered the question shown
    again.Begin(PollFlow::Opening::Reviewed);
    EXPECT_EQ(again.Caption(), u"Review"_qs);
    EXPECT_EQ(reviewed.CurrentIndex(), 1);
    std::array<int, 6> tally{};
    for (int keypad = 1; keypad <= 49; ++keypad)
        ++tally[static_cast<size_t>(std::max(0, answerOf(keypad, 1)))];
    EXPECT_EQ(again.Cells().Tally(), tally) << "the cells show the stored answers";
    // The omit box stands over the last cell, whose status tells instead.
    EXPECT_EQ(LitCells(again.Cells(), 48).size(), 48U) << "every student answered the first question";
    EXPECT_EQ(again.Cells().FlashStatus(49), StatusBar::Settled);
    LastSaid() = again.TakePress(Press(0, ResponderKey::Key1));
    poll.scheduler.Advance(2500);
    ASSERT_EQ(reviewed.CurrentIndex(), 2);
    EXPECT_EQ(LitCells(again.Cells(), 48).size(), 48U);
    EXPECT_EQ(again.Cells().FlashStatus(49), StatusBar::Idle) << "keypad 49 left the second question out";
}

TEST(ActivityBarTest, AnImpromptuQuestionIsCapturedAnsweredAndInsertedOnceWithItsCorrectAnswer) {
    // A whole class, so that the question for the correct answer has every cell to keep clear of.
    PollOnBar poll(ClassPoll(3, 49));
    poll.game.SetOption(Opt::GameMode, OptionValue::Integer(1));
    QStringList pictures;
    std::vector<std::pair<int, int>> stored;
    poll.calls.StoreCapture = [&pictures](const QString& picture) {
        pictures << picture;
        return std::optional(QuestionId(20000 + static_cast<int>(pictures.size())));
    };
    poll.calls.Impromptu.StoreCorrectAnswer = [&stored](QuestionId id, int correct) {
        stored.push_back({id.Number(), correct});
    };
    poll.calls.Impromptu.AskInclude = [] { return 1; };
    ActivityBar& bar = poll.Begin();
    const auto ids = [&poll] {
        std::vector<int> shown;
        for (const PlayQuestion& question : poll.game.State().AsSequence()->Versions[0].Entries)
            shown.push_back(question.Id.Number());
        return shown;
    };
    poll.Teacher(ResponderKey::Key1);
    poll.Give(1, ResponderKey::Key2);
    poll.Teacher(ResponderKey::Key2);
    ASSERT_EQ(bar.Caption(), u"Review");

    // The teacher draws on the board and asks the class about it.
    poll.Teacher(ResponderKey::Slash);
    ASSERT_EQ(bar.Flow().Mode(), BarMode::Impromptu);
    EXPECT_EQ(bar.Caption(), u"Get Ready...");
    Click(bar, u"imgBtnDraw"_qs);
    ASSERT_TRUE(bar.Tools()->Board() && bar.Tools()->Board()->isVisible());
    poll.Teacher(ResponderKey::Key1);
    ASSERT_EQ(bar.Caption(), u"Answer now!");
    ASSERT_EQ(pictures.size(), 1) << "the drawing is captured as answering opens";
    EXPECT_TRUE(pictures[0].endsWith(u"tempimg.jpg"_qs));
    for (int keypad = 1; keypad <= 5; ++keypad)
        poll.Give(keypad, keypad == 5 ? ResponderKey::Key5 : ResponderKey::Key3);
    // The devices follow the poll: the question closes to the class, and the teacher's device asks which answer was
    // right, until he has said it.
    std::vector<PollEvent> told;
    bar.Hooks().TellDevices = [&told](PollEvent event) { told.push_back(event); };
    poll.Teacher(ResponderKey::Key2);
    EXPECT_EQ(bar.MainButtonText(), u"Correct Ans");
    EXPECT_TRUE(bar.Cells().CorrectAnswerMessage().isVisible());
    ExpectClearOfTheCells(bar.Cells(), bar.Cells().CorrectAnswerMessage());
    Screenshot(bar, u"activity-bar-impromptu-correct-answer"_qs);
    EXPECT_THAT(told, testing::ElementsAre(PollEvent::ImpromptuAnswer));
    poll.Give(2, ResponderKey::Key1);
    EXPECT_EQ(LastSaid()->Reason(), u"the question has closed while the teacher gives its correct answer");
    Click(bar, u"btnMain"_qs);
    EXPECT_EQ(bar.MainButtonText(), u"Correct Ans") << "the button is no answer";
    poll.Teacher(ResponderKey::Key3);
    EXPECT_THAT(told, testing::ElementsAre(PollEvent::ImpromptuAnswer, PollEvent::QuestionEnd));
    EXPECT_EQ(bar.Caption(), u"Review");
    EXPECT_FALSE(bar.Cells().CorrectAnswerMessage().isVisible());
    EXPECT_EQ(stored, (std::vector<std::pair<int, int>>{{20001, 3}}));
    ASSERT_EQ(ids(), (std::vector<int>{1, 20001, 2, 3})) << "inserted once, after the question answered";
    // A poll killed from here comes back to the question just asked, in its review, and goes on after it: asked again,
    // the class would answer once more what it had been shown the answer of.
    const auto resumesInReviewAt = [&poll](int index) {
        Game kept(poll.game.State());
        int keptStatistics = 0, keptForced = 0;
        ActivityBar again(kept, poll.scheduler, 0, CallsCounting(keptStatistics, keptForced));
        again.Begin(PollFlow::Opening::Resumed);
        EXPECT_EQ(again.Flow().CurrentIndex(), index);
        EXPECT_EQ(again.Flow().State(), PollState::Review);
        LastSaid() = again.TakePress(Press(0, ResponderKey::Key1));
        EXPECT_EQ(again.Flow().CurrentIndex(), index + 1) << "Next goes on after it";
    };
    resumesInReviewAt(2);
    const PlayQuestion& asked = poll.game.State().AsSequence()->Versions[0].Entries[1];
    EXPECT_EQ(asked.ResponseOf(2).Answer, 3) << "a press after Stop changes nothing";
    EXPECT_EQ(asked.ResponseOf(5).Answer, 5);
    EXPECT_EQ(poll.game.State().AsSequence()->Versions[0].Entries[0].ResponseOf(2).Answer, 0)
        << "the activity's own question keeps its answers";

    // A second one, whose correct answer comes from the keyboard's digit.
    poll.Teacher(ResponderKey::Key1);
    poll.Teacher(ResponderKey::Key1);
    ASSERT_EQ(pictures.size(), 2);
    poll.Give(1, ResponderKey::Key4);
    poll.Teacher(ResponderKey::Key2);
    bar.HandleKeyboardKey('4', 0);
    EXPECT_EQ(stored.back(), (std::pair<int, int>{20002, 4}));
    EXPECT_EQ(ids(), (std::vector<int>{1, 20001, 20002, 2, 3}));
    resumesInReviewAt(3);

    // A third, whose wait a stray Enter ends: it has no correct answer, as with 0, and keeps the class's answers.
    poll.Teacher(ResponderKey::Key1);
    poll.Teacher(ResponderKey::Key1);
    poll.Give(4, ResponderKey::Key2);
    poll.Teacher(ResponderKey::Key2);
    ASSERT_TRUE(bar.Cells().CorrectAnswerMessage().isVisible());
    poll.Teacher(ResponderKey::Enter);
    EXPECT_EQ(bar.Caption(), u"Review");
    EXPECT_FALSE(bar.Cells().CorrectAnswerMessage().isVisible());
    Screenshot(bar, u"activity-bar-impromptu-stray-key-review"_qs);
    EXPECT_EQ(stored.back(), (std::pair<int, int>{20003, 10}));
    ASSERT_EQ(ids(), (std::vector<int>{1, 20001, 20002, 20003, 2, 3}));
    EXPECT_EQ(poll.game.State().AsSequence()->Versions[0].Entries[3].ResponseOf(4).Answer, 2);

    // Back to the prepared questions, where the teacher left them.
    poll.Teacher(ResponderKey::Point);
    EXPECT_EQ(bar.Flow().Mode(), BarMode::Prepared);
    EXPECT_EQ(poll.game.CurrentIndex(), 5);
    EXPECT_EQ(bar.Caption(), u"Get Ready...");
    EXPECT_FALSE(bar.Tools()->Board()->isVisible());
}

// In a poll of the teacher's own questions alone, Right goes on to the next only from the review of the one asked:
// before that it changes nothing, and says why; after it the class sees the next question's number.
TEST(ActivityBarTest, RightBeforeTheOwnQuestionIsOverIsRefusedAndAfterItShowsTheNextNumber) {
    PollOnBar poll(ClassPoll(0, 5));
    poll.game.SetOption(Opt::GameMode, OptionValue::Integer(1));
    int captured = 0;
    poll.calls.StoreCapture = [&captured](const QString&) { return std::optional(QuestionId(20000 + ++captured)); };
    poll.calls.Impromptu.AskInclude = [] { return 1; };
    ActivityBar& bar = poll.Begin();
    bar.show();
    const auto& number = Child<QLabel>(bar, u"lblImpromptuQuestionNum"_qs);
    ASSERT_EQ(bar.Caption(), u"Get Ready...");
    EXPECT_EQ(number.text(), u"Question #1");
    EXPECT_EQ(poll.WhyRefused(ResponderKey::Right), u"the question is not over yet");
    EXPECT_EQ(bar.Caption(), u"Get Ready...");
    poll.Teacher(ResponderKey::Key1);
    EXPECT_EQ(poll.WhyRefused(ResponderKey::Right), u"the question is not over yet") << "nor while the class answers";
    poll.Teacher(ResponderKey::Key2);
    poll.Teacher(ResponderKey::Key0);
    ASSERT_EQ(bar.Caption(), u"Review");
    EXPECT_EQ(poll.WhyRefused(ResponderKey::Right), QString());
    EXPECT_EQ(bar.Caption(), u"Get Ready...");
    EXPECT_EQ(number.text(), u"Question #2");
}

// Among prepared questions, a question of the teacher's own about the screen shows nothing in the viewer, and the next
// looks as the last did: the bar numbers them, so that Right in Get ready shows that another has come.
TEST(ActivityBarTest, TheTeachersOwnQuestionsAmongPreparedOnesAreNumbered) {
    PollOnBar poll(ClassPoll(3, 5));
    poll.game.SetOption(Opt::GameMode, OptionValue::Integer(1));
    poll.calls.StoreCapture = [](const QString&) { return std::optional(QuestionId(20001)); };
    poll.calls.Impromptu.AskInclude = [] { return 1; };
    ActivityBar& bar = poll.Begin();
    const auto& number = Child<QLabel>(bar, u"lblImpromptuQuestionNum"_qs);
    EXPECT_FALSE(number.isVisible()) << "the prepared questions are numbered by the viewer";
    poll.Teacher(ResponderKey::Slash);
    ASSERT_EQ(bar.Caption(), u"Get Ready...");
    EXPECT_TRUE(number.isVisible());
    EXPECT_EQ(number.text(), u"Question #1");
    const QImage first = bar.grab().toImage();
    EXPECT_EQ(poll.WhyRefused(ResponderKey::Right), QString());
    EXPECT_EQ(bar.Caption(), u"Get Ready...");
    EXPECT_EQ(number.text(), u"Question #2");
    EXPECT_NE(bar.grab().toImage(), first) << "the next question looks other than the last";
    Click(bar, u"imgBtnDraw"_qs);
    EXPECT_EQ(number.text(), u"Question #2") << "another tool asks the same question";
    poll.Teacher(ResponderKey::Point);
    EXPECT_FALSE(number.isVisible());
    poll.Teacher(ResponderKey::Slash);
    EXPECT_EQ(number.text(), u"Question #3");
    // Once the poll has ended, as its end writes in the game, the teacher's own questions have no prepared ones
    // to give way to.
    poll.game.SetOption(Opt::GameMode, OptionValue::Integer(2));
    EXPECT_EQ(poll.WhyRefused(ResponderKey::Point), u"the prepared questions are over");
    EXPECT_EQ(number.text(), u"Question #3");
    Screenshot(bar, u"activity-bar-own-question-after-the-end"_qs);
}

// The bar's row, at its widest with every tool of an impromptu question and the button that asks for its correct
// answer, stays within the width of each projector's screen, and so does every control on it.
class ActivityBarOnScreen : public testing::TestWithParam<QSize> {};

TEST_P(ActivityBarOnScreen, EveryStepsRowFitsTheScreen) {
    if (!OnScreenOf(GetParam()))
        return;
    PollOnBar poll(ClassPoll(2, 49));
    poll.calls.StoreCapture = [](const QString&) { return std::optional(QuestionId(20001)); };
    poll.calls.Impromptu.AskInclude = [] { return 1; };
    ActivityBar& bar = poll.Begin();
    const QRect screen = bar.screen()->availableGeometry();
    const auto expectFits = [&](const QString& step) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QString where = u"%1 at %2x%3"_qs.arg(step).arg(screen.width()).arg(screen.height());
        EXPECT_EQ(bar.width(), screen.width())
            << where.toStdString() << ": the row needs " << bar.minimumSizeHint().width();
        for (QWidget* child : bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible()) {
                EXPECT_TRUE(QRect(QPoint(), screen.size()).contains(child->geometry()))
                    << where.toStdString() << ": " << child->objectName().toStdString() << " is cut";
            }
        }
        Screenshot(bar, u"activity-bar-%1-%2x%3"_qs.arg(step).arg(screen.width()).arg(screen.height()));
    };
    expectFits(u"ready"_qs);
    poll.Teacher(ResponderKey::Key1);
    expectFits(u"answering"_qs);
    poll.Teacher(ResponderKey::Key2);
    poll.Teacher(ResponderKey::Slash);
    Click(bar, u"imgBtnDraw"_qs);
    expectFits(u"impromptu"_qs);
    poll.Teacher(ResponderKey::Key1);
    ASSERT_EQ(bar.Caption(), u"Answer now!");
    expectFits(u"impromptu-answering"_qs);
    poll.Teacher(ResponderKey::Key2);
    ASSERT_EQ(bar.MainButtonText(), u"Correct Ans");
    expectFits(u"impromptu-correct-answer"_qs);
    // The caption the wait put away comes back for the review.
    poll.Teacher(ResponderKey::Key3);
    ASSERT_EQ(bar.Caption(), u"Review");
    expectFits(u"impromptu-review"_qs);
}

// However few students the cells grow for, the correct answer stands in the strip beneath them and hides none.
TEST_P(ActivityBarOnScreen, TheCorrectAnswerHidesNoStudentsCell) {
    if (!OnScreenOf(GetParam()))
        return;
    for (const int students : {1, 10, 25, 49}) {
        PollOnBar poll(ClassPoll(2, students));
        ActivityBar& bar = poll.Begin();
        poll.Teacher(ResponderKey::Key1);
        for (int keypad = 1; keypad <= students; ++keypad)
            poll.Give(keypad, keypad % 3 == 0 ? ResponderKey::Key3 : ResponderKey::Key1);
        poll.Teacher(ResponderKey::Key2);
        poll.Teacher(ResponderKey::Enter);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QLabel& message = bar.Cells().CorrectAnswerPopup();
        ASSERT_FALSE(message.isHidden()) << students << " students";
        SCOPED_TRACE(std::to_string(students) + " students");
        ExpectClearOfTheCells(bar.Cells(), message);
        Screenshot(
            bar,
            u"activity-bar-correct-answer-%1-%2x%3"_qs.arg(students).arg(GetParam().width()).arg(GetParam().height()));
    }
}

// The notice that the class's receiver is gone, told over the bar while it is the program's window on show, leaves the
// poll's step and clock in sight, as the class must see that the time stands while the notice does.
TEST_P(ActivityBarOnScreen, TheNoticeOfALostReceiverLeavesTheStepAndTheClockInSight) {
    if (!OnScreenOf(GetParam()))
        return;
    const TestInstallation installed;
    ResponderHub hub;
    ResponderProgram responders(installed.Home(), hub, [](QWidget& window) { ShowWindow(window); });
    PollOnBar poll(ClassPoll(2, 25));
    ActivityBar& bar = poll.Begin();
    poll.Teacher(ResponderKey::Key1);
    ASSERT_EQ(bar.Caption(), u"Answer now!");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ASSERT_TRUE(responders.Services().Ports.PresenceChanged);
    responders.Services().Ports.PresenceChanged(1, false);
    const auto* notice = bar.findChild<QWidget*>(u"balloonTip"_qs);
    ASSERT_TRUE(notice && notice->isVisible()) << "the notice does not stand on the bar";
    const QRect covered(notice->mapToGlobal(QPoint(0, 0)), notice->size());
    for (const char* name : {"lblFormState", "pollTimer"}) {
        const auto* kept = bar.findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_TRUE(kept && kept->isVisible()) << name;
        EXPECT_FALSE(covered.intersects(QRect(kept->mapToGlobal(QPoint(0, 0)), kept->size())))
            << name << " is covered by the notice";
    }
    Screenshot(bar, u"activity-bar-receiver-unplugged-%1x%2"_qs.arg(GetParam().width()).arg(GetParam().height()));
    responders.Services().Ports.PresenceChanged(1, true);
}

// Told while the question shows above the bar, the notice stands on the question's window: clear of the bar, of the
// lock that says answering is closed, and of the lines the class reads, where the screen has room for it.
TEST_P(ActivityBarOnScreen, TheNoticeOfALostReceiverOverTheQuestionLeavesItsLinesInSight) {
    if (!OnScreenOf(GetParam()))
        return;
    const TestInstallation installed;
    ResponderHub hub;
    ResponderProgram responders(installed.Home(), hub, [](QWidget& window) { ShowWindow(window); });
    PollOnBar poll(CourseQuestionsPoll(1, 10));
    QuestionViewer viewer(installed.Course(), poll.scheduler, 19);
    ActivityBar& bar = poll.Begin(&viewer);
    for (const ResponderKey key : {ResponderKey::Key1, ResponderKey::Key2}) {
        poll.Teacher(key);
        ASSERT_TRUE(viewer.isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        poll.scheduler.Advance(2000);
        responders.Services().Ports.PresenceChanged(1, false);
        const auto* notice = viewer.findChild<QWidget*>(u"balloonTip"_qs);
        ASSERT_TRUE(notice && notice->isVisible()) << "the notice does not stand on the question";
        const QString step = bar.Caption();
        for (const QRect& line : viewer.CurQuestPanel().ReadingAreas(viewer))
            EXPECT_FALSE(notice->geometry().intersects(line))
                << step.toStdString() << ": a line of the question is covered";
        const auto* lock = viewer.findChild<QWidget*>(u"imgLock"_qs);
        if (lock && lock->isVisible()) {
            EXPECT_FALSE(notice->geometry().intersects(lock->geometry())) << "the lock is covered";
        }
        Screenshot(viewer, u"poll-question-receiver-unplugged-%1-%2x%3"_qs.arg(step.left(6))
                               .arg(GetParam().width())
                               .arg(GetParam().height()));
        responders.Services().Ports.PresenceChanged(1, true);
    }
}

// The note telling the teacher that a key at the keyboard answers for nobody stood at the bar's foot, where the correct
// answer shows: told before the answer or after it, it hid the answer from the class, and the teacher's Enter that put
// the answer away changed nothing that showed. Whichever comes first, the note stands clear of the answer.
TEST_P(ActivityBarOnScreen, TheNoteOfAKeyThatAnswersForNobodyLeavesTheCorrectAnswerInSight) {
    if (!OnScreenOf(GetParam()))
        return;
    ResponderHub hub;
    hub.SetTeacherKeypad(7);
    const DeskRefusalNote note(hub);
    Game game(ClassPoll(2, 49));
    DrivenScheduler scheduler;
    int statistics = 0, forced = 0;
    ActivityBar bar(game, scheduler, 7, CallsCounting(statistics, forced));
    bar.Begin(PollFlow::Opening::New);
    hub.SetTop(&bar);
    ShowWindow(bar);
    const auto deliver = [&](int keypad, ResponderKey key, PressSource source = PressSource::Responder) {
        hub.Deliver({.Keypad = keypad, .Key = key, .Source = source});
        return QTest::qWaitFor([&hub] { return hub.Waiting() == 0 && hub.AtRest(); });
    };
    ASSERT_TRUE(deliver(7, ResponderKey::Key1));
    for (int keypad = 1; keypad <= 49; ++keypad)
        ASSERT_TRUE(deliver(keypad, keypad % 3 == 0 ? ResponderKey::Key3 : ResponderKey::Key1));
    ASSERT_TRUE(deliver(7, ResponderKey::Key2));
    ASSERT_EQ(bar.Caption(), u"Review");
    const QLabel& answer = bar.Cells().CorrectAnswerPopup();
    const auto expectClear = [&](const char* order) {
        const QWidget* told = note.Shown();
        ASSERT_TRUE(told) << order;
        ASSERT_TRUE(answer.isVisible()) << order;
        const QRect noteAt(told->mapTo(&bar, QPoint()), told->size());
        const QRect answerAt(answer.mapTo(&bar, QPoint()), answer.size());
        EXPECT_FALSE(noteAt.intersects(answerAt)) << order << ": the note covers the correct answer";
        EXPECT_TRUE(bar.rect().contains(noteAt)) << order << ": the note is cut";
    };
    ASSERT_TRUE(deliver(0, ResponderKey::Right, PressSource::Keyboard));
    ASSERT_TRUE(deliver(7, ResponderKey::Enter));
    expectClear("the note told first");
    Screenshot(bar, u"activity-bar-desk-note-and-answer-%1x%2"_qs.arg(GetParam().width()).arg(GetParam().height()));
    note.Shown()->hide();
    ASSERT_TRUE(deliver(0, ResponderKey::Right, PressSource::Keyboard));
    expectClear("the answer shown first");
}

INSTANTIATE_TEST_SUITE_P(Projectors, ActivityBarOnScreen,
                         testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

}  // namespace

namespace {

// A teacher's key that changes nothing is refused with its reason, so that the responders' log tells a key that did
// nothing from one that was lost; one that acts says so.
TEST(ActivityBarTest, TheTeachersKeyThatChangesNothingIsRefusedWithItsReason) {
    PollOnBar poll(ClassPoll(3, 2));
    poll.Begin();
    const auto teacher = [&](ResponderKey key) {
        const std::string told = poll.WhyRefused(key).toStdString();
        poll.scheduler.Advance(2500);
        return told;
    };
    struct Case {
        ResponderKey key;
        const char* refused;  ///< Empty for a key that acts.
    };
    const auto expect = [&](std::initializer_list<Case> cases, const char* where) {
        for (const Case& c : cases)
            EXPECT_EQ(teacher(c.key), c.refused) << where << ", key " << static_cast<int>(c.key);
    };
    expect({{ResponderKey::Left, "already at the first question"},
            {ResponderKey::Key2, "a key the poll does not use while the class gets ready"},
            {ResponderKey::True, "a key the poll does not use while the class gets ready"},
            {ResponderKey::Up, "no question shows that scrolls that way"},
            {ResponderKey::Point, "the prepared questions show already"}},
           "getting ready for the first question");
    expect({{ResponderKey::Key1, ""}, {ResponderKey::Key3, "a key the poll does not use while the class answers"}},
           "answering");
    expect({{ResponderKey::Key2, ""},
            {ResponderKey::Up, "the status bar shows its first face already"},
            {ResponderKey::Down, ""},
            {ResponderKey::Minus, "the status bar shows the answers' shares, not who has not answered"},
            {ResponderKey::Down, ""},
            {ResponderKey::Down, "the status bar shows its last face already"},
            {ResponderKey::Up, ""},
            {ResponderKey::Key0, "a key the poll does not use in review"},
            {ResponderKey::Enter, ""}},
           "in review");
    EXPECT_EQ(teacher(ResponderKey::Key5), "") << "the correct answer's message is put away";
}

// Enter in review shows the correct answer, as a message over the cells or as the check on its bar over the shares,
// and pressed again puts it away, which the class sees; the check too while the shares are still on their way in.
TEST(ActivityBarTest, EnterAgainInReviewPutsAwayTheCorrectAnswerItShowed) {
    enum Face { OverTheCells, OverTheShares, WhileTheSharesComeIn };
    for (const Face face : {OverTheCells, OverTheShares, WhileTheSharesComeIn}) {
        SCOPED_TRACE(face);
        PollOnBar poll(ClassPoll(3, 2));
        ActivityBar& bar = poll.Begin();
        const auto press = [&](int keypad, ResponderKey key) {
            poll.Give(keypad, key);
            poll.scheduler.Advance(1100);
        };
        press(0, ResponderKey::Key1);
        press(1, ResponderKey::Key1);
        press(2, ResponderKey::Key1);
        press(0, ResponderKey::Key2);
        if (face == OverTheShares)
            press(0, ResponderKey::Down);
        else if (face == WhileTheSharesComeIn)
            poll.Teacher(ResponderKey::Down);
        const StatusBar& status = bar.Cells();
        if (face == WhileTheSharesComeIn) {
            poll.Teacher(ResponderKey::Enter);
            ASSERT_TRUE(status.Sliding());
            poll.Teacher(ResponderKey::Enter);
            EXPECT_TRUE(LastSaid()->IsActed());
            EXPECT_TRUE(bar.ChangePending()) << "it shows as the shares come in";
            poll.scheduler.Advance(1100);
            EXPECT_TRUE(status.CheckMark().isHidden()) << "shown again at once, it came in with the shares";
            continue;
        }
        press(0, ResponderKey::Enter);
        ASSERT_FALSE((face == OverTheShares ? status.CheckMark() : status.CorrectAnswerPopup()).isHidden());
        Screenshot(bar, face == OverTheShares ? u"activity-bar-answer-check"_qs : u"activity-bar-answer-message"_qs);
        const QImage shown = bar.grab().toImage();
        press(0, ResponderKey::Enter);
        EXPECT_TRUE(LastSaid()->IsActed());
        EXPECT_TRUE(status.CheckMark().isHidden() && status.CorrectAnswerPopup().isHidden());
        EXPECT_NE(shown, bar.grab().toImage());
    }
}

// A timed poll's review moves on to the next question by its clock: the correct answer shown in it, as a message over
// the cells or as the check over the shares, stayed, standing over the next question, or hidden with the shares that
// slid away, so that the teacher's next key, said to put it away, was said to act while nothing changed.
TEST(ActivityBarTest, TheCorrectAnswerOfAReviewGoesWithItWhenTheClockMovesOn) {
    for (const bool overTheShares : {false, true}) {
        SCOPED_TRACE(overTheShares ? "over the shares" : "over the cells");
        PollOnBar poll(TimedClassPoll(3, 2, {8, 2, 20}));
        ActivityBar& bar = poll.Begin();
        const auto press = [&](int keypad, ResponderKey key) {
            poll.Give(keypad, key);
            poll.scheduler.Advance(1100);
        };
        press(1, ResponderKey::Key1);
        press(0, ResponderKey::Key2);
        if (overTheShares)
            press(0, ResponderKey::Down);
        press(0, ResponderKey::Enter);
        const StatusBar& status = bar.Cells();
        ASSERT_EQ(bar.Caption(), u"Review"_qs);
        ASSERT_TRUE(status.CorrectAnswerShown());
        poll.scheduler.Advance(6000);
        ASSERT_EQ(poll.game.CurrentIndex(), 2) << "the review's clock has moved on";
        EXPECT_TRUE(status.CheckMark().isHidden());
        EXPECT_TRUE(status.CorrectAnswerPopup().isHidden());
        EXPECT_FALSE(status.CorrectAnswerShown());
    }
}

// What a press begins under a slide of the status bar's faces shows only as the slide goes on: the face it sends the
// slide to, or the count of who has not answered, which the box hides until the slide has ended. Until then its
// change is still to come, whatever refused keys come meanwhile.
TEST(ActivityBarTest, WhatAPressBeginsUnderASlideIsAChangeToComeUntilTheSlideEnds) {
    PollOnBar poll(ClassPoll(3, 2));
    ActivityBar& bar = poll.Begin();
    poll.Teacher(ResponderKey::Key1);
    poll.Teacher(ResponderKey::Key2);
    poll.scheduler.Advance(1100);
    ASSERT_FALSE(bar.ChangePending());
    EXPECT_TRUE(poll.Teacher(ResponderKey::Down).IsActed());
    EXPECT_TRUE(bar.ChangePending());
    poll.scheduler.Advance(300);
    EXPECT_TRUE(poll.Teacher(ResponderKey::Down).IsActed()) << "on from the shares still coming in";
    EXPECT_TRUE(poll.Teacher(ResponderKey::Key0).IsRefused());
    EXPECT_TRUE(bar.ChangePending()) << "a refused key leaves the slide to come";
    poll.scheduler.Advance(1100);
    EXPECT_FALSE(bar.ChangePending());
    EXPECT_TRUE(poll.Teacher(ResponderKey::Up).IsActed());
    poll.scheduler.Advance(1100);

    // Back to answering, the faces slide back to the cells, where the count is told once they are in.
    EXPECT_TRUE(poll.Teacher(ResponderKey::Key3).IsActed());
    ASSERT_TRUE(bar.Cells().Sliding());
    EXPECT_TRUE(poll.Teacher(ResponderKey::Enter).IsActed());
    EXPECT_TRUE(bar.ChangePending());
    poll.scheduler.Advance(1100);
    EXPECT_FALSE(bar.ChangePending());
    EXPECT_TRUE(bar.Cells().OmitStatusShown());
}

// A count kept on screen that the shares then take out of sight tells nothing of the marking that kept it.
TEST(ActivityBarTest, ACountKeptWhileTheSharesComeInTellsNothingOfTheMarking) {
    PollOnBar poll(ClassPoll(3, 2));
    ActivityBar& bar = poll.Begin();
    poll.Teacher(ResponderKey::Key1);
    EXPECT_TRUE(poll.Teacher(ResponderKey::Enter).IsActed());
    poll.scheduler.Advance(1500);
    EXPECT_TRUE(poll.Teacher(ResponderKey::Minus).IsActed());
    ASSERT_TRUE(bar.ChangePending());
    EXPECT_TRUE(poll.Teacher(ResponderKey::Down).IsActed()) << "to review, with the shares";
    poll.scheduler.Advance(1500);
    EXPECT_FALSE(bar.ChangePending());
    EXPECT_EQ(bar.KeptShowing(), std::nullopt);
}

// Who has not answered shows for a while; Enter or "-" again meanwhile marks them afresh and keeps the count on
// screen past the moment the first would have taken it away. Once everyone has answered, that would show nothing more,
// and says so.
TEST(ActivityBarTest, WhoHasNotAnsweredAskedAgainStaysOnScreenLonger) {
    PollOnBar poll(ClassPoll(3, 2));
    ActivityBar& bar = poll.Begin();
    const StatusBar& status = bar.Cells();
    poll.Teacher(ResponderKey::Key1);
    ASSERT_EQ(bar.Caption(), u"Answer now!");
    EXPECT_EQ(poll.WhyRefused(ResponderKey::Enter), QString());
    EXPECT_EQ(poll.WhyRefused(ResponderKey::Enter), u"who has not answered was shown in this very moment")
        << "pressed at once, it keeps the count no longer";
    // Two thirds of the way through the count's time on screen, asked again.
    poll.scheduler.Advance(1500);
    ASSERT_TRUE(status.OmitStatusShown());
    EXPECT_EQ(poll.WhyRefused(ResponderKey::Minus), QString());
    EXPECT_TRUE(bar.ChangePending()) << "what it changes shows only once the first count would have gone";
    poll.scheduler.Advance(1000);
    EXPECT_TRUE(status.OmitStatusShown()) << "the first would have gone by now";
    EXPECT_FALSE(bar.ChangePending());
    EXPECT_EQ(bar.KeptShowing(), true) << "the count is painted in the box as the first would have gone";
    Screenshot(bar, u"activity-bar-not-answered"_qs);
    poll.scheduler.Advance(1500);
    EXPECT_FALSE(status.OmitStatusShown()) << "the second goes in its own time";

    EXPECT_EQ(poll.WhyRefused(ResponderKey::Enter), QString()) << "once it has gone, it is shown again";
    poll.Give(1, ResponderKey::Key1);
    poll.Give(2, ResponderKey::Key2);
    poll.scheduler.Advance(100);
    EXPECT_EQ(poll.WhyRefused(ResponderKey::Minus), u"every student has answered");
}

}  // namespace

namespace {

// The question results hand the teacher's menu key back to the bar, whose menu may put them away on the way, as
// Question Statistics does: the window goes while its own menu's loop turns, before the press has come back out of it.
TEST(ActivityBarStatisticsTest, AKeyThatPutsTheResultsAwayOnItsWayBackEndsWithThem) {
    TestInstallation home;
    const OpenCourse& course = home.Course();
    PollOnBar poll(CourseQuestionsPoll(3, 3));
    QPointer<QWidget> results;
    int menus = 0;
    std::vector<int> choices;  // each menu is answered below
    poll.calls = PollCallsOnCourse(course, poll.game, choices);
    poll.calls.SaveSession = WritingTheSession(course, poll.game);
    poll.calls.ShowMenu = [&](const std::vector<QMenuItem>& items, const MenuLook&) {
        ++menus;
        // The poll's end: Question Results. Then the question menu's Question Statistics, whose menu deletes what was
        // closed before it, as the window stack's loop does under a press, and is left with Done.
        if (items.front().Caption == u"Impromptu Question")
            return 4;
        if (menus == 1)
            return 2;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(results, nullptr) << "the results went while the menu stood";
        return 4;
    };
    ActivityBar& bar = poll.Begin();
    for (int q = 1; q <= 3; ++q) {
        poll.Teacher(ResponderKey::Key1);
        poll.Give(1, ResponderKey::Key1);
        poll.Teacher(ResponderKey::Key2);
        poll.Teacher(ResponderKey::Key1);
    }
    results = bar.StatisticsWindow();
    ASSERT_NE(qobject_cast<QuestionResultsWindow*>(results.data()), nullptr);
    poll.Teacher(ResponderKey::Question);
    EXPECT_EQ(menus, 3);
    EXPECT_EQ(results, nullptr);
    EXPECT_EQ(bar.StatisticsWindow(), nullptr);
    EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Acted) << LastSaid()->Reason().toStdString();
    // The bar goes on taking the teacher's keys.
    poll.Teacher(ResponderKey::Key0);
    EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Refused);
}

// A poll killed in a review where the teacher had shown the correct answer came back without its mark, so that Enter
// showed it once more, and the untimed clock that stood beside a review reached by play was gone after a resume. The
// review that comes back is the review it was: the correct answer marked and told, the clock as the review shows it.
TEST(ActivityBarTest, AReviewThatComesBackAfterAKillIsTheReviewItWas) {
    for (const bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "timed" : "untimed");
        PollOnBar poll(timed ? TimedClassPoll(3, 2, {8, 2, 20}) : ClassPoll(3, 2));
        poll.game.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        ActivityBar& bar = poll.Begin();
        if (!timed)
            poll.Teacher(ResponderKey::Key1);
        poll.Give(1, ResponderKey::Key1);
        poll.scheduler.Advance(2100);
        poll.Teacher(ResponderKey::Key2);
        poll.Teacher(ResponderKey::Enter);
        struct Review {
            QString Caption, Button, Told;
            QString Clock;
            bool Marked;
            bool operator==(const Review&) const = default;
        };
        const auto review = [](ActivityBar& shown, const Game& game) {
            return Review{shown.Caption(), shown.MainButtonText(),
                          shown.Cells().CorrectAnswerShown() ? shown.Cells().CorrectAnswerPopup().text() : QString(),
                          shown.findChild<QLabel*>(u"pollTimer"_qs)->isVisible()
                              ? shown.findChild<QLabel*>(u"pollTimer"_qs)->text()
                              : QString(),
                          game.Current()->Status.MarksCorrect()};
        };
        const Review played = review(bar, poll.game);
        ASSERT_EQ(played.Caption, u"Review");
        ASSERT_TRUE(played.Marked);
        ASSERT_FALSE(played.Told.isEmpty());

        const ActivityTextResult read = ReadActivityText(WriteActivityText(poll.game.State()));
        ASSERT_TRUE(read.Game);
        Game kept(*read.Game);
        int statistics = 0, forced = 0;
        ActivityBar again(kept, poll.scheduler, 0, CallsCounting(statistics, forced));
        again.Begin(PollFlow::Opening::Resumed);
        const Review resumed = review(again, kept);
        EXPECT_EQ(resumed.Caption, played.Caption);
        EXPECT_EQ(resumed.Button, played.Button);
        EXPECT_EQ(resumed.Told, played.Told);
        EXPECT_EQ(resumed.Clock, played.Clock);
        EXPECT_EQ(resumed.Marked, played.Marked);
        LastSaid() = again.TakePress(Press(0, ResponderKey::Enter));
        EXPECT_TRUE(LastSaid()->IsActed());
        EXPECT_FALSE(again.Cells().CorrectAnswerShown())
            << "Enter puts the correct answer away, as in the review played";
    }
}

}  // namespace
