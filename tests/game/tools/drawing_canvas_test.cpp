/*
 * Drives the drawing canvas without a window: a tool and a size row are chosen, Press, Move and
 * Release are called as a mouse would cause them, and pixels of the working picture are read back.
 * Release returns whether the gesture counts as a step. The last test checks the undo history by
 * itself, with one-pixel pictures whose red value is their number.
 */
#include "game/tools/drawing_canvas.h"

#include <gmock/gmock.h>

#include "game/tools/drawing_history.h"

namespace {

const QColor white = Qt::white;
const QColor black = Qt::black;
const QColor red(255, 0, 0);

// The constant in place of a random number makes each run draw the same.
DrawingCanvas Canvas() {
    DrawingCanvas canvas({100, 80});
    canvas.SetRandom([] { return 0.5; });
    return canvas;
}

// Counts exact matches: each comparison adds 1 or 0, so an untouched 100 by 80 canvas gives 8000
// for white.
int Count(const QImage& image, QColor color) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixelColor(x, y) == color;
    return n;
}

TEST(DrawingCanvas, ToolsChooseTheirSizeRows) {
    // Rows count from 1, and 0 means the tool has no sizes. For the brush, row 4 of {1, 2, 3, 5,
    // 7} is 5. The spray's brush is five times its row's size: row 2 of {2, 3, 5} is 3, which
    // gives 15.
    const struct {
        DrawTool Tool;
        QList<int> Sizes;
        int Row;
        int Brush;
    } cases[] = {
        {DrawTool::Brush, {1, 2, 3, 5, 7}, 4, 5},
        {DrawTool::Eraser, {1, 2, 3, 5, 7}, 4, 5},
        {DrawTool::Circle, {2, 2, 1}, 1, 2},
        {DrawTool::Spray, {2, 3, 5}, 2, 15},
        {DrawTool::Fill, {}, 0, 1},
    };
    for (const auto& c : cases) {
        DrawingCanvas canvas = Canvas();
        canvas.ChooseTool(c.Tool);
        EXPECT_EQ(canvas.ToolSizes(), c.Sizes);
        EXPECT_EQ(canvas.SelectedRow(), c.Row);
        EXPECT_EQ(canvas.BrushSize(), c.Brush);
    }
    DrawingCanvas canvas = Canvas();
    canvas.ChooseTool(DrawTool::Spray);
    // A row out of range is moved to the nearest one: 9 becomes row 3, size 5 and brush 25, and 0
    // becomes row 1, size 2 and brush 10.
    canvas.ChooseRow(9);
    EXPECT_EQ(canvas.BrushSize(), 25);
    canvas.ChooseRow(0);
    EXPECT_EQ(canvas.BrushSize(), 10);
}

TEST(DrawingCanvas, ALineFollowsThePointerAndLeavesOnlyItsEnd) {
    DrawingCanvas canvas = Canvas();
    canvas.ChooseTool(DrawTool::Line);
    canvas.ChooseRow(1);
    canvas.Press(DrawButton::Left, {10, 10});
    // The press point stays the start of the line. This move draws along y = 10, and the next must
    // take that line away again before drawing along x = 10.
    canvas.Move({50, 10});
    canvas.Move({10, 50});
    EXPECT_TRUE(canvas.Release(DrawButton::Left, {10, 50}));
    EXPECT_EQ(canvas.Working().pixelColor(10, 30), black);
    EXPECT_EQ(canvas.Working().pixelColor(30, 10), white) << "the line's earlier place is cleared";
}

TEST(DrawingCanvas, TheRightButtonDrawsInTheRightColourAndTheEraserInWhite) {
    DrawingCanvas canvas = Canvas();
    canvas.SetRightColor(red);
    canvas.Press(DrawButton::Right, {20, 20});
    canvas.Move({40, 20});
    (void)canvas.Release(DrawButton::Right, {40, 20});
    EXPECT_EQ(canvas.Working().pixelColor(30, 20), red);

    // The eraser follows the same path as the red stroke, so no red pixel may be left anywhere.
    canvas.ChooseTool(DrawTool::Eraser);
    canvas.Press(DrawButton::Left, {20, 20});
    canvas.Move({40, 20});
    (void)canvas.Release(DrawButton::Left, {40, 20});
    EXPECT_EQ(Count(canvas.Working(), red), 0);
}

