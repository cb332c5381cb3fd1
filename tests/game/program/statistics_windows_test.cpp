/*
 * Plays a race, a tug of war and a timeline test on the program's own screens at three projector
 * sizes, and measures whether the teacher's floating remote covers anything the class must read.
 * Each test puts a game in the workspace, has the fixture open its screen with the remote up, and
 * brings up a chart or results view. The remote is then moved to the right and to the left of it,
 * and visible parts are compared with the remote's rectangle in the same coordinates. A check
 * counts only while the two really overlap, so most passes first prove the overlap. Menus and
 * message boxes are answered by scripts queued before the call that opens them.
 */
#include <gmock/gmock.h>

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "database/accounts.h"
#include "game/flow/screens.h"
#include "game/flow/ui/screen_host.h"
#include "game/model/game.h"
#include "game/play/ui/grade_distribution_window.h"
#include "game/play/ui/question_results_window.h"
#include "game/program/ui/quovlet_screens.h"
#include "game/race/ui/race_screen.h"
#include "game/timeline/timeline_fixture.h"
#include "game/timeline/ui/timeline_screen.h"
#include "game/tug/ui/tug_screen.h"
#include "platform/widgets/window_stack.h"
#include "responders/program/ui/on_screen_remote.h"
#include "responders/program/ui/responder_program.h"
#include "responders/responder_hub.h"
#include "responders/responder_settings.h"
#include "support/game_fixture.h"
#include "support/modal_script.h"
#include "support/program_with_responders.h"
#include "support/sample_games.h"
#include "support/teacher_script.h"
#include "support/windows.h"

// The grade chart and the question results that the games open for the class stand beside the teacher's on-screen
// remote, wherever the teacher has it, so that it hides none of their bars and rows: on the smallest projector and on
// a full one.

namespace {

// Must be even: TeamGame seats half of the class on each team.
constexpr int kStudents = 8;

/// A race or a tug of war over five of the sample course's questions, two teams of four.
GameState TeamGame(ActivityKind kind) {
    // The sequence is dereferenced unchecked, so the kind must be one whose state holds a
    // sequence.
    GameState game(kind);
    Sequence& sequence = *game.AsSequence();
    for (int q = 0; q < 5; ++q)
        sequence.Versions[0].Entries.push_back(PlayQuestion{.Id = QuestionId(101 + q)});
    for (int t = 0; t < 2; ++t) {
        Team team{.Score = 0, .Token = t + 1, .BuzzerKey = 0, .Keypads = {}};
        for (int k = 1; k <= kStudents / 2; ++k) {
            // Keypads count from 1 across both teams: team 0 gets 0 * 8 / 2 + k, which is 1 to 4,
            // and team 1 gets 4 + k, which is 5 to 8. Slots count from 0, so keypad 5 sits in slot
            // 4 as student 1005.
            const int keypad = t * kStudents / 2 + k;
            team.Keypads.push_back(keypad);
            game.Slots[keypad - 1].Student = StudentId(1000 + keypad);
        }
        game.Teams.push_back(team);
    }
    game.Options.Set(Opt::VictoryValue, OptionValue::Integer(5));
    game.Options.Set(Opt::InputDevice, GameOptions::DeviceValue(PressSource::OnScreenRemote));
    return game;
}

/// Where the on-screen remote stands over `window`, in the window's coordinates.
QRect RemoteOver(const QWidget& window, const QWidget& remote) {
    // Only the corner is mapped, as the size is the same in both systems. The frame is used rather
    // than the client area, so a title bar on the remote counts as covering too.
    return {window.mapFromGlobal(remote.frameGeometry().topLeft()), remote.frameGeometry().size()};
}

// Adds to the responders' fixture the sample class, the program's screens and the measuring
// helpers. A test must set the workspace's CurrentGame before it calls Play.
class StatisticsWindowsOnScreen : public ProgramWithRespondersTest {
protected:
    void SetUp() override {
        workspace_.OpenCourseOf(fixture_.Installation().Course().Record());
        AddSampleClass(fixture_.Installation().Course(), kDefaultUserId, kStudents);
    }

