#include "game/play/ui/grade_distribution_window.h"

#include <gmock/gmock.h>

#include <QScreen>
#include <QTest>
#include <QTimer>

#include "database/accounts.h"
#include "game/model/game.h"
#include "game/storage/session_results.h"
#include "game/storage/session_store.h"
#include "platform/widgets/window_stack.h"
#include "responders/program/ui/class_notice.h"
#include "responders/responder_hub.h"
#include "responders/ui/keyboard_presses.h"
#include "support/debug_log_file.h"
#include "support/sample_games.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

constexpr int kTeacher = 50;

/// The poll's bar, as it stands in for the program's window and lets the statistics beside it see each press first.
class Bar final : public QWidget, public ViewerController {
public:
    bool HandleKey(int, Qt::KeyboardModifiers) override { return true; }
    bool ControllerShown() const override { return true; }
    int ControllerHeight() const override { return 60; }
    void TakeFocus() override { ++focusTaken; }
    PressResult TakePress(const AnswerPress& press) override {
        if (beside && beside->isVisible() && !passingOn) {
            passingOn = true;
            PressResult result = PassOn(*beside, press);
            passingOn = false;
            return result;
        }
        presses.push_back(static_cast<int>(press.Key));
        return PressResult::Acted();
    }
    GradeDistributionWindow* beside = nullptr;
    bool passingOn = false;
    std::vector<int> presses;
    int focusTaken = 0;
};

/// Five questions; keypad 1 answers all correctly, keypad 2 two of them, keypad 3 none.
std::unique_ptr<Game> PlayedPoll(const OpenCourse& course, ActivityKind kind = ActivityKind::Poll) {
    GameState state(kind);
    for (int keypad = 1; keypad <= 3; ++keypad)
        state.Slots[keypad - 1].Student = StudentId(1000 + keypad);
    for (int n = 0; n < 5; ++n) {
        PlayQuestion& question = state.AsSequence()->Version(1).Entries.emplace_back();
        question.Id = QuestionId(101 + n);
        question.Asked = true;
        const int correct = CorrectPlace(course.Bank(), question);
        question.SetResponse(1, correct, 30);
        question.SetResponse(2, n < 2 ? correct : (correct == 1 ? 2 : 1), 30);
    }
    WriteSession(course, state, QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    return std::make_unique<Game>(std::move(state));
}

TEST(GradeDistributionWindow, CountsTheStoredScoresOfTheStudentsThere) {
    TestInstallation home;
    AddSampleClass(home.Course(), kDefaultUserId, 4);
    auto game = PlayedPoll(home.Course());
    auto window = std::make_unique<GradeDistributionWindow>(home.Course(), *game, kTeacher, nullptr);
    window->ShowDistribution(false);
    const auto& bands = window->Bands();
    EXPECT_EQ(bands[0].Count, 2) << "40 and 0 are both below the bands of five";
    EXPECT_EQ(bands[12].Count, 1);
    int counted = 0;
    for (const GradeBand& band : bands)
        counted += band.Count;
    EXPECT_EQ(counted, 3) << "empty slots never count";
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        window->resize(size);
        Screenshot(*window, u"grade-distribution-%1x%2"_qs.arg(size.width()).arg(size.height()));
    }
    window->close();
}

// Opened before the game has given a question, the chart draws no student as failing: it says that nothing has been
// asked, and counts the class once a question has been.
TEST(GradeDistributionWindow, OpenedBeforeAnyQuestionWasGivenItSaysSo) {
    TestInstallation home;
    AddSampleClass(home.Course(), kDefaultUserId, 4);
    auto game = PlayedPoll(home.Course());
    int asked = 0;
    auto window = std::make_unique<GradeDistributionWindow>(home.Course(), *game, kTeacher, nullptr);
    window->CountAskedBy([&asked] { return asked; });
    const auto counted = [&window] {
        int students = 0;
        for (const GradeBand& band : window->Bands())
            students += band.Count;
        return students;
    };
    window->ShowDistribution(false);
    EXPECT_TRUE(window->SaysNothingGiven());
    EXPECT_EQ(counted(), 0) << "nobody has a score yet";
    window->resize(800, 600);
    Screenshot(*window, u"grade-distribution-nothing-given"_qs);
    asked = 1;
    window->ShowDistribution(false);
    EXPECT_FALSE(window->SaysNothingGiven());
    EXPECT_EQ(counted(), 3);
    window->close();
}

