/*
 * Moves and sizes boxes by their edges, lets tied boxes follow one another, and draws them, with a
 * caption if they have one. AddAnchor() only records a tie; UpdateAnchors() later walks the ties
 * depth first, takes each pivot from PointAt() and lets Follow() place the child through the edge
 * setters. Sizes and stretching must therefore be set before UpdateAnchors(), and drawing comes
 * last because it uses the boxes as they stand.
 */
#include "printing/layout/printable_region.h"

#include <algorithm>
#include <cmath>

#include "platform/pages/line_breaks.h"
#include "platform/system/numbers.h"

namespace {

constexpr int kUnlimitedWidth = 90000;
constexpr QColor kOutlineGray(169, 169, 169);

}  // namespace

void PrintableRegion::SetStretch(bool horizontally, bool vertically) {
    stretchX_ = horizontally;
    stretchY_ = vertically;
}

void PrintableRegion::SetLeft(int left) {
    // The width is taken while Right() still gives the old edge. With left 100 and width 50,
    // SetLeft(120) gives width 30 and keeps the right edge at 150; without stretching that edge
    // moves to 170.
    if (stretchX_)
        SetWidth(Right() - left);
    SetX(left);
}

void PrintableRegion::SetTop(int top) {
    if (stretchY_)
        SetHeight(Bottom() - top);
    SetY(top);
}

void PrintableRegion::SetRight(int right) {
    if (stretchX_)
        SetWidth(right - Left());
    else
        SetX(right - Width());
}

void PrintableRegion::SetBottom(int bottom) {
    if (stretchY_)
        SetHeight(bottom - Top());
    else
        SetY(bottom - Height());
}

void PrintableRegion::AddAnchor(AnchorPoint pivotPoint, AnchorPoint childPoint, PrintableRegion& child, QPoint distance,
                                bool sideOnly) {
    anchors_.push_back({pivotPoint, childPoint, &child, distance, sideOnly});
}

// Each entry of the path holds a region and the index of its next anchor. The ties of the starting
// region are applied even if it has not moved itself.
void PrintableRegion::UpdateAnchors() {
    // A report ties each of its lines to the one above, which is too deep for recursion.
    std::vector<std::pair<PrintableRegion*, std::size_t>> path{{this, 0}};
    while (!path.empty()) {
        auto& [region, next] = path.back();
        if (next == region->anchors_.size()) {
            path.pop_back();
            continue;
        }
        // The index advances before emplace_back(), which may move the path's elements and leave
        // both references dangling.
        const Anchor& anchor = region->anchors_[next++];
        if (anchor.Child->Follow(anchor, region->PointAt(anchor.PivotPoint)))
            path.emplace_back(anchor.Child, 0);
    }
}

QPoint PrintableRegion::PointAt(AnchorPoint point) const {
    const int middleX = RoundHalfToEven(Left() + Width() / 2.0);
    const int middleY = RoundHalfToEven(Top() + Height() / 2.0);
    switch (point) {
        case AnchorPoint::TopLeft: return {Left(), Top()};
        case AnchorPoint::Top: return {middleX, Top()};
        case AnchorPoint::TopRight: return {Right(), Top()};
        case AnchorPoint::Right: return {Right(), middleY};
        case AnchorPoint::BottomRight: return {Right(), Bottom()};
        case AnchorPoint::Bottom: return {middleX, Bottom()};
        case AnchorPoint::BottomLeft: return {Left(), Bottom()};
        case AnchorPoint::Left: return {Left(), middleY};
    }
    return {};
}

