#include "game/look/ui/drawing.h"

#include <QPainter>
#include <QPainterPath>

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
    const QRect box(topLeft, bottomRight);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(HalfWay(border, fill), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.setPen(QPen(border, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    painter.restore();
}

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
    const int side = static_cast<int>(std::lround(std::sqrt(std::pow(2.0 * radius, 2) / 2)));
    const QRect inner(topLeft + QPoint((2 * radius - side) / 2, (2 * radius - side) / 2), QSize(side, side));
    DrawCenteredText(painter, text, inner, textColor, fontSize);
}

void DrawReadableText(QPainter& painter, const QRect& box, int alignment, const QString& text, const QColor& color,
                      const QColor& ground, double leastContrast) {
    if (ContrastRatio(color, ground) >= leastContrast) {
        painter.save();
        painter.setPen(color);
        painter.drawText(box, alignment, text);
        painter.restore();
        return;
    }
    const QFont font = painter.font();
    const QFontMetricsF metrics(font);
    const QRectF placed = metrics.boundingRect(QRectF(box), alignment, text);
    QPainterPath path;
    path.addText(placed.left(), placed.top() + metrics.ascent(), font, text);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = std::max(2.0, metrics.height() / 7);
    // The outline must part the letters from the ground as well as from their own colour, or dark letters on a dark
    // ground sink into it.
    const auto apart = [&](const QColor& outline) {
        return std::min(ContrastRatio(outline, color), ContrastRatio(outline, ground));
    };
    const QColor outline = apart(Qt::white) > apart(Qt::black) ? QColor(Qt::white) : QColor(Qt::black);
    painter.strokePath(path, QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(path, color);
    painter.restore();
}
