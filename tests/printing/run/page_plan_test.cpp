/*
 * Checks how blocks of given heights are placed on pages of two columns: the step taken before a
 * block, the split of a run between the columns, and the order that saves space. The tests work
 * with plain heights on a page 1000 high, so the results can be added up by hand. StepsOf plays a
 * list of blocks through PageFill and is also used to count the pages that a new order saves.
 */
#include "printing/run/page_plan.h"

#include <gmock/gmock.h>

#include <numeric>

#include "platform/system/random_source.h"

namespace {

using testing::ElementsAre;
using Blocks = std::vector<PageBlock>;
using Step = PageFill::Step;

constexpr PageRoom kRoom{.Top = 0, .LaterTop = 0, .Bottom = 1000};

PageBlock Narrow(int height) {
    return {.Height = height};
}

PageBlock Wide(int height) {
    return {.Height = height, .FullWidth = true};
}

PageBlock Instruction(int height) {
    return {.Height = height, .KeepWithNext = true};
}

PageBlock Member(int height) {
    return {.Height = height, .FollowsInGroup = true};
}

// Passes the whole remainder to StepBefore and not just one block, because a block that is kept
// with the next can only be placed by looking ahead. Put must follow each step, so that the next
// one starts from the new position.
std::vector<Step> StepsOf(const Blocks& blocks, PageRoom room = kRoom) {
    PageFill fill(room, room.Top);
    std::vector<Step> steps;
    for (PageBlocks rest = blocks; !rest.empty(); rest = rest.subspan(1)) {
        steps.push_back(fill.StepBefore(rest));
        fill.Put(rest);
    }
    return steps;
}

TEST(PageFill, TakesTheStepThatEachBlockNeeds) {
    // A block must end above the bottom: 500 + 499 stays, but 500 + 500 reaches 1000 and moves on.
    // Below a wide block of 600 both columns have only 400 left, so 450 needs a new page and not
    // just a new column. A block of 5000 fits nowhere and stays if it is already at the top.
    const struct {
        const char* What;
        Blocks Given;
        Step BeforeLast;
    } cases[] = {
        {"just fits", {Narrow(500), Narrow(499)}, Step::Stay},
        {"touches the margin", {Narrow(500), Narrow(500)}, Step::NextColumn},
        {"both columns full", {Narrow(900), Narrow(900), Narrow(200)}, Step::NextPage},
        {"wide below the left column", {Narrow(300), Wide(300)}, Step::Stay},
        {"wide after the right column", {Narrow(900), Narrow(200), Wide(10)}, Step::NextPage},
        {"too tall for columns below a wide one", {Wide(600), Narrow(100), Narrow(450)}, Step::NextPage},
        {"taller than a page, at the top", {Wide(5000)}, Step::Stay},
        {"taller than a page, further down", {Narrow(10), Narrow(5000)}, Step::NextPage},
    };
    for (const auto& [what, given, beforeLast] : cases)
        EXPECT_EQ(StepsOf(given).back(), beforeLast) << what;

    // The instruction alone would fit at 850, but together with its question it would reach 1150,
    // so both go to the next column.
    EXPECT_THAT(StepsOf({Narrow(800), Instruction(50), Narrow(300)}),
                ElementsAre(Step::Stay, Step::NextColumn, Step::Stay));
    EXPECT_EQ(StepsOf({Narrow(800), Narrow(300)}, {.Bottom = 1000, .TwoColumns = false}).back(), Step::NextPage);
}

TEST(PlanColumnRun, SharesEvenlyWhatEndsTheTestOrNeedsBothColumns) {
    // Left and Right are numbers of blocks. Two blocks of 100 before a wide one stay on the left,
    // but four of 300 need 1200 and are split 2 and 2. Of nine blocks of 300 only six fit, three
    // to a column, and the rest wait. A group of 500 and 300 stays together, while one of 1200 is
    // taller than a column and is divided.
    const struct {
        Blocks Given;
        size_t Left;
        size_t Right;
    } cases[] = {
        {{Narrow(100)}, 1, 0},
        {Blocks(3, Narrow(100)), 1, 2},
        {Blocks(4, Narrow(100)), 2, 2},
        {{Narrow(100), Narrow(100), Wide(100)}, 2, 0},
        {{Narrow(300), Narrow(300), Narrow(300), Narrow(300), Wide(100)}, 2, 2},
        {Blocks(9, Narrow(300)), 3, 3},
        {{Narrow(100), Instruction(50), Narrow(150)}, 1, 2},
        {{Narrow(100), Narrow(500), Member(300), Narrow(200), Wide(100)}, 3, 1},
        {{Narrow(300), Member(300), Member(300), Member(300), Wide(100)}, 2, 2},
        {{Narrow(100), Member(100)}, 1, 1},
    };
    for (const auto& [given, left, right] : cases) {
        const ColumnRun run = PlanColumnRun(given, PageFill(kRoom, 0));
        EXPECT_EQ(std::pair(run.Left, run.Right), std::pair(left, right)) << given.size() << " blocks";
    }
}

TEST(OrderForSpace, FillsGapsWithWholeUnitsOfTheSameSection) {
    // The result lists positions in the given blocks. After 700 a block of 400 does not fit but
    // one of 200 does, which gives 0, 2, 1. Two grouped blocks of 200 count as 400 and move
    // together, and a block of another section is not pulled forward.
    const auto bestFit = [](const Blocks& blocks) { return OrderForSpace(blocks, kRoom, SpaceOrder::BestFit); };
    EXPECT_THAT(bestFit({Narrow(700), Narrow(400), Narrow(200)}), ElementsAre(0, 2, 1));
    EXPECT_THAT(bestFit({Narrow(700), Narrow(200), Member(200), Narrow(250)}), ElementsAre(0, 3, 1, 2));
    EXPECT_THAT(bestFit({Narrow(100), Wide(100), Narrow(100)}), ElementsAre(0, 2, 1));
    EXPECT_THAT(bestFit({Narrow(700), Narrow(400), {.Height = 200, .Section = 1}}), ElementsAre(0, 1, 2));

    const Blocks mixed{Narrow(100), Wide(100), Narrow(100), Narrow(100)};
    // A catalogue puts the wide block first and DeferFullWidth puts it last; the narrow ones keep
    // their order in both.
    EXPECT_THAT(OrderForSpace(mixed, kRoom, SpaceOrder::Catalogue), ElementsAre(1, 0, 2, 3));
    EXPECT_THAT(OrderForSpace(mixed, kRoom, SpaceOrder::DeferFullWidth), ElementsAre(0, 2, 3, 1));
}

TEST(OrderForSpace, BestFitSavesPagesAndLosesNothing) {
    // The fixed seed repeats the same blocks in each run.
    RandomSource random(1);
    Blocks blocks;
    for (int count = 0; count < 300; ++count)
        blocks.push_back({.Height = random.Integer(50, 600), .FullWidth = random.Integer(0, 5) == 0});

    std::vector<size_t> order = OrderForSpace(blocks, kRoom, SpaceOrder::BestFit);
    Blocks fitted;
    for (const size_t index : order)
        fitted.push_back(blocks[index]);
    // Asks for less than four fifths of the page turns without dividing: if the given order needs
    // 100, the new one may need 79 at most.
    EXPECT_LT(std::ranges::count(StepsOf(fitted), Step::NextPage) * 5,
              std::ranges::count(StepsOf(blocks), Step::NextPage) * 4);

    std::vector<size_t> all(blocks.size());
    std::iota(all.begin(), all.end(), 0);
    // Sorted, the order must be 0 to 299, which shows that no block was lost or used twice.
    // Sorting destroys the order, so it comes after the fitted list is built.
    std::ranges::sort(order);
    EXPECT_EQ(order, all);
}

}  // namespace
