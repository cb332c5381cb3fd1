/*
 * Two tests work as a pair: the second has the first played by name as a child, kills it after a
 * random wait, and compares the autosave it left with the state expected after the last move told.
 */
#include "support/killed_game.h"

#include <gmock/gmock.h>

#include <random>

#include "common/installation.h"
#include "game/flow/autosave.h"
#include "support/test_installation.h"

namespace {

TEST(KilledGameTest, PlaysUntilKilled) {
    if (!IsChildOfKilledGameTest())
        GTEST_SKIP() << "runs only as the child of the test below";
    PlayUntilKilled();
}

TEST(KilledGameTest, AGameKilledAtARandomMomentLeavesTheMoveItStoodAt) {
    if (IsChildOfKilledGameTest())
        GTEST_SKIP();
    const TestInstallation installation;
    std::mt19937 random(std::random_device{}());
    for (int round = 0; round < 3; ++round) {
        const int wait = std::uniform_int_distribution(150, 900)(random);
        const int lastTold = PlayAndKill(installation.Home().ProgramFolder(), installation.Home().TempFolder(),
                                         u"KilledGameTest.PlaysUntilKilled"_qs, wait);
        ASSERT_GT(lastTold, 0) << "the child made no move in " << wait << " ms";

        // On disk is the move last told, or the one whose telling the kill cut off: never a torn file.
        const std::optional<GameState> left = AutosaveKeeper(installation.Home()).Left();
        ASSERT_TRUE(left) << "round " << round;
        // The kill may fall after a move is written and before it is told, so two states pass:
        // with lastTold 7, the disk may hold move 7 or move 8.
        EXPECT_TRUE(*left == KilledGameStateAfter(lastTold) || *left == KilledGameStateAfter(lastTold + 1))
            << "killed after " << wait << " ms at move " << lastTold;
    }
}

}  // namespace
