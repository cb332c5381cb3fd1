/*
 * Paints button faces and waste bins with QPainter into transparent images, so no picture file is
 * read. A number or a race colour selects the shape, size and base colour, and one gradient
 * painter serves both sorts of button. Nothing is kept between calls: each one paints its images
 * anew.
 */
#include "game/look/ui/embedded_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// The order is part of the numbering: EmbeddedPicture casts the offset within a run of three to a
// Face, so 335 - 334 = 1 gives Over.
enum class Face { Normal, Over, Down };

// The gradient runs light to dark downwards, and dark to light when pressed, which makes the face
// look sunk. The factors are percentages: darker(130) divides the brightness by 1.3.
QImage ButtonFace(QSize size, QColor base, Face face) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor top = face == Face::Down   ? base.darker(130)
                       : face == Face::Over ? base.lighter(125)
                                            : base.lighter(108);
    const QColor bottom = face == Face::Down ? base.darker(105) : face == Face::Over ? base : base.darker(120);
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    // Inset by 1 because the 1.5 wide pen reaches 0.75 beyond the path; without it the border
    // would be cut at the image's edge.
    const QRectF frame = QRectF(QPointF(0, 0), size).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(base.darker(170), 1.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(frame, 7, 7);
    // The shine spans the straight part of the top edge: inset 1 plus corner radius 7 gives 8 at
    // either end.
    if (face != Face::Down) {
        painter.setPen(QPen(QColor(255, 255, 255, 90), 1));
        painter.drawLine(QPointF(8, 2.5), QPointF(size.width() - 8, 2.5));
    }
    return image;
}

QImage WasteBin(int id) {
    QImage image(64, 58, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor metal(120, 130, 150);
    // The flame goes first, so that the body and the closed lid, painted later, cover its foot and
    // it seems to rise from behind them.
    if (id == 337) {
        QPainterPath flame;
        flame.moveTo(20, 24);
        flame.cubicTo(14, 12, 26, 10, 24, 1);
        flame.cubicTo(34, 8, 30, 14, 34, 18);
        flame.cubicTo(36, 8, 44, 8, 42, 2);
        flame.cubicTo(52, 12, 46, 18, 44, 24);
        flame.closeSubpath();
        QLinearGradient fire(0, 0, 0, 24);
        fire.setColorAt(0, QColor(255, 220, 60));
        fire.setColorAt(1, QColor(230, 70, 20));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fire);
        painter.drawPath(flame);
    }
    painter.setPen(QPen(metal.darker(160), 1.5));
    painter.setBrush(metal);
    painter.drawRoundedRect(QRectF(16, 22, 32, 34), 3, 3);
    painter.setPen(QPen(metal.darker(190), 2));
    for (int x : {24, 32, 40})
        painter.drawLine(QPointF(x, 27), QPointF(x, 51));
    painter.setPen(QPen(metal.darker(160), 1.5));
    painter.setBrush(metal.lighter(115));
    if (id == 321) {
        // Moving the origin before turning makes (18, 18) the hinge; the negative angle lifts the
        // lid's right end.
        painter.translate(18, 18);
        painter.rotate(-35);
        painter.drawRoundedRect(QRectF(-2, -4, 34, 6), 2, 2);
    } else {
        painter.drawRoundedRect(QRectF(13, 16, 38, 6), 2, 2);
        painter.drawRect(QRectF(28, 12, 8, 4));
    }
    return image;
}

}  // namespace

QImage EmbeddedPicture(int id) {
    switch (id) {
        case 230:
        case 231:
        case 232: return ButtonFace({137, 35}, QColor(161, 73, 173), static_cast<Face>(id - 230));
        case 334:
        case 335:
        case 336: return ButtonFace({111, 33}, QColor(51, 92, 214), static_cast<Face>(id - 334));
        case 320:
        case 321:
        case 337: return WasteBin(id);
        default: return {};
    }
}

std::array<QImage, 3> RaceButtonFaces(int colour, QSize size) {
    static const std::array<QColor, 3> kColours{QColor(110, 116, 130), QColor(40, 150, 70), QColor(200, 50, 50)};
    // Checked before the colour indexes the array. The three null images returned here make
    // SkinnedButton::SetPictures keep the pictures it has.
    if (colour < 0 || colour > 2)
        return {};
    const QColor base = kColours[colour];
    return {ButtonFace(size, base, Face::Normal), ButtonFace(size, base, Face::Over),
            ButtonFace(size, base, Face::Down)};
}
