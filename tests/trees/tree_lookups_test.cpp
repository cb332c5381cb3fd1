/*
 * Reads the small course's trees without a window: paths, labels, settings, question counts and
 * the way from question to question. Several tests add or alter rows first and then compare what
 * the lookups return. Walk feeds the place that FindNextUsableQuestion returns into the next call,
 * so a whole sequence can be compared at once. The last test breaks parent links on purpose to
 * show that the lookups still end.
 */
#include "platform/system/ini_file.h"
#include "small_course.h"
#include "trees/classifications.h"
#include "trees/node_labels.h"
#include "trees/question_order.h"
#include "trees/tree_preferences.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using TreeLookups = SmallCourseTest;

std::vector<int> Walk(const CourseDatabase& course, StandardKey start, TreeDirection direction,
                      const QuestionWalk& walk = {}) {
    std::vector<int> met;
    QuestionPlace place{start};
    while (const auto next = FindNextUsableQuestion(course, place, direction, walk)) {
        place = *next;
        met.push_back(place.Question.Number());
    }
    return met;
}

TEST_F(TreeLookups, FollowLinksUpAndDown) {
    EXPECT_THAT(GetNodePath(course, {1, 4}), ElementsAre(1, 2, 3, 4));
    EXPECT_THAT(GetNodePath(course, {1, 77}), IsEmpty());
    // Siblings come first, then the descendants of each in turn. So 3, 6, 4 and 5, all below 2,
    // precede 9, which is less deep than 4 but lies below 8.
    EXPECT_THAT(GetDescendantNodes(course, {1, 1}), ElementsAre(2, 7, 8, 3, 6, 4, 5, 9));
    EXPECT_TRUE(IsNodeUnder(course, {1, 4}, {1, 2}));
    EXPECT_FALSE(IsNodeUnder(course, {401, 3}, {1, 2}));
    EXPECT_EQ(GetTreeLevelCount(course, 1), 3);
    EXPECT_EQ(GetTreeLevelCount(course, 500), 0);
    EXPECT_EQ(FindStandardNodeByName(course, u" food WEBS "_qs), (StandardKey{1, 9}));
}

TEST_F(TreeLookups, LabelEachStyle) {
    AddNode({1, kQuickTestNode}, 1, 998, u"s"_qs);
    AddNode({401, 5}, 1, 3, {});
    using enum LabelStyle;
    // Some labels do not come from the stored text: the quick-test node holds s but reads
    // Quicktests, and the empty title of 401/5 falls back to the course name. A missing node and a
    // title without a code give an empty label.
    const std::tuple<StandardKey, LabelStyle, QString> cases[] = {
        {{1, 1}, Name, u"Zorvane"_qs},
        {{1, 5}, NumberAndName, u"I.1.B. Meiosis"_qs},
        {{1, 5}, OwnNumberAndName, u"B. Meiosis"_qs},
        {{1, 5}, Number, u"I.1.B."_qs},
        {{1, 5}, CodePath, {}},
        {{1, 998}, NumberAndName, u"Quicktests"_qs},
        {{1, 77}, Name, {}},
        {{401, 1}, ColumnHeading, u"Avg"_qs},
        {{401, 2}, NumberAndName, u"Standard LS.1: Living things"_qs},
        {{401, 2}, Number, u"LS.1"_qs},
        {{401, 3}, CodePath, u"Ohio Standards|LS.1|LS.1a"_qs},
        {{401, 5}, Name, course.Name()},
    };
    for (const auto& [node, style, label] : cases)
        EXPECT_EQ(NodeLabelText(course, node, style), label);
}

TEST_F(TreeLookups, UnnumberedNodesAddNothingToTheOutline) {
    AddNode({1, 20}, 3, 801, u"Odds"_qs);
    AddNode({1, 21}, 20, 3, u"Ends"_qs);
    // Order 801 marks a node without a number, so 20 adds nothing to I.1. unless the last argument
    // asks for it, and then it counts as A. Its child 21, with order 3, becomes I.1.C.
    EXPECT_EQ(GetNodeNumberPrefix(course, {1, 20}, Outline::Full), u"I.1."_qs);
    EXPECT_EQ(GetNodeNumberPrefix(course, {1, 20}, Outline::Full, true), u"I.1.A."_qs);
    EXPECT_EQ(StandardsText(course, {{1, 21}, {1, 77}, {1, 1}}, true), u"I.1.C. Ends\r\n\r\nBiology"_qs);
    EXPECT_EQ(StandardsText(course, {{1, 21}}, false), u"I. Life  |  1. Cells  |  Odds  |  C. Ends"_qs);
}

TEST_F(TreeLookups, ReadTheCourseSettings) {
    const QString settings = course.Folder() + u"/course.ini"_qs;
    WriteIniString(settings, u"Strings"_qs, u"StandardOrdinal1"_qs, u"a"_qs);
    WriteIniString(settings, u"State 5"_qs, u"Name"_qs, u"Five"_qs);
    WriteIniString(settings, u"STATES"_qs, u"Count"_qs, u"1"_qs);
    WriteIniString(course.Folder() + u"/userpref.ini"_qs, u"Trees"_qs, u"LastStateTreeID"_qs, u"402"_qs);

    EXPECT_EQ(GetNodeDisplayText(course, {1, 9}, Outline::Full), u"c.1. Food webs"_qs);
    EXPECT_THAT(GetCourseStateTreeIDs(course.Folder()), ElementsAre(401, 402, 5));
    EXPECT_EQ(ReadTreePreferences(course).LastStateTreeID, 402);
}

