/*
 * Runs the countdown clock, its text and the two pace adjusters without real waiting. Time passes
 * only when a test advances the driven scheduler, so a whole hour can be checked at once, and
 * signal spies count ticks and endings. The adjusters are fed one key at a time: HandleKey returns
 * an empty string for a key it took and otherwise the reason it did not, while a finished or
 * abandoned entry arrives as an Okay or Cancel signal.
 */
#include <gmock/gmock.h>

#include <QSignalSpy>

#include "game/model/game.h"
#include "game/play/countdown_clock.h"
#include "game/play/pace_adjusters.h"
#include "responders/key_codes.h"
#include "support/driven_scheduler.h"

namespace {

using Unit = CountdownClock::TickUnit;
using Direction = CountdownClock::Direction;

TEST(ClockText, ShowsMinutesSecondsAndTenths) {
    struct Case {
        int value;
        Unit unit;
        const char16_t* text;
    };
    // Tenths are split off first: 754 is 75.4 seconds, shown as 1:15.4, and below a minute the
    // minutes are left out, so 54 shows as 05.4. A negative value keeps its minus sign in the last
    // field.
    for (const Case& c :
         {Case{75, Unit::Seconds, u"1:15"}, Case{5, Unit::Seconds, u"0:05"}, Case{0, Unit::Seconds, u"0:00"},
          Case{-5, Unit::Seconds, u"0:-05"}, Case{754, Unit::Tenths, u"1:15.4"}, Case{54, Unit::Tenths, u"05.4"},
          Case{0, Unit::Tenths, u"00.0"}, Case{-5, Unit::Tenths, u"00.-5"}})
        EXPECT_EQ(ClockText(c.value, c.unit), QString::fromUtf16(c.text)) << c.value;
}

// Members are built in the order they are declared: the clock needs the scheduler and the spies
// need the clock, so this order has to stay.
struct ClockFixture : testing::Test {
    DrivenScheduler time;
    Game game{ActivityKind::Race};
    CountdownClock clock{time};
    QSignalSpy ticks{&clock, &CountdownClock::Ticked};
    QSignalSpy ranOut{&clock, &CountdownClock::RanOut};
};

TEST_F(ClockFixture, ACountdownStopsAtZeroAfterOneTickEach) {
    clock.Init(&game, 90, Direction::Down, Unit::Seconds);
    EXPECT_EQ(clock.Text(), u"1:30"_qs);
    // Ninety seconds give ninety ticks, the last of them reaching 0, where the clock pauses itself
    // and announces the end once.
    time.Advance(90 * 1000);
    EXPECT_EQ(clock.Value(), 0);
    EXPECT_TRUE(clock.Paused());
    EXPECT_EQ(ticks.count(), 90);
    EXPECT_EQ(ranOut.count(), 1);
    // A further minute adds no tick, since the clock is paused.
    time.Advance(60 * 1000);
    EXPECT_EQ(ticks.count(), 90);

    // Run on from 0, it goes below.
    clock.SetPaused(false);
    time.Advance(2000);
    EXPECT_EQ(clock.Value(), -2);
    // The message takes the place of the time in the text and stops the clock, whose value stays
    // at -2.
    clock.PauseWithMessage(u"Time's up"_qs);
    EXPECT_EQ(clock.Text(), u"Time's up"_qs);
    time.Advance(5000);
    EXPECT_EQ(clock.Value(), -2);
}

TEST_F(ClockFixture, TenthsManualStepsAndTheGameLock) {
    // In tenths the value 50 is five seconds, and each 100 ms takes one off.
    clock.Init(&game, 50, Direction::Down, Unit::Tenths);
    EXPECT_EQ(clock.Text(), u"05.0"_qs);
    time.Advance(100);
    EXPECT_EQ(clock.Text(), u"04.9"_qs);

    game.SetOption(Opt::GameLock, OptionValue::Boolean(true));
    // A second would be ten ticks, but the locked game holds both the value and the elapsed time
    // where they were.
    time.Advance(1000);
    EXPECT_EQ(clock.Value(), 49);
    EXPECT_EQ(clock.ElapsedTime(), 1);
    game.SetOption(Opt::GameLock, OptionValue::Boolean(false));

    // The last argument makes the clock manual: ten seconds pass without moving it from 2, and
    // only ManualStep takes it on.
    clock.Init(&game, 2, Direction::Down, Unit::Seconds, true);
    ticks.clear();
    time.Advance(10000);
    EXPECT_EQ(clock.Value(), 2);
    clock.ManualStep();
    // The first step announces no tick. The second does, and after two steps from 2 the clock has
    // run out once.
    EXPECT_EQ(ticks.count(), 0);
    clock.ManualStep();
    EXPECT_EQ(ticks.count(), 1);
    EXPECT_EQ(ranOut.count(), 1);

    // A negative countdown does not start a stopped clock.
    clock.Init(&game, -3, Direction::Down, Unit::Seconds);
    EXPECT_TRUE(clock.Paused());
    EXPECT_DOUBLE_EQ(clock.Fraction(), 1.0);
}

TEST_F(ClockFixture, UnlimitedTimeNeverEndsAQuestion) {
    // A limit of 0 means no limit: the clock counts up instead, reaching 3600 after an hour, and
    // never announces an end.
    StartQuestionClock(clock, game, 0);
    time.Advance(3600 * 1000);
    EXPECT_EQ(ranOut.count(), 0);
    EXPECT_EQ(clock.Value(), 3600);
    // Starting the same clock again with 20 replaces the unlimited run, and this time the end
    // comes.
    StartQuestionClock(clock, game, 20);
    time.Advance(20 * 1000);
    EXPECT_EQ(ranOut.count(), 1);
}

TEST(TimeAdjuster, DigitsShiftInAndEnterTakesThem) {
    struct Case {
        std::vector<int> digits;
        QString entry;
        int minutes, seconds;
    };
    // The last two digits are the seconds and those before them the minutes, with no carrying, so
    // 99 stays 99 seconds. Once four digits are in, a fifth replaces the last: 1, 2, 3, 4, 5
    // leaves 12:35.
    for (const Case& c : {Case{{5, 0}, u":50"_qs, 0, 50}, Case{{2, 3, 0, 0}, u"23:00"_qs, 23, 0},
                          Case{{9, 9}, u":99"_qs, 0, 99}, Case{{1, 2, 3, 4, 5}, u"12:35"_qs, 12, 35}}) {
        TimeAdjuster adjuster;
        QSignalSpy okay(&adjuster, &TimeAdjuster::Okay);
        adjuster.Prepare();
        for (int digit : c.digits)
            EXPECT_EQ(adjuster.HandleKey(*DigitKey(digit)), QString()) << digit;
        EXPECT_EQ(adjuster.Entry(), c.entry);
        EXPECT_EQ(adjuster.HandleKey(ResponderKey::Enter), QString());
        ASSERT_EQ(okay.count(), 1) << c.entry.toStdString();
        EXPECT_EQ(okay[0][0].toInt(), c.minutes);
        EXPECT_EQ(okay[0][1].toInt(), c.seconds);
    }

    TimeAdjuster adjuster;
    QSignalSpy okay(&adjuster, &TimeAdjuster::Okay);
    QSignalSpy cancel(&adjuster, &TimeAdjuster::Cancel);
    // A key that changes nothing says why, so that the log does not count it as taken.
    EXPECT_EQ(adjuster.HandleKey(ResponderKey::Enter), u"the time adjuster holds no time to take"_qs);
    EXPECT_EQ(adjuster.HandleKey(ResponderKey::Key5), QString());
    // Clear works in two stages: the first press empties the entry, and only a press on an empty
    // entry cancels.
    EXPECT_EQ(adjuster.HandleKey(ResponderKey::Clear), QString());
    EXPECT_EQ(adjuster.Entry(), QString());
    EXPECT_EQ(cancel.count(), 0);
    EXPECT_EQ(adjuster.HandleKey(ResponderKey::Clear), QString());
    EXPECT_EQ(cancel.count(), 1);
    EXPECT_EQ(okay.count(), 0);
    for (ResponderKey key : {ResponderKey::Key4, ResponderKey::Key3, ResponderKey::Key2, ResponderKey::Key1})
        EXPECT_EQ(adjuster.HandleKey(key), QString());
    // The entry is full at 43:21, so another 1 would replace a 1 with itself. That changes nothing
    // and is reported, unlike a different digit.
    EXPECT_EQ(adjuster.HandleKey(ResponderKey::Key1), u"the time adjuster's four digits already end in 1"_qs);
    EXPECT_EQ(adjuster.HandleKey(ResponderKey::Up), u"the time adjuster takes only digits, Clear and Enter"_qs);
    EXPECT_EQ(adjuster.Entry(), u"43:21"_qs);
    EXPECT_EQ(okay.count(), 0);
}

TEST(SpeedAdjuster, ArrowsStepWithinTheRange) {
    SpeedAdjuster adjuster;
    QSignalSpy okay(&adjuster, &SpeedAdjuster::Okay);
    adjuster.Prepare(16);
    // Up and Right each add one, taking 16 to 18.
    EXPECT_EQ(adjuster.HandleKey(ResponderKey::Up), QString());
    EXPECT_EQ(adjuster.HandleKey(ResponderKey::Right), QString());
    EXPECT_EQ(adjuster.HandleKey(ResponderKey::Key1), u"the speed adjuster takes only the arrows, Clear and Enter"_qs);
    EXPECT_EQ(adjuster.HandleKey(ResponderKey::Enter), QString());
    ASSERT_EQ(okay.count(), 1);
    EXPECT_EQ(okay[0][0].toInt(), 18);

    // An arrow at an end of the range changes nothing, and says so.
    adjuster.Prepare(1);
    EXPECT_EQ(adjuster.HandleKey(ResponderKey::Left), u"the reading speed is already the slowest"_qs);
    EXPECT_EQ(adjuster.HandleKey(ResponderKey::Down), u"the reading speed is already the slowest"_qs);
    EXPECT_EQ(adjuster.Speed(), 1);
    // A speed above the range is brought down to its top, 32, which the caption calls unlimited
    // time.
    adjuster.Prepare(64);
    EXPECT_EQ(adjuster.HandleKey(ResponderKey::Up), u"the reading speed is already the fastest"_qs);
    EXPECT_EQ(adjuster.Speed(), 32);
    EXPECT_EQ(adjuster.Caption(), u"Unlimited time"_qs);
}

// Enter alone on the teacher's device takes the time typed: it is offered once a digit has been, and not before.
TEST(TimeAdjuster, TheTeachersDeviceOffersEnterOnlyWithATimeTyped) {
    TimeAdjuster adjuster;
    adjuster.Prepare();
    // Returns whether Enter alone is among the device's keys, and checks on the way that the
    // panel's text says the same, so that the student of the screen is never told of a key that is
    // not there.
    const auto offersEnter = [&adjuster] {
        const DevicePanel panel = adjuster.OnDevice();
        // An entry with nothing typed stands for Enter pressed alone.
        const bool keyed = std::ranges::any_of(panel.Keys, [](const DevicePanel::Entry& entry) {
            return entry.Typed.isEmpty() && entry.Key == ResponderKey::Enter;
        });
        EXPECT_EQ(keyed, panel.Text.contains(u"Press Enter alone"_qs)) << panel.Text.toStdString();
        return keyed;
    };
    EXPECT_FALSE(offersEnter());
    EXPECT_NE(adjuster.HandleKey(ResponderKey::Enter), QString()) << "Enter alone takes nothing yet";
    EXPECT_EQ(adjuster.HandleKey(ResponderKey::Key5), QString());
    EXPECT_TRUE(offersEnter());
    EXPECT_EQ(adjuster.HandleKey(ResponderKey::Clear), QString());
    EXPECT_FALSE(offersEnter()) << "cleared, the entry holds no time again";
}

// The teacher's device offers a way the speed can go, and none past either end, where the adjuster would refuse it.
TEST(SpeedAdjuster, TheTeachersDeviceOffersOnlyTheWaysTheSpeedCanGo) {
    // Collects what has to be typed for each key offered, in the panel's order; the empty string
    // is Enter alone.
    const auto typedKeys = [](const DevicePanel& panel) {
        QStringList typed;
        for (const DevicePanel::Entry& entry : panel.Keys)
            typed << entry.Typed;
        return typed;
    };
    SpeedAdjuster adjuster;
    // In the middle of the range both ways are offered; at 1 the way down is missing and at 32 the
    // way up. Clear and Enter are offered in each case.
    const struct {
        int Speed;
        QStringList Typed;
        const char* Moves;
    } cases[] = {{16, {u"f"_qs, u"s"_qs, u"c"_qs, u""_qs}, "Type f and then press Enter for faster, s for slower."},
                 {1, {u"f"_qs, u"c"_qs, u""_qs}, "Type f and then press Enter for faster."},
                 {32, {u"s"_qs, u"c"_qs, u""_qs}, "Type s and then press Enter for slower."}};
    for (const auto& [speed, typed, moves] : cases) {
        adjuster.Prepare(speed);
        const DevicePanel panel = adjuster.OnDevice();
        EXPECT_EQ(typedKeys(panel), typed) << "at speed " << speed;
        EXPECT_THAT(panel.Text.toStdString(), testing::HasSubstr(moves)) << "at speed " << speed;
        for (const DevicePanel::Entry& entry : panel.Keys)
            if (entry.Key == ResponderKey::Up || entry.Key == ResponderKey::Down) {
                // Each offered arrow is tried on an adjuster of its own, so that one step does not
                // move the speed from which the next is tried.
                SpeedAdjuster trial;
                trial.Prepare(speed);
                EXPECT_EQ(trial.HandleKey(entry.Key), QString())
                    << "at speed " << speed << ", " << entry.Typed.toStdString();
            }
    }
}

}  // namespace
