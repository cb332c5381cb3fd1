#include <gmock/gmock.h>

#include <QTest>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

#include "game/model/activity_kind.h"
#include "game/storage/saved_activities.h"
#include "journeys/classroom.h"

// The teacher works a game from the on-screen wand alone on a projector of each size, and opens the grade chart from
// it mid-question and once the game has ended: the chart stands beside the wand, the wand stays whole on the free
// part of the screen, and its keys still work the chart.

namespace {

using enum ResponderKey;

constexpr const char* kWand = "Virtual Wand";
constexpr const char* kChart = "Grade Distribution";

class ChartBesideTheOnScreenWand : public testing::TestWithParam<QSize> {
protected:
    void StartTheRace() {
        SaveCellsSequence(room_.Home(), ActivityKind::Race, u"Cells race"_qs);
        room_.StartWithTheOnScreenWand();
        room_.StartTheSavedRaceOfTwo();
    }

    /// From the start, the only saved poll into play, the class checked in and answering open on the first question.
    void StartThePoll() {
        SaveCellsSequence(room_.Home(), ActivityKind::Poll, u"Cells poll"_qs);
        room_.StartWithTheOnScreenWand();
        room_.StartTheSavedPollOfTwo();
    }

    /// The whole wand stands on the screen, and the chart, once it has settled, beside it and within the screen.
    void ExpectTheChartBesideTheWand(const QString& picture) {
        VirtualDesktop& desktop = room_.Desktop();
        const QRect screen(QPoint(0, 0), desktop.ScreenSize());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const std::optional<QRect> wand = desktop.FrameIfShown(QString::fromLatin1(kWand));
                const std::optional<QRect> chart = desktop.FrameIfShown(QString::fromLatin1(kChart));
                return wand && chart && !wand->intersects(*chart);
            },
            10'000))
            << "the chart stands over the wand, or the wand gave way to it";
        const std::optional<QRect> wand = desktop.FrameIfShown(QString::fromLatin1(kWand));
        const std::optional<QRect> chart = desktop.FrameIfShown(QString::fromLatin1(kChart));
        ASSERT_TRUE(wand && chart);
        EXPECT_TRUE(screen.contains(*wand)) << "the wand is cut by the screen's edge";
        EXPECT_TRUE(screen.contains(*chart)) << "the chart is cut by the screen's edge";
        EXPECT_GE(chart->width(), screen.width() / 2) << "the chart is too narrow to read";
        room_.Snap(picture);
    }

