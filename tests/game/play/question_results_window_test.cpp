#include "game/play/ui/question_results_window.h"

#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "database/accounts.h"
#include "game/model/game.h"
#include "game/storage/session_results.h"
#include "game/storage/session_store.h"
#include "platform/widgets/window_stack.h"
#include "responders/ui/keyboard_presses.h"
#include "responders/ui/stack_top_windows.h"
#include "support/debug_log_file.h"
#include "support/driven_scheduler.h"
#include "support/press_recorder.h"
#include "support/sample_games.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

constexpr int kTeacher = 50;

/// Ten questions, all asked; four students, of whom keypad 2 answers all correctly and keypad 1 the first three,
/// keypads 3 and 49 nothing. The best is not on the first keypad, so that a list left in keypad order shows.
std::unique_ptr<Game> PlayedPoll(const OpenCourse& course, ActivityKind kind = ActivityKind::Poll) {
    GameState state(kind);
    for (const int keypad : {1, 2, 3, 49})
        state.Slots[keypad - 1].Student = StudentId(1000 + (keypad == 49 ? 4 : keypad));
    for (int n = 0; n < 10; ++n) {
        PlayQuestion& question = state.AsSequence()->Version(1).Entries.emplace_back();
        question.Id = QuestionId(101 + n);
        question.Asked = true;
        const int correct = CorrectPlace(course.Bank(), question);
        question.SetResponse(2, correct, 30);
        question.SetResponse(1, n < 3 ? correct : (correct == 1 ? 2 : 1), 30);
    }
    // A race or a tug of war keeps the places played, up to the one asked last.
    state.AsSequence()->Current = 10;
    if (auto* race = std::get_if<RacePlay>(&state.Play))
        race->Asked = 10;
    if (auto* tug = std::get_if<TugPlay>(&state.Play))
        tug->Asked = 10;
    WriteSession(course, state, QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    return std::make_unique<Game>(std::move(state));
}

class QuestionResultsTest : public ::testing::Test {
protected:
    QuestionResultsTest() { AddSampleClass(home_.Course(), kDefaultUserId, 4); }

    TestInstallation home_;
};

TEST_F(QuestionResultsTest, RowsShowTheSharesAndTheHighlightScrollsUnderTheMiddle) {
    auto game = PlayedPoll(home_.Course());
    QuestionResultsWindow window(home_.Course(), *game, kTeacher, nullptr);
    window.ShowQuestionResults(false, false);
    // Four students: 2 correct on the first three questions, 1 correct and 1 wrong after, 2 omit throughout.
    EXPECT_EQ(window.Percents(0).text(), u"50% Correct\n50% Omit"_qs);
    EXPECT_EQ(window.Percents(3).text(), u"25% Correct\n50% Omit"_qs);
    EXPECT_FALSE(window.Text(0).text().isEmpty());
    Screenshot(window, u"question-results"_qs);

    std::vector<int> selected;
    for (int n = 0; n < 11; ++n) {
        window.ScrollResultsDown();
        selected.push_back(window.SelectedResult());
    }
    EXPECT_EQ(selected, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 10, 10}));
    EXPECT_TRUE(window.Percents(6).text().size() > 0);
    for (int n = 0; n < 9; ++n)
        window.ScrollResultsUp();
    EXPECT_EQ(window.SelectedResult(), 1);
    // At either end the teacher's arrow moves nothing, and says so.
    EXPECT_EQ(window.HandleInput(ResponderKey::Up).Unchanged, u"already at the first question");
    for (int n = 0; n < 9; ++n)
        EXPECT_TRUE(window.HandleInput(ResponderKey::Down).Unchanged.isEmpty());
    EXPECT_EQ(window.HandleInput(ResponderKey::Down).Unchanged, u"already at the last question");
}

