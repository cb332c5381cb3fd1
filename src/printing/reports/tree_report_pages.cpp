/*
 * Lays a finished tree report out on a canvas, with a boxed header on each page, one indented line
 * for each node and the miscellaneous questions at the end. Text is fitted into regions, and
 * regions tied by anchors move together. Stack places a region at the current height of the canvas
 * and moves that height down, starting a new page with its header when the region does not fit.
 * The canvas position is thus the state that all the printing steps share.
 */
#include "printing/reports/tree_report_pages.h"

#include <algorithm>

#include "platform/system/numbers.h"
#include "printing/layout/printable_region.h"

namespace {

constexpr int kGap = 100;
constexpr int kLevelIndent = 400;
constexpr int kNarrowestLine = 2880;
constexpr int kSmallestSize = 6;
constexpr size_t kIdsPerLine = 18;
constexpr QSize kHeaderExtra{200, 200};
constexpr QSize kLineExtra{16, 16};

PrintableTextRegion TextRegion(const PageFont& font, const QColor& color) {
    PrintableTextRegion region;
    region.TextFont = font;
    region.TextColor = color;
    return region;
}

QColor LevelColor(int level) {
    // Level 1 gives green 40 and blue 128, level 2 gives 80 and 64, and from level 7 on green
    // stays at 255. The level must be at least 1, since it is a divisor.
    return {0, std::min(255, 40 * level), RoundHalfToEven(255.0 / (2 * level))};
}

/// The entry in lines of at most kIdsPerLine ids.
QStringList MiscellaneousLines(const MiscNodeEntry& entry) {
    QStringList lines{u"[NodeID: %1 ( "_qs.arg(entry.Node)};
    for (size_t index = 0; index < entry.Questions.size(); ++index) {
        // A new line is begun only when another id follows, so 36 ids fill two lines and leave no
        // empty third one for the closing bracket.
        if (index > 0 && index % kIdsPerLine == 0)
            lines << QString();
        lines.last() += u"%1 "_qs.arg(entry.Questions[index].Number());
    }
    lines.last() += u")]"_qs;
    return lines;
}

class TreeReportPages {
public:
    TreeReportPages(PageCanvas& canvas, const TreeReport& report)
        : canvas_(canvas),
          report_(report),
          family_(canvas.Style.Font.Family),
          left_(canvas.TextLeft()),
          width_(canvas.TextRight() - left_) {
        PrintHeader();
    }

    void PrintLine(const TreeReportLine& line) {
        // The size falls from 15 at level 1 to 6 at level 10 and stays there.
        const PageFont font{family_, 1.0 * std::max(16 - line.Level, kSmallestSize), true};
        PrintableTextRegion count = TextRegion(font, {0, 0, 200});
        // The count is fitted first, because the caption gets the width that it leaves over.
        count.SetCaptionAndFit(line.Count > 0 ? u" (%1)"_qs.arg(line.Count) : QString(), kLineExtra);

        // Keeps at least kNarrowestLine for the text of deep nodes. On a width of 10000, level 3
        // is indented by 1300, while level 20 would come to 8100 and is held at 7120.
        const int indent = std::min(kGap + line.Level * kLevelIndent, width_ - kNarrowestLine);
        PrintableTextRegion text = TextRegion(font, LevelColor(line.Level));
        text.SetCaptionAndFitWithin(line.Caption, kLineExtra, width_ - indent - count.Width() - kLineExtra.width());
        // Ties the count to the right of the caption. Its place is known only after Stack has
        // updated the anchors, so it is printed last.
        text.AddAnchor(AnchorPoint::Right, AnchorPoint::Left, count);
        Stack(text, indent);
        count.PrintRegion(canvas_);
    }

    void PrintMiscellaneous() {
        PrintableTextRegion heading = TextRegion({u"Arial"_qs, 12, true}, Qt::black);
        heading.Alignment = TextAlignment::Center;
        heading.SetCaptionAndFitWithin(u"Miscellaneous Questions"_qs, {0, kLineExtra.height()}, width_, true);
        canvas_.MoveDown(2 * kGap);
        // Three times the height of the heading, so that it does not stand alone at the foot of a
        // page.
        MakeRoom(3 * heading.Height());
        Stack(heading, 0);
        heading.PrintSide(canvas_, AnchorPoint::Bottom);

        for (const MiscNodeEntry& entry : report_.Miscellaneous) {
            canvas_.MoveDown(kGap);
            for (const QString& line : MiscellaneousLines(entry)) {
                PrintableTextRegion text = TextRegion({family_, 10, true}, {0, 120, 220});
                text.SetCaptionAndFitWithin(line, {0, 0}, width_);
                Stack(text, 0);
            }
        }
    }

private:
    void PrintHeader() {
        PrintableTextRegion total = TextRegion({family_, 14}, Qt::blue);
        total.SetCaptionAndFit(u"Total Questions: %1"_qs.arg(report_.Total), kHeaderExtra);
        PrintableTextRegion title = TextRegion({family_, 14}, Qt::red);
        // The title gets what the total leaves over and may wrap. The box below takes its height
        // from the title.
        title.SetCaptionAndFitWithin(report_.Title, kHeaderExtra, width_ - total.Width() - 2 * kHeaderExtra.width());

        PrintableRegion box({left_, canvas_.Margins().top(), width_, title.Height()});
        box.AddAnchor(AnchorPoint::TopLeft, AnchorPoint::TopLeft, title, {kGap, kGap});
        box.AddAnchor(AnchorPoint::TopRight, AnchorPoint::TopRight, total, {kGap, kGap});
        // Moves both texts to their corners of the box, so it has to run before they are printed.
        box.UpdateAnchors();
        title.PrintRegion(canvas_);
        total.PrintRegion(canvas_);
        box.PrintSide(canvas_, AnchorPoint::Bottom);
        canvas_.SetY(box.Bottom() + kGap);
    }

    void MakeRoom(int height) {
        // The header is printed without asking for room, so this cannot call itself again. A
        // region taller than a page gets one new page and is printed there regardless.
        if (canvas_.Fits(height))
            return;
        canvas_.NewPage();
        PrintHeader();
    }

    /// Prints the region below the one before, and brings what is tied to it along.
    void Stack(PrintableRegion& region, int indent) {
        MakeRoom(region.Height());
        region.SetX(left_ + indent);
        // Read after room has been made, since a new page changes the height.
        region.SetY(canvas_.Y());
        region.UpdateAnchors();
        region.PrintRegion(canvas_);
        canvas_.SetY(region.Bottom());
    }

    PageCanvas& canvas_;
    const TreeReport& report_;
    QString family_;
    // Has to stay declared before width_, whose initial value is computed from it.
    int left_;
    int width_;
};

}  // namespace

void PrintTreeReport(PageCanvas& canvas, const TreeReport& report, const TreeReportProgress& progress) {
    // The constructor prints the first header, so even a report without lines gets one.
    TreeReportPages pages(canvas, report);
    for (int done = 0; const TreeReportLine& line : report.Lines) {
        pages.PrintLine(line);
        if (progress)
            progress(u"Printing Tree..."_qs, ++done, static_cast<int>(report.Lines.size()));
    }
    // PathsReport leaves this list empty; only WholeTreeReport fills it.
    if (!report.Miscellaneous.empty())
        pages.PrintMiscellaneous();
}