// Two ties can set both edges of a stretching child: a box from 0 to 100 whose left edge goes to
// 50 and then its right edge to 400 ends with a width of 350.
bool PrintableRegion::Follow(const Anchor& anchor, QPoint pivot) {
    const QRect before = box_;
    const QPoint target = pivot + anchor.Distance;
    const auto isOneOf = [&](auto... points) { return ((anchor.ChildPoint == points) || ...); };

    if (isOneOf(AnchorPoint::TopLeft, AnchorPoint::Left, AnchorPoint::BottomLeft))
        SetLeft(target.x());
    if (isOneOf(AnchorPoint::TopRight, AnchorPoint::Right, AnchorPoint::BottomRight))
        SetRight(target.x());
    if (isOneOf(AnchorPoint::TopLeft, AnchorPoint::Top, AnchorPoint::TopRight))
        SetTop(target.y());
    if (isOneOf(AnchorPoint::BottomLeft, AnchorPoint::Bottom, AnchorPoint::BottomRight))
        SetBottom(target.y());
    // Centres on the pivot and not on the target, so the horizontal distance has no effect: a
    // width of 300 at pivot 1000 gives x 850.
    if (isOneOf(AnchorPoint::Top) && !anchor.SideOnly && !stretchX_)
        SetX(RoundHalfToEven(pivot.x() - Width() / 2.0));
    if (isOneOf(AnchorPoint::Left, AnchorPoint::Right) && !anchor.SideOnly && !stretchY_)
        SetY(RoundHalfToEven(pivot.y() - Height() / 2.0));
    // A new height alone does not count, so the child's own ties are not visited then.
    return box_.topLeft() != before.topLeft() || box_.width() != before.width();
}

void PrintableRegion::PrintRegion(PageCanvas& canvas, int penWidth) const {
    if (DrawStyle == RegionStyle::Filled)
        canvas.FillBox(box_, RegionColor);
    // A filled region gets a black outline too, drawn after the filling so that it is not covered.
    if (DrawStyle != RegionStyle::Invisible)
        canvas.DrawBox(box_, {penWidth, DrawStyle == RegionStyle::GrayOutline ? kOutlineGray : Qt::black});
}

void PrintableRegion::PrintSide(PageCanvas& canvas, AnchorPoint side) const {
    const PagePen pen{.Color = RegionColor};
    switch (side) {
        case AnchorPoint::Top: canvas.DrawLine(Left(), Top(), Right(), Top(), pen); break;
        case AnchorPoint::Right: canvas.DrawLine(Right(), Top(), Right(), Bottom(), pen); break;
        case AnchorPoint::Bottom: canvas.DrawLine(Left(), Bottom(), Right(), Bottom(), pen); break;
        case AnchorPoint::Left: canvas.DrawLine(Left(), Top(), Left(), Bottom(), pen); break;
        default: break;
    }
}

void PrintableTextRegion::SetCaptionAndFit(const QString& caption, QSize extra) {
    SetCaptionAndFitWithin(caption, extra, kUnlimitedWidth);
}

void PrintableTextRegion::SetCaptionAndFitWithin(const QString& caption, QSize extra, int wrapWidth, bool fullWidth) {
    caption_ = caption;
    const FontFace& face = FontFace::Of(TextFont);
    double widest = 0;
    for (const QStringView line : SplitLines(caption))
        widest = std::max(widest, face.Width(line));
    // The limit leaves out the extra width: with 100 extra and a limit of 3000, a text 1500.2 wide
    // gives 1601 and one 3500 wide gives 3100. This must come before the height, which is wrapped
    // at Width().
    SetWidth((fullWidth || widest > wrapWidth ? wrapWidth : static_cast<int>(std::ceil(widest))) + extra.width());
    // Lines end at blanks, so they are counted as they will be printed: dividing the widths could give one too few.
    SetHeight(static_cast<int>(WrapText(face, caption, Width()).size()) * face.Height() + extra.height());
}

void PrintableTextRegion::PrintRegion(PageCanvas& canvas, int penWidth) const {
    // The box goes first, as its filling would cover the caption.
    PrintableRegion::PrintRegion(canvas, penWidth);
    const CanvasScope scope(canvas);
    canvas.Style = {TextFont, TextColor, Alignment};
    canvas.TextBox(caption_, Location());
}