// The mouse's clicks on the results are logged with what became of them: another question's row chosen, the chosen one
// again or a place with no row refused with why.
TEST_F(QuestionResultsTest, EachClickIsLoggedWithWhatItDid) {
    const DebugLogFile log;
    auto game = PlayedPoll(home_.Course());
    QuestionResultsWindow window(home_.Course(), *game, kTeacher, nullptr);
    window.ShowQuestionResults(false, false);
    ShowWindow(window);
    const QPoint onThird = window.Row(2).geometry().center();
    QTest::mouseClick(&window, Qt::LeftButton, {}, onThird);
    EXPECT_EQ(window.SelectedResult(), 3);
    QTest::mouseClick(&window, Qt::LeftButton, {}, onThird);
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_THAT(log.LinesWith({u"a click on"_qs}),
                testing::ElementsAre("Acted Input: a click on the results of question 3 by QuestionResults",
                                     "Refused Input: a click on the results of question 3 by QuestionResults, that "
                                     "question is chosen already",
                                     "Refused Input: a click on QuestionResults by QuestionResults, no question's "
                                     "results stand there"));
}

// A question with one answer is free response, which the students' scores leave out: its row said "100% Correct" for
// the student who gave that answer while his score counted the question against him.
TEST_F(QuestionResultsTest, AFreeResponseQuestionsRowCallsNobodyRight) {
    auto game = PlayedPoll(home_.Course());
    QuestionResultsWindow window(home_.Course(), *game, kTeacher, nullptr);
    window.ShowQuestionResults(false, false);
    int free = 0;
    for (int row = 0; row < 7; ++row) {
        const bool isFree = home_.Course().Bank().Find(QuestionId(101 + row))->IsFreeResponse();
        free += isFree ? 1 : 0;
        EXPECT_EQ(window.Percents(row).text().startsWith(u"Not scored\n"_qs), isFree) << row;
    }
    ASSERT_EQ(free, 1) << "the sample's questions have changed";
}

// Ten questions on seven rows: a line under them says that more follow, and which way, at every size.
TEST_F(QuestionResultsTest, TheRowsSayWhenMoreQuestionsFollow) {
    auto game = PlayedPoll(home_.Course());
    QuestionResultsWindow window(home_.Course(), *game, kTeacher, nullptr);
    window.ShowQuestionResults(false, false);
    const QLabel& more = window.MoreLine();
    for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
        window.resize(size);
        QCoreApplication::processEvents();
        EXPECT_TRUE(more.isVisible());
        const QRect last = window.Row(QuestionResultsWindow::kRows - 1).geometry();
        EXPECT_GE(more.geometry().top(), last.bottom()) << "under the rows";
        EXPECT_TRUE(window.rect().contains(more.geometry())) << size.width();
        EXPECT_GE(more.height(), more.fontMetrics().height());
        EXPECT_GE(more.width(), more.fontMetrics().horizontalAdvance(more.text()));
        if (size.width() != 800)
            Screenshot(window, u"question-results-more-%1x%2"_qs.arg(size.width()).arg(size.height()));
    }
    EXPECT_EQ(more.text(), u"Questions 1 to 7 of 10    \u25BC 3 more below"_qs);
    for (int n = 0; n < 9; ++n)
        window.ScrollResultsDown();
    EXPECT_EQ(more.text(), u"\u25B2 3 more above    Questions 4 to 10 of 10"_qs);
}

// Opened before any question has been asked, as from a race's menu at its first Get Ready, the window listed nothing
// and stood empty before the class: it says that no question has been asked, and lists the first once it has been.
TEST_F(QuestionResultsTest, OpenedBeforeAnyQuestionWasAskedItSaysSo) {
    auto game = PlayedPoll(home_.Course());
    int asked = 0;
    QuestionResultsWindow window(home_.Course(), *game, kTeacher, nullptr);
    window.CountAskedBy([&asked] { return asked; });
    window.ShowQuestionResults(false, false);
    QCoreApplication::processEvents();
    const QLabel& nothing = window.NothingAskedLine();
    EXPECT_TRUE(nothing.isVisible());
    EXPECT_FALSE(window.Row(0).isVisible());
    EXPECT_TRUE(window.rect().contains(nothing.geometry()));
    EXPECT_GE(nothing.width(), nothing.fontMetrics().horizontalAdvance(nothing.text()));
    Screenshot(window, u"question-results-nothing-asked"_qs);
    asked = 1;
    window.ShowQuestionResults(false, false);
    EXPECT_FALSE(nothing.isVisible());
    EXPECT_TRUE(window.Row(0).isVisible());
}

