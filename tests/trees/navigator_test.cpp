/*
 * Plays the host of a FamilyTreeNavigator over the small course and checks which question comes
 * up, which prompts appear and where the tree stands. A click emits FamilyTreeClick, the handler
 * passes its question to Display, and Display reports it back through DisplayedQuestionChanged,
 * from which the next step starts. Step goes the same way with the result of NextPrevQuestion. A
 * prompt has to be announced with ExpectMessage before the call that raises it.
 */
#include <QComboBox>
#include <QRadioButton>

#include "database/rows/math_rows.h"
#include "small_course.h"
#include "support/modal_script.h"
#include "support/windows.h"
#include "tree_driver.h"
#include "trees/ui/family_tree_navigator.h"

using testing::ElementsAre;

namespace {

/// A host like the suites: it shows the question that each click or step gives it.
class NavigatorTest : public SmallCourseTest {
protected:
    void SetUp() override {
        QObject::connect(&navigator, &FamilyTreeNavigator::FamilyTreeClick,
                         [this](FamilyTree*, QuestionId first, bool skip) {
                             skipped = skip;
                             // A skipped click or a blank question leaves shown as it was, so a
                             // test can tell it from a click that brings a new question.
                             if (!skip && !first.IsBlank())
                                 Display(first);
                         });
        navigator.Group().Init();
        navigator.resize(340, 420);
        ShowWindow(navigator);
    }

    void Display(QuestionId question) {
        shown = question.Number();
        navigator.DisplayedQuestionChanged(question);
    }

    // When a prompt is declined or the tree ends, the navigator gives back the question it was at,
    // so the number returned stays the same.
    int Step(TreeDirection direction = TreeDirection::Forward) {
        Display(navigator.NextPrevQuestion(direction));
        return shown;
    }

    FamilyTree& Tree() const { return navigator.CurrentFamilyTree(); }

