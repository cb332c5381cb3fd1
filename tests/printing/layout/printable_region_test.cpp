/*
 * Ties regions together with anchors and checks where the tied ones end up, then fits text boxes
 * to captions and checks them against the printed text. The layout tests call UpdateAnchors on the
 * region at the head of the ties before they read a location. The caption test prints its region
 * and measures the marks on the page.
 */
#include "printing/layout/printable_region.h"

#include <gtest/gtest.h>

#include "support/page_marks.h"

namespace {

TEST(PrintableRegion, AChildIsPlacedByThePointItIsTiedWith) {
    using enum AnchorPoint;
    // The offset {10, 20} counts on an axis only where the child's point lies on an edge of that
    // axis: Top gives y = 500 + 20 = 520, but x = 1002 - 50 = 952 without the 10. Stretching moves
    // the far edge and leaves the near one at 0, hence the width 1002 + 10 = 1012.
    struct Case {
        AnchorPoint Point;
        bool Stretches;
        bool SideOnly;
        QRect Expected;
    };
    // The pivot's bottom middle is (1002, 500), 1002.5 going to the even neighbour.
    const Case cases[] = {
        {TopLeft, false, false, {1012, 520, 101, 41}}, {Top, false, false, {952, 520, 101, 41}},
        {Top, false, true, {0, 520, 101, 41}},         {Right, false, false, {911, 480, 101, 41}},
        {Bottom, false, false, {0, 479, 101, 41}},     {BottomLeft, false, false, {1012, 479, 101, 41}},
        {BottomRight, true, false, {0, 0, 1012, 520}}, {Right, true, false, {0, 0, 1012, 41}},
    };
    for (const Case& test : cases) {
        PrintableRegion pivot({1000, 400, 5, 100});
        PrintableRegion child({0, 0, 101, 41});
        child.SetStretch(test.Stretches, test.Stretches);
        pivot.AddAnchor(Bottom, test.Point, child, {10, 20}, test.SideOnly);
        pivot.UpdateAnchors();
        EXPECT_EQ(child.Location(), test.Expected) << static_cast<int>(test.Point);
    }
}

TEST(PrintableRegion, AMoveRunsDownAChainOfAnyLength) {
    // All regions exist before the first tie, so none changes its address while tied. The last
    // lies 199,999 heights of 10 below the first, at 1,999,990.
    std::vector<PrintableRegion> lines(200'000, PrintableRegion({0, 0, 10, 10}));
    for (std::size_t index = 1; index < lines.size(); ++index)
        lines[index - 1].AddAnchor(AnchorPoint::BottomLeft, AnchorPoint::TopLeft, lines[index]);
    lines.front().SetX(7);
    lines.front().UpdateAnchors();
    EXPECT_EQ(lines.back().Location(), QRect(7, 1'999'990, 10, 10));
}

TEST(PrintableTextRegion, TheFittedBoxHoldsItsCaption) {
    for (const QString& caption : {u"Short"_qs, u"Two\r\nlines"_qs, u"Photosynthesis "_qs.repeated(6).trimmed()}) {
        PrintableTextRegion region({500, 600, 0, 0});
        // The 16 comes on top of the text in each direction, so a limit of 3000 allows a region
        // 3016 wide.
        region.SetCaptionAndFitWithin(caption, {16, 16}, 3000);
        PageCanvas canvas;
        region.PrintRegion(canvas);
        EXPECT_EQ(canvas.Style.Font, PageFont());

        QRectF printed;
        for (const TextMark& mark : MarksOf<TextMark>(canvas.Finish().Pages[0]))
            printed |= mark.Bounds();
        EXPECT_TRUE(QRectF(region.Location()).contains(printed));
        EXPECT_EQ(region.Height(), printed.height() + 16);
        EXPECT_LE(region.Width(), 3016);
    }
}

}  // namespace