TEST_F(QuestionResultsTest, EachStudentIsListedBestFirstTheLastSlotToo) {
    auto game = PlayedPoll(home_.Course());
    QuestionResultsWindow window(home_.Course(), *game, kTeacher, nullptr);
    window.ShowQuestionResults(false, false);
    EXPECT_EQ(window.HandleInput(ResponderKey::Right).PassedOn, std::nullopt);
    EXPECT_FALSE(window.StudentPanel().isHidden());
    const QStringList lines = window.StudentLines();
    ASSERT_EQ(lines.size(), 4);
    // One of the ten sample questions is not scored, yet it was given: the best scores 90%, the next 30%.
    EXPECT_EQ(CountStudentResults(home_.Course(), game->State(), 2).Correct, 9) << "the session reads back its results";
    EXPECT_THAT(lines,
                testing::ElementsAre("1: Wand #2   90%", "2: Wand #1   30%", "3: Wand #3   0%", "4: Wand #49   0%"))
        << "best first, the last slot too";
    Screenshot(window, u"question-results-students"_qs);
    EXPECT_EQ(window.HandleInput(ResponderKey::Enter).PassedOn, std::nullopt) << "the panel keeps the enter key";
    EXPECT_EQ(window.HandleInput(ResponderKey::Left).PassedOn, std::nullopt);
    EXPECT_TRUE(window.StudentPanel().isHidden());
    EXPECT_EQ(window.HandleInput(ResponderKey::Enter).PassedOn, ResponderKey::Enter);
}

