#include "printing/layout/markup_printer.h"

#include "common/debug_log.h"
#include "platform/images/pictures.h"
#include "platform/system/numbers.h"
#include "printing/layout/markup_flow.h"

namespace {

constexpr int kPictureDotsPerInch = 300;

}  // namespace

QSize PrintedPictureSize(const QImage& picture) {
    const auto twips = [](int pixels) { return RoundHalfToEven(double(pixels) * kTwipsPerInch / kPictureDotsPerInch); };
    return {twips(picture.width()), twips(picture.height())};
}

QSize PrintedPictureSize(const QImage& picture, QSize room) {
    const QSize size = PrintedPictureSize(picture);
    const QSize limit = room.expandedTo({1, 1});
    return size.boundedTo(limit) == size ? size : size.scaled(limit, Qt::KeepAspectRatio).expandedTo({1, 1});
}

MarkupPrinter::MarkupPrinter(MarkupOptions options, PrintPictureSource pictures,
                             std::shared_ptr<PrintPieceCache> pieces)
    : options_(std::move(options)),
      source_(std::move(pictures)),
      pieces_(pieces ? std::move(pieces) : std::make_shared<PrintPieceCache>()) {
    if (options_.LineSpacing <= 0)
        options_.LineSpacing = 100;
}

PrintedMarkup MarkupPrinter::Print(PageCanvas& canvas, QStringView markup, MarkupEnd end) {
    MarkupCounters trial = Counters;
    const PrintPieceCache::Pieces pieces =
        pieces_->Build(markup, options_, canvas.IsMeasurer() ? trial : Counters, canvas.Style.Font.Bold);
    return MarkupFlow(canvas, *this).Run(*pieces, end);
}

QImage MarkupPrinter::Picture(const QString& name) {
    QImage& picture = pictures_[name];
    if (picture.isNull() && source_) {
        WriteDebugLog(u"openimg "_qs + name);
        picture = source_(name);
        WriteDebugLog(u"loaded img"_qs + name);
    }
    if (picture.isNull())
        picture = NotFoundPicture();
    return picture;
}

int MarkupPrinter::LineHeight() const {
    return BodyFace(options_).Height();
}
