/*
 * Numbers the items of a job, puts them into an order that suits the pages if the settings ask for
 * one, and then fills the pages. Measuring turns the items into blocks, which hold what the page
 * planner needs to know: height, width and what must stay together. Reordering works on these
 * blocks and renumbers the items, after which they are measured again where needed. Printing then
 * takes the blocks from front to back and decides before each step whether a new page is due. A
 * false result from the monitor ends the run at once.
 */
#include "printing/run/test_pages.h"

#include <algorithm>

#include "database/open_course.h"
#include "platform/system/numbers.h"
#include "printing/run/item_printer.h"
#include "printing/run/page_frame.h"
#include "printing/run/page_plan.h"
#include "printing/run/print_list.h"

namespace {

constexpr int kClosingRuleInset = 1080;
constexpr int kDividerOffsetOfLargeFonts = 80;

/// Ordering is done first and on heights alone, and the pages are then filled in that order like any others. So a
/// version that was saved as printed comes out the same when it is printed as it is.
class TestPages {
public:
    explicit TestPages(PrintJob& job) : job_(job), canvas_(job.Canvas), frame_(job), printer_(job) {}

    bool Run();

private:
    [[nodiscard]] std::optional<SpaceOrder> WantedOrder() const;
    [[nodiscard]] PageRoom Room() const;
    bool Measure();
    void MarkSections();
    void MarkBlockStarts();
    void Reorder(SpaceOrder order);
    bool PrintAll();
    bool PrintItemAt(size_t index, const PageColumn& column);
    bool PrintColumns(size_t first, const ColumnRun& run);
    void DrawLineAboveColumns(size_t first);
    void DrawDivider(int top, int bottom, bool endsTest);
    [[nodiscard]] int DividerX() const;

