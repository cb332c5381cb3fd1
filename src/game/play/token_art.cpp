/*
 * Paints square pictures on a transparent ground, with positions and lengths taken as fractions of
 * the size asked for, so that they scale. Both pictures get their colour from TokenColor. A token
 * badge is a shaded disc with the path from Emblem laid on top, while the tug picture is built up
 * in layers, where later strokes cover earlier ones.
 */
#include "game/play/token_art.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <numbers>

namespace {

// The teams' colours on every game screen, token by token, so that a token looks like the team it stands for.
constexpr std::array<QRgb, 10> kColors{0xff0000, 0xffff00, 0x00ff00, 0x00ffff, 0x0000ff,
                                       0xff00ff, 0x800000, 0x808000, 0x008000, 0x800080};

// A new QImage holds uninitialised pixels, so it has to be filled before anything is painted on
// it.
QImage Blank(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

/// A regular star or polygon round the centre: `points` corners, the inner ones at `inner` of the radius.
QPainterPath Star(QPointF centre, double radius, int points, double inner) {
    QPainterPath path;
    // An inner share below 1 doubles the corners: 5 points at 0.45 give 10 corners, 36 degrees
    // apart, the odd ones drawn in to 0.45 of the radius. At 1.0 the result is a plain polygon.
    const int corners = inner < 1.0 ? points * 2 : points;
    for (int i = 0; i < corners; ++i) {
        // Angles start at minus a quarter turn because y grows downwards, which puts the first
        // corner at the top.
        const double angle = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / corners;
        const double r = inner < 1.0 && i % 2 == 1 ? radius * inner : radius;
        const QPointF at = centre + QPointF(std::cos(angle) * r, std::sin(angle) * r);
        if (i == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    path.closeSubpath();
    return path;
}

/// Each token's emblem, so that tokens differ by shape as well as by colour.
QPainterPath Emblem(int token, QPointF centre, double radius) {
    switch (token) {
        case 1: return Star(centre, radius, 5, 0.45);
        case 2: return Star(centre, radius, 4, 1.0);
        case 3: return Star(centre, radius, 3, 1.0);
        case 4: return Star(centre, radius, 6, 0.55);
        case 5: return Star(centre, radius, 6, 1.0);
        case 6: return Star(centre, radius, 8, 0.7);
        case 7: return Star(centre, radius, 5, 1.0);
        case 8: {
            // Runs from the bottom tip up the left side to the notch, then back down the right
            // side with mirrored control points.
            QPainterPath heart;
            const double r = radius;
            heart.moveTo(centre + QPointF(0, r * 0.9));
            heart.cubicTo(centre + QPointF(-r * 1.4, -r * 0.1), centre + QPointF(-r * 0.6, -r * 1.1),
                          centre + QPointF(0, -r * 0.35));
            heart.cubicTo(centre + QPointF(r * 0.6, -r * 1.1), centre + QPointF(r * 1.4, -r * 0.1),
                          centre + QPointF(0, r * 0.9));
            return heart;
        }
        case 9: {
            QPainterPath moon;
            moon.addEllipse(centre, radius, radius);
            QPainterPath bite;
            // The bite is smaller than the disc and shifted right and up, far enough to cut
            // through the rim, so a crescent remains at the lower left.
            bite.addEllipse(centre + QPointF(radius * 0.45, -radius * 0.2), radius * 0.85, radius * 0.85);
            return moon.subtracted(bite);
        }
        default: {
            // Taken for token 10 and anything above. The two bars overlap in the middle;
            // simplified() merges them, since the path's default odd-even fill would leave that
            // square empty.
            QPainterPath cross;
            const double w = radius * 0.38;
            cross.addRect(QRectF(centre.x() - w, centre.y() - radius, 2 * w, 2 * radius));
            cross.addRect(QRectF(centre.x() - radius, centre.y() - w, 2 * radius, 2 * w));
            return cross.simplified();
        }
    }
}

}  // namespace

// Wraps in both directions, so the index is in range for numbers outside 1 to 10 too: 11 gives the
// first colour and 0 the last. The second remainder is needed because % keeps the sign of a
// negative n.
QColor TokenColor(int n) {
    return QColor(kColors.at(static_cast<size_t>(((n - 1) % 10 + 10) % 10)));
}

QImage DrawTokenPicture(int token, int size) {
    QImage image = Blank(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the outline, half of which falls outside the ellipse: at size 100
    // the badge starts at 6 and its white rim reaches out to 3.5.
    const QRectF badge = QRectF(0, 0, size, size).adjusted(size * 0.06, size * 0.06, -size * 0.06, -size * 0.06);
    if (token < 1) {
        painter.setPen(QPen(QColor(0x80, 0x90, 0xb0), std::max(1.0, size * 0.04), Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(badge);
        return image;
    }
    const QColor colour = TokenColor(token);
    // The gradient's centre lies up and to the left of the badge's, which makes the disc look lit
    // from there.
    QRadialGradient shine(badge.center() - QPointF(size * 0.15, size * 0.15), size * 0.6);
    shine.setColorAt(0, colour.lighter(150));
    shine.setColorAt(1, colour.darker(120));
    painter.setPen(QPen(Qt::white, std::max(1.0, size * 0.05)));
    painter.setBrush(shine);
    painter.drawEllipse(badge);
    painter.setPen(QPen(colour.darker(160), std::max(1.0, size * 0.02)));
    painter.setBrush(Qt::white);
    painter.drawPath(Emblem(token, badge.center(), size * 0.27));
    return image;
}

QImage DrawTugTeamPicture(int team, int size) {
    QImage image = Blank(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = TokenColor(team);
    const double s = size;
    // The rope, low across the picture.
    painter.setPen(QPen(QColor(0xc8, 0xa0, 0x60), s * 0.06, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(s * 0.02, s * 0.58), QPointF(s * 0.98, s * 0.50));
    // A puller leaning back on it: legs braced, body slanting, arms to the rope.
    painter.setPen(QPen(colour.darker(130), s * 0.08, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF hip(s * 0.38, s * 0.62);
    const QPointF shoulder(s * 0.52, s * 0.36);
    painter.drawLine(hip, QPointF(s * 0.22, s * 0.92));
    painter.drawLine(hip, QPointF(s * 0.45, s * 0.93));
    // The body comes after the legs, so its thicker stroke covers the joint at the hip.
    painter.setPen(QPen(colour, s * 0.14, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(hip, shoulder);
    painter.setPen(QPen(colour.darker(130), s * 0.06, Qt::SolidLine, Qt::RoundCap));
    // The hand must end on the rope: at 0.74 across, the rope's centre is at 0.52 down, and its
    // width of 0.06 takes in the hand at 0.53.
    painter.drawLine(shoulder, QPointF(s * 0.74, s * 0.53));
    painter.setPen(QPen(Qt::white, s * 0.02));
    painter.setBrush(QColor(0xf1, 0xc2, 0x9a));
    painter.drawEllipse(QPointF(s * 0.58, s * 0.22), s * 0.1, s * 0.1);
    // The team's band on the head.
    painter.setPen(Qt::NoPen);
    // Drawn without a pen, or the head's white outline would run round the band as well.
    painter.setBrush(colour.lighter(120));
    painter.drawRect(QRectF(s * 0.48, s * 0.15, s * 0.2, s * 0.04));
    return image;
}
