/*
 * Decides where blocks of known height go, without drawing anything. PageFill is the model that
 * the rest runs on: StepBefore tells which move a block needs, Take makes the move and Put adds
 * the height. PlanColumnRun advances a copy of the fill until a block would span the page or leave
 * it, then evens out the two columns. OrderForSpace packs the blocks into units, picks the next
 * unit by what fits at the simulated place, and puts it there before it picks again.
 */
#include "printing/run/page_plan.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

int TotalHeight(PageBlocks blocks) {
    return std::accumulate(blocks.begin(), blocks.end(), 0,
                           [](int sum, const PageBlock& block) { return sum + block.Height; });
}

/// How many go left so that the taller column is as short as can be; of two equal splits, the earlier. Where both
/// columns are needed anyway, no group is torn that filling the left one would have left whole.
size_t EvenSplit(PageBlocks run, size_t fullestLeft) {
    // `fullestLeft` is the most that the left column can hold. It must be at least 1, since the
    // loop counts down from one less in an unsigned type.
    const int total = TotalHeight(run);
    // Groups are protected only if the fullest split already falls between two of them. If the
    // whole run fits on the left, `fullestLeft` equals the run's size, and the split may fall
    // inside a group.
    const bool keepsGroups = fullestLeft < run.size() && !run[fullestLeft].FollowsInGroup;
    size_t best = fullestLeft;
    int left = TotalHeight(run.first(fullestLeft));
    int bestHeight = std::max(left, total - left);
    for (size_t count = fullestLeft - 1; count > 0; --count) {
        left -= run[count].Height;
        const int height = std::max(left, total - left);
        const bool tears = run[count - 1].KeepWithNext || (keepsGroups && run[count].FollowsInGroup);
        // Equal heights count as better, which moves the split forward. For heights 200, 100, 200
        // and `fullestLeft` 2, the splits 300 | 200 and 200 | 300 are equally tall, so the answer
        // is 1.
        if (height <= bestHeight && !tears) {
            best = count;
            bestHeight = height;
        }
    }
    return best;
}

/// Blocks that move together.
struct Unit {
    // A view into the caller's array. OrderForSpace derives the indexes from its address, so it
    // must never point to a copy.
    PageBlocks Blocks;
    int Height = 0;
    bool FullWidth = false;

    [[nodiscard]] const PageBlock& Head() const { return Blocks.front(); }
};

using Units = std::span<Unit>;

std::vector<Unit> UnitsOf(PageBlocks blocks) {
    // Each block is compared with the one just before it, so the links chain: an instruction kept
    // with the first question of a group of three makes one unit of four. A change of section ends
    // the unit in any case.
    const auto joined = [](const PageBlock& before, const PageBlock& block) {
        return before.Section == block.Section && (block.FollowsInGroup || before.KeepWithNext);
    };
    std::vector<Unit> units;
    while (!blocks.empty()) {
        size_t count = 1;
        while (count < blocks.size() && joined(blocks[count - 1], blocks[count]))
            ++count;
        const PageBlocks members = blocks.first(count);
        units.push_back({members, TotalHeight(members), std::ranges::any_of(members, &PageBlock::FullWidth)});
        blocks = blocks.subspan(count);
    }
    return units;
}

template <class Predicate>
std::optional<size_t> FirstThat(Units units, Predicate accepts) {
    const auto found = std::ranges::find_if(units, accepts);
    return found == units.end() ? std::nullopt : std::optional<size_t>(found - units.begin());
}

/// The unit that fills the place where `fill` stands, among those that `allowed` accepts.
template <class Predicate>
std::optional<size_t> UnitFor(const PageFill& fill, Units units, SpaceOrder order, Predicate allowed) {
    const auto fits = [&](const Unit& unit) { return fill.Fits(unit.Height) && allowed(unit); };
    const auto fitsColumn = [&](const Unit& unit) { return !unit.FullWidth && fits(unit); };
    const auto fitsAcross = [&](const Unit& unit) { return unit.FullWidth && fits(unit); };

    // Units across the page are considered only while one heads the list and no column is in use;
    // then the first unit of either kind that fits is taken.
    if (order == SpaceOrder::BestFit)
        return units.front().FullWidth && !fill.InColumns() ? FirstThat(units, fits) : FirstThat(units, fitsColumn);

    // In the right column a unit across the page would go to a new page even if its height fitted,
    // so it is ruled out.
    const auto across = fill.InRightColumn() ? std::nullopt : FirstThat(units, fitsAcross);
    if (across && fill.AtPageTop())
        return across;
    const auto inColumn = FirstThat(units, fitsColumn);
    return inColumn ? inColumn : across;
}

size_t BestFitQuestion(const PageFill& fill, Units units, SpaceOrder order) {
    const auto any = [](const Unit&) { return true; };
    if (const auto here = UnitFor(fill, units, order, any))
        return *here;

    // Nothing fits here, so the search goes on from where a copy of the fill would stand after
    // each step, the nearer place first.
    for (const PageFill::Step step : {PageFill::Step::NextColumn, PageFill::Step::NextPage}) {
        // An unused left column offers no gain: the right one starts at the same height, so what
        // failed here would fail there.
        const bool hasNextColumn = fill.InColumns() && !fill.InRightColumn() && fill.Room().TwoColumns;
        if (step == PageFill::Step::NextColumn && !hasNextColumn)
            continue;
        PageFill further = fill;
        further.Take(step);
        // A group whose first question would still squeeze into the old place would be torn apart.
        const auto movesWhole = [&](const Unit& unit) { return fill.StepBefore(unit.Blocks) == step; };
        if (const auto whole = UnitFor(further, units, order, movesWhole))
            return *whole;
        if (const auto torn = UnitFor(further, units, order, any))
            return *torn;
    }
    // No unit fits even on a fresh page, so the first one keeps its turn.
    return 0;
}

