#pragma once

#include <span>
#include <vector>

// Where the items of a test go, worked out from their heights alone. All lengths are twips.

struct PageBlock {
    int Height = 0;  ///< With the room that follows it.
    bool FullWidth = false;
    bool PageBreak = false;
    bool StartsPage = false;    ///< It wants a fresh page.
    bool KeepWithNext = false;  ///< An instruction, which must not be the last thing in a column.
    bool FollowsInGroup = false;
    bool Heading = false;  ///< An instruction: it stays first in its section, above the questions it introduces.
    int Section = 0;       ///< Reordering never takes a block out of its run of equal sections.
};

using PageBlocks = std::span<const PageBlock>;

struct PageRoom {
    int Top = 0;       ///< Of the text on this page.
    int LaterTop = 0;  ///< On the pages after it.
    int Bottom = 0;
    bool TwoColumns = true;  ///< Off on a worksheet, whose right column stays blank.
};

/// Fills pages with blocks in the order given: down the left column, down the right one, on to the next page. A block
/// across the page goes below the left column, or on a new page once the right one is in use.
class PageFill {
public:
    enum class Step { Stay, NextColumn, NextPage };

    PageFill(const PageRoom& room, int y) : room_(room), y_(y), columnTop_(y) {}

    /// What must happen before blocks[0] is put. One that no page can hold stays at the top of a page and runs over.
    [[nodiscard]] Step StepBefore(PageBlocks blocks) const;
    void Take(Step step);
    /// Takes the step that blocks[0] needs, and puts it.
    void Put(PageBlocks blocks);

    /// Touching the bottom margin does not fit.
    [[nodiscard]] bool Fits(int height) const { return y_ + height < room_.Bottom; }
    [[nodiscard]] bool AtPageTop() const { return !InColumns() && y_ <= room_.Top; }
    /// Whether the last block went into a column of this page.
    [[nodiscard]] bool InColumns() const { return inRightColumn_ || y_ > columnTop_; }
    [[nodiscard]] bool InRightColumn() const { return inRightColumn_; }
    [[nodiscard]] const PageRoom& Room() const { return room_; }

private:
    [[nodiscard]] int HeightNeeded(PageBlocks blocks) const;

    PageRoom room_;
    int y_;
    int columnTop_;
    bool inRightColumn_ = false;
};

/// The blocks that stand side by side from one height down: so many in the left column, the next so many in the right.
struct ColumnRun {
    size_t Left = 0;
    size_t Right = 0;
};

/// The run that starts with blocks[0], which must be able to stay where `fill` stands; `blocks` reaches to the end of
/// the test. A run that needs both columns, or ends the test, is shared evenly between them.
[[nodiscard]] ColumnRun PlanColumnRun(PageBlocks blocks, PageFill fill);

enum class SpaceOrder {
    BestFit,         ///< Whatever fits the room that is left goes first.
    Catalogue,       ///< The same, but each page begins with the blocks that run across it.
    DeferFullWidth,  ///< A block across the page lets the next one pass while there is room.
};

/// The indexes of the blocks in a new order. Groups move whole, and an instruction with what follows it.
[[nodiscard]] std::vector<size_t> OrderForSpace(PageBlocks blocks, const PageRoom& room, SpaceOrder order);
