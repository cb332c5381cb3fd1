/*
 * Prints markup by laying out its pieces on a canvas, and repeats an earlier layout where it can.
 * Print first asks the piece cache, which also moves the counters, then looks for a recorded flow
 * of those very pieces; if none fits, it runs the layout and records it for next time. Flows are
 * found by the address of the piece list, so a shared flow cache is of use only beside a shared
 * piece cache.
 */
#include "printing/layout/markup_printer.h"

#include <QScopeGuard>

#include "common/debug_log.h"
#include "platform/images/pictures.h"
#include "platform/system/numbers.h"
#include "printing/layout/markup_flow.h"

namespace {

constexpr int kPictureDotsPerInch = 300;

}  // namespace

// At 1440 twips to the inch, a side of 300 pixels becomes 1440 twips and one of 100 pixels 480.
QSize PrintedPictureSize(const QImage& picture) {
    const auto twips = [](int pixels) { return RoundHalfToEven(double(pixels) * kTwipsPerInch / kPictureDotsPerInch); };
    return {twips(picture.width()), twips(picture.height())};
}

QSize PrintedPictureSize(const QImage& picture, QSize room) {
    const QSize size = PrintedPictureSize(picture);
    // A room of zero or less counts as one twip, and a side that scaling would round to nothing is
    // kept at one. A picture of 1440 by 720 in a room of 720 by 720 comes out at 720 by 360.
    const QSize limit = room.expandedTo({1, 1});
    return size.boundedTo(limit) == size ? size : size.scaled(limit, Qt::KeepAspectRatio).expandedTo({1, 1});
}

std::shared_ptr<PrintFlowCache> PrintFlowCache::ForCommand() {
    // Never destroyed, like the pieces that it keeps.
    static auto& shared = *new PrintFlowCache;
    const quint64 command = ++shared.commands_;
    return {&shared, [command](PrintFlowCache* cache) { cache->ForgetTextsUnusedSince(command); }};
}

std::optional<PrintFlowCache::Found> PrintFlowCache::Find(const PrintPieceCache::Pieces& pieces, MarkupEnd end,
                                                          const PageCanvas& canvas) const {
    const auto found = kept_.find(pieces.get());
    if (found == kept_.end())
        return std::nullopt;
    // Marked even if no flow fits below, as the text is in use all the same.
    found->second.LastUsedIn = commands_;
    for (const Kept& kept : found->second.Ends) {
        if (kept.End != end)
            continue;
        for (const Flow& flow : kept.Flows) {
            if (const std::optional<int> shift = canvas.RepeatShift(flow.Recording)) {
                ++repeats_;
                // Points into the cache, so it is good only until flows are next added or
                // forgotten.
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
    Text& text = kept_[pieces.get()];
    text.LastUsedIn = commands_;
    auto same = std::ranges::find(text.Ends, end, &Kept::End);
    // Holding the pieces keeps their address from passing to another list, which would then be
    // taken for this text.
    if (same == text.Ends.end())
        same = text.Ends.insert(text.Ends.end(), {pieces, end, {}});
    // Once a text has eight flows for this ending, the earlier ones stay and new ones are dropped.
    if (same->Flows.size() >= kMostFlowsOfAText)
        return;
    same->Flows.push_back(std::move(flow));
    ++count_;
}

void PrintFlowCache::ForgetTextsUnusedSince(quint64 first) {
    // Below this, what is kept is too little to matter, and a test printed again soon after another finds its texts.
    constexpr std::size_t kFewTexts = 2'000;
    // The decision counts texts, whereas count_ is a number of flows and falls by as many as each
    // text held.
    const auto unused = std::size_t(
        std::ranges::count_if(kept_, [first](const auto& entry) { return entry.second.LastUsedIn < first; }));
    if (unused <= kept_.size() - unused || unused < kFewTexts)
        return;
    for (auto entry = kept_.begin(); entry != kept_.end();) {
        if (entry->second.LastUsedIn >= first) {
            ++entry;
            continue;
        }
        for (const Kept& kept : entry->second.Ends)
            count_ -= kept.Flows.size();
        entry = kept_.erase(entry);
    }
    // A table as large as it was would keep what is left as far apart as before.
    kept_.rehash(0);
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
    // Measuring works on a copy that starts from the real counters. It thus gets the same pieces
    // as the print that follows, which can then repeat the measured flow.
    MarkupCounters trial = Counters;
    const PrintPieceCache::Pieces pieces =
        pieces_->Build(markup, options_, canvas.IsMeasurer() ? trial : Counters, canvas.Style.Font.Bold);
    // A canvas that is already recording gets a plain run, with neither a look in the flow cache
    // nor a recording of its own.
    if (canvas.IsRecording())
        return MarkupFlow(canvas, *this).Run(*pieces, end);
    if (const std::optional<PrintFlowCache::Found> found = flows_->Find(pieces, end, canvas)) {
        canvas.Repeat(found->Match->Recording, found->Shift);
        return found->Match->Result;
    }
    PrintFlowCache::Flow flow;
    canvas.StartRecording(flow.Recording);
    {
        // Ends the recording even if the layout throws, and before the flow is read and moved
        // below.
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
    // What is stored under the name is also what later calls get, so a notice put here for a
    // missing picture stays for the life of the printer.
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