// Opened in a window of its own, from the game's statistics, the chart still takes most of the class's screen.
class GradeDistributionOnScreen : public testing::TestWithParam<QSize> {};

TEST_P(GradeDistributionOnScreen, TakesMostOfItsScreen) {
    if (!OnScreenOf(GetParam()))
        return;
    TestInstallation home;
    AddSampleClass(home.Course(), kDefaultUserId, 4);
    auto game = PlayedPoll(home.Course());
    GradeDistributionWindow window(home.Course(), *game, kTeacher, nullptr);
    window.ShowDistribution(false);
    const QRect free = window.screen()->availableGeometry();
    EXPECT_GE(window.width(), free.width() * 85 / 100);
    EXPECT_GE(window.height(), free.height() * 85 / 100);
    EXPECT_TRUE(free.contains(window.geometry()));
    (void)window.grab();
    // The bands' names are read across the room: at least 18 pixels at the design's 800 by 600, growing with it.
    EXPECT_GE(window.LabelPixels(), 18 * std::min(free.width() / 800.0, free.height() / 600.0) * 0.9 - 1);
    Screenshot(window, u"grade-distribution-own-window-%1x%2"_qs.arg(GetParam().width()).arg(GetParam().height()));
    window.close();
}

// A notice that a way in of the class's presses is back, told while the chart stands over the game, covers none of the
// chart on a screen of any size: the title, the bars and their names keep below it while it stands, and take the room
// back once it goes.
TEST_P(GradeDistributionOnScreen, KeepsClearOfANoticeOverIt) {
    if (!OnScreenOf(GetParam()))
        return;
    TestInstallation home;
    AddSampleClass(home.Course(), kDefaultUserId, 4);
    auto game = PlayedPoll(home.Course());
    QWidget play;
    play.setGeometry(play.screen()->availableGeometry());
    ShowWindow(play);
    // The program's notice sees every window come to the front as it runs.
    ClassNotice notice(&play);
    GradeDistributionWindow chart(home.Course(), *game, kTeacher, nullptr);
    chart.ShowDistribution(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chart));
    const int whole = chart.ChartArea().height();
    notice.Tell(u"The wireless server is back"_qs,
                u"The wireless server is running again: the devices' presses arrive."_qs, true);
    QWidget* told = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        told = chart.findChild<QWidget*>(u"balloonTip"_qs);
        return told && told->isVisible();
    })) << "the notice is not on the chart, which the class reads on top";
    const QRect area = chart.ChartArea();
    EXPECT_FALSE(area.intersects(told->geometry())) << "the notice covers the chart";
    EXPECT_GE(area.height(), whole * 3 / 4) << "the chart gave up too much of itself";
    Screenshot(chart, u"grade-distribution-under-a-notice-%1x%2"_qs.arg(GetParam().width()).arg(GetParam().height()));
    told->hide();
    EXPECT_EQ(chart.ChartArea().height(), whole) << "the room is not taken back";
}

INSTANTIATE_TEST_SUITE_P(Screens, GradeDistributionOnScreen,
                         testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)));

