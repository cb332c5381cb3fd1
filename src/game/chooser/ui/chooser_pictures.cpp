/*
 * Paints the bonus star, the two drag cursors and the insert marker, each on a pixmap first filled
 * with transparency so that only the drawn shapes cover what lies beneath. The star scales with
 * the size asked for, while the others use fixed pixel coordinates.
 */
#include "game/chooser/ui/chooser_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// Ten corners, 36 degrees apart, alternate between the outer and inner radius. The first is at -90
// degrees, which is the top because y grows downwards; the sixth, at +90, is an inner notch at the
// bottom.
QPainterPath Star(QPointF centre, double outer, double inner) {
    QPainterPath path;
    for (int point = 0; point < 10; ++point) {
        const double radius = point % 2 == 0 ? outer : inner;
        const double angle = -std::numbers::pi / 2 + point * std::numbers::pi / 5;
        const QPointF at(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (point == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    path.closeSubpath();
    return path;
}

}  // namespace

QPixmap BonusPicture(int size) {
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The lower tips reach down only about 0.81 of the radius, so the centre is lowered to balance
    // the star. At size 100 it is at y 54, with the top tip at 7 and the lower tips near 92.
    const QPointF centre(size / 2.0, size / 2.0 + size * 0.04);
    painter.setPen(QPen(QColor(150, 90, 0), std::max(1.0, size / 16.0)));
    painter.setBrush(QColor(255, 200, 30));
    painter.drawPath(Star(centre, size * 0.47, size * 0.2));
    // Below 24 pixels the lettering would be under 8 pixels high, so it is left out.
    if (size >= 24) {
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(size / 3);
        painter.setFont(font);
        painter.setPen(QColor(120, 40, 0));
        painter.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, u"x2"_qs);
    }
    return picture;
}

QPixmap DragPicture(bool ready) {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(40, 40, 40), 1.5));
    painter.setBrush(ready ? QColor(80, 190, 90) : QColor(235, 235, 235));
    painter.drawRoundedRect(QRectF(8, 10, 22, 16), 3, 3);
    painter.setBrush(Qt::white);
    QPainterPath arrow;
    arrow.moveTo(1, 1);
    arrow.lineTo(1, 15);
    arrow.lineTo(5, 11);
    arrow.lineTo(9, 17);
    arrow.lineTo(11, 16);
    arrow.lineTo(7, 10);
    arrow.lineTo(12, 10);
    arrow.closeSubpath();
    // Painted after the card, so that the arrow covers the corner where they overlap.
    painter.drawPath(arrow);
    if (ready) {
        // The plus is centred on the card, at (19, 18).
        painter.setPen(QPen(Qt::white, 2.5));
        painter.drawLine(QPointF(19, 12.5), QPointF(19, 23.5));
        painter.drawLine(QPointF(13.5, 18), QPointF(24.5, 18));
    }
    return picture;
}

QPixmap InsertMarkerPicture() {
    QPixmap picture(14, 40);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 200, 30));
    // The bar runs from y 6 to 34 and the triangles' tips reach 8 and 32, so they overlap and
    // leave no gap.
    painter.drawRect(QRectF(5, 6, 4, 28));
    painter.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(14, 0), QPointF(7, 8)}));
    painter.drawPolygon(QPolygonF({QPointF(0, 40), QPointF(14, 40), QPointF(7, 32)}));
    return picture;
}
