#include "responders/ui/kept_in_sight.h"

#include <gmock/gmock.h>

namespace {

// A notice over a question: its place keeps off the question's last line by the margin where the screen has room for
// that, and stands tight beside the line, rather than over it, where it has not.
TEST(PlaceClearOf, KeepsAMarginOffTheLinesBesideItWhereThereIsRoom) {
    const QSize notice(200, 60);
    const QRect line(0, 0, 400, 100);  // the question's lines, at the head of the screen
    struct Case {
        const char* Name;
        QRect Area;
        int Margin;
        QPoint Expected;
    };
    const Case cases[] = {
        // Under the line by the margin, as the rows beneath it are free.
        {"room below", QRect(0, 0, 400, 300), 12, QPoint(100, 112)},
        // Only the notice's own height is left under the line: it stands there, tight, rather than over the line.
        {"no room for the margin", QRect(0, 0, 400, 164), 12, QPoint(100, 100)},
        {"no margin asked", QRect(0, 0, 400, 300), 0, QPoint(100, 100)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceClearOf(notice, c.Area, {}, {line}, {}, c.Margin), c.Expected) << c.Name;
}

// The margin is the last thing it gives up: a place that covers a line, a button or a label loses to one that keeps
// clear of them all, however tight.
TEST(PlaceClearOf, CoversNothingForTheSakeOfItsMargin) {
    const QSize notice(200, 60);
    // A button at the left and a label at the right leave a gap just the notice's width between them.
    const std::vector<QRect> kept{QRect(0, 0, 100, 400)};
    const std::vector<QRect> written{QRect(300, 0, 100, 400)};
    const QPoint place = PlaceClearOf(notice, QRect(0, 0, 400, 400), kept, {}, written, 12);
    EXPECT_EQ(place, QPoint(100, 0));
}

}  // namespace
