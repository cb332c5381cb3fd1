/*
 * Paints two black signs with white lettering, an arrow and an octagon, and places one of them, or
 * a picture supplied by the caller, near the bottom right of a page. Both shapes pass through
 * PaintSign(), which works in a space 100 units high and paints it at double resolution.
 * DrawPageSign() halves the built-in size again, so the extra pixels add sharpness and not size.
 */
#include "printing/layout/page_signs.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <numbers>

#include "printing/layout/markup_printer.h"

namespace {

constexpr int kGapBelowMargin = 120;
constexpr int kGapBesideFooter = 200;
constexpr int kSignHeight = 100;  // Pixels, like all lengths of the artwork.
constexpr int kOversampling = 2;

QImage PaintSign(const QPolygonF& outline, int width, const QRectF& labelBox, const QString& label, int labelSize) {
    QImage image(QSize(width, kSignHeight) * kOversampling, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(kOversampling, kOversampling);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(outline);

    QFont font = FontFace::Of({.Family = u"Arial"_qs, .Bold = true}).PaintFont();
    font.setPixelSize(labelSize);
    QPainterPath letters;
    letters.addText(0, 0, font, label);
    // addText() starts at the baseline, so the bounds of the letters are centred in the box and
    // not the origin of the text.
    painter.fillPath(letters.translated(labelBox.center() - letters.boundingRect().center()), Qt::white);
    return image;
}

QImage GoOnSign() {
    const QPolygonF arrow({{0, 20}, {170, 20}, {170, 0}, {230, 50}, {170, 100}, {170, 80}, {0, 80}});
    return PaintSign(arrow, 230, QRectF(0, 20, 185, 60), u"GO ON"_qs, 42);
}

QImage StopSign() {
    // Cutting corners of 100 / 3.414 = 29.29 leaves straight sides of 41.42, as long as the
    // slanted ones, which are 29.29 times the root of 2.
    const double corner = kSignHeight / (2 + std::numbers::sqrt2);
    const double far = kSignHeight - corner;
    const double side = kSignHeight;
    const QPolygonF octagon(
        {{corner, 0}, {far, 0}, {side, corner}, {side, far}, {far, side}, {corner, side}, {0, far}, {0, corner}});
    return PaintSign(octagon, kSignHeight, QRectF(0, 0, side, side), u"STOP"_qs, 31);
}

}  // namespace

const QImage& BuiltInPageSign(PageSign sign) {
    static const QImage goOn = GoOnSign();
    static const QImage stop = StopSign();
    return sign == PageSign::Stop ? stop : goOn;
}

void DrawPageSign(PageCanvas& canvas, PageSign sign, const QImage& own) {
    const QImage& builtIn = BuiltInPageSign(sign);
    const QImage& picture = own.isNull() ? builtIn : own;
    const QSize room(canvas.PageWidth() / 4, canvas.PageHeight() - canvas.Bottom() - kGapBelowMargin);
    const QSize size = own.isNull() ? PrintedPictureSize(builtIn) / kOversampling : PrintedPictureSize(own, room);

    const PageDecorations& decorations = canvas.Decorations;
    int right = canvas.PageWidth() - decorations.SideMargin;
    if (const QString& cell = decorations.Footer.Right; !cell.trimmed().isEmpty())
        right -= static_cast<int>(FontFace::Of(decorations.Font).Width(cell)) + kGapBesideFooter;
    // The built-in sign is not fitted to the room, so in a low footer area it moves up until its
    // lower edge meets that of the page.
    const int top = std::min(canvas.Bottom() + kGapBelowMargin, canvas.PageHeight() - size.height());
    canvas.DrawPicture({QPoint(right - size.width(), top), size}, picture);
}