    /// The program's screen for the workspace's game, with the teacher's remote up.
    template <typename GameScreen>
    GameScreen* Play() {
        // The remote stands in its corner before the game's screen is built, so the screen meets
        // it there from the start. The result is null when the game's kind opens some other screen
        // than the one asked for, so callers check it before use.
        responders_.Settings().SetKind(ResponderKind::LargeWand);
        responders_.Remote().ShowRemote();
        responders_.Remote().StandAt(Qt::BottomRightCorner);
        host_.setGeometry(host_.screen()->availableGeometry());
        ShowWindow(host_);
        screens_.Play(workspace_, [](Screen) {});
        return host_.findChild<GameScreen*>();
    }

    /// The chart's bars, the results' rows or its students' list lie clear of the remote, dragged over the window's
    /// right side and then over its left, and keep at least half of the window's width.
    void ExpectClearOfRemote(QWidget& window, const QString& name) {
        OnScreenRemote& remote = responders_.Remote();
        const QRect screen = window.screen()->geometry();
        for (const bool dragged : {false, true}) {
            // Read anew on each pass, because a chart may have moved in answer to the remote's
            // last place.
            const QRect frame = window.frameGeometry();
            // The remote lands 10 pixels inside the edge, a quarter of the way down. Over a frame
            // 800 wide from 0, right() is 799, so a remote 200 wide starts at 799 - 10 - 200 =
            // 589; on the second pass it starts at 10.
            remote.move(dragged ? frame.left() + 10 : frame.right() - 10 - remote.frameGeometry().width(),
                        frame.top() + frame.height() / 4);
            // The window hears of the move through events, so these must run before its new layout
            // is measured.
            QCoreApplication::processEvents();
            const QString where = u"%1, the remote at the %2"_qs.arg(name, dragged ? u"left"_qs : u"right"_qs);
            ASSERT_TRUE(window.isVisible() && remote.isVisible()) << where.toStdString();
            const QRect over = RemoteOver(window, remote);
            const auto* chart = qobject_cast<const GradeDistributionWindow*>(&window);
            // A chart of its own may move beside the remote again instead, which leaves all of it clear.
            if (chart && !window.isMaximized() && !window.frameGeometry().intersects(remote.frameGeometry()))
                continue;
            // Without an overlap the checks below would pass whatever the window did.
            ASSERT_TRUE(window.rect().intersects(over))
                << where.toStdString() << ": the remote must stand over the window for this check";
            if (chart) {
                EXPECT_FALSE(chart->ChartArea().intersects(over)) << where.toStdString() << ": the remote hides bars";
                // Keeps the window from passing by shrinking its bars to a sliver.
                EXPECT_GE(chart->ChartArea().width(), chart->width() / 2) << where.toStdString();
            } else if (const auto* results = qobject_cast<const QuestionResultsWindow*>(&window)) {
                const QWidget& students = results->StudentPanel();
                if (students.isVisible()) {
                    EXPECT_FALSE(students.geometry().intersects(over))
                        << where.toStdString() << ": the remote hides students";
                    EXPECT_GE(students.width(), results->width() / 2) << where.toStdString();
                }
                // The window shows either its rows or one question's students; with the students
                // on show the loop ends before its first turn.
                for (int row = 0; row < QuestionResultsWindow::kRows && !students.isVisible(); ++row) {
                    const QWidget& box = results->Row(row);
                    if (box.isVisible()) {
                        // A row's own position is relative to its parent, so it goes through
                        // global coordinates to be comparable with the remote's rectangle in the
                        // window.
                        EXPECT_FALSE(
                            QRect(window.mapFromGlobal(box.mapToGlobal(QPoint())), box.size()).intersects(over))
                            << where.toStdString() << ": the remote hides row " << row + 1;
                    }
                }
            } else {
                // Neither cast matched, so nothing was measured; failing here keeps a wrong widget
                // from passing unnoticed.
                ADD_FAILURE() << where.toStdString() << ": not a statistics window";
            }
            ScreenshotWithWindowOver(window, remote,
                                     u"statistics-%1-remote-%2-%3x%4"_qs.arg(name, dragged ? u"left"_qs : u"right"_qs)
                                         .arg(screen.width())
                                         .arg(screen.height()));
        }
        // Back in the corner, since the next window opened is expected to place itself beside the
        // remote there.
        remote.StandAt(Qt::BottomRightCorner);
    }

