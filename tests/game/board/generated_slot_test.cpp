/*
 * Checks how a board place that holds a generated question is prepared for play: the test stores
 * one such question in the course's bank, lets Prepare rewrite the place, then compares the place
 * with what the bank holds under the new id and the old.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "database/rows/math_rows.h"
#include "game/board/board_fixture.h"
#include "questions/generated/generated_questions.h"
#include "support/project_folders.h"
#include "support/test_installation.h"

namespace {

TEST(GeneratedSlot, AGeneratedQuestionIsPlayedAsAFreshProblemOfItsActivity) {
    TestInstallation installed;
    const OpenCourse& course = installed.Course();
    QFile file(TestSourcePath(u"../data/courses/general-science/math/1.xml"_qs));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The row takes id 1, the id that the stored question is created with and that the new one
    // must lead back to.
    course.TableOf<MathActivityRow>().Append(
        {MathActivityId(1), u"Linear Equations"_qs, QString::fromUtf8(file.readAll())});
    const GeneratedProblem stored{
        .Question = u"Solve 2x + 1 = 5"_qs, .Answers = {u"2"_qs, u"3"_qs, u"4"_qs, u"1"_qs}, .CorrectAnswer = 1};
    const QuestionId id = CreateGeneratedQuestion(course, MathActivityId(1), stored, 63, kUserMadeIdRange);

    // The fixed seed makes each run draw alike.
    RandomSource random(3);
    BankGameQuestions questions(course, random);
    PlayQuestion slot;
    slot.Id = id;
    // Set beforehand so that the check for an empty order proves that Prepare cleared it.
    slot.AnswerOrder = u"4321"_qs;
    ASSERT_TRUE(questions.Prepare(slot));
    EXPECT_NE(slot.Id, id);
    EXPECT_NE(slot.Id, kImpromptuQuestionId) << "the place keeps a question of its own";
    EXPECT_TRUE(IsGeneratedQuestion(course.Bank(), slot.Id));
    EXPECT_EQ(ActivityOfQuestion(course, slot.Id), MathActivityId(1)) << "so that it can be played afresh";
    EXPECT_TRUE(slot.AnswerOrder.isEmpty()) << "the new problem's answers show as it made them";
    const GeneratedProblem made = ReadGeneratedQuestion(course.Bank(), slot.Id);
    EXPECT_TRUE(made.Question.contains(u"x"));
    EXPECT_EQ(questions.AnswerCount(slot, 0), 4);
    // The expected answer is read from the bank under the new id, so place and bank must agree.
    EXPECT_EQ(questions.CorrectAnswer(slot), made.CorrectAnswer);
    EXPECT_EQ(ReadGeneratedQuestion(course.Bank(), id).Question, u"Solve 2x + 1 = 5") << "the stored one is kept";

    PlayQuestion plain;
    plain.Id = QuestionId(1);
    EXPECT_TRUE(questions.Prepare(plain));
    EXPECT_EQ(plain.Id, QuestionId(1)) << "other questions are played as they are";
}

}  // namespace