TEST(DrawingCanvas, TheFillStopsAtTheOutlineAndThePickerTakesNoStep) {
    DrawingCanvas canvas = Canvas();
    canvas.ChooseTool(DrawTool::Rectangle);
    canvas.Press(DrawButton::Left, {10, 10});
    (void)canvas.Release(DrawButton::Left, {30, 30});
    // The left colour changes only after the outline is drawn, so the fill's red differs from the
    // black that has to stop it.
    canvas.SetLeftColor(red);
    canvas.ChooseTool(DrawTool::Fill);
    canvas.Press(DrawButton::Left, {20, 20});
    EXPECT_TRUE(canvas.Release(DrawButton::Left, {20, 20}));
    EXPECT_EQ(canvas.Working().pixelColor(20, 20), red);
    EXPECT_EQ(canvas.Working().pixelColor(50, 50), white);

    canvas.ChooseTool(DrawTool::Picker);
    canvas.Press(DrawButton::Right, {20, 20});
    // Picking a colour changes no pixel, so the release reports no step. The right button picks
    // into the right colour.
    EXPECT_FALSE(canvas.Release(DrawButton::Right, {20, 20}));
    EXPECT_EQ(canvas.RightColor(), red);
}

TEST(DrawingCanvas, AFilledBoxIsOutlinedInTheCurrentColourOnePenInside) {
    DrawingCanvas canvas = Canvas();
    canvas.SetRightColor(red);
    canvas.ChooseTool(DrawTool::Rectangle);
    // Row 2 gives the filled box: the button pressed colours the outline, the other colour fills
    // the inside.
    canvas.ChooseRow(2);
    canvas.Press(DrawButton::Left, {10, 10});
    (void)canvas.Release(DrawButton::Left, {40, 40});
    EXPECT_EQ(canvas.Working().pixelColor(10, 20), black);
    EXPECT_EQ(canvas.Working().pixelColor(25, 25), red);
    EXPECT_EQ(canvas.Working().pixelColor(45, 45), white);
}

TEST(DrawingCanvas, ASprayBurstStaysNearThePointer) {
    // This canvas keeps its own random source, unlike those of Canvas(), so the checks ask for a
    // bound and not for exact dots.
    DrawingCanvas canvas({100, 80});
    canvas.ChooseTool(DrawTool::Spray);
    canvas.Press(DrawButton::Left, {50, 40});
    EXPECT_TRUE(canvas.Spraying());
    canvas.SprayAtLast();
    (void)canvas.Release(DrawButton::Left, {50, 40});
    EXPECT_FALSE(canvas.Spraying());
    const int dots = Count(canvas.Working(), black);
    EXPECT_GT(dots, 0);
    // The bound is 21.6 pixels: a dot at (65, 50) is about 18.0 away and passes, one at (70, 50)
    // is about 22.4 away and would count as far.
    int far = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 100; ++x)
            far += canvas.Working().pixelColor(x, y) == black && std::hypot(x - 50, y - 40) > 3 * 3 * 2.4;
    EXPECT_EQ(far, 0);
}

TEST(DrawingCanvas, ReleasingOneOfTwoButtonsGoesOnInTheOtherColour) {
    DrawingCanvas canvas = Canvas();
    canvas.SetRightColor(red);
    canvas.Press(DrawButton::Left, {10, 10});
    canvas.Press(DrawButton::Right, {10, 10});
    EXPECT_TRUE(canvas.Release(DrawButton::Left, {10, 10})) << "every release is a step";
    // The right button is still down, so the gesture goes on from (10, 10) in its colour.
    canvas.Move({60, 10});
    EXPECT_EQ(canvas.Working().pixelColor(40, 10), red);
    EXPECT_TRUE(canvas.Release(DrawButton::Right, {60, 10}));
}

TEST(DrawingCanvas, AReleaseWithoutAPressOnlyMoves) {
    DrawingCanvas canvas = Canvas();
    EXPECT_FALSE(canvas.Release(DrawButton::Left, {5, 5}));
    EXPECT_EQ(Count(canvas.Working(), white), 100 * 80);
}

TEST(DrawingHistory, KeepsFiveStepsAndOverwritesTheLast) {
    DrawingHistory history;
    auto picture = [](int n) {
        QImage image(1, 1, QImage::Format_RGB32);
        image.fill(QColor(n, 0, 0));
        return image;
    };
    for (int n = 1; n <= 6; ++n)
        history.Record(picture(n));
    QImage shown;
    std::vector<int> seen;
    while (history.Undo(shown))
        seen.push_back(shown.isNull() ? 0 : shown.pixelColor(0, 0).red());
    // The sixth picture takes the place of the fifth, so undoing from 6 gives 4, 3, 2 and 1. The
    // last step back is a null image, the state before any picture, written here as 0.
    EXPECT_THAT(seen, testing::ElementsAre(4, 3, 2, 1, 0));
    ASSERT_TRUE(history.Redo(shown));
    EXPECT_EQ(shown.pixelColor(0, 0).red(), 1);
    history.Record(picture(9));
    EXPECT_FALSE(history.Redo(shown)) << "a new step ends the redo";
    history.Restart();
    EXPECT_FALSE(history.Undo(shown));
}

}  // namespace