TEST_F(TreeLookups, FilterByKindAllTheWayDown) {
    EXPECT_THAT(Numbers(CollectNodeQuestionIDs(course, {1, 2}, {.Kind = WantedAnswers::FreeResponse})),
                ElementsAre(13, 12));
    EXPECT_THAT(Numbers(CollectNodeQuestionIDs(course, {1, 2}, {.Kind = WantedAnswers::Objective})),
                ElementsAre(11, 14, 15));
}

TEST_F(TreeLookups, CountEachUsableQuestionOnce) {
    const QuestionTest notTwelve = [](QuestionId id) { return id.Number() != 12; };
    EXPECT_EQ(CountNodeQuestions(course, {1, 1}, NodeScope::WithDescendants, {}, 6), 6);
    EXPECT_EQ(CountNodeQuestions(course, {1, 1}, NodeScope::WithDescendants, {}, 2), 2);
    EXPECT_EQ(CountNodeQuestions(course, {1, 3}, NodeScope::Own), 1);
    // Chapter 2 keeps 11, 13, 14 and 15 and so reaches the 3 asked for, while 8 has just 15 and 16
    // and 7 has none.
    EXPECT_THAT(GetChildNodeIDs(course, {1, 1}, 3, notTwelve), ElementsAre(2));
    EXPECT_THAT(CollectNodesAtDepth(course, {1, 1}, 2, 1), ElementsAre(3, 6, 9));
    EXPECT_EQ(CountNodeQuestions(course, {1, 1}, NodeScope::WithDescendants, notTwelve), 5);
}

TEST_F(TreeLookups, WalkChildrenBeforeTheirParent) {
    EXPECT_THAT(Walk(course, {1, 4}, TreeDirection::Forward), ElementsAre(11, 12, 13, 14, 15, 15, 16));
    EXPECT_THAT(Walk(course, {1, 9}, TreeDirection::Backward), ElementsAre(16, 15, 15, 14, 13, 12, 11));

    const QuestionWalk reversed{.Usable = [](QuestionId id) { return id.Number() != 13; }, .Reverse = true};
    // Reverse turns the questions within a category, not the sequence of categories: 12, 11 at 4,
    // then 15, 14 at 6, then 16, 15 at 9.
    EXPECT_THAT(Walk(course, {1, 4}, TreeDirection::Forward, reversed), ElementsAre(12, 11, 15, 14, 16, 15));
    EXPECT_EQ(GetQuestionPositionInNode(course, {{1, 9}, QuestionId(16)}, {}), 2);
}

TEST_F(TreeLookups, SaveReplacesTheClassificationsOfAllTrees) {
    const QuestionId question(11);
    SaveClassifications(course, question, {{}, {1, 40000}, {1, 4}, {1, 4}});
    // The blank key and the repeated one are dropped. Node 40000 is stored although the tree lacks
    // it, and GetFamily leaves it out.
    EXPECT_THAT(GetQuestionStandards(course, question), ElementsAre(StandardKey{1, 40000}, StandardKey{1, 4}));
    EXPECT_THAT(GetFamily(course, question, 1), ElementsAre(StandardKey{1, 4}));
    EXPECT_FALSE(IsQuestionClassified(course, question, 401));

    DeleteQuestionClassifications(course, question);
    EXPECT_FALSE(IsQuestionClassified(course, question));
}

TEST_F(TreeLookups, PreferTheClassificationNearestToTheViewedNode) {
    // 6 shares the path 1, 2 with node 4, while 9 shares no more than the root, so the filing at 6
    // wins.
    EXPECT_THAT(FindQuestionNodeUnder(course, QuestionId(15), {1, 4}), ElementsAre(1, 2, 6));
    EXPECT_THAT(FindQuestionNodeUnder(course, QuestionId(15), {1, 8}), ElementsAre(1, 8, 9));
    EXPECT_THAT(FindQuestionNodeUnder(course, QuestionId(15), {401, 0}), IsEmpty());
}

TEST_F(TreeLookups, EndOnCyclesOrphansAndAMissingRoot) {
    // With 4 as its parent, 2 closes the loop 2, 4, 3. After that 8 is its own parent, 7 hangs
    // from a node that does not exist, and the root of 402 hangs from its own child.
    ForceParent({1, 2}, 4);
    ForceParent({1, 8}, 8);
    ForceParent({1, 7}, 77);
    ForceParent({402, 1}, 2);
    course.Standards().DeleteAll(StandardRow::ByKey, StandardKey{401, 1});

    for (const StandardRow& row : course.Standards().Rows().ToVector()) {
        const StandardKey node = row.Key;
        EXPECT_EQ(GetNodePath(course, node).back(), node.Node);
        EXPECT_FALSE(IsNodeUnder(course, node, {node.Tree, 99}));
        // Tree 1 has 9 nodes, so a result of 9 or more would mean that a loop brought in the start
        // or counted a node twice.
        EXPECT_LT(GetDescendantNodes(course, node).size(), 9u);
        EXPECT_LT(CollectNodesAtDepth(course, node, 15).size(), 9u);
        EXPECT_FALSE(StandardsText(course, {node}, false).isEmpty());
        EXPECT_LE(CountNodeQuestions(course, node, NodeScope::WithDescendants), course.Questions().Rows().Count());
        // No question passes this test, so the search cannot stop early at a hit and has to end by
        // itself in spite of the broken links.
        for (const TreeDirection direction : {TreeDirection::Forward, TreeDirection::Backward})
            EXPECT_FALSE(FindNextUsableQuestion(course, {node}, direction, {[](QuestionId) { return false; }}));
    }
}

}  // namespace
