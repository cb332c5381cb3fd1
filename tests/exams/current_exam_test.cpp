/*
 * Checks the rules that the exam being put together keeps over its entries: their order, groups,
 * numbers, answer orders, short-answer marks and printed versions. Each test fills the exam with
 * question ids through the fixture, runs an operation and compares the ids in order, as Ids()
 * gives them, or fields of single entries. The ids are not interchangeable: 11 to 13 stand
 * together as a group, as do 21 to 23, and 6 takes no answer order.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <random>

#include "support/exam_fixture.h"

namespace {

using testing::ElementsAre;
// Page breaks are entries too and show up in Ids() under this id. Unlike a question it may occur
// in an exam more than once.
constexpr int kBreak = 19000;

class CurrentExamTest : public testing::Test, public ExamFixture {};

TEST_F(CurrentExamTest, RefusedAddsChangeNothing) {
    Add({1});
    // Adding marks the exam as changed, so the mark is reset here; the last check then speaks only
    // for the refused calls.
    Exam.MarkUnchanged();
    EXPECT_EQ(Exam.Add(QuestionId(1), Bank), AddResult::AlreadyInExam);
    EXPECT_EQ(Exam.Add(QuestionId(999), Bank), AddResult::NotInBank);
    EXPECT_EQ(Exam.AddAll({QuestionId(1), QuestionId(999)}, Bank), 0);
    Exam.PutMultipleChoiceFirst();
    EXPECT_FALSE(Exam.IsChanged());
}

TEST_F(CurrentExamTest, NothingIsAddedIntoOrAwayFromAGroup) {
    Add({11, 1, 12});
    // By now 12 has joined 11, giving 11, 12, 1. Position 1 lies inside that group, so the break
    // lands behind it at 2; question 2, also asked for at 1, then goes to 2 and pushes the break
    // on.
    EXPECT_EQ(Exam.InsertPageBreak(1), 2);
    EXPECT_EQ(Exam.Insert(1, QuestionId(2), Bank), AddResult::Added);
    Add({13, kBreak});
    EXPECT_THAT(Ids(), ElementsAre(11, 12, 13, 2, kBreak, 1, kBreak));
}

TEST_F(CurrentExamTest, CompanionsComeAndGoByTheQuestionsType) {
    ASSERT_EQ(Exam.AddWithCompanions(QuestionId(22), Bank), AddResult::Added);
    EXPECT_THAT(Ids(), ElementsAre(22, 23));
    Exam.RemoveWithCompanions(QuestionId(22));
    EXPECT_THAT(Ids(), ElementsAre(23));

    // 23 is still there from before, so it keeps its place in front and only 21 and 22 are new.
    ASSERT_EQ(Exam.AddWithCompanions(QuestionId(21), Bank), AddResult::Added);
    ASSERT_EQ(Exam.AddWithCompanions(QuestionId(6), Bank), AddResult::Added);
    EXPECT_THAT(Ids(), ElementsAre(23, 21, 22, 6));
    EXPECT_THAT(Exam.ShortAnswers(), ElementsAre(ShortAnswerEntry{QuestionId(6)}));
    Exam.RemoveWithCompanions(QuestionId(21));
    Exam.RemoveWithCompanions(QuestionId(6));
    EXPECT_TRUE(Exam.IsEmpty());
    EXPECT_TRUE(Exam.ShortAnswers().empty());
}

TEST_F(CurrentExamTest, NumbersRunOnFromTheFirstAndSkipWhatIsNoQuestion) {
    Add({1, 7, 2, kBreak, 3});
    Exam.Renumber(7);
    Exam.Remove(QuestionId(1));
    std::vector<int> shown;
    for (int position = 0; position < Exam.EntryCount(); ++position)
        shown.push_back(Exam.DisplayNumber(position));
    // The entries are now 7, 2, the break and 3. Entry 7 and the break show 0, and the others
    // count on from 7. QuestionNumber counts each entry instead, so position 3 holds 7 + 3 = 10.
    EXPECT_THAT(shown, ElementsAre(0, 7, 0, 8));
    EXPECT_EQ(Exam.At(3).QuestionNumber, 10);
    EXPECT_EQ(Exam.QuestionCount(), 2);
}

TEST_F(CurrentExamTest, GroupsMoveWhole) {
    Add({1, 11, 12, 13, 2, 3});
    EXPECT_EQ(Exam.MoveGroup(0, 2, MoveSide::After), 3);
    EXPECT_THAT(Ids(), ElementsAre(11, 12, 13, 1, 2, 3));
    // Position 1 is question 12, in the middle of its group. The group starts at 2 afterwards, and
    // the result is where 12 itself ended up, at 3.
    EXPECT_EQ(Exam.MoveGroupTo(1, 2), 3);
    EXPECT_THAT(Ids(), ElementsAre(1, 2, 11, 12, 13, 3));
    // Target 0 lies outside the group, so 13 stops at the group's first position, 2.
    EXPECT_EQ(Exam.MoveWithinGroup(4, 0), 2);
    EXPECT_THAT(Ids(), ElementsAre(1, 2, 13, 11, 12, 3));
}

TEST_F(CurrentExamTest, MultipleChoiceComesFirstByEitherRule) {
    Add({6, 11, 12, kBreak, 1, 7, 2});
    Exam.SetShortAnswer(QuestionId(1), true);
    Exam.PutFreeResponseLast();
    EXPECT_THAT(Ids(), ElementsAre(11, 12, 1, 7, 2, 6, kBreak));
    Exam.PutMultipleChoiceFirst();
    // This rule is stricter than the one before: question 1, marked as short answer, now goes
    // behind 7 and 2, and entries that are moved back keep their order among themselves.
    EXPECT_THAT(Ids(), ElementsAre(7, 2, 11, 12, 1, 6, kBreak));
}

TEST_F(CurrentExamTest, RandomMovesLoseNothingAndSplitNoGroup) {
    Add({1, 11, 12, 13, kBreak, 6, 21, 22, 23, 7, 31, 32, kBreak});
    ASSERT_EQ(Exam.Add(QuestionId(5), Bank, u"53142"), AddResult::Added);
    const std::vector<int> original = Ids();
    // The fixed seed gives the same sequence of numbers on each run, so a failing round can be
    // repeated.
    std::mt19937 random(1);
    const auto any = [&] { return static_cast<int>(random() % original.size()); };

    for (int round = 0; round < 2000; ++round) {
        const int source = any();
        const QuestionId moved = Exam.At(source).Id;
        const int kind = round % 3;
        const int landed = kind == 0   ? Exam.MoveGroup(source, any(), any() % 2 ? MoveSide::Before : MoveSide::After)
                           : kind == 1 ? Exam.MoveGroupTo(source, any())
                                       : Exam.MoveWithinGroup(source, any());
        ASSERT_EQ(Exam.At(landed).Id, moved);
        if (round % 50 == 0)
            Exam.PutMultipleChoiceFirst();
        // A permutation counts duplicates, so both page breaks have to survive as well.
        ASSERT_TRUE(std::ranges::is_permutation(Ids(), original));
        ASSERT_EQ(Exam.GroupAt(*Exam.PositionOf(QuestionId(12))).Size(), 3);
        ASSERT_EQ(Exam.GroupAt(*Exam.PositionOf(QuestionId(23))).Size(), 3);
        ASSERT_EQ(Exam.At(landed).QuestionNumber, landed + 1);
    }
    EXPECT_EQ(Exam.At(*Exam.PositionOf(QuestionId(5))).AnswerOrder, u"53142"_qs);
}

TEST_F(CurrentExamTest, AnAnswerOrderNeverReachesPastTheAnswers) {
    const Question question = Bank.Find(QuestionId(1)).value();
    // Question 1 has four answers. 52143 loses its 5; "3 3x2 0" loses the repeated 3, the x and
    // the 0; 99 leaves nothing and falls back to 1234; 431 gains the missing 2.
    const std::pair<QString, QString> cases[] = {
        {u"3142"_qs, u"3142"_qs}, {u"52143"_qs, u"2143"_qs}, {u"3 3x2 0"_qs, u"32"_qs},
        {u"99"_qs, u"1234"_qs},   {u""_qs, u"1234"_qs},      {u"431"_qs, u"4312"_qs},
    };
    for (const auto& [given, sound] : cases)
        EXPECT_EQ(MakeSelectedQuestion(question, given).AnswerOrder, sound);
    EXPECT_EQ(MakeSelectedQuestion(Bank.Find(QuestionId(6)).value(), u"1234").AnswerOrder, QString());
}

TEST_F(CurrentExamTest, PrintedVersionsLastOnlyUntilTheEntriesChange) {
    Add({1, 2});
    PrintTwoVersions();
    Exam.SetShortAnswer(QuestionId(1), true);
    EXPECT_EQ(Exam.PrintedVersions().size(), 2u);
    Add({3});
    EXPECT_TRUE(Exam.PrintedVersions().empty());
}

TEST_F(CurrentExamTest, FollowsEditsOfTheBank) {
    Add({1, 2, 3});
    Exam.SetAnswerSpace({QuestionId(3), true, 4});
    // The answer space set for question 3 passes to its replacement, 4, as the last check shows.
    ASSERT_EQ(Exam.Replace(2, QuestionId(4), Bank), AddResult::Added);
    Question grown = Bank.Find(QuestionId(1)).value();
    grown.Answers[4].Text = u"five"_qs;
    Bank.Update(grown);
    Bank.Purge(QuestionId(2));

    Exam.Reread(Bank);
    EXPECT_THAT(Ids(), ElementsAre(1, 4));
    EXPECT_EQ(Exam.At(0).AnswerOrder, u"12345"_qs);
    EXPECT_THAT(Exam.ShortAnswers(), ElementsAre(ShortAnswerEntry{QuestionId(4), true, 4}));
}

}  // namespace