// A race's few students, on a projector: the columns start where the list's rule puts them, stand together in the
// middle, and the lines take the panel's height rather than its top.
TEST_F(QuestionResultsTest, AFewStudentsFillTheirPanelInTheirColumns) {
    GameState state(ActivityKind::Race);
    for (int keypad = 1; keypad <= 7; ++keypad)
        state.Slots[keypad - 1].Student = StudentId(1000 + keypad);
    PlayQuestion& question = state.AsSequence()->Version(1).Entries.emplace_back();
    question.Id = QuestionId(101);
    WriteSession(home_.Course(), state, QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    Game game(std::move(state));
    QuestionResultsWindow window(home_.Course(), game, kTeacher, nullptr);
    window.ShowQuestionResults(false, true);
    window.resize(1920, 1080);
    std::ignore = window.HandleInput(ResponderKey::Right);
    std::ignore = window.HandleInput(ResponderKey::Left);
    std::ignore = window.HandleInput(ResponderKey::Right);
    std::vector<QLabel*> lines;
    for (QLabel* line : window.StudentPanel().findChildren<QLabel*>())
        if (line->objectName() != u"ResultsTitle"_qs)
            lines.push_back(line);
    ASSERT_EQ(lines.size(), 7u);
    std::ranges::sort(lines, [](const QLabel* a, const QLabel* b) { return a->text().toInt() < b->text().toInt(); });
    std::vector<int> lefts;
    for (const QLabel* line : lines)
        lefts.push_back(line->x());
    // Three columns on a screen of 1024 or narrower, such as the tests' own, two on a wider one: shared evenly, the
    // fuller columns first.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen->geometry().width() <= 1024)
        EXPECT_THAT(lefts, testing::ElementsAre(lefts[0], lefts[0], lefts[0], lefts[3], lefts[3], lefts[5], lefts[5]));
    else
        EXPECT_THAT(lefts, testing::ElementsAre(lefts[0], lefts[0], lefts[0], lefts[0], lefts[4], lefts[4], lefts[4]));
    EXPECT_LT(lefts[0], lefts[3]);
    int bottom = 0;
    for (const QLabel* line : lines) {
        bottom = std::max(bottom, line->geometry().bottom());
        EXPECT_GE(line->font().pixelSize(), 40) << line->text().toStdString();
        EXPECT_LE(QFontMetrics(line->font()).horizontalAdvance(line->text()), line->width()) << "whole";
    }
    EXPECT_GE(bottom, 1080 / 2) << "not a list in the panel's top";
    int right = 0;
    for (const QLabel* line : lines)
        right = std::max(right, line->x() + QFontMetrics(line->font()).horizontalAdvance(line->text()));
    EXPECT_NEAR(lefts[0], window.StudentPanel().width() - right, 8) << "the columns stand in the panel's middle";
    Screenshot(window, u"question-results-few-students-1920x1080"_qs);
}

// The class sees the window fill its screen, the smallest projector's or a full one: each size on a screen of its own.
class QuestionResultsOnScreen : public testing::TestWithParam<QSize> {};

TEST_P(QuestionResultsOnScreen, AWholeClassGrowsWithTheWindowAndEveryStudentStaysInside) {
    const QSize size = GetParam();
    if (!OnScreenOf(size))
        return;
    TestInstallation home;
    AddSampleClass(home.Course(), kDefaultUserId);
    GameState state(ActivityKind::Poll);
    for (int keypad = 1; keypad <= kResponderCount; ++keypad)
        state.Slots[keypad - 1].Student = StudentId(1000 + keypad);
    for (int n = 0; n < 3; ++n) {
        PlayQuestion& question = state.AsSequence()->Version(1).Entries.emplace_back();
        question.Id = QuestionId(101 + n);
        for (int keypad = 1; keypad <= kResponderCount; ++keypad)
            question.SetResponse(keypad, CorrectPlace(home.Course().Bank(), question), 30);
    }
    WriteSession(home.Course(), state, QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    Game game(std::move(state));
    QuestionResultsWindow window(home.Course(), game, kTeacher, nullptr);
    window.ShowQuestionResults(false, false);
    window.resize(size);
    const bool grown = size.width() > 800;
    EXPECT_EQ(window.Percents(0).font().pixelSize(), grown ? 36 : 20);
    Screenshot(window, u"question-results-%1x%2"_qs.arg(size.width()).arg(size.height()));
    std::ignore = window.HandleInput(ResponderKey::Right);
    const QList<QLabel*> lines = window.StudentPanel().findChildren<QLabel*>();
    ASSERT_EQ(lines.size(), kResponderCount + 1) << "the title and a line for each student";
    for (const QLabel* line : lines) {
        EXPECT_TRUE(window.rect().contains(line->geometry())) << line->text().toStdString();
        EXPECT_GE(line->font().pixelSize(), grown ? 24 : 18) << line->text().toStdString();
    }
    Screenshot(window, u"question-results-students-%1x%2"_qs.arg(size.width()).arg(size.height()));
}

INSTANTIATE_TEST_SUITE_P(Projectors, QuestionResultsOnScreen, testing::Values(QSize(800, 600), QSize(1920, 1080)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

TEST_F(QuestionResultsTest, AFinishedRaceOpensTheHighlightedQuestionOnceAndClosesHalfASecondLater) {
    auto game = PlayedPoll(home_.Course(), ActivityKind::Race);
    game->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
    DrivenScheduler time;
    std::vector<int> reviewed;
    QuestionResultsWindow window(home_.Course(), *game, kTeacher, nullptr);
    window.SetReview([&reviewed](int question) { reviewed.push_back(question); }, time);
    window.ShowQuestionResults(false, false);
    window.ScrollResultsDown();
    LastSaid() = window.TakePress({.Keypad = kTeacher, .Key = ResponderKey::Enter});
    LastSaid() = window.TakePress({.Keypad = kTeacher, .Key = ResponderKey::Enter});
    EXPECT_THAT(reviewed, testing::ElementsAre(2));
    EXPECT_TRUE(window.ReviewRequested());
    time.Advance(499);
    EXPECT_TRUE(window.isVisible());
    time.Advance(1);
    EXPECT_FALSE(window.isVisible());
}

/// The game's screen beneath the results, which keeps the presses it is given.
class ScreenBeneath : public QWidget, public PressTarget {
public:
    ScreenBeneath() { setObjectName(u"frmRacingGame"_qs); }
    PressResult TakePress(const AnswerPress& press) override {
        Taken.push_back(press.Key);
        return PressResult::Acted();
    }
    std::vector<ResponderKey> Taken;
};

// The teacher's Clear pressed in the half second that the results stand after opening a question for review closed
// them early and was spent there, so that the question reviewed stayed on until a second Clear. It waits for the
// results to go, and is the reviewed question's.
TEST_F(QuestionResultsTest, AKeyPressedWhileTheResultsCloseOnAReviewIsTheReviewedQuestions) {
    auto game = PlayedPoll(home_.Course(), ActivityKind::Race);
    game->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
    DrivenScheduler time;
    ResponderHub hub;
    WindowStack stack;
    ScreenBeneath race;
    race.show();
    const StackTopWindows onTop(hub, stack, &race);
    std::vector<int> reviewed;
    QuestionResultsWindow window(home_.Course(), *game, kTeacher, nullptr);
    window.setObjectName(u"QuestionResults"_qs);
    window.SetReview([&reviewed](int question) { reviewed.push_back(question); }, time);
    // The half second runs out only once the hub has given the Enter and holds the Clear, as the loops turn.
    bool closedBeforeItsTime = true;
    QTimer halfSecond;
    halfSecond.setInterval(10);
    QObject::connect(&halfSecond, &QTimer::timeout, [&] {
        if (reviewed.empty() || hub.Waiting() == 0)
            return;
        halfSecond.stop();
        closedBeforeItsTime = !window.isVisible();
        time.Advance(500);
    });
    // The results show before their loop runs, as the statistics open them.
    QTimer::singleShot(0, &window, [&] {
        hub.Deliver({.Keypad = kTeacher, .Key = ResponderKey::Enter, .Time = hub.PressTime()});
        hub.Deliver({.Keypad = kTeacher, .Key = ResponderKey::Clear, .Time = hub.PressTime()});
        halfSecond.start();
    });
    window.ShowQuestionResults(false, false);
    stack.Run(window, WindowStack::Beneath::Disable);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !race.Taken.empty(); }, 5000));
    EXPECT_THAT(reviewed, testing::ElementsAre(1));
    EXPECT_FALSE(closedBeforeItsTime) << "the Clear was spent on the results";
    EXPECT_THAT(race.Taken, testing::ElementsAre(ResponderKey::Clear));
}

// The race's and the tug of war's results take the teacher's arrows themselves: over the students' list they would
// move the question highlight hidden beneath it, which neither moves nor shows.
TEST_F(QuestionResultsTest, TheArrowsAndEnterOverTheStudentsListAreRefusedAndMoveNoHiddenHighlight) {
    for (const ActivityKind kind : {ActivityKind::Race, ActivityKind::Tug}) {
        auto game = PlayedPoll(home_.Course(), kind);
        QuestionResultsWindow window(home_.Course(), *game, kTeacher, nullptr);
        window.ShowQuestionResults(false, true);
        ASSERT_FALSE(window.StudentPanel().isHidden());
        for (const ResponderKey key : {ResponderKey::Down, ResponderKey::Down, ResponderKey::Up, ResponderKey::Down}) {
            LastSaid() = window.TakePress({.Keypad = kTeacher, .Key = key});
            EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Refused);
            EXPECT_EQ(LastSaid()->Reason(), u"the students' results do not scroll");
        }
        // Enter would review the question highlighted beneath the list, which no one sees.
        LastSaid() = window.TakePress({.Keypad = kTeacher, .Key = ResponderKey::Enter});
        EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Refused);
        EXPECT_EQ(LastSaid()->Reason(), u"the students' results hold no question to review");
        EXPECT_EQ(window.SelectedResult(), 1);
        EXPECT_FALSE(window.StudentPanel().isHidden());
        // Back on the questions, the same keys move the highlight.
        LastSaid() = window.TakePress({.Keypad = kTeacher, .Key = ResponderKey::Key2});
        LastSaid() = window.TakePress({.Keypad = kTeacher, .Key = ResponderKey::Down});
        EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Acted);
        EXPECT_EQ(window.SelectedResult(), 2);
    }
}