    /// From the game's screen `page`, with the wand alone: its teacher's menu, the statistics at `item`, the grade
    /// chart, looked at, closed with the wand's Enter, and back to the game with Done.
    void OpenTheChartFromTheWand(const QString& page, ResponderKey item, const QString& picture) {
        room_.WandTo(Question, page);
        OpenTheChartFromTheMenu(item, picture);
    }
    void OpenTheChartFromTheMenu(ResponderKey item, const QString& picture) {
        room_.WandTo(item, u"frmQMenu"_qs);
        if (!room_.Desktop().AwaitNewWindow(u"Game Statistics"_qs, 10'000))
            throw std::runtime_error("the statistics menu did not come up");
        room_.WandTo(Enter, u"frmQMenu"_qs);  // Grade Distribution, the first
        if (!room_.Desktop().AwaitNewWindow(QString::fromLatin1(kChart), 10'000))
            throw std::runtime_error("the grade chart did not come up with the keyboard");
        ExpectTheChartBesideTheWand(picture);
        room_.WandTo(Enter, u"GradeDistribution"_qs);
        room_.Log().Await(u"Acted Input: Wand = 0, Key = 382 (Enter) by GradeDistribution"_qs, 10'000);
    }

    Classroom room_{2, GetParam()};
};

TEST_P(ChartBesideTheOnScreenWand, MidQuestionAndAtTheEndOfARace) {
    try {
        StartTheRace();
        // The teacher drags the wand down past the screen's foot, where its lowest keys cannot be clicked, as a wand
        // placed for a larger screen stands. The menu that he opens from his remote brings all of it back.
        VirtualDesktop& desktop = room_.Desktop();
        const QRect wand = desktop.ShownWindowFrame(QString::fromLatin1(kWand));
        const QPoint grip = wand.topLeft() + QPoint(10, wand.height() / 2);
        const int down = std::min(150, desktop.ScreenSize().height() - 2 - grip.y());
        desktop.Drag(grip, grip + QPoint(0, down));
        ASSERT_TRUE(desktop.AwaitShownWindowAt(QString::fromLatin1(kWand), wand.translated(0, down)));
        room_.Teacher(Question);
        if (!desktop.AwaitNewWindow(u"Make a Selection:"_qs, 10'000))
            throw std::runtime_error("the teacher's menu did not come up");
        const QRect screen(QPoint(0, 0), desktop.ScreenSize());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const std::optional<QRect> shown = desktop.FrameIfShown(QString::fromLatin1(kWand));
                return shown && screen.contains(*shown);
            },
            10'000))
            << "the wand stays cut by the screen's foot";
        room_.Snap(u"race-wand-back-on-the-screen"_qs);
        OpenTheChartFromTheMenu(Key6, u"race-chart-beside-the-wand-mid-question"_qs);
        room_.WandTo(Up, u"frmQMenu"_qs);
        room_.WandTo(Enter, u"frmQMenu"_qs);  // Done
        room_.Log().Await(u"Race: the clocks run on"_qs);
        for (int n = 1; n <= int(std::size(kCellQuestions)); ++n) {
            room_.TeacherUntil(Right, u"Racing State = 3"_qs);
            room_.StudentsUntil({{1, Key1}, {2, Key2}}, u"Play: 2 answered"_qs);
            room_.TeacherUntil(Right, u"Racing State = 5"_qs);
            // The Right goes again only until the cars set off: one sent while they run and taken once the next
            // question is up would open its answering.
            if (n < int(std::size(kCellQuestions))) {
                room_.TeacherUntil(Right, u"Race scene: <invoke name=\"qyl_startRace\""_qs);
                room_.Log().Await(u"Play: question %1"_qs.arg(n + 1));
            } else {
                room_.TeacherUntil(Right, u"FINISHED SAVING SESSION"_qs);
            }
        }
        // At the end the statistics come up by themselves.
        if (!room_.Desktop().AwaitNewWindow(u"Game Statistics"_qs, 30'000))
            throw std::runtime_error("the race's end showed no statistics");
        room_.WandTo(Enter, u"frmQMenu"_qs);
        if (!room_.Desktop().AwaitNewWindow(QString::fromLatin1(kChart), 10'000))
            throw std::runtime_error("the grade chart did not come up with the keyboard");
        ExpectTheChartBesideTheWand(u"race-chart-beside-the-wand-at-the-end"_qs);
        room_.WandTo(Enter, u"GradeDistribution"_qs);
        room_.WandTo(Up, u"frmQMenu"_qs);
        room_.WandTo(Enter, u"frmQMenu"_qs);  // Done
        room_.Answer(u"Would you like to save this session and record its results"_qs, u"alt+y"_qs);
        room_.Answer(u"Activity saved!"_qs, u"Return"_qs);
        room_.Log().Await(u"Screen state 3"_qs);
    } catch (...) {
        room_.Snap(u"race-chart-beside-the-wand-failed"_qs);
        throw;
    }
}

// The poll's bar docks along the screen's foot and takes that strip from the free part of the screen: the wand comes up
// out of it, whole, and the grade chart, which fills the room above the bar, keeps its bars clear of the wand.
TEST_P(ChartBesideTheOnScreenWand, AboveThePollsBar) {
    VirtualDesktop& desktop = room_.Desktop();
    try {
        StartThePoll();
        const QRect screen(QPoint(0, 0), desktop.ScreenSize());
        const QRect bar = desktop.ShownWindowFrame(u"Quovlet! Answer Bar"_qs);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const std::optional<QRect> wand = desktop.FrameIfShown(QString::fromLatin1(kWand));
                return wand && screen.contains(*wand) && !wand->intersects(bar);
            },
            10'000))
            << "the wand stands under the bar or past the screen's edge";
        room_.Snap(u"poll-wand-above-the-bar"_qs);
        room_.WandTo(Question, u"frmActivityBar"_qs);
        room_.WandTo(Key4, u"frmQMenu"_qs);
        if (!desktop.AwaitNewWindow(u"Game Statistics"_qs, 10'000))
            throw std::runtime_error("the statistics menu did not come up");
        room_.WandTo(Key1, u"frmQMenu"_qs);
        room_.Log().Await(u"Grade Distribution of"_qs, 10'000);
        desktop.AwaitShown(QString::fromLatin1(kChart));
        const std::optional<QRect> wand = desktop.FrameIfShown(QString::fromLatin1(kWand));
        ASSERT_TRUE(wand) << "the wand gave way to the chart";
        EXPECT_TRUE(screen.contains(*wand) && !wand->intersects(bar)) << "the wand stands under the bar";
        room_.Snap(u"poll-chart-beside-the-wand"_qs);
        // The bar takes the wand's keys and hands the chart those that close it.
        room_.WandTo(Key2, u"frmActivityBar"_qs);
        room_.Log().Await(u"Acted Input: Wand = 0, Key = 322 (2) by frmActivityBar to GradeDistribution"_qs, 10'000);
    } catch (...) {
        room_.Snap(u"poll-chart-beside-the-wand-failed"_qs);
        throw;
    }
}

// The file chooser that a saved activity's export opens is the largest window of the teacher's: it stands beside the
// wand, narrowed to the room it leaves, or the wand gives way while it stands; either way the whole chooser is on the
// screen, and the wand is back where it stood once the chooser closes.
TEST_P(ChartBesideTheOnScreenWand, TheFileChooserOfAnExport) {
    VirtualDesktop& desktop = room_.Desktop();
    try {
        SaveCellsSequence(room_.Home(), ActivityKind::Race, u"Cells race"_qs);
        room_.StartWithTheOnScreenWand();
        room_.OpenTheSampleCourse();
        room_.OpenTheGameMenu({u"QylRace Challenge"_qs});
        room_.DownTheMenu(u"QylRace Challenge"_qs, {u"Random Selection"_qs, u"Open"_qs});
        room_.Teacher(Enter);
        desktop.AwaitWindow(u"Quovlet! Load Activity"_qs);
        const QRect stood = desktop.ShownWindowFrame(QString::fromLatin1(kWand));
        desktop.Press(u"alt+e"_qs);
        desktop.AwaitWindow(u"Export to File"_qs);
        const QRect screen(QPoint(0, 0), desktop.ScreenSize());
        EXPECT_TRUE(desktop.AwaitClearOfActiveWindow(QString::fromLatin1(kWand)))
            << "the chooser stands under the wand";
        const QRect chooser = desktop.ActiveWindowFrame();
        EXPECT_TRUE(screen.contains(chooser)) << "the chooser is cut by the screen's edge";
        room_.Snap(u"export-chooser-beside-the-wand"_qs);
        desktop.Press(u"Escape"_qs);
        desktop.AwaitWindow(u"Quovlet! Load Activity"_qs);
        EXPECT_TRUE(desktop.AwaitShownWindowAt(QString::fromLatin1(kWand), stood))
            << "the wand did not come back where it stood";
        room_.Snap(u"export-chooser-closed"_qs);
    } catch (...) {
        room_.Snap(u"export-chooser-failed"_qs);
        throw;
    }
}

INSTANTIATE_TEST_SUITE_P(Projectors, ChartBesideTheOnScreenWand, testing::ValuesIn(kProjectorScreens), ScreenName);

}  // namespace