    /// The statistics menu of a race or a tug of war: each of its three windows, looked at, then Done.
    void ExpectMenuClearOfRemote(const std::function<bool()>& showStatistics, const QString& game) {
        // Calling an empty std::function would throw, so a missing hook ends the check here.
        ASSERT_TRUE(showStatistics);
        const auto look = [this](const QString& window, const QString& name, ResponderKey close) {
            // Runs later, from the script, when the arguments of the outer lambda are gone; hence
            // the copies.
            return [this, window, name, close] {
                for (QWidget* shown : QApplication::topLevelWidgets()) {
                    if (shown->objectName() == window && shown->isVisible()) {
                        // The chart, a window of its own over the game, opens beside the remote in its corner, as the
                        // teacher's boxes do.
                        if (window == u"GradeDistribution") {
                            OnScreenRemote& remote = responders_.Remote();
                            // The chart may settle after it is shown, so events are processed for
                            // up to five seconds until the two frames part.
                            EXPECT_TRUE(QTest::qWaitFor(
                                [&] { return !shown->frameGeometry().intersects(remote.frameGeometry()); }, 5000))
                                << name.toStdString() << " opens under the remote";
                            // Stepping aside must not push part of the chart off the screen, and
                            // hiding the remote does not count as making room.
                            EXPECT_TRUE(shown->screen()->availableGeometry().contains(shown->frameGeometry()));
                            EXPECT_TRUE(remote.isVisible()) << name.toStdString() << ": the remote gave way";
                        }
                        ExpectClearOfRemote(*shown, name);
                        // Keypad 0 is the teacher's. The key closes the window, so the loop
                        // returns at once and does not touch the widget again. The cast to a
                        // reference throws if the window takes no presses.
                        std::ignore = dynamic_cast<PressTarget&>(*shown).TakePress({.Keypad = 0, .Key = close});
                        return;
                    }
                }
                ADD_FAILURE() << name.toStdString() << " is not on show";
            };
        };
        // The whole script is queued first, because showStatistics returns only after the menu is
        // done with. Keys count from the first entry each time the menu comes up: Enter opens the
        // chart, one Down the results, two Downs the students. Up from the first entry wraps round
        // to Done.
        TeacherScript teacher;
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Enter});
        teacher.Then(u"GradeDistribution"_qs, {},
                     look(u"GradeDistribution"_qs, game + u"-chart"_qs, ResponderKey::Enter));
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Down, ResponderKey::Enter});
        teacher.Then(u"QuestionResults"_qs, {}, look(u"QuestionResults"_qs, game + u"-results"_qs, ResponderKey::Left));
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Down, ResponderKey::Down, ResponderKey::Enter});
        // The same window as the results before it, but opened on its students, so
        // ExpectClearOfRemote takes its other branch.
        teacher.Then(u"QuestionResults"_qs, {},
                     look(u"QuestionResults"_qs, game + u"-students"_qs, ResponderKey::Left));
        teacher.Then(u"frmQMenu"_qs, {ResponderKey::Up, ResponderKey::Enter});
        EXPECT_FALSE(showStatistics());
    }

    // The base class's members are built before this one and outlive it, as the screens refer to
    // them.
    Screens screens_ = QuovletScreens(host_, windows_, &responders_);
};

TEST_P(StatisticsWindowsOnScreen, TheRacesStatisticsStandBesideTheRemote) {
    // Where this is false the test ends as passed, with nothing measured.
    if (!OnScreenOf(GetParam()))
        return;
    workspace_.CurrentGame = std::make_unique<Game>(TeamGame(ActivityKind::Race));
    auto* screen = Play<RaceScreen>();
    ASSERT_NE(screen, nullptr);
    ExpectMenuClearOfRemote(screen->Hooks().ShowStatistics, u"race"_qs);
}

TEST_P(StatisticsWindowsOnScreen, TheTugOfWarsStatisticsStandBesideTheRemote) {
    if (!OnScreenOf(GetParam()))
        return;
    workspace_.CurrentGame = std::make_unique<Game>(TeamGame(ActivityKind::Tug));
    auto* screen = Play<TugScreen>();
    ASSERT_NE(screen, nullptr);
    ExpectMenuClearOfRemote(screen->Hooks().ShowStatistics, u"tug"_qs);
}

TEST_P(StatisticsWindowsOnScreen, TheTimelineTestsChartStandsBesideTheRemote) {
    if (!OnScreenOf(GetParam()))
        return;
    workspace_.CurrentGame = std::make_unique<Game>(MakeTest(kStudents, 6));
    auto* screen = Play<TimelineScreen>();
    ASSERT_NE(screen, nullptr);
    screen->ShowGradeDistribution();
    QWidget* chart = nullptr;
    // Found by type among the top-level windows, since the screen opens the chart as a window of
    // its own and hands back no pointer.
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (qobject_cast<GradeDistributionWindow*>(shown) && shown->isVisible())
            chart = shown;
    ASSERT_NE(chart, nullptr);
    ExpectClearOfRemote(*chart, u"timeline-chart"_qs);
    screen->CloseGradeDistribution();
}

