/*
 * Parses an equation, lays it out in units of its type size, then scales the shapes to dots and
 * paints them. The layout measures y downwards from the baseline, so ink above the baseline has
 * negative y. The other two functions store an equation as text under a short heading and read it
 * back.
 */
#include "platform/equations/equation.h"

#include <QPainter>
#include <QRegularExpression>

#include "platform/equations/equation_layout.h"

namespace {

constexpr double kDotsPerPoint = 300.0 / 72;
constexpr int kMarginDots = 4;
constexpr int kMaxDots = 3300;

QImage Paint(const EquationBox& box, const QRect& frame, const QTransform& scale) {
    QImage image(frame.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(-frame.topLeft());
    for (const QPainterPath& shape : box.Shapes)
        painter.fillPath(scale.map(shape), Qt::black);
    return image;
}

}  // namespace

EquationPicture TypesetEquation(const Equation& equation) {
    const ParsedEquation parsed = ParseEquation(equation.Source);
    const EquationBox box = LayOutEquation(parsed.Root);

    QRectF ink;
    for (const QPainterPath& shape : box.Shapes)
        ink |= shape.boundingRect();
    // A source that the parser refuses gives an empty tree and ends here too, with the parser's
    // own sentence.
    if (ink.isEmpty())
        return {.Problem = parsed.Problem.isEmpty() ? u"The equation is empty."_qs : parsed.Problem};

    // Never less than a line of text, so that "x" and "2x" stand on the same baseline as answers.
    ink.setTop(std::min(ink.top(), -0.75));
    ink.setBottom(std::max(ink.bottom(), 0.22));

    // Stored points may be anything from 0 to 99; 99 becomes 36, an em of 150 dots.
    const double em = std::clamp(equation.Points, Equation::kMinPoints, Equation::kMaxPoints) * kDotsPerPoint;
    const QTransform scale = QTransform::fromScale(em, em);
    const QRect frame = scale.mapRect(ink).toAlignedRect() + (QMargins() + kMarginDots);
    // Checked before painting, so that no image is made larger than 3300 by 3300 dots.
    if (frame.width() > kMaxDots || frame.height() > kMaxDots)
        return {.Problem = u"The equation is larger than a page. Break it into lines, or choose a smaller size."_qs};
    return {Paint(box, frame, scale), parsed.Problem};
}

QByteArray EquationToBytes(const Equation& equation) {
    // The source is joined on after arg has run, so a "%1" typed in it stays as it is.
    QString text = u"#ZORVANE EQUATION\nPoints=%1\n"_qs.arg(equation.Points) + equation.Source;
    return text.replace(u'\n', u"\r\n"_qs).toUtf8();
}

std::optional<Equation> EquationFromBytes(const QByteArray& bytes) {
    static const QRegularExpression heading(u"\\A#ZORVANE EQUATION\nPoints=([0-9]{1,2})\n"_qs);
    const QString text = QString::fromUtf8(bytes).remove(u'\r');
    const QRegularExpressionMatch match = heading.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return Equation{text.mid(match.capturedEnd()), match.captured(1).toInt()};
}
