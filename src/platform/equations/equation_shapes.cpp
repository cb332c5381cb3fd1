/*
 * Builds the signs of an equation as filled outlines, measured from an origin on the baseline with
 * y growing downwards. Each box builder draws its paths and hands them to BoxOf, which reads
 * ascent and descent off the ink; the builder states the width itself, because it includes blank
 * room. Brackets and the radical are computed for the wanted height, so their stroke weight
 * follows the size and not the height. Place then joins finished boxes into a larger one.
 */
#include "platform/equations/equation_shapes.h"

#include <QFontMetricsF>
#include <QPainterPathStroker>
#include <QTransform>

namespace {

/// Outlines are taken at a size where rounding to pixels does not matter.
constexpr int kOutlinePixels = 1000;

// Without hinting the outlines scale linearly from 1000 pixels to the wanted size. The later
// families serve characters that the first one lacks.
QFont OutlineFont(bool italic) {
    QFont font;
    font.setFamilies({u"Liberation Serif"_qs, u"OpenSymbol"_qs, u"DejaVu Serif"_qs, u"DejaVu Sans"_qs});
    font.setPixelSize(kOutlinePixels);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setItalic(italic);
    return font;
}

// Ink that stays above the baseline gives a negative Descent: a sign reaching from y = -0.3 to
// -0.25 has Ascent 0.3 and Descent -0.25. Without ink both are zero.
EquationBox BoxOf(std::vector<QPainterPath> shapes, double width) {
    QRectF ink;
    for (const QPainterPath& shape : shapes)
        ink |= shape.boundingRect();
    return {.Shapes = std::move(shapes), .Width = width, .Ascent = -ink.top(), .Descent = ink.bottom()};
}

QPainterPath Stroke(const QPolygonF& points, double thickness) {
    // The stroker's tolerances are made for pixels, not for ems.
    constexpr double kZoom = 1000;
    QPainterPath line;
    line.addPolygon(QTransform::fromScale(kZoom, kZoom).map(points));
    QPainterPathStroker stroker;
    stroker.setWidth(thickness * kZoom);
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    return QTransform::fromScale(1 / kZoom, 1 / kZoom).map(stroker.createStroke(line));
}

// The opening brackets, each `width` by `height` with its foot on the baseline.

QPainterPath RoundBracket(double width, double height, double size) {
    const double tip = 0.022 * size;
    // Halfway along, a cubic takes a quarter of its x from the end points and three quarters from
    // the control points, so -width / 3 cancels the width. For size 1 the outer edge then lies at
    // -0.0055 and the inner at 0.08025, about 0.086 thick at any width or height.
    const double outer = -width / 3;
    const double inner = outer + 0.085 * size;
    QPainterPath path({width - tip, -height});
    path.cubicTo(outer, -height * 0.76, outer, -height * 0.24, width - tip, 0);
    path.lineTo(width, -tip);
    path.cubicTo(inner + tip, -height * 0.25, inner + tip, -height * 0.75, width, tip - height);
    path.closeSubpath();
    return path;
}

QPainterPath SquareBracket(double width, double height, double size) {
    const double stem = 0.06 * size;
    const double arm = 0.036 * size;
    QPainterPath path;
    path.addPolygon(QPolygonF({{width, -height},
                               {0, -height},
                               {0, 0},
                               {width, 0},
                               {width, -arm},
                               {stem, -arm},
                               {stem, arm - height},
                               {width, arm - height}}));
    return path;
}

std::vector<QPainterPath> CurlyBracket(double width, double height, double size) {
    const double tip = 0.02 * size;
    const double left = width / 2 - 0.033 * size;
    const double right = width / 2 + 0.033 * size;
    const double middle = -height / 2;
    // The limit of a fifth of the height keeps a straight stem between the two bends of a half: at
    // size 1 and height 1, 0.5 - 2 * 0.2 leaves 0.1.
    const double bend = std::min(0.22 * size, height / 5);
    QPainterPath lower({0, middle - tip / 2});
    lower.quadTo(right, middle + tip, right, middle + bend);
    lower.lineTo(right, -bend);
    lower.quadTo(right, -tip * 2, width, -tip);
    lower.lineTo(width, 0);
    lower.quadTo(left, -tip, left, -bend);
    lower.lineTo(left, middle + bend);
    lower.quadTo(left, middle + tip * 2, 0, middle + tip / 2);
    lower.closeSubpath();
    // The upper half is the lower one mirrored by y -> -height - y. Both reach tip / 2 past the
    // middle, so they overlap there without a seam.
    return {lower, QTransform(1, 0, 0, -1, 0, -height).map(lower)};
}

}  // namespace

void EquationBox::Place(const EquationBox& box, double x, double y) {
    // The first box sets Ascent and Descent outright, since a maximum with the initial zeros would
    // lose a negative Descent. Read this before the loop fills Shapes.
    const bool isFirst = Shapes.empty();
    for (const QPainterPath& shape : box.Shapes)
        Shapes.push_back(shape.translated(x, y));
    Width = std::max(Width, x + box.Width);
    Ascent = isFirst ? box.Ascent - y : std::max(Ascent, box.Ascent - y);
    Descent = isFirst ? box.Descent + y : std::max(Descent, box.Descent + y);
    Overhang = box.Overhang;
}

