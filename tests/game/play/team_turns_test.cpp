/*
 * Drives the turn-taking between two teams from a local table of who has answered, with no game
 * behind it. A test marks a slot in the table and then calls Next, which decides from the table
 * where the turn goes. The left team holds the first slots and the right team those after it, so
 * teams of 3 and 2 have slots 1 to 3 and 4 to 5.
 */
#include "game/play/team_turns.h"

#include <gmock/gmock.h>

namespace {

using Order = TeamTurns::Order;

/// Plays a question through: each responder whose turn it is answers; whenever no team has the turn the teacher picks
/// the next of `picks`. Gives the slots in the order they answered.
std::vector<int> Play(Order order, int left, int right, int starting, std::vector<int> picks = {}) {
    std::array<bool, 51> answered{};
    // The lambda reads `answered` by reference, so a slot must be marked before Next is called, or
    // Next finds the turn still unanswered.
    TeamTurns turns([&](int slot) { return slot >= 1 && slot <= 50 && answered[slot]; });
    turns.Starting = starting;
    turns.Reset(left, right, order == Order::Manual);
    std::vector<int> played;
    // The guard ends the loop after 100 rounds, so a turn that never moves fails the comparison
    // instead of hanging the test.
    for (int guard = 0; guard < 100 && !turns.AllAnswered; ++guard) {
        if (turns.Remote == 0 || turns.Team == 0) {
            if (picks.empty())
                break;
            turns.PickTeam(picks.front(), left, right);
            picks.erase(picks.begin());
            continue;
        }
        answered[turns.Remote] = true;
        played.push_back(turns.Remote);
        turns.Next(order, left, right);
    }
    return played;
}

TEST(TeamTurns, EachOrderGivesTheTurnsAsTheTeacherExpects) {
    struct Case {
        const char* name;
        Order order;
        int left, right, starting;  // starting: the team that started the last question
        std::vector<int> picks;
        std::vector<int> played;
    };
    // With `starting` 1 the right team begins: of 2 left and 3 right slots, 3 plays first, then 1,
    // 4 and 2, and 5 is left over.
    const std::vector<Case> cases = {
        {"manual, left team only", Order::Manual, 3, 2, 2, {1}, {1, 2, 3}},
        {"manual, both teams", Order::Manual, 3, 2, 2, {1, 2}, {1, 2, 3, 4, 5}},
        {"switching", Order::Switching, 3, 2, 2, {}, {1, 2, 3, 4, 5}},
        {"alternating, right starts", Order::Alternating, 2, 3, 1, {}, {3, 1, 4, 2, 5}},
        {"alternating, left starts", Order::Alternating, 2, 2, 2, {}, {1, 3, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Play(c.order, c.left, c.right, c.starting, c.picks), c.played);
    }
}

TEST(TeamTurns, AClearedKeyKeepsTheTurnAndNeverHangs) {
    for (const Order order : {Order::Manual, Order::Switching}) {
        std::array<bool, 51> answered{};
        TeamTurns turns([&](int slot) { return slot >= 1 && slot <= 50 && answered[slot]; });
        turns.Starting = 2;
        turns.Reset(3, 2, false);
        ASSERT_EQ(turns.Remote, 1);
        turns.Next(order, 3, 2);  // slot 1 pressed a key that is no answer
        EXPECT_EQ(turns.Remote, 1);
        EXPECT_FALSE(turns.AllAnswered);
        answered[1] = true;
        turns.Next(order, 3, 2);
        EXPECT_EQ(turns.Remote, 2);
    }
}

TEST(TeamTurns, ACorrectionTakesNoTurn) {
    std::array<bool, 51> answered{};
    TeamTurns turns([&](int slot) { return answered[slot]; });
    turns.Starting = 2;
    turns.Reset(2, 2, false);
    turns.Correcting = true;
    answered[1] = true;
    turns.Next(Order::Switching, 2, 2);
    // Next spends the flag: slot 1 has answered, yet the turn stays at 1 and Correcting is
    // cleared.
    EXPECT_FALSE(turns.Correcting);
    EXPECT_EQ(turns.Remote, 1);
}

}  // namespace