// The timeline test's own board and results views, drawn on its screen, keep beside the remote as the other games'
// play does: every column and cell, the results' title and the teacher's keys.
TEST_P(StatisticsWindowsOnScreen, TheTimelineTestsBoardAndResultsStandBesideTheRemote) {
    if (!OnScreenOf(GetParam()))
        return;
    workspace_.CurrentGame = std::make_unique<Game>(MakeTest(kStudents, 12));
    auto* screen = Play<TimelineScreen>();
    ASSERT_NE(screen, nullptr);
    OnScreenRemote& remote = responders_.Remote();
    const auto expectBeside = [&](const QString& view) {
        for (const bool dragged : {false, true}) {
            // The screen is a page inside the host, so its place on the desktop comes from mapping
            // its origin, not from a window frame.
            const QRect frame = QRect(screen->mapToGlobal(QPoint()), screen->size());
            remote.move(dragged ? frame.left() + 10 : frame.right() - 10 - remote.frameGeometry().width(),
                        frame.top() + frame.height() / 4);
            QCoreApplication::processEvents();
            const QString where = u"%1, the remote at the %2"_qs.arg(view, dragged ? u"left"_qs : u"right"_qs);
            const QRect over = RemoteOver(*screen, remote);
            ASSERT_TRUE(screen->rect().intersects(over)) << where.toStdString();
            const QRect area = screen->PlayArea();
            EXPECT_FALSE(area.intersects(over)) << where.toStdString() << ": the remote hides the test";
            EXPECT_GE(area.width(), screen->width() / 2) << where.toStdString();
            for (const ColumnPlace& column : screen->Layout().Columns) {
                if (column.Visible) {
                    // Columns are laid out in unscaled units, so their edge is scaled before it is
                    // compared. right() is the last pixel inside, and adding 1 gives the edge
                    // proper: at scale 0.5 a column ending at 1199 reaches 1200 * 0.5 = 600, which
                    // just fits an area whose right() is 599.
                    EXPECT_LE(area.left() + (column.Rect.right() + 1) * screen->Scale(), area.right() + 1)
                        << where.toStdString();
                }
            }
            for (const char* name : {"lblStatsTitle", "vseBottomPanel"}) {
                const QWidget& part = Child(*screen, QString::fromLatin1(name));
                // Parts that the present view does not show are passed over.
                if (part.isVisible()) {
                    EXPECT_TRUE(area.contains(part.geometry())) << where.toStdString() << ": " << name;
                }
            }
            ScreenshotWithWindowOver(*screen, remote,
                                     u"timeline-%1-remote-%2-%3x%4"_qs.arg(view, dragged ? u"left"_qs : u"right"_qs)
                                         .arg(screen->width())
                                         .arg(screen->height()));
        }
    };
    expectBeside(u"board"_qs);
    TeacherScript teacher;
    teacher.Then(u"frmQMenu"_qs, {ResponderKey::Down, ResponderKey::Enter});
    ExpectMessage(u"show the exam results"_qs, u"Yes"_qs);
    // The press runs through the menu's second entry and the message before it returns, so both
    // answers must be queued by now and the view can be checked straight after.
    std::ignore = screen->TakePress({.Keypad = 0, .Key = ResponderKey::Question});
    ASSERT_EQ(screen->Test().Showing(), TimelineTest::View::QuestionStatistics);
    expectBeside(u"questions"_qs);
    std::ignore = screen->TakePress({.Keypad = 0, .Key = ResponderKey::Right});
    // Fatal, because measuring the wrong view would prove nothing about this one.
    ASSERT_EQ(screen->Test().Showing(), TimelineTest::View::StudentStatistics);
    expectBeside(u"students"_qs);
    remote.StandAt(Qt::BottomRightCorner);
    std::ignore = screen->TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
}

// Each of the four tests runs once for each size. The generator names a run after its size, such
// as 800x600, which keeps to the letters and digits that test names allow.
INSTANTIATE_TEST_SUITE_P(Projectors, StatisticsWindowsOnScreen,
                         testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)),
                         [](const testing::TestParamInfo<QSize>& info) {
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

}  // namespace