    PrintJob& job_;
    PageCanvas& canvas_;
    TestPageFrame frame_;
    ItemPrinter printer_;
    // Runs parallel to the job's items, as blocks_ does after Measure. A height of 0 means that
    // the item is still to be measured.
    std::vector<ItemMetrics> metrics_;
    std::vector<PageBlock> blocks_;
};

bool TestPages::Run() {
    // Comes before any measuring, because Measure tells headings from questions by whether an item
    // has a number, and Reorder compares old numbers with new ones.
    NumberItems(job_.Items, job_.Settings, job_.Request.Kind);
    // Happens even if the test itself is not printed, since the job's items must end up in the
    // same order and with the same numbers for what follows.
    if (const std::optional<SpaceOrder> order = WantedOrder()) {
        if (!Measure())
            return false;
        Reorder(*order);
    }
    if (!job_.Settings.PrintExam)
        return true;
    // After a reordering this measures just the items whose metrics were cleared, but builds all
    // blocks anew in the new order.
    if (!Measure())
        return false;
    MarkBlockStarts();
    frame_.Begin();
    if (!PrintAll())
        return false;
    frame_.MarkLastPage();
    return true;
}

// Catalogues are reordered only to fill gaps, while a scrambled test may also have its full-width
// items deferred. With no value the items stay as they stand.
std::optional<SpaceOrder> TestPages::WantedOrder() const {
    const PrintSettings& settings = job_.Settings;
    const bool fillsGaps = settings.Order == QuestionOrder::BestFit || settings.MultipleChoiceFirst;
    if (job_.Request.Kind == PrintKind::Catalogue)
        return fillsGaps ? std::optional(SpaceOrder::Catalogue) : std::nullopt;
    if (fillsGaps)
        return SpaceOrder::BestFit;
    if (settings.Order == QuestionOrder::Scramble && job_.Course.AreaName() != u"World Languages")
        return SpaceOrder::DeferFullWidth;
    return std::nullopt;
}

PageRoom TestPages::Room() const {
    // Depends on the page the canvas is on, so it is asked for afresh after a page change and not
    // kept.
    return {.Top = frame_.TextTop(canvas_.PageNumber()),
            .LaterTop = frame_.TextTop(2),
            .Bottom = frame_.TextBottom(),
            .TwoColumns = job_.Settings.Columns != ExamColumns::Worksheet};
}

/// Measures the items that have no height yet.
bool TestPages::Measure() {
    const size_t count = job_.Items.size();
    metrics_.resize(count);
    blocks_.resize(count);
    for (size_t index = 0; index < count; ++index) {
        const PrintItem& item = job_.Items[index];
        if (metrics_[index].Height == 0) {
            if (!job_.Monitor.Formatting(static_cast<int>(index), static_cast<int>(count)))
                return false;
            metrics_[index] = printer_.Measure(index);
        }
        // An unnumbered item is held to the next one only if that has a number. Of two
        // instructions before a question, just the second is tied to what follows.
        const bool leadsOn = index + 1 < count && job_.Items[index + 1].Number;
        blocks_[index] = {.Height = metrics_[index].Height,
                          .FullWidth = item.FullWidth,
                          .PageBreak = item.IsPageBreak(),
                          .KeepWithNext = !item.Number && !item.IsPageBreak() && leadsOn,
                          .FollowsInGroup = item.GroupSize == 0,
                          .Heading = !item.Number && !item.IsPageBreak()};
    }
    return true;
}

/// Filling gaps must take nothing across a page break or an instruction, nor bring a written question back among the
/// multiple choice.
void TestPages::MarkSections() {
    const auto goesLast = [&](const PrintItem& item) {
        return job_.Settings.MultipleChoiceFirst && item.GroupSize == 1 &&
               job_.Request.GoesAfterMultipleChoice(item.Entry);
    };
    for (size_t index = 1; index < blocks_.size(); ++index) {
        const PrintItem& before = job_.Items[index - 1];
        const PrintItem& item = job_.Items[index];
        // A page break parts on both sides: if the question before it is in section 0, the break
        // is in 1 and the question after it in 2. A heading parts only from what precedes it and
        // shares its section with the questions below.
        const bool parted =
            before.IsPageBreak() || item.IsPageBreak() || blocks_[index].Heading || goesLast(before) != goesLast(item);
        blocks_[index].Section = blocks_[index - 1].Section + (parted ? 1 : 0);
    }
}

/// From the first item marked as the start of a block up to the next, each column item has a page to itself.
void TestPages::MarkBlockStarts() {
    if (job_.Request.Kind != PrintKind::Test)
        return;
    int marksSeen = 0;
    for (size_t index = 0; index < blocks_.size(); ++index) {
        if (blocks_[index].FullWidth)
            continue;
        marksSeen += job_.Items[index].Source.Shuffling == AnswerShuffling::BlockStart ? 1 : 0;
        // Holds from the first mark until the second. With marks on the third and sixth column
        // items, items 3, 4 and 5 start pages, and from the sixth on none does, even after a
        // further mark.
        blocks_[index].StartsPage = marksSeen == 1;
    }
}

// Items are moved out of the job one by one, so the order must name each index exactly once. Until
// Measure runs again, blocks_ still describes the old order.
void TestPages::Reorder(SpaceOrder order) {
    MarkSections();
    PrintItems items;
    std::vector<ItemMetrics> metrics;
    items.reserve(job_.Items.size());
    for (const size_t index : OrderForSpace(blocks_, Room(), order)) {
        items.push_back(std::move(job_.Items[index]));
        metrics.push_back(metrics_[index]);
    }

    // These are the numbers with which the metrics were taken, saved before NumberItems overwrites
    // them.
    std::vector<std::optional<int>> measuredNumbers;
    for (const PrintItem& item : items)
        measuredNumbers.push_back(item.Number);
    NumberItems(items, job_.Settings, job_.Request.Kind);

    // Digits are all equally wide, so an item needs measuring again only if its numbers may have changed in length.
    const auto digits = [](std::optional<int> number) { return QString::number(number.value_or(0)).size(); };
    // An item that goes from 9 to 12 is measured again, while one that goes from 12 to 15 keeps
    // its metrics. Items with a description or with "<num>" in their text are always measured
    // again, as they may show other numbers than their own.
    for (size_t index = 0; index < items.size(); ++index) {
        const PrintItem& item = items[index];
        if (!item.Description.isEmpty() || item.Text.contains(u"<num>") ||
            digits(item.Number) != digits(measuredNumbers[index]))
            metrics[index] = {};
    }
    job_.Items = std::move(items);
    metrics_ = std::move(metrics);
}

bool TestPages::PrintAll() {
    // A page break before the first or after the last item would only give an empty page.
    size_t next = 0;
    size_t end = blocks_.size();
    while (blocks_[next].PageBreak)
        ++next;
    while (blocks_[end - 1].PageBreak)
        --end;
    // Cutting off the trailing breaks lets PrintColumns recognise the end of the test by comparing
    // with the size of blocks_.
    blocks_.resize(end);

    while (next < end) {
        const PageBlocks rest = PageBlocks(blocks_).subspan(next);
        const PageFill fill(Room(), canvas_.Y());
        if (fill.StepBefore(rest) != PageFill::Step::Stay) {
            canvas_.NewPage();
            // Only a page break is used up by the new page. Any other block is looked at again in
            // the next round, with the room of that page.
            next += rest.front().PageBreak ? 1 : 0;
        } else if (rest.front().FullWidth) {
            if (!PrintItemAt(next++, FullWidthColumn(canvas_.PageWidth())))
                return false;
        } else {
            const ColumnRun run = PlanColumnRun(rest, fill);
            if (!PrintColumns(next, run))
                return false;
            // The run takes its blocks in order, first those of the left column and then those of
            // the right.
            next += run.Left + run.Right;
        }
    }
    return true;
}

// The monitor is asked before drawing, so a cancelled item leaves nothing on the page.
bool TestPages::PrintItemAt(size_t index, const PageColumn& column) {
    if (!job_.Monitor.Placing(static_cast<int>(index), static_cast<int>(job_.Items.size())))
        return false;
    printer_.Print(index, metrics_[index], column);
    return true;
}

/// Leaves the canvas below the left column if something may still follow on this page, else at the page's bottom.
bool TestPages::PrintColumns(size_t first, const ColumnRun& run) {
    const int start = canvas_.Y();
    const int page = canvas_.PageNumber();
    const size_t split = first + run.Left;
    const size_t end = split + run.Right;
    DrawLineAboveColumns(first);

    for (size_t index = first; index < split; ++index) {
        if (!PrintItemAt(index, kLeftColumn))
            return false;
    }
    const int leftBottom = canvas_.Y();
    // If an item has run over, the right column is that of the page where it ends.
    const int top = canvas_.PageNumber() == page ? start : Room().Top;

    if (run.Right > 0) {
        canvas_.SetY(top);
        for (size_t index = split; index < end; ++index) {
            if (!PrintItemAt(index, kRightColumn))
                return false;
        }
        // The divider has to reach past the longer of the two columns. Setting the canvas to the
        // bottom afterwards keeps later blocks off this page.
        DrawDivider(top, std::max(leftBottom, canvas_.Y()), end == blocks_.size());
        canvas_.SetY(canvas_.Bottom());
    } else if (!Room().TwoColumns) {
        // On a worksheet the right side stays empty, and the line runs to the bottom if nothing
        // more fits here. Otherwise it stops half a line short, clear of the block that follows.
        const PageBlocks rest = PageBlocks(blocks_).subspan(end);
        const bool endsPage = rest.empty() || PageFill(Room(), leftBottom).StepBefore(rest) != PageFill::Step::Stay;
        canvas_.DrawLine(DividerX(), top, DividerX(),
                         endsPage ? canvas_.Bottom() : leftBottom - job_.Markup.LineHeight() / 2);
    }
    return true;
}

void TestPages::DrawLineAboveColumns(size_t first) {
    // The line parts columns from a numbered full-width item above them on the same page. At the
    // top of a page, or below an instruction, there is nothing to part.
    if (first == 0 || canvas_.Y() <= Room().Top || !job_.Items[first - 1].FullWidth || !job_.Items[first - 1].Number)
        return;
    const bool spaced = job_.Settings.QuestionSpacing > 0;
    const int y = canvas_.Y() - (spaced ? job_.Markup.LineHeight() / 2 : 10);
    canvas_.DrawLine(kPageSideMargin, y, canvas_.PageWidth() - kPageSideMargin, y);
}

void TestPages::DrawDivider(int top, int bottom, bool endsTest) {
    const int lineHeight = job_.Markup.LineHeight();
    // Short columns get a short divider: on a page 15840 high, columns that end at 6000 stop it
    // there, while columns that end at 9000 let it run to the bottom unless the test ends with
    // them.
    const int end = endsTest || bottom < canvas_.PageHeight() / 2 ? bottom : canvas_.Bottom();
    canvas_.DrawLine(DividerX(), top, DividerX(), end);
    // The closing rule goes one line below the divider, and only where more than two lines are
    // left.
    if (end + 2 * lineHeight < canvas_.Bottom()) {
        canvas_.DrawLine(kLeftColumn.Left + kClosingRuleInset, end + lineHeight, kRightColumn.Right - kClosingRuleInset,
                         end + lineHeight);
    }
}

int TestPages::DividerX() const {
    const PageFont& font = job_.Settings.QuestFont;
    return kLeftColumn.Right +
           (font.Size > 10 ? kDividerOffsetOfLargeFonts : RoundHalfToEven(FontFace::Of(font).Width(u"0")));
}

}  // namespace

bool PrintTestPages(PrintJob& job) {
    return TestPages(job).Run();
}
