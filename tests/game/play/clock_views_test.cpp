/*
 * Draws the countdown and the two pace panels off simulated time and key presses, then reads back
 * pixels and child widgets. The bar is checked through the colours of a grabbed picture. The
 * panels are checked in both directions: what an adjuster holds appears in its panel, and a button
 * or scroll bar in the panel acts on the adjuster.
 */
#include <gmock/gmock.h>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>

#include "game/model/game.h"
#include "game/play/countdown_clock.h"
#include "game/play/pace_adjusters.h"
#include "game/play/ui/countdown_view.h"
#include "game/play/ui/pace_panels.h"
#include "responders/key_codes.h"
#include "support/driven_scheduler.h"
#include "support/windows.h"

namespace {

TEST(CountdownView, TheBarShrinksFromGreenThroughYellowToRed) {
    DrivenScheduler time;
    Game game(ActivityKind::Race);
    CountdownClock clock(time);
    CountdownView view(clock);
    view.resize(200, 40);
    view.SetStyle(CountdownView::Style::Bar);
    clock.Init(&game, 10, CountdownClock::Direction::Down, CountdownClock::TickUnit::Seconds);
    struct Case {
        int after;
        QRgb colour;
        int width;
    };
    // The waits add up, so the pictures are taken at 0, 5 and 10 seconds of a 10-second countdown.
    // Half the time leaves half of the 200 pixels, hence a bar 100 wide.
    for (const Case& c :
         {Case{0, qRgb(0, 255, 0), 200}, Case{5000, qRgb(255, 255, 0), 100}, Case{5000, qRgb(0, 0, 0), 0}}) {
        time.Advance(c.after);
        const QImage picture = view.grab().toImage();
        EXPECT_EQ(picture.pixel(0, 20), c.width > 0 ? c.colour : qRgb(0, 0, 0)) << c.after;
        if (c.width > 0 && c.width < 200) {
            // Two pixels either side of the bar's end, at 98 and 102, leave room for rounding at
            // the edge.
            EXPECT_EQ(picture.pixel(c.width - 2, 20), c.colour);
            EXPECT_EQ(picture.pixel(c.width + 2, 20), qRgb(0, 0, 0));
        }
    }
    view.SetStyle(CountdownView::Style::Text);
    Screenshot(view, u"countdown-text"_qs);
}

}  // namespace

namespace {

TEST(PacePanels, ShowWhatTheKeysEnterAndAnswerTheirButtons) {
    TimeAdjuster time;
    TimeAdjustPanel timePanel(time);
    QSignalSpy okay(&time, &TimeAdjuster::Okay);
    time.Prepare();
    std::ignore = time.HandleKey(ResponderKey::Key1);
    std::ignore = time.HandleKey(ResponderKey::Key5);
    // The digits 1 and 5 shift in from the right as seconds, and no minutes show before the colon.
    EXPECT_EQ(Child<QLineEdit>(timePanel, u"txtTimeAdjust"_qs).text(), u":15"_qs);
    Click(timePanel, u"btnTimeAdjustOK"_qs);
    ASSERT_EQ(okay.count(), 1);
    Screenshot(timePanel, u"time-adjust"_qs);

    SpeedAdjuster speed;
    SpeedAdjustPanel speedPanel(speed);
    speed.Prepare(32);
    EXPECT_EQ(Child<QScrollBar>(speedPanel, u"hsbQuestionSpeed"_qs).value(), 32);
    EXPECT_EQ(Child<QLabel>(speedPanel, u"lblSpeedAdjust"_qs).text(), u"Unlimited time"_qs);
    // Moving the scroll bar sets the adjuster's speed, the opposite way from Prepare above.
    Child<QScrollBar>(speedPanel, u"hsbQuestionSpeed"_qs).setValue(10);
    EXPECT_EQ(speed.Speed(), 10);
    Screenshot(speedPanel, u"speed-adjust"_qs);
}

}  // namespace
