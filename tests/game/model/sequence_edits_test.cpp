#include "game/model/sequence_edits.h"

#include <gtest/gtest.h>

// What a student's score is out of, for a game of three questions of which the class answered the first two, and a
// fourth place held by a question that was not kept. A question nobody answered in a sequence the teacher paces may
// never have been reached; in a test of the class's own pace every student had it from the start, and left it.
TEST(QuestionsGiven, CountsTheQuestionsNobodyAnsweredOnlyInATestOfTheClassesOwnPace) {
    struct Case {
        const char* name;
        ActivityKind kind;
        PlacesCounted counted;
        int given;
    };
    const std::vector<Case> cases = {
        {"a race", ActivityKind::Race, {}, 2},
        {"a poll", ActivityKind::Poll, {}, 2},
        {"a tug of war", ActivityKind::Tug, {}, 2},
        {"a timeline test", ActivityKind::Timeline, {}, 3},
        {"a quick test", ActivityKind::QuickTest, {}, 3},
        {"a quick test, its first two places counted", ActivityKind::QuickTest, {.First = 2}, 2},
        {"a quick test, its third place listed", ActivityKind::QuickTest, {.Listed = std::vector<int>{3}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameState game(c.kind);
        std::vector<PlayQuestion>& entries = game.AsSequence()->Version(1).Entries;
        for (int q = 1; q <= 4; ++q)
            entries.push_back({.Id = QuestionId(100 + q)});
        entries[0].SetResponse(1, 2, 40);
        entries[1].SetResponse(2, 1, 30);
        entries[3].NotKept = true;
        EXPECT_EQ(QuestionsGiven(game, c.counted), c.given);
    }
    EXPECT_EQ(QuestionsGiven(GameState(ActivityKind::TeamBoard)), 0) << "a board has no sequence";
}
