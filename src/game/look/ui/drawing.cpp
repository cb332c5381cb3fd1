/*
 * Draws shapes and text for the game's screens, and chooses colours that keep text readable on its
 * ground. The shape functions blend their edge with HalfWay, and the circle hands its text to
 * DrawCenteredText, which finds a size through GrownFontSize when none is given. Text that is hard
 * to read can be drawn with a halo or on a plate, in black or white, whichever contrasts better.
 * The drawing functions restore the painter's state before they return.
 */
#include "game/look/ui/drawing.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "game/look/color_scheme.h"
#include "platform/widgets/theme.h"

namespace {

/// Far beyond any text that fits a screen.
constexpr int kLargestGrownSize = 400;

}  // namespace

void DrawRoundedRect(QPainter& painter, QPoint topLeft, QPoint bottomRight, int radius, const QColor& border,
                     const QColor& fill) {
    // QRect counts both corners as inside: from 0, 0 to 9, 9 is a box 10 pixels wide.
    const QRect box(topLeft, bottomRight);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(HalfWay(border, fill), 1));
    painter.setBrush(fill);
    // Moving in by half a pixel puts the one-pixel pen on the centres of the pixels, so that
    // straight edges stay sharp and inside the box.
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    // The same outline is drawn again over the blended one, which then shows through only where
    // smoothing leaves the border partly transparent, as at the corners.
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

// Tries 4, 6, 8 and so on, and returns the first size at which the text takes up 80% of the width,
// such as 80 pixels of a box of 100. Only the width is measured, not the height. Text that never
// gets that wide, such as an empty one, ends at the largest size.
int GrownFontSize(const QPainter& painter, const QString& text, int boxWidth) {
    QFont font = painter.font();
    int size = 4;
    for (; size < kLargestGrownSize; size += 2) {
        font.setPointSize(size);
        if (QFontMetrics(font).horizontalAdvance(text) >= 0.8 * boxWidth)
            break;
    }
    return size;
}

void DrawCenteredText(QPainter& painter, const QString& text, const QRect& box, const QColor& color, int fontSize) {
    painter.save();
    QFont font = painter.font();
    font.setPointSize(fontSize > 0 ? fontSize : GrownFontSize(painter, text, box.width()));
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

void DrawCircleWithText(QPainter& painter, const QString& text, QPoint topLeft, int radius, const QColor& border,
                        const QColor& fill, int fontSize, const QColor& textColor) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect bounds(topLeft, QSize(2 * radius, 2 * radius));
    painter.setPen(QPen(HalfWay(border, fill), 1));
    painter.setBrush(fill);
    painter.drawEllipse(bounds);
    painter.restore();
    // The text goes into the largest square that fits the circle. A radius of 50 gives a side of
    // 71, the rounded root of 100 * 100 / 2, set in by 14 from the left and the top.
    const int side = static_cast<int>(std::lround(std::sqrt(std::pow(2.0 * radius, 2) / 2)));
    const QRect inner(topLeft + QPoint((2 * radius - side) / 2, (2 * radius - side) / 2), QSize(side, side));
    DrawCenteredText(painter, text, inner, textColor, fontSize);
}

QColor PlateBehind(const QColor& text) {
    return ContrastRatio(text, Qt::white) >= ContrastRatio(text, Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
}

// Makes the same choice as DrawReadableText, so both need the same `leastContrast` for this to be
// the contrast seen: a ratio equal to the least counts as enough, and below it the plate is what
// the text stands on.
double ShownContrast(const QColor& text, const QColor& ground, double leastContrast) {
    const double own = ContrastRatio(text, ground);
    return own >= leastContrast ? own : ContrastRatio(text, PlateBehind(text));
}

// A halo must stand out from the text and from the ground, so each candidate is judged by the
// weaker of its two contrasts. For grey text on a white ground, a white halo would vanish into the
// ground, and black wins.
QColor HaloBehind(const QColor& text, const QColor& ground) {
    const auto outlines = [&](const QColor& halo) {
        return std::min(ContrastRatio(text, halo), ContrastRatio(halo, ground));
    };
    return outlines(Qt::white) >= outlines(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
}

void DrawHaloedText(QPainter& painter, const QRect& box, int flags, const QString& text, const QColor& color,
                    const QColor& ground) {
    painter.save();
    // The halo is the text laid around itself, so that it follows a wrapped text too. It is drawn in the halo's colour
    // once and laid down eight times, since drawing the letters is what costs.
    const qreal ratio = painter.device()->devicePixelRatioF();
    // The image is sized in device pixels but drawn on in logical ones: a box of 100 by 40 at a
    // ratio of 2 needs 200 by 80 pixels, or the halo would be blurred.
    QImage halo(box.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    halo.setDevicePixelRatio(ratio);
    halo.fill(Qt::transparent);
    {
        // This painter lives in a block of its own so that it has finished with the image before
        // the image is drawn.
        QPainter letters(&halo);
        letters.setRenderHints(painter.renderHints());
        letters.setFont(painter.font());
        letters.setPen(HaloBehind(color, ground));
        letters.drawText(QRect(QPoint(0, 0), box.size()), flags, text);
    }
    // Grows with the letters: 56 pixels give 4, and 20 give the least, 2. It must not be 0, since
    // it is also the step of the loops below, which would then not end.
    const int reach = std::max(2, QFontInfo(painter.font()).pixelSize() / 14);
    for (int dx = -reach; dx <= reach; dx += reach)
        for (int dy = -reach; dy <= reach; dy += reach)
            if (dx != 0 || dy != 0)
                painter.drawImage(box.topLeft() + QPoint(dx, dy), halo);
    // The text itself comes last, over the halo copies that overlap the letters.
    painter.setPen(color);
    painter.drawText(box, flags, text);
    painter.restore();
}

void DrawReadableText(QPainter& painter, const QRect& box, int alignment, const QString& text, const QColor& color,
                      const QColor& ground, double leastContrast) {
    painter.save();
    if (ContrastRatio(color, ground) < leastContrast && !text.isEmpty()) {
        // A plate under the letters, rather than an outline round them: thin coloured strokes inside an outline blur
        // together from the back of a room, where solid letters on a plain plate stay sharp.
        const QFontMetricsF metrics(painter.font());
        // Measured with the same box and alignment as the drawing below, so that the plate lies
        // where the letters will be.
        const QRectF placed = metrics.boundingRect(QRectF(box), alignment, text);
        const double pad = std::max(2.0, metrics.height() / 6);
        // Letters 36 high give a pad of 6: 12 more on the left and right, 3 above and below, cut
        // off at the box.
        const QRectF plate = placed.adjusted(-2 * pad, -pad / 2, 2 * pad, pad / 2).intersected(QRectF(box));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(PlateBehind(color));
        painter.drawRoundedRect(plate, pad, pad);
    }
    painter.setPen(color);
    painter.drawText(box, alignment, text);
    painter.restore();
}