size_t NextUnit(const PageFill& fill, Units units, SpaceOrder order) {
    if (order != SpaceOrder::DeferFullWidth)
        return BestFitQuestion(fill, units, order);
    const PageBlock& head = units.front().Head();
    // Only the neighbour passes, and the waiting unit is asked again next time. With A across the
    // page before B and C, B goes first, then C if A would still fit below B, then A.
    return units.size() > 1 && head.FullWidth && fill.Fits(head.Height) ? 1 : 0;
}

}  // namespace

int PageFill::HeightNeeded(PageBlocks blocks) const {
    if (blocks.size() < 2 || !blocks[0].KeepWithNext)
        return blocks[0].Height;
    const int both = blocks[0].Height + blocks[1].Height;
    // The pair counts together only if a later page can hold it. With LaterTop 720 and Bottom
    // 15120, an instruction of 400 and a question of 14000 reach exactly 15120, which does not
    // fit, so the instruction is placed by its own height.
    return room_.LaterTop + both < room_.Bottom ? both : blocks[0].Height;
}

PageFill::Step PageFill::StepBefore(PageBlocks blocks) const {
    const PageBlock& block = blocks.front();
    // The order of these tests matters. A page break is obeyed even at the top of a page; any
    // other block stays there whatever its height, or one that is too tall would ask for new pages
    // without end.
    if (block.PageBreak)
        return Step::NextPage;
    if (AtPageTop())
        return Step::Stay;

    // An instruction is treated like the block across the page that it introduces, or the two
    // could be parted by a change of page.
    const bool leadsAcross = block.FullWidth || (block.KeepWithNext && blocks.size() > 1 && blocks[1].FullWidth);
    if (block.StartsPage || (leadsAcross && inRightColumn_))
        return Step::NextPage;
    const int height = HeightNeeded(blocks);
    if (Fits(height))
        return Step::Stay;
    const bool rightColumnIsFree = room_.TwoColumns && !inRightColumn_ && !leadsAcross;
    // The right column starts at columnTop_. With columnTop_ 3000, y_ 10000 and Bottom 15000, a
    // height of 6000 does not fit on the left but ends at 9000 on the right.
    return rightColumnIsFree && columnTop_ + height < room_.Bottom ? Step::NextColumn : Step::NextPage;
}

void PageFill::Take(Step step) {
    if (step == Step::Stay)
        return;
    inRightColumn_ = step == Step::NextColumn;
    // Top changes as well, so that AtPageTop holds on the new page.
    if (step == Step::NextPage)
        columnTop_ = room_.Top = room_.LaterTop;
    y_ = columnTop_;
}

void PageFill::Put(PageBlocks blocks) {
    // StepBefore looks at blocks[1] too, so callers pass the blocks that follow and not just the
    // one to put.
    Take(StepBefore(blocks));
    y_ += blocks.front().Height;
    // Columns that follow a block across the page begin below it, and InColumns is false again.
    if (blocks.front().FullWidth)
        columnTop_ = y_;
}

ColumnRun PlanColumnRun(PageBlocks blocks, PageFill fill) {
    ColumnRun run;
    PageBlocks rest = blocks;
    while (!rest.empty() && !rest.front().FullWidth && fill.StepBefore(rest) != PageFill::Step::NextPage) {
        fill.Put(rest);
        // Put may have moved to the right column, so the block is counted only after it.
        ++(fill.InRightColumn() ? run.Right : run.Left);
        rest = rest.subspan(1);
    }

    const size_t count = run.Left + run.Right;
    // While the right column is empty and more blocks follow, the run stays as it was filled.
    if (count > 1 && fill.Room().TwoColumns && (run.Right > 0 || rest.empty())) {
        run.Left = EvenSplit(blocks.first(count), run.Left);
        run.Right = count - run.Left;
    }
    return run;
}

std::vector<size_t> OrderForSpace(PageBlocks blocks, const PageRoom& room, SpaceOrder order) {
    std::vector<Unit> units = UnitsOf(blocks);
    std::vector<size_t> indexes;
    PageFill fill(room, room.Top);
    auto sectionEnd = units.begin();
    for (auto next = units.begin(); next != units.end(); ++next) {
        if (next == sectionEnd) {
            const int section = next->Head().Section;
            sectionEnd = std::find_if(next, units.end(), [&](const Unit& u) { return u.Head().Section != section; });
        }
        // Sections begin at headings, so a heading is always the first unit of its own.
        const size_t offset = next->Head().Heading ? 0 : NextUnit(fill, Units(next, sectionEnd), order);
        const auto chosen = next + static_cast<std::ptrdiff_t>(offset);
        // The units passed over shift back by one and keep their order: A B C D with offset 2
        // becomes C A B D.
        std::rotate(next, chosen, chosen + 1);
        for (PageBlocks rest = next->Blocks; !rest.empty(); rest = rest.subspan(1)) {
            fill.Put(rest);
            indexes.push_back(static_cast<size_t>(rest.data() - blocks.data()));
        }
    }
    return indexes;
}
