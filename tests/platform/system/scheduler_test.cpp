#include "platform/system/scheduler.h"

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include "support/driven_scheduler.h"

namespace {

void RunLoopFor(int milliseconds) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(SystemSchedulerTest, CallsOnceLaterAndNeverAfterItsTimerHasGone) {
    SystemScheduler scheduler;
    int once = 0, cancelled = 0, repeated = 0;
    Timer single = scheduler.After(10, [&] { ++once; });
    EXPECT_TRUE(single.IsActive());
    {
        Timer dropped = scheduler.After(10, [&] { ++cancelled; });
    }
    Timer repeating;
    repeating = scheduler.Every(5, [&] {
        if (++repeated == 3)
            repeating.Stop();
    });
    EXPECT_EQ(once, 0) << "nothing runs inside the call that schedules";
    // Each call comes on a turn of the event loop of its own, which a loaded machine may give late.
    EXPECT_TRUE(QTest::qWaitFor([&] { return once == 1 && repeated == 3; }, 5000));
    // Then a while in which what was stopped or went away calls no more.
    RunLoopFor(80);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(single.IsActive());
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(repeated, 3);
    EXPECT_GE(scheduler.Milliseconds(), 80);
}

TEST(DrivenSchedulerTest, RunsDueCallsInTimeOrderAtTheirOwnTimes) {
    DrivenScheduler scheduler;
    std::vector<std::pair<QString, qint64>> calls;
    auto note = [&](const QString& name) { return [&, name] { calls.emplace_back(name, scheduler.Milliseconds()); }; };
    Timer late = scheduler.After(30, note(u"late"_qs));
    Timer blink = scheduler.Every(20, note(u"blink"_qs));
    Timer second;
    Timer chained = scheduler.After(10, [&] {
        calls.emplace_back(u"first"_qs, scheduler.Milliseconds());
        second = scheduler.After(5, note(u"second"_qs));
    });
    scheduler.Advance(45);
    EXPECT_THAT(
        calls, testing::ElementsAre(std::pair(u"first"_qs, 10), std::pair(u"second"_qs, 15), std::pair(u"blink"_qs, 20),
                                    std::pair(u"late"_qs, 30), std::pair(u"blink"_qs, 40)));
    EXPECT_EQ(scheduler.Milliseconds(), 45);
    blink.Stop();
    scheduler.Advance(100);
    EXPECT_EQ(calls.size(), 5u);
}

// A call that runs a loop of its own, in which the test moves the clock on, as a box opened from a game's timer does
// under the random runs, left the clock moved back to where the outer move ended: a call the loop scheduled for "now"
// was then still to come, and the scenes it was to draw stood blank at the end of a tug of war.
TEST(DrivenSchedulerTest, TheClockMovedOnWithinACallIsNeverTakenBack) {
    DrivenScheduler scheduler;
    std::vector<std::pair<QString, qint64>> calls;
    Timer inner;
    Timer outer = scheduler.After(10, [&] {
        scheduler.Advance(100);
        inner = scheduler.After(0, [&] { calls.emplace_back(u"now"_qs, scheduler.Milliseconds()); });
    });
    Timer between = scheduler.After(50, [&] { calls.emplace_back(u"between"_qs, scheduler.Milliseconds()); });
    scheduler.Advance(20);
    EXPECT_EQ(scheduler.Milliseconds(), 110);
    EXPECT_THAT(calls, testing::ElementsAre(std::pair(u"between"_qs, 50), std::pair(u"now"_qs, 110)));
}

}  // namespace