TEST(GradeDistributionWindow, TheTeachersKeysCloseItAndTheRestGoToTheBar) {
    TestInstallation home;
    struct Case {
        const char* name;
        ActivityKind kind;
        int keypad;
        ResponderKey key;
        bool closes;
        bool toBar;
    };
    const std::vector<Case> cases = {
        {"teacher's 1 on a poll", ActivityKind::Poll, kTeacher, ResponderKey::Key1, false, false},
        {"teacher's 2 on a poll", ActivityKind::Poll, kTeacher, ResponderKey::Key2, true, false},
        {"student's 2 on a poll", ActivityKind::Poll, 4, ResponderKey::Key2, false, false},
        {"student's 4 on a poll", ActivityKind::Poll, 4, ResponderKey::Key4, false, true},
        {"any key of a quick test", ActivityKind::QuickTest, 4, ResponderKey::Key4, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game(c.kind);
        Bar bar;
        GradeDistributionWindow window(home.Course(), game, kTeacher, &bar);
        window.ShowDistribution(false);
        std::ignore = window.TakePress({.Keypad = c.keypad, .Key = c.key});
        EXPECT_EQ(window.isHidden(), c.closes);
        EXPECT_EQ(bar.presses.size(), c.toBar ? 1U : 0U);
        // The keyboard goes to the bar only with a key for the bar: the chart's own keys leave it with the chart.
        EXPECT_EQ(bar.focusTaken, c.toBar ? 1 : 0);
    }
}

// A click on the chart is logged with what became of it: the quick test's closes it, the poll's does nothing.
TEST(GradeDistributionWindow, AClickOnTheChartIsLoggedWithWhatItDid) {
    const DebugLogFile log;
    TestInstallation home;
    for (const ActivityKind kind : {ActivityKind::Poll, ActivityKind::QuickTest}) {
        Game game(kind);
        GradeDistributionWindow window(home.Course(), game, kTeacher, nullptr);
        window.ShowDistribution(false);
        QTest::mouseClick(&window, Qt::LeftButton);
        EXPECT_EQ(window.isHidden(), kind == ActivityKind::QuickTest);
    }
    EXPECT_THAT(log.LinesWith({u"a click on GradeDistribution"_qs}),
                testing::ElementsAre("Refused Input: a click on GradeDistribution by GradeDistribution, the chart "
                                     "closes on a key of the teacher's",
                                     "Acted Input: a click on GradeDistribution by GradeDistribution"));
}

TEST(GradeDistributionWindow, TheKeyboardIsTheTeachersRemoteWhicheverNumberItHas) {
    // Shown beside the bar the chart is the active window, so the teacher's keyboard must reach it as his remote: by
    // the keyboard's one road, to the bar on top, which hands the press to the chart.
    TestInstallation home;
    struct Case {
        const char* name;
        int teacherKeypad;
        Qt::Key key;
        bool closes;
        bool toBar;
    };
    const std::vector<Case> cases = {
        {"2 closes", 0, Qt::Key_2, true, false},
        {"Enter goes to the bar", 0, Qt::Key_Return, false, true},
        {"a student's keypad as the teacher's", 7, Qt::Key_2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game(ActivityKind::Poll);
        ResponderHub hub;
        hub.SetTeacherKeypad(c.teacherKeypad);
        const KeyboardPresses keyboard(hub);
        Bar bar;
        bar.setObjectName(u"frmActivityBar"_qs);
        ShowWindow(bar);
        hub.SetStandIn(&bar);
        GradeDistributionWindow window(home.Course(), game, c.teacherKeypad, &bar);
        bar.beside = &window;
        window.ShowDistribution(false);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        std::vector<QString> outcomes;
        QObject::connect(&hub, &ResponderHub::Accounted, &bar,
                         [&outcomes](const AnswerPress&, const QString& taker, PressOutcome, const QString&) {
                             outcomes.push_back(taker);
                         });
        QTest::keyClick(&window, c.key);
        if (c.closes || c.toBar) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !outcomes.empty(); }, 2000)) << "the key was logged";
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(window.isHidden(), c.closes);
        EXPECT_EQ(bar.presses.size(), c.toBar ? 1U : 0U);
        // The keyboard goes to the bar only with a key for the bar: the chart's own keys leave it with the chart.
        EXPECT_EQ(bar.focusTaken, c.toBar ? 1 : 0);
    }
}

// The statistics menu runs the chart on the window stack as a window of its own; closed by the teacher's key there it
// is put away, and stays the caller's to destroy.
TEST(GradeDistributionWindow, ClosedOnTheWindowStackItStaysItsCallers) {
    TestInstallation home;
    AddSampleClass(home.Course(), kDefaultUserId, 4);
    auto game = PlayedPoll(home.Course());
    WindowStack windows;
    for (const ResponderKey key : {ResponderKey::Key2, ResponderKey::Enter}) {
        GradeDistributionWindow window(home.Course(), *game, kTeacher, nullptr);
        window.ShowDistribution(false);
        QTimer::singleShot(0, &window,
                           [&window, key] { std::ignore = window.TakePress({.Keypad = kTeacher, .Key = key}); });
        windows.Run(window, WindowStack::Beneath::Disable);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isHidden());
    }
}

}  // namespace
