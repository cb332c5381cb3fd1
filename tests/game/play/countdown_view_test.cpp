/*
 * Draws the countdown bar at three moments of simulated time and reads its width and colour back
 * from the grabbed picture, then takes a screenshot of the text style.
 */
#include "game/play/ui/countdown_view.h"

#include <gmock/gmock.h>

#include <QImage>

#include "game/model/game.h"
#include "game/play/countdown_clock.h"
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
    // The waits add up to 0, 5 and 10 seconds of ten: full and green, half and yellow, then
    // nothing left, so even the first pixel is black.
    for (const Case& c :
         {Case{0, qRgb(0, 255, 0), 200}, Case{5000, qRgb(255, 255, 0), 100}, Case{5000, qRgb(0, 0, 0), 0}}) {
        time.Advance(c.after);
        const QImage picture = view.grab().toImage();
        EXPECT_EQ(picture.pixel(0, 20), c.width > 0 ? c.colour : qRgb(0, 0, 0)) << c.after;
        if (c.width > 0 && c.width < 200) {
            // Pixels 98 and 102 lie either side of the bar's end at 100, with room for rounding.
            EXPECT_EQ(picture.pixel(c.width - 2, 20), c.colour);
            EXPECT_EQ(picture.pixel(c.width + 2, 20), qRgb(0, 0, 0));
        }
    }
    view.SetStyle(CountdownView::Style::Text);
    Screenshot(view, u"countdown-text"_qs);
}

}  // namespace
