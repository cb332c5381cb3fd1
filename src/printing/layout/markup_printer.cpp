#include "printing/layout/markup_printer.h"

#include <QScopeGuard>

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

std::optional<PrintFlowCache::Found> PrintFlowCache::Find(const PrintPieceCache::Pieces& pieces, MarkupEnd end,
                                                          const PageCanvas& canvas) const {
    const auto found = kept_.find(pieces.get());
    if (found == kept_.end())
        return std::nullopt;
    for (const Kept& kept : found->second) {
        if (kept.End != end)
            continue;
        for (const Flow& flow : kept.Flows) {
            if (const std::optional<int> shift = canvas.RepeatShift(flow.Recording)) {
                ++repeats_;
                return Found{&flow, *shift};
            }
        }
    }
    return std::nullopt;
}

void PrintFlowCache::Keep(const PrintPieceCache::Pieces& pieces, MarkupEnd end, Flow flow) {
    // Bounds far above what the tests of one command lay out, for the flows hold every mark they drew.
    constexpr std::size_t kMostFlows = 20'000;
    constexpr std::size_t kMostFlowsOfAText = 8;
    if (count_ >= kMostFlows) {
        kept_.clear();
        count_ = 0;
    }
    std::vector<Kept>& kept = kept_[pieces.get()];
    auto same = std::ranges::find(kept, end, &Kept::End);
    if (same == kept.end())
        same = kept.insert(kept.end(), {pieces, end, {}});
    if (same->Flows.size() >= kMostFlowsOfAText)
        return;
    same->Flows.push_back(std::move(flow));
    ++count_;
}

MarkupPrinter::MarkupPrinter(MarkupOptions options, PrintPictureSource pictures,
                             std::shared_ptr<PrintPieceCache> pieces, std::shared_ptr<PrintFlowCache> flows)
    : options_(std::move(options)),
      source_(std::move(pictures)),
      pieces_(pieces ? std::move(pieces) : std::make_shared<PrintPieceCache>()),
      flows_(flows ? std::move(flows) : std::make_shared<PrintFlowCache>()) {
    if (options_.LineSpacing <= 0)
        options_.LineSpacing = 100;
}

PrintedMarkup MarkupPrinter::Print(PageCanvas& canvas, QStringView markup, MarkupEnd end) {
    MarkupCounters trial = Counters;
    const PrintPieceCache::Pieces pieces =
        pieces_->Build(markup, options_, canvas.IsMeasurer() ? trial : Counters, canvas.Style.Font.Bold);
    if (canvas.IsRecording())
        return MarkupFlow(canvas, *this).Run(*pieces, end);
    if (const std::optional<PrintFlowCache::Found> found = flows_->Find(pieces, end, canvas)) {
        canvas.Repeat(found->Match->Recording, found->Shift);
        return found->Match->Result;
    }
    PrintFlowCache::Flow flow;
    canvas.StartRecording(flow.Recording);
    {
        const auto stop = qScopeGuard([&] { canvas.StopRecording(); });
        flow.Result = MarkupFlow(canvas, *this).Run(*pieces, end);
    }
    const PrintedMarkup result = flow.Result;
    // A picture takes the room that is left, which the recording does not know.
    if (!result.HasPicture && !flow.Recording.Moved)
        flows_->Keep(pieces, end, std::move(flow));
    return result;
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
