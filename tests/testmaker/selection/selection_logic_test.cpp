/*
 * Runs the selection code on a sample course and compares the question numbers it yields with
 * expected ones. The fixture builds a workspace on an installation of its own, and the tests
 * change that workspace's exam, filter or bank before they ask for a result. The exam member is a
 * reference to the workspace's own exam, so a selection state built on the workspace sees what a
 * test does through it.
 */
#include <gmock/gmock.h>

#include "questions/random/random_selection.h"
#include "support/driven_clock.h"
#include "support/question_numbers.h"
#include "support/test_installation.h"
#include "testmaker/selection/catalogue_plan.h"
#include "testmaker/selection/exam_listing.h"
#include "testmaker/selection/exam_moves.h"
#include "testmaker/selection/selection_state.h"
#include "testmaker/selection/ui/question_grid_model.h"
#include "testmaker/shell/workspace.h"

using testing::ElementsAre;

namespace {

// In the sample course 107 to 109, 123 and 124, and 126 to 128 are groups.
class SelectionLogic : public testing::Test {
protected:
    // The numbers go in one call at a time, in the order given. Marking the exam unchanged comes
    // last, so that IsChanged afterwards tells of the test's own step.
    void BuildExam(const std::vector<int>& numbers) {
        exam.Clear();
        for (const int number : numbers)
            exam.AddAll({QuestionId(number)}, work.Course.Bank());
        exam.MarkUnchanged();
    }
    // Asks the filter for its test anew on each call, so a change to work.Filter counts from the
    // next call on.
    std::vector<int> Offered(int node) {
        return Numbers(GetNodeQuestionIDs(work.Course, {1, node}, NodeScope::WithDescendants, work.Filter.Test()));
    }