EquationBox GlyphBox(const QString& text, double size, bool italic) {
    const QFont font = OutlineFont(italic);
    const double scale = size / kOutlinePixels;
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    outline.addText(0, 0, font, text);
    outline = QTransform::fromScale(scale, scale).map(outline);

    // Letters such as the italic f reach out of their cell on both sides, and would touch their neighbours.
    const QRectF ink = outline.boundingRect();
    // With size 1, an advance of 0.5 and ink from -0.1 to 0.65, lead is 0.1, overhang is 0.65 +
    // 0.02 - 0.5 = 0.17, and the box is 0.77 wide.
    const double lead = std::max(0.0, -ink.left());
    const double advance = QFontMetricsF(font).horizontalAdvance(text) * scale;
    const double overhang = std::max(0.0, ink.right() + 0.02 * size - advance);
    EquationBox box = BoxOf({outline.translated(lead, 0)}, lead + advance + overhang);
    box.Overhang = overhang;
    return box;
}

EquationBox RuleBox(double width, double size) {
    QPainterPath rule;
    rule.addRect(0, -kEquationRule * size, width, kEquationRule * size);
    return BoxOf({rule}, width);
}

EquationBox ArrowBox(double width, double size) {
    const double y = -kEquationRule * size / 2;
    const double head = 0.2 * size;
    QPainterPath point;
    point.addPolygon(QPolygonF(QList<QPointF>{
        {width, y}, {width - head, y - head / 2}, {width - head * 0.7, y}, {width - head, y + head / 2}}));
    // The shaft stops half a head short of the tip, where the head is already thicker than the
    // rule, so its square end stays hidden.
    return BoxOf({RuleBox(width - head / 2, size).Shapes.front(), point}, width);
}

EquationBox HoleBox(double size) {
    const QRectF outer(0.06 * size, -0.66 * size, 0.5 * size, 0.66 * size);
    QPainterPath frame;
    frame.addRect(outer);
    // Under the default odd-even rule the inner rectangle cuts a hole, leaving a frame 0.025 *
    // size thick.
    frame.addRect(outer - (QMarginsF() + 0.025 * size));
    return BoxOf({frame}, 0.62 * size);
}

EquationBox BracketBox(QChar bracket, double height, double size) {
    double width = std::min(0.17 * size + 0.075 * height, 0.45 * size);
    std::vector<QPainterPath> shapes;
    if (bracket == u'(' || bracket == u')') {
        shapes = {RoundBracket(width, height, size)};
    } else if (bracket == u'[' || bracket == u']') {
        width *= 0.8;
        shapes = {SquareBracket(width, height, size)};
    } else if (bracket == u'{' || bracket == u'}') {
        width *= 1.25;
        shapes = CurlyBracket(width, height, size);
    } else if (bracket == u'|') {
        width = 0.14 * size;
        shapes = {Stroke(QPolygonF(QList<QPointF>{{width / 2, 0}, {width / 2, -height}}), kEquationRule * size)};
    }

    const double margin = 0.045 * size;
    const bool closes = QStringView(u")]}").contains(bracket);
    // A closing bracket is the opening one mirrored: x = 0 lands on width + margin and x = width
    // on margin, so both kinds keep the same room on either side.
    for (QPainterPath& shape : shapes)
        shape = QTransform(closes ? -1 : 1, 0, 0, 1, closes ? width + margin : margin, 0).map(shape);
    return BoxOf(std::move(shapes), width + 2 * margin);
}

EquationBox RadicalBox(double height, double covered, double size) {
    const double rule = kEquationRule * size;
    const double width = std::min(0.5 * size + 0.1 * height, 0.85 * size);
    const QPointF shoulder(0.26 * width, -std::min(0.52 * height, 0.8 * size));
    const QPointF foot(0.54 * width, 0);
    // This is the centre line of the bar. Half a rule lower than -height, it puts the bar's upper
    // edge exactly at -height.
    const QPointF top(width, rule / 2 - height);
    const double heavy = 0.085 * size;

    QPainterPath downstroke;
    downstroke.addPolygon(QPolygonF({shoulder, foot + QPointF(rule / 4, -heavy * 1.6), foot,
                                     foot - QPointF(rule / 2, 0), shoulder + QPointF(-heavy * 0.9, heavy * 0.6)}));
    const QPolygonF serif({{0.03 * size, shoulder.y() + 0.11 * size}, shoulder + QPointF(0, rule / 4)});
    const QPolygonF upstroke({foot - QPointF(rule / 4, 0), top, top + QPointF(covered, 0)});
    return BoxOf({Stroke(serif, rule * 0.7), downstroke, Stroke(upstroke, rule)}, width + covered);
}

EquationBox IntegralBox(double height) {
    // The upper half, for a height of 2 and with the middle of the stem at the origin.
    QPainterPath half({-0.05, 0.01});
    half.cubicTo(0.02, -0.55, 0.07, -1, 0.3, -1);
    half.cubicTo(0.42, -1, 0.43, -0.85, 0.35, -0.85);
    half.cubicTo(0.29, -0.85, 0.31, -0.96, 0.27, -0.96);
    half.cubicTo(0.15, -0.96, 0.13, -0.55, 0.05, 0.01);
    half.closeSubpath();

    const double scale = height / 2;
    // A negative turn rotates the half by 180 degrees into the lower half. The shift by -scale
    // then puts the foot on the baseline and the top at -height, and the 0.01 past the origin
    // makes the halves overlap.
    const auto placed = [&](double turn) { return QTransform(turn, 0, 0, turn, 0.44 * scale, -scale).map(half); };
    EquationBox box = BoxOf({placed(scale), placed(-scale)}, 0.88 * scale);
    box.Overhang = 0.4 * scale;
    return box;
}
