#include "game/model/asked_students.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

/// The keypads that the board's first question asks.
std::vector<int> AskedByTheFirst(const GameState& game) {
    std::vector<int> asked;
    for (int keypad = 1; keypad <= kResponderCount; ++keypad)
        if (QuestionAsked(game, game.AsBoard()->Columns[0].Slots[0].Question, keypad))
            asked.push_back(keypad);
    return asked;
}

}  // namespace

// A question closed to answers: students on 1 and 2, one signed out from 3 who answered it, and 4 whom nobody holds
// but who keeps an answer. Giving it a list, and dropping one, never changes whom it asks.
TEST(AskedStudents, AListGivenOrDroppedLeavesWhomAQuestionAsksAsItWas) {
    GameState game(ActivityKind::GradedBoard);
    game.Slots[0].Student = StudentId(1001);
    game.Slots[1].Student = StudentId(1002);
    game.Slots[2].SignedOut = StudentId(1003);
    BoardSlot& first = game.AsBoard()->Columns[0].Slots[0];
    first.Question.Id = QuestionId(101);
    first.Status = 2;
    first.Question.SetResponse(3, 2, 40);
    first.Question.SetResponse(4, 1, 30);
    ASSERT_THAT(AskedByTheFirst(game), ElementsAre(1, 2, 3));
    EXPECT_EQ(AnswererAt(game, first.Question, 3), StudentId(1003));

    ASSERT_TRUE(HasUnlistedClosedQuestions(game));
    ListWhoClosedQuestionsAsked(game);
    EXPECT_THAT(game.AsBoard()->Columns[0].Slots[0].Question.KeypadsAsked(), ElementsAre(1, 2, 3));
    EXPECT_TRUE(HasListsThatSayNothing(game)) << "the list names whom it asked without one";

    // A list of those in the game alone leaves out the one signed out, whom it would count without it: it stays.
    game.AsBoard()->Columns[0].Slots[0].Question.AskedStudents = {{1}, {2}};
    EXPECT_FALSE(HasListsThatSayNothing(game));
    DropListsThatSayNothing(game);
    EXPECT_THAT(AskedByTheFirst(game), ElementsAre(1, 2));

    // Once he is back on his keypad, a newcomer beside him, the list says who was not asked.
    game.Slots[2] = {.Student = StudentId(1003)};
    game.Slots[4].Student = StudentId(1005);
    EXPECT_THAT(AskedByTheFirst(game), ElementsAre(1, 2));
}
