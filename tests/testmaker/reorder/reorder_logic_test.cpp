/*
 * Tests the rearranging of an exam without opening a window: moves that respect groups, page
 * breaks, the rows that are shown, and instructions. The fixture supplies the exam, bank, user and
 * context that the tests share with the functions under test, and ScriptedPrompts answers the
 * questions a move may ask. Most expectations compare the whole order of ids, so a stray change
 * elsewhere in the exam fails as well.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>

#include <random>

#include "platform/system/paths.h"
#include "printing/print_settings.h"
#include "support/exam_fixture.h"
#include "testmaker/reorder/group_moves.h"
#include "testmaker/reorder/instructions.h"
#include "testmaker/reorder/page_breaks.h"
#include "testmaker/reorder/reorder_rows.h"
#include "trees/classifications.h"

using testing::ElementsAre;

namespace {

// Replaces the dialogs of a move with one prepared answer and records what was asked.
struct ScriptedPrompts : MovePrompts {
    /// Nothing cancels; either side also agrees to move the whole group.
    std::optional<MoveSide> Answer;
    // Words are appended without a separator, so equality with a single word also proves that no
    // second prompt followed.
    QString Asked;

    std::optional<MoveSide> ChooseSideOfGroup() override {
        Asked += u"side"_qs;
        return Answer;
    }
    bool MayMoveWholeGroup() override {
        Asked += u"whole"_qs;
        return Answer.has_value();
    }
    // Reasons are told apart by their wording: one that contains "slot" is noted as such, and any
    // other counts as linked.
    void Refuse(const QString& reason) override { Asked += reason.contains(u"slot") ? u"slot"_qs : u"linked"_qs; }
};

class ReorderTest : public testing::Test, public ExamFixture {
protected:
    std::vector<ReorderRow> Rows() const { return ReadReorderRows(Exam, Bank, PrintSettings()); }
};

TEST_F(ReorderTest, MovesAskOnlyWhenAGroupIsInTheWay) {
    const std::vector<int> unmoved{1, 11, 12, 13, 2, 21, 22, 23, 3};
    const auto above = MoveSide::Before;
    const auto below = MoveSide::After;
    // A move down lands behind its target and a move up lands before it, as 1 onto 2 and 3 onto 1
    // show. At a group, 1 onto 13 comes from above and passes behind it unasked, while 3 onto 13
    // comes from below and would land between 12 and 13, so the side is asked. A target that is a
    // group's first member puts a single question before the group from either direction.
    const struct {
        int Moved, Onto;
        std::optional<MoveSide> Answer;
        const char* Asked;
        std::vector<int> Order;
    } cases[] = {
        {1, 2, {}, "", {11, 12, 13, 2, 1, 21, 22, 23, 3}},
        {3, 1, {}, "", {3, 1, 11, 12, 13, 2, 21, 22, 23}},
        {1, 13, {}, "", {11, 12, 13, 1, 2, 21, 22, 23, 3}},
        {1, 21, {}, "", {11, 12, 13, 2, 1, 21, 22, 23, 3}},
        {3, 11, {}, "", {1, 3, 11, 12, 13, 2, 21, 22, 23}},
        {3, 13, below, "side", {1, 11, 12, 13, 3, 2, 21, 22, 23}},
        {3, 12, above, "side", {1, 3, 11, 12, 13, 2, 21, 22, 23}},
        {3, 12, {}, "side", unmoved},
        {11, 13, {}, "", {1, 12, 13, 11, 2, 21, 22, 23, 3}},
        {21, 23, {}, "slot", unmoved},
        {22, 21, {}, "linked", unmoved},
        {12, 23, below, "side", {1, 2, 21, 22, 23, 11, 12, 13, 3}},
        {12, 21, above, "whole", {1, 2, 11, 12, 13, 21, 22, 23, 3}},
        {12, 21, {}, "whole", unmoved},
        {23, 1, above, "whole", {21, 22, 23, 1, 11, 12, 13, 2, 3}},
        {11, 3, above, "whole", {1, 2, 21, 22, 23, 3, 11, 12, 13}},
        {11, 3, {}, "whole", unmoved},
    };
    for (const auto& move : cases) {
        SCOPED_TRACE(testing::Message() << move.Moved << " onto " << move.Onto);
        Exam.Clear();
        Add({1, 11, 12, 13, 2, 21, 22, 23, 3});
        // Adding the questions changes the exam, so the mark is cleared here for IsChanged below
        // to reflect the move alone.
        Exam.MarkUnchanged();
        ScriptedPrompts prompts;
        prompts.Answer = move.Answer;

        const int position = MoveWithGroups(Exam, *Exam.PositionOf(QuestionId(move.Moved)),
                                            *Exam.PositionOf(QuestionId(move.Onto)), prompts);
        EXPECT_EQ(Ids(), move.Order);
        EXPECT_EQ(prompts.Asked, QString(move.Asked));
        // The returned position must lead to the moved question even when the move was cancelled
        // or refused.
        EXPECT_EQ(Exam.At(position).Id.Number(), move.Moved);
        EXPECT_EQ(Exam.IsChanged(), move.Order != unmoved);
    }
}

TEST_F(ReorderTest, RandomMovesKeepEveryEntryItsGroupAndItsAnswerOrder) {
    // Odd and even ids get different answer orders, so an order that strays to a neighbour of the
    // other parity is noticed.
    for (const int id : {1, 2, 3, 6, 7, 11, 12, 13, 21, 22, 23, 31, 32})
        ASSERT_EQ(Exam.Add(QuestionId(id), Bank, id % 2 ? u"4213" : u"3142"), AddResult::Added);
    InsertNewPageBreak(Installed.Course(), Exam, 2);
    InsertNewPageBreak(Installed.Course(), Exam, 9);
    const auto contents = [this] {
        // Keyed by id and not by position, so that two snapshots are equal after any reordering
        // but differ if an entry is lost, doubled or given another answer order.
        std::multimap<QuestionId, QString> orders;
        for (const SelectedQuestion& entry : Exam.Entries())
            orders.emplace(entry.Id, entry.AnswerOrder);
        return orders;
    };
    const auto before = contents();

    // The standard fixes the output of mt19937 for a seed, and taking remainders adds nothing that
    // depends on the library, so a failing step can be repeated.
    std::mt19937 random(12);
    const auto anyPosition = [&] { return static_cast<int>(random() % Exam.Entries().size()); };
    const std::optional<MoveSide> answers[] = {std::nullopt, MoveSide::Before, MoveSide::After};
    ScriptedPrompts prompts;
    for (int step = 0; step < 3000; ++step) {
        prompts.Answer = answers[random() % 3];
        const int source = anyPosition();
        // Read before the move, because afterwards the source position may hold another question.
        const QuestionId moved = Exam.At(source).Id;
        if (step % 50 == 0)
            Exam.PutMultipleChoiceFirst();
        else
            ASSERT_EQ(Exam.At(MoveWithGroups(Exam, source, anyPosition(), prompts)).Id, moved);

        ASSERT_EQ(contents(), before);
        for (const auto& [member, size] : {std::pair{11, 3}, {21, 3}, {31, 2}})
            ASSERT_EQ(Exam.GroupAt(*Exam.PositionOf(QuestionId(member))).Size(), size);
        // 22 is linked to 21 and must stay behind it, the same rule that refuses 22 onto 21 in the
        // table of moves.
        ASSERT_LT(Exam.PositionOf(QuestionId(21)), Exam.PositionOf(QuestionId(22)));
        ASSERT_EQ(Exam.Entries().back().QuestionNumber, Exam.EntryCount());
    }
}

TEST_F(ReorderTest, RowsNumberOnlyQuestionsAndMarkEveryGroup) {
    Add({7, 31, 32, 1, 11, 12, 6});
    InsertNewPageBreak(Installed.Course(), Exam, 4);
    Exam.SetAnswerSpace({QuestionId(1), true, 4});
    const std::vector<ReorderRow> rows = Rows();

    QStringList lines;
    for (const ReorderRow& row : rows)
        lines << QStringList{row.Label(), row.NumberText(), row.Space}.join(u'|');
    // A label is the id, a dash and the running number. Question 1 follows 31 and 32 and so reads
    // 1-3; the page break takes no number, so 11 goes on with 4. Groups are marked G1 and G2 in
    // the order they appear.
    EXPECT_THAT(lines, ElementsAre("INSTRUCTIONS|IN|", "31-1  G1|1|0", "32-2  G1|2|0", "1-3|3|4", "PAGE BRK.|PB|",
                                   "11-4  G2|4|0", "12-5  G2|5|0", "6-6|6|1"));
    EXPECT_EQ(rows[3].TypeName, u"Mult. Choice >> Short Answer"_qs);
    EXPECT_THAT(rows[3].Answers, ElementsAre("", "two", "", ""));
}

TEST_F(ReorderTest, PageBreaksTakeTheReservedIdsAndNeverSplitAGroup) {
    Add({1, 11, 12});
    // Position 2 is question 12, inside the group of 11 and 12, so the break goes behind the
    // group, to 3.
    EXPECT_EQ(InsertNewPageBreak(Installed.Course(), Exam, 2), 3);
    // Position 1 is the group's first member, and a break may stand before it without splitting
    // anything.
    InsertNewPageBreak(Installed.Course(), Exam, 1);
    InsertNewPageBreak(Installed.Course(), Exam, 0);
    // In the order of insertion the breaks got 19000, 19002 and 19003, so 19001 is passed over.
    EXPECT_THAT(Ids(), ElementsAre(19003, 1, 19002, 11, 12, 19000));
    EXPECT_EQ(Bank.Get(QuestionId(19002)).Type, QuestionType::PageBreak);
    EXPECT_THAT(GetQuestionStandards(Installed.Course(), QuestionId(19002)), ElementsAre(StandardKey{1, 998}));

    // With 19100 in the exam, the next new break gets kPageBreakId instead of a number beyond it.
    Exam.InsertPageBreak(0, QuestionId(19100));
    EXPECT_EQ(Exam.At(InsertNewPageBreak(Installed.Course(), Exam, 0)).Id, kPageBreakId);
}

TEST_F(ReorderTest, TemplatesAreTheOwnersAndTheAdministrators) {
    const QuestionId mine = SaveInstruction(Context, u"Part <b>I</b>"_qs, InstructionUse::Template);
    std::ignore = SaveInstruction(Context, u"Only today"_qs, InstructionUse::ThisTestOnly);
    ASSERT_EQ(ListInstructionTemplates(Context).size(), 1u);
    EXPECT_EQ(ListInstructionTemplates(Context).front().Id, mine);

    // Context follows the fixture's User, so this change makes the next listing that of another
    // person.
    User.Id = UserId(2);
    EXPECT_TRUE(ListInstructionTemplates(Context).empty());
    User.IsAdministrator = true;
    EXPECT_EQ(ListInstructionTemplates(Context).size(), 1u);
}

TEST_F(ReorderTest, InstructionsAreStoredPlain) {
    const QuestionId id = SaveInstruction(Context, u"Use a pen."_qs, InstructionUse::Template);
    OverwriteInstruction(Context, id, u"Show all of your work."_qs);
    EXPECT_EQ(Bank.Get(id).Description.Text, u"Show all of your work."_qs);

    // Reads the file on disk itself, since the bank would return the same text however it was
    // stored.
    QFile memos(ResolvePath(Installed.Course().Folder(), u"descript.fpt"_qs));
    ASSERT_TRUE(memos.open(QIODevice::ReadOnly));
    EXPECT_TRUE(memos.readAll().contains("Show all of your work."));
}

}  // namespace
