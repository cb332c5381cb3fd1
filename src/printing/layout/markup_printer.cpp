#include "printing/layout/markup_printer.h"

#include <QPainter>

#include "platform/system/numbers.h"
#include "printing/layout/markup_flow.h"

namespace {

constexpr int kPictureDotsPerInch = 300;

QImage MissingPictureNotice() {
    QImage notice(360, 120, QImage::Format_RGB32);
    notice.fill(Qt::white);
    QPainter painter(&notice);
    QFont font = FontFace::Of({u"Arial"_qs}).PaintFont();
    font.setPixelSize(36);
    painter.setFont(font);
    painter.setPen(QPen(Qt::darkGray, 3, Qt::DashLine));
    painter.drawRect(notice.rect().adjusted(2, 2, -2, -2));
    painter.setPen(Qt::black);
    painter.drawText(notice.rect(), Qt::AlignCenter, u"Picture not found"_qs);
    return notice;
}

}  // namespace

QSize PrintedPictureSize(const QImage& picture) {
    const auto twips = [](int pixels) { return RoundHalfToEven(double(pixels) * kTwipsPerInch / kPictureDotsPerInch); };
    return {twips(picture.width()), twips(picture.height())};
}

MarkupPrinter::MarkupPrinter(MarkupOptions options, PrintPictureSource pictures)
    : options_(std::move(options)), source_(std::move(pictures)) {
    if (options_.LineSpacing <= 0)
        options_.LineSpacing = 100;
}

PrintedMarkup MarkupPrinter::Print(PageCanvas& canvas, QStringView markup, MarkupEnd end) {
    MarkupCounters trial = Counters;
    const std::vector<PrintPiece> pieces = BuildPrintPieces(
        TokenizeForPrint(markup), options_, canvas.IsMeasurer() ? trial : Counters, canvas.Style.Font.Bold);
    return MarkupFlow(canvas, *this).Run(pieces, end);
}

QImage MarkupPrinter::Picture(const QString& name) {
    QImage& picture = pictures_[name];
    if (picture.isNull() && source_)
        picture = source_(name);
    if (picture.isNull())
        picture = MissingPictureNotice();
    return picture;
}

int MarkupPrinter::LineHeight() const {
    return BodyFace(options_).Height();
}