// The teacher's 2 and 3 switch between the questions and the students; on the face that shows already, they change
// nothing and say so.
TEST_F(QuestionResultsTest, TwoAndThreeOnTheFaceShownAlreadyAreRefused) {
    auto game = PlayedPoll(home_.Course(), ActivityKind::Poll);
    QuestionResultsWindow window(home_.Course(), *game, kTeacher, nullptr);
    window.ShowQuestionResults(false, false);
    const auto teacher = [&window](ResponderKey key) {
        LastSaid() = window.TakePress({.Keypad = kTeacher, .Key = key});
        return LastSaid()->Outcome() == PressOutcome::Refused ? LastSaid()->Reason() : QString();
    };
    EXPECT_EQ(teacher(ResponderKey::Key2), u"the questions' results show already");
    EXPECT_EQ(teacher(ResponderKey::Key3), QString());
    EXPECT_FALSE(window.StudentPanel().isHidden());
    EXPECT_EQ(teacher(ResponderKey::Key3), u"the students' results show already");
    EXPECT_EQ(teacher(ResponderKey::Key2), QString());
    EXPECT_TRUE(window.StudentPanel().isHidden());
}

}  // namespace

namespace {

/// The bar that a poll's results stand beside: it counts the presses passed to it and whether it took the keyboard.
class CountingBar : public ViewerController {
public:
    PressResult TakePress(const AnswerPress& press) override {
        Passed.push_back(press.Key);
        return PressResult::Acted();
    }
    bool HandleKey(int, Qt::KeyboardModifiers) override { return false; }
    [[nodiscard]] bool ControllerShown() const override { return true; }
    [[nodiscard]] int ControllerHeight() const override { return 0; }
    void TakeFocus() override { ++FocusTaken; }