    // Numbers that the navigator's question test refuses. The lambda below reads the set when it
    // is called, so a test may change it without building a new navigator.
    QSet<int> hidden;
    int shown = 0;
    bool skipped = false;
    // Stands before the navigator, which is built with it and writes the chosen state tree back
    // into it.
    TreePreferences preferences{.LastStateTreeID = 401};
    FamilyTreeNavigator navigator{
        course, preferences, {.ShowMisc = true}, [this](QuestionId id) { return !hidden.contains(id.Number()); }};
};

TEST_F(NavigatorTest, StepsThroughTheTreeAndAsksBeforeLeavingACategory) {
    Tree().SelectStandard({1, 4});
    ExpectMessage(u"beginning of this category tree and there are no more questions in the categories before"_qs);
    EXPECT_EQ(Step(TreeDirection::Backward), 11);
    EXPECT_EQ(Step(), 12);

    ExpectMessage(
        u"last question in the category you selected to browse:\n'A. Mitosis'\n\nDo you wish to browse "
        "other questions also classified in its parent category:\n'1. Cells'?"_qs,
        u"Yes"_qs);
    EXPECT_EQ(Step(), 13);
    EXPECT_TRUE(Tree().IsSelectedNodeMisc());

    ExpectMessage(u"'I. Life'?"_qs, u"Yes"_qs);
    EXPECT_EQ(Step(), 14);
    EXPECT_EQ(Step(), 15);
    // Question 15 is filed at 6 and at 9. The walk came to it through 6, so that is the viewed
    // path and 9 is marked as the other.
    EXPECT_EQ(Tree().GetSpecialNodeType(6), SpecialNode::ViewedPath);
    EXPECT_EQ(Tree().GetSpecialNodeType(9), SpecialNode::OtherPath);
    EXPECT_THAT(RowTexts(Tree()),
                ElementsAre("I. Life", ">1. Cells", ">2. Genes", "II. Unwritten", "III. Ecology", ">1. Food webs"));
    Screenshot(navigator, u"navigator"_qs);

    ClickRow(Tree(), 8);
    EXPECT_EQ(Step(), 16);
    ExpectMessage(u"end of this category tree"_qs);
    EXPECT_EQ(Step(), 16);
}

TEST_F(NavigatorTest, NoKeepsThePlaceAndTheNextClickCounts) {
    hidden = {15};
    ClickRow(Tree(), 8);
    ExpectMessage(u"change the category you're browsing to: \n'I. Life'?"_qs, u"No"_qs);
    EXPECT_EQ(Step(TreeDirection::Backward), 16);
    EXPECT_EQ(Tree().ViewedKey().Node, 9);

    ClickRow(Tree(), 2);
    EXPECT_EQ(shown, 11);
    EXPECT_FALSE(skipped);
    // Question 11, shown by the click before, is filed at 4, which lies under 3, so this click
    // reports a skip instead of a new question. The miscellaneous row of 3 stands for the
    // chapter's own question, 13.
    ClickRow(Tree(), 3);
    EXPECT_TRUE(skipped);
    ClickRow(Tree(), 3, CategoryModel::RowKind::Miscellaneous);
    EXPECT_EQ(shown, 13);
}

// Question 11 is also filed at the quick-test node, whose order 998 puts it behind Ecology, yet a
// step from 16 does not go on to it.
TEST_F(NavigatorTest, AQuestionWithoutARowEndsTheTree) {
    AddNode({1, kQuickTestNode}, 1, 998);
    course.Classifications().Append({.Key = {1, kQuickTestNode}, .Question = QuestionId(11)});
    hidden = {15};
    ClickRow(Tree(), 8);
    ExpectMessage(u"end of this category tree"_qs);
    EXPECT_EQ(Step(), 16);
}

TEST_F(NavigatorTest, RefusesAnEmptyCategoryWhichTheKeysThenPass) {
    Tree().SelectStandard({1, 6});
    ExpectMessage(u"no questions classified in this category yet"_qs);
    // The first press is refused at 7 and keeps 6 selected; the second passes over 7 and lands on
    // 8.
    QTest::keyClick(&Tree().List(), Qt::Key_Down);
    EXPECT_EQ(Tree().SelectedNodeID(), 6);
    EXPECT_EQ(shown, 14);

    QTest::keyClick(&Tree().List(), Qt::Key_Down);
    EXPECT_EQ(Tree().SelectedNodeID(), 8);
}

TEST_F(NavigatorTest, ATopicOfMathActivitiesIsEnteredWithoutQuestionsWhereverItStands) {
    // All are empty, and questions follow each: a top-level category whose topic holds activities, that topic, and
    // a topic below another category.
    AddNode({1, 40}, 7, 1);
    for (const int node : {40, 5})
        course.TableOf<ActivityClassificationRow>().Append({.Activity = MathActivityId(1), .Key = {1, node}});
    Tree().SetDisplayedTree(1);
    // Pairs of the category chosen and the one then viewed. 7 has no activity of its own and leads
    // on to its topic 40, while 40 and 5 hold one and are viewed themselves. 6 returns to an
    // ordinary category, whose first question is 14.
    for (const auto& [chosen, viewed] : {std::pair{7, 40}, {40, 40}, {5, 5}, {6, 6}}) {
        Tree().SelectStandard({1, chosen});
        EXPECT_EQ(Tree().ViewedKey().Node, viewed) << chosen;
        if (chosen == 7)
            Screenshot(navigator, u"navigator-math-topic"_qs);
    }
    EXPECT_EQ(shown, 14);
}

TEST_F(NavigatorTest, TheHostMayLoosenItsTest) {
    // Also where math activities are filed: the questions that the looser test lets through come first.
    course.TableOf<ActivityClassificationRow>().Append({.Activity = MathActivityId(1), .Key = {1, 4}});
    Tree().SetDisplayedTree(1);
    hidden = {11, 12};
    // 11 and 12 are the two questions at 4, so with both hidden the category has none to show.
    // Setting allow through the reference tells the navigator that the test has changed, and 11
    // then passes.
    QObject::connect(&navigator, &FamilyTreeNavigator::CallbackAllowModeChange, [this](bool& allow) {
        hidden.clear();
        allow = true;
    });
    Tree().SelectStandard({1, 4});
    EXPECT_EQ(shown, 11);
}

TEST_F(NavigatorTest, SwitchesTreesAndJumpsToAQuestion) {
    QStringList events;
    const FamilyTreeGroup& group = navigator.Group();
    QObject::connect(&group, &FamilyTreeGroup::OptionClicked, [&] { events << u"option"_qs; });
    QObject::connect(&group, &FamilyTreeGroup::FamilyTreeChanged, [&] { events << u"changed"_qs; });
    QObject::connect(&group, &FamilyTreeGroup::TreeIDChanged, [&] { events << u"id"_qs; });
    EXPECT_EQ(navigator.JumpToQuest(QuestionId(13)), 3);
    EXPECT_EQ(shown, 13);

    Click(navigator, u"optStateTree"_qs);
    // The result is the node where the question was found: 13 has no place in tree 401 and gives
    // 0, while 11 is filed at 401/3 and gives 3.
    EXPECT_EQ(navigator.JumpToQuest(QuestionId(13)), 0);
    EXPECT_EQ(navigator.JumpToQuest(QuestionId(11)), 3);
    Screenshot(navigator, u"navigator-state"_qs);

    QTest::keyClick(&Child<QComboBox>(navigator, u"cboStateTree"_qs), Qt::Key_Up);
    EXPECT_THAT(RowTexts(Tree()), ElementsAre("Glaciers"));
    EXPECT_EQ(preferences.LastStateTreeID, 402);
    EXPECT_THAT(events, ElementsAre("option", "changed", "id"));
}

TEST_F(NavigatorTest, WithTheRootShownANeighbourNotTheRootIsOffered) {
    FamilyTreeNavigator rooted(course, preferences, {.ShowMisc = true, .DisplayRoot = true},
                               [](QuestionId) { return true; });
    QuestionId shownHere;
    QObject::connect(&rooted, &FamilyTreeNavigator::FamilyTreeClick, [&](FamilyTree*, QuestionId first, bool skip) {
        if (!skip && !first.IsBlank())
            rooted.DisplayedQuestionChanged(shownHere = first);
    });
    rooted.Group().Init();
    ShowWindow(rooted);
    ASSERT_TRUE(rooted.CurrentFamilyTree().SelectStandard({1, 6}));
    ASSERT_EQ(shownHere.Number(), 14);
    rooted.DisplayedQuestionChanged(shownHere = rooted.NextPrevQuestion(TreeDirection::Forward));
    ASSERT_EQ(shownHere.Number(), 15);
    // 15 is the last question at 6 and the next place is 9, which shares no ancestor with 6 but
    // the root. The prompt offers the root's child on the way to 9 instead.
    ExpectMessage(u"'2. Genes'\n\nDo you wish to change the category you're browsing to: \n'III. Ecology'?"_qs,
                  u"Yes"_qs);
    // Question 15 is filed at the food webs too, and is found there next.
    EXPECT_EQ(rooted.NextPrevQuestion(TreeDirection::Forward).Number(), 15);
    EXPECT_EQ(rooted.CurrentFamilyTree().ViewedKey().Node, 9);
}

TEST_F(NavigatorTest, MakesDoWithTheTreesThatHaveARoot) {
    // Without its root, tree 1 no longer counts as valid, and Init falls back to state tree 401.
    course.Standards().DeleteAll(StandardRow::ByKey, StandardKey{1, 1});
    navigator.Group().Init();
    EXPECT_EQ(navigator.Group().CurrentTreeID(), 401);
    EXPECT_FALSE(navigator.Group().Selector().IsZorvaneTreeValid());

    course.Standards().DeleteAll(StandardRow::ByNodeNumber, kRootNode);
    ExpectMessage(u"No category trees found."_qs);
    navigator.Group().Init();
    EXPECT_EQ(navigator.Group().Selector().StateTreeTitle(), u"[No Standards Installed]"_qs);
}

}  // namespace