    // The order of declaration matters: work is built from the installation, the clock and the
    // folder, and exam refers into work.
    TestInstallation installation;
    DrivenClock clock;
    QString imageFolder;
    Workspace work{installation.Home(), installation.Course().Record(), {UserId(1)}, clock, imageFolder};
    CurrentExam& exam = work.Exam;
};

TEST_F(SelectionLogic, MovesNeverSplitAGroup) {
    struct Case {
        decltype(&ExamMove::Behind) Plan;
        int Source;
        int Target;
        QString Warning;
        std::vector<int> Order;
    };
    const auto drop = &ExamMove::Behind;
    const auto type = &ExamMove::ToPosition;
    // Indexes count from 0 in the exam built below. Dropping 101 (0) on 108 (2) would split 107 to
    // 109, so it lands behind 109 with a warning; dropped on 109 (3) it gives the same order
    // without one. Moving 109 from 3 to 1 stays inside its group and is allowed, and target 99
    // means the end.
    const std::vector<Case> cases{
        {drop, 0, 2, u"a question into"_qs, {107, 108, 109, 101, 102, 123, 124}},
        {drop, 0, 3, {}, {107, 108, 109, 101, 102, 123, 124}},
        {drop, 1, 4, u"whole group"_qs, {101, 102, 107, 108, 109, 123, 124}},
        {drop, 2, 5, u"into another Group"_qs, {101, 102, 123, 124, 107, 108, 109}},
        {drop, 3, 1, {}, {101, 109, 107, 108, 102, 123, 124}},
        {drop, 4, ExamMove::kTop, {}, {102, 101, 107, 108, 109, 123, 124}},
        {type, 6, 0, u"whole group"_qs, {123, 124, 101, 107, 108, 109, 102}},
        {type, 4, 1, {}, {101, 102, 107, 108, 109, 123, 124}},
        {type, 3, 1, {}, {101, 109, 107, 108, 102, 123, 124}},
        {type, 0, 99, {}, {107, 108, 109, 102, 123, 124, 101}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.Source << " to " << test.Target);
        BuildExam({101, 107, 108, 109, 102, 123, 124});
        const QuestionId moved = exam.At(test.Source).Id;
        const ExamMove move = test.Plan(exam, test.Source, test.Target);
        // The next check alone would accept an unexpected warning, because a text contains the
        // empty text.
        EXPECT_EQ(move.Warning.isEmpty(), test.Warning.isEmpty());
        EXPECT_TRUE(move.Warning.contains(test.Warning));
        // ApplyTo answers the index where the moved question now stands, which for a whole group
        // is that of the chosen member.
        EXPECT_EQ(exam.At(move.ApplyTo(exam)).Id, moved);
        EXPECT_EQ(Numbers(exam.QuestionIds()), test.Order);
        EXPECT_TRUE(exam.IsChanged());
    }
}

TEST_F(SelectionLogic, ListNumbersEntriesAndTellsNeighbouringGroupsApart) {
    using enum ExamListLine::Shade;
    BuildExam({101, 107, 108, 123, 124});
    exam.InsertPageBreak(1);
    // The page break takes no number, so 107 is still 2. The second group gets another shade
    // because it directly follows the first.
    const std::vector<ExamListLine> expected{{u"1. 101"_qs, Question},  {u"[PAGE BREAK]"_qs, Instruction},
                                             {u"2. 107"_qs, Group},     {u"3. 108"_qs, Group},
                                             {u"4. 123"_qs, NextGroup}, {u"5. 124"_qs, NextGroup}};
    EXPECT_EQ(ListExamEntries(exam), expected);
    exam.MarkSaved(ExamId(20001), 0);
    EXPECT_EQ(ListExamEntries(exam), expected);
}

TEST_F(SelectionLogic, SelectedViewFollowsTheExamAndCountsOnlyQuestions) {
    BuildExam({101, 102, 103});
    SelectionState state(work.Exams);
    state.ListExam();
    state.GoToRow(2);
    // The break pushes 103 from row 2 to row 3, yet it stays current, and its position counts
    // three questions, not four rows.
    exam.InsertPageBreak(1);
    EXPECT_EQ(state.CurrentId(), QuestionId(103));
    EXPECT_EQ(state.PositionText(), u"3 of 3"_qs);
    exam.Remove(QuestionId(103));
    EXPECT_EQ(state.CurrentId(), QuestionId(102));
    state.GoToRow(1);
    EXPECT_EQ(state.PositionText(), u"PAGE BREAK"_qs);

    // The header's count is the same while browsing as in the selected view: an instruction is no question either.
    exam.InsertPageBreak(0);
    EXPECT_EQ(state.SelectedCount(), 2);
    state.List(SelectionView::Browsing, {QuestionId(101), QuestionId(104)});
    EXPECT_EQ(state.SelectedCount(), 2);
    // Takes the leading break away again, which leaves 101, the other break and 102 for the grid.
    exam.RemoveAt(0);
    state.ListExam();

    // The grid numbers the questions as they print, as the Current Exam list does.
    const QuestionGridModel grid(state, nullptr);
    QStringList numbers;
    for (int row = 0; row < grid.rowCount(); ++row)
        numbers << grid.index(row, QuestionGridModel::kNumberColumn).data().toString();
    EXPECT_EQ(numbers, (QStringList{u"1"_qs, QString(), u"2"_qs}));
}

TEST_F(SelectionLogic, FiltersAllHaveToPass) {
    Question edited = work.Course.Bank().Get(QuestionId(102));
    edited.CalculatorNeeded = true;
    work.Course.Bank().Update(edited);
    edited = work.Course.Bank().Get(QuestionId(103));
    edited.Type = QuestionType::GeneratedMath;
    work.Course.Bank().Update(edited);
    work.Exams.ListedExiles = {QuestionId(104)};

    // 103 is held back as generated and 104 as a listed exile, while 102 shows that needing a
    // calculator does not exclude a question here.
    EXPECT_THAT(Offered(5), ElementsAre(101, 102, 105, 106));
    work.Filter.ShowGenerated = true;
    EXPECT_THAT(Offered(5), ElementsAre(101, 102, 103, 105, 106));
    work.Filter.Types = TypeFilter::MultipleChoice;
    EXPECT_THAT(Offered(5), ElementsAre(101, 102));
    work.Filter.Types = TypeFilter::FreeResponse;
    EXPECT_THAT(Offered(5), ElementsAre(106));
    // The type filter still asks for free response, which kept 101 out of the list above, but it
    // does not bind a random drawing.
    EXPECT_TRUE(work.Filter.TestForRandomDrawing()(QuestionId(101)));

    const QDate day(2020, 3, 7);
    work.Exams.Store().Create({.Name = u"Spring"_qs, .Date = day}, {{.Question = QuestionId(105), .Number = 1}});
    work.Filter.Types = TypeFilter::All;
    // Both ends of the range count, so a range of one day finds the exam of that day.
    work.Filter.ChosenExams = ExamChoice::Between(work.Course, day, day);
    work.Filter.SetFilterByExam(true);
    EXPECT_THAT(Offered(1), ElementsAre(105));
}

TEST_F(SelectionLogic, RandomDrawingNeverRepeatsAQuestion) {
    RandomSelection selection(work.Course, {});
    selection.SetCategories({{1, 5}, {1, 4}});
    // The 99 is cut to the 6 questions node 5 can give, which with the 3 of node 4 makes the total
    // 9.
    selection.SetCount(0, 99);
    selection.SetCount(1, 3);
    EXPECT_EQ(selection.Total(), 9);

    // Leaving out 101 takes one of node 5's six, so 5 + 3 = 8 are drawn and one is reported
    // missing.
    const RandomSelection::Drawing drawing = selection.Draw({QuestionId(101), QuestionId(107)}, work.Random);
    const std::set<QuestionId> distinct(drawing.Questions.begin(), drawing.Questions.end());
    EXPECT_EQ(drawing.Questions.size(), 8u);
    EXPECT_EQ(distinct.size(), 8u);
    EXPECT_FALSE(distinct.contains(QuestionId(101)) || distinct.contains(QuestionId(107)));
    ASSERT_EQ(drawing.Shortfalls.size(), 1u);
    EXPECT_EQ(drawing.Shortfalls[0].Missing, 1);

    // Node 4 keeps its count of 3 through both changes; node 5 lost its count when it was dropped
    // and comes back with none.
    selection.SetCategories({{1, 4}});
    selection.SetCategories({{1, 4}, {1, 5}});
    EXPECT_EQ(selection.Total(), 3);
}

TEST_F(SelectionLogic, CatalogueNumbersUnitsAndPutsTheirGroupsFirst) {
    const CataloguePlanner planner{work.Course};
    const std::vector<CataloguePart> parts = planner.Suite({1, 1}, CatalogueGroups::LeftOut);
    ASSERT_EQ(parts.size(), 36u);
    EXPECT_EQ(parts[0].Header1.Right, u"GROUP QUESTIONS"_qs);
    EXPECT_THAT(Numbers(std::get<std::vector<QuestionId>>(parts[0].Content)),
                ElementsAre(107, 108, 109, 123, 124, 126, 127, 128, 131, 132, 133));
    EXPECT_TRUE(parts[1].Header1.Left.endsWith(u"Life Science"));
    EXPECT_TRUE(parts[1].Header2.Right.endsWith(u"Parts of a Cell"));
    EXPECT_EQ(parts[10].Section.Caption(), (CatalogueSection{2, 1}.Caption()));

    // Numbering goes on from the section passed in: 3, 5 is followed by 3, 6, and the next unit
    // starts again at 4, 1.
    const std::vector<CataloguePart> rest = planner.Suite({1, 29}, CatalogueGroups::Included, CatalogueSection{3, 5});
    EXPECT_EQ(rest[1].Section.Caption(), (CatalogueSection{3, 6}.Caption()));
    EXPECT_EQ(rest[2].Section.Caption(), (CatalogueSection{4, 1}.Caption()));
}

}  // namespace