    std::vector<ResponderKey> Passed;
    int FocusTaken = 0;
};

// At the keyboard, the arrows and Enter move through the results through the bar, and the keyboard stays on the
// results: handed to the bar, the teacher's next keys would go to a window that does nothing with them.
// The keyboard's Esc puts the results away, as the teacher's Clear does, for a poll's and a race's alike.
TEST_F(QuestionResultsTest, TheKeyboardsEscPutsTheResultsAway) {
    for (const ActivityKind kind : {ActivityKind::Poll, ActivityKind::Race}) {
        SCOPED_TRACE(static_cast<int>(kind));
        auto game = PlayedPoll(home_.Course(), kind);
        ResponderHub hub;
        hub.SetTeacherKeypad(kTeacher);
        const KeyboardPresses keyboard(hub);
        QuestionResultsWindow window(home_.Course(), *game, kTeacher, nullptr);
        window.ShowQuestionResults(false, false);
        hub.SetTop(&window);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, Qt::Key_Escape);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isHidden(); }, 2000)) << "Esc left the results up";
    }
}

TEST_F(QuestionResultsTest, ThePollsResultsKeepTheKeyboardForTheKeysThatMoveThroughThem) {
    auto game = PlayedPoll(home_.Course());
    CountingBar bar;
    QuestionResultsWindow window(home_.Course(), *game, kTeacher, &bar);
    window.ShowQuestionResults(false, true);
    for (const ResponderKey key :
         {ResponderKey::Left, ResponderKey::Down, ResponderKey::Up, ResponderKey::Right, ResponderKey::Enter})
        LastSaid() = window.TakePress({.Keypad = kTeacher, .Key = key, .Source = PressSource::Keyboard});
    EXPECT_EQ(bar.Passed.size(), 5u) << "the bar works the results for them";
    EXPECT_EQ(bar.FocusTaken, 0);
    LastSaid() = window.TakePress({.Keypad = kTeacher, .Key = ResponderKey::Question, .Source = PressSource::Keyboard});
    EXPECT_EQ(bar.FocusTaken, 1) << "a key of the bar's own goes on to it, and the keyboard with it";
}

}  // namespace
