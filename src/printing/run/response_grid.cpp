/*
 * Draws a grid of five places side by side, each with a space to write in above a column of
 * bubbles, and steps below it. Both the size and the drawing come from the same constants and the
 * same list of signs, so they stay in agreement.
 */
#include "printing/run/response_grid.h"

#include "platform/pages/page_canvas.h"

namespace {

constexpr int kPlaces = 5;
constexpr int kPlaceWidth = 300;
constexpr int kWritingHeight = 340;
constexpr int kRowHeight = 230;
constexpr int kBubbleSize = 190;
constexpr int kPadding = 40;
// The order is that of the bubbles from top to bottom. The minus is an en dash and has to stay
// first, because MayStand finds it by position.
constexpr QStringView kSigns = u"\u2013/.0123456789";

const PagePen kThinPen{.Width = 8};

/// A minus can only lead, and a fraction bar needs a digit on either side.
bool MayStand(QChar sign, int place) {
    if (sign == kSigns.front())
        return place == 0;
    // With five places, the bar may stand in places 1 to 3, counted from 0.
    return sign != u'/' || (place > 0 && place < kPlaces - 1);
}

void DrawBubble(PageCanvas& canvas, QPoint middle, QChar sign) {
    const FontFace& face = FontFace::Of({.Size = 6.5, .Bold = sign == u'.'});
    const QString text(sign);
    const QRect box(middle - QPoint(kBubbleSize, kBubbleSize) / 2, QSize(kBubbleSize, kBubbleSize));
    canvas.Draw(BoxMark{.Box = box, .Outline = kThinPen, .Round = true});
    canvas.Draw(TextMark{middle + QPointF(-face.Width(text) / 2, face.Ascent() * 0.39), text, &face});
}

}  // namespace

QSize NumResponseGridSize() {
    // The 13 signs give 340 + 13 * 230 + 2 * 40 = 3410 in height, and the width is 5 * 300 = 1500.
    return {kPlaces * kPlaceWidth, kWritingHeight + static_cast<int>(kSigns.size()) * kRowHeight + 2 * kPadding};
}

void PrintNumResponseGrid(PageCanvas& canvas) {
    const QRect grid(QPoint(canvas.X(), canvas.Y()), NumResponseGridSize());
    const int bubblesTop = grid.y() + kWritingHeight;
    canvas.DrawBox(grid);
    canvas.DrawLine(grid.x(), bubblesTop, grid.x() + grid.width(), bubblesTop);
    for (int place = 0; place < kPlaces; ++place) {
        const int left = grid.x() + place * kPlaceWidth;
        if (place > 0)
            canvas.DrawLine(left, grid.y(), left, grid.y() + grid.height(), kThinPen);
        QPoint middle(left + kPlaceWidth / 2, bubblesTop + kPadding + kRowHeight / 2);
        for (const QChar sign : kSigns) {
            if (MayStand(sign, place))
                DrawBubble(canvas, middle, sign);
            // Steps down for a sign left out as well, so that each sign stands at the same height
            // in every place.
            middle.ry() += kRowHeight;
        }
    }
    canvas.ReturnToLineStart();
    canvas.MoveDown(grid.height());
}
