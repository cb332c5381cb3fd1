/*
 * Checks how generated problems are kept as questions in a course's bank: a problem is stored
 * once, found again by its content, read back by id and tied to its activity and node. Further
 * tests cover the temporary question, which is overwritten when used again, and the choice of the
 * next free number. Each test installs its own course, since storing changes it.
 */
#include <gtest/gtest.h>

#include "database/rows/tree_rows.h"
#include "questions/generated/generated_questions.h"
#include "support/test_installation.h"

namespace {

constexpr int kNode = 63;
constexpr QuestionId kTemporary = kImpromptuQuestionId;

GeneratedProblem Problem(const QString& text) {
    return {.Question = text, .Answers = {u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs}, .CorrectAnswer = 3};
}

TEST(GeneratedStorageTest, StoresOnceFindsAgainAndRewritesATemporaryQuestion) {
    TestInstallation installed;
    const OpenCourse& course = installed.Course();
    const QuestionId id =
        CreateGeneratedQuestion(course, MathActivityId(2), Problem(u"  Two? "_qs), kNode, kUserMadeIdRange);
    // The text is stored without its outer blanks, as the read below shows, and the padded text
    // must still find it.
    EXPECT_EQ(CreateGeneratedQuestion(course, MathActivityId(2), Problem(u"  Two? "_qs), kNode, kUserMadeIdRange), id);
    GeneratedProblem reordered = Problem(u"  Two? "_qs);
    reordered.Answers.swapItemsAt(0, 1);
    // Swapping two answers makes another question, although the text and the number of the correct
    // answer are unchanged.
    EXPECT_NE(CreateGeneratedQuestion(course, MathActivityId(2), reordered, kNode, kUserMadeIdRange), id);

    const GeneratedProblem read = ReadGeneratedQuestion(course.Bank(), id);
    EXPECT_EQ(read.Question, u"Two?"_qs);
    EXPECT_EQ(read.CorrectAnswer, 3);
    EXPECT_TRUE(IsGeneratedQuestion(course.Bank(), id));
    EXPECT_EQ(ActivityOfQuestion(course, id), MathActivityId(2));
    // These are the original and the reordered problem; the repeated call added nothing.
    EXPECT_EQ(GeneratedQuestionsOfNode(course, {kClassificationTree, kNode}).size(), 2U);
    EXPECT_TRUE(ReadGeneratedQuestion(course.Bank(), QuestionId(29998)).IsEmpty());

    // The temporary question is made on first use, under its own id and with a description of its own.
    ASSERT_FALSE(course.Bank().Contains(kTemporary));
    EXPECT_EQ(
        CreateGeneratedQuestion(course, MathActivityId(1), Problem(u"Once"_qs), kNode, kUserMadeIdRange, kTemporary),
        kTemporary);
    const DescriptionId description = course.Bank().GroupOf(kTemporary);
    EXPECT_FALSE(description.IsBlank());
    EXPECT_EQ(
        CreateGeneratedQuestion(course, MathActivityId(1), Problem(u"Twice"_qs), kNode, kUserMadeIdRange, kTemporary),
        kTemporary);
    // A rewrite reuses the description made the first time, so repeated use does not pile up
    // descriptions.
    EXPECT_EQ(course.Bank().GroupOf(kTemporary), description);
    EXPECT_EQ(ReadGeneratedQuestion(course.Bank(), kTemporary).Question, u"Twice"_qs);
    EXPECT_FALSE(course.Bank().IsGrouped(kTemporary));
}

TEST(GeneratedStorageTest, AProblemPlayedWhenNoIdIsLeftGoesUnderTheTemporaryQuestion) {
    TestInstallation installed;
    const OpenCourse& course = installed.Course();
    // A range with a single id, which the first problem uses up.
    const IdRange one{28000, 28000};
    EXPECT_EQ(StorePlayedProblem(course, MathActivityId(1), Problem(u"First"_qs), kNode, one), QuestionId(28000));
    EXPECT_EQ(StorePlayedProblem(course, MathActivityId(1), Problem(u"First"_qs), kNode, one), QuestionId(28000))
        << "the same problem again is the same question";
    EXPECT_EQ(StorePlayedProblem(course, MathActivityId(1), Problem(u"Second"_qs), kNode, one), kTemporary)
        << "the game plays on";
    EXPECT_EQ(ReadGeneratedQuestion(course.Bank(), QuestionId(28000)).Question, u"First"_qs);
}

TEST(GeneratedStorageTest, NumbersGeneratedQuestionsApartFromTheRest) {
    // The next number is one above the highest in use but not below 30001, so question 12 has no
    // effect. With 69999 taken none is left, which -1 reports.
    const std::pair<const char*, int> cases[] = {
        {"", 30001}, {"question: 12 A", 30001}, {"question: 45000 A", 45001}, {"question: 69999 A", -1}};
    for (const auto& [course, next] : cases)
        EXPECT_EQ(NextMathQuestionNumber(TestInstallation(QString::fromUtf8(course)).Course()), next) << course;
}

}  // namespace
