#include "game/play/game_questions.h"

#include <gmock/gmock.h>

#include "database/open_course.h"
#include "database/question_bank.h"
#include "support/test_installation.h"

namespace {

// A kept game whose question has since lost its fourth answer, its order "1243", is shown and judged by the answers
// the question has: the third place shows the third answer, and a press of 3 is that answer; the other orders stay.
TEST(GameQuestions, AKeptOrderIsReadAgainstTheAnswersItsQuestionHasInEveryGame) {
    TestInstallation place;
    const QuestionBank& bank = place.Course().Bank();
    Question three;
    three.Text = u"Compared with it, its pitch is"_qs;
    three.Answers = {{{u"higher."_qs}, {u"lower."_qs}, {u"the same."_qs}}};
    three.CorrectIndex = 2;
    three.Type = QuestionType::MultipleChoice;
    const QuestionId lost = bank.Add(three).Id;
    three.Answers[3].Text = u"louder."_qs;
    const QuestionId four = bank.Add(three).Id;

    GameState race(ActivityKind::Race);
    race.AsSequence()->Versions[0].Entries = {{.Id = lost, .AnswerOrder = u"1243"_qs},
                                              {.Id = four, .AnswerOrder = u"1243"_qs},
                                              {.Id = lost, .AnswerOrder = u"12345"_qs}};
    EXPECT_TRUE(ReadAnswerOrders(race, bank));
    const std::vector<PlayQuestion>& read = race.AsSequence()->Versions[0].Entries;
    EXPECT_EQ(read[0].AnswerOrder, u"123");
    EXPECT_EQ(read[0].StoredAnswerAt(3), 3);
    EXPECT_EQ(bank.Get(lost).CorrectPosition(read[0].AnswerOrder), 3);
    EXPECT_EQ(read[1].AnswerOrder, u"1243") << "a question with four answers keeps its order";
    EXPECT_EQ(read[2].AnswerOrder, u"12345");
    EXPECT_FALSE(ReadAnswerOrders(race, bank)) << "read once";

    GameState board(ActivityKind::TeamBoard);
    board.AsBoard()->Columns[1].Slots[2].Question = {.Id = lost, .AnswerOrder = u"4321"_qs};
    EXPECT_TRUE(ReadAnswerOrders(board, bank));
    EXPECT_EQ(board.AsBoard()->Columns[1].Slots[2].Question.AnswerOrder, u"321");
}

}  // namespace
