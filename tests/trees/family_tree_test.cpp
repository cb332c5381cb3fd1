/*
 * Tests the tree widget by itself, with real key and mouse events, against the small course. Show
 * builds a widget with the options under test, and each test then compares the visible rows, the
 * ticks or the stored nodes with what the events should have done. Tree 1 has Life (2) with Cells
 * (3) and Genes (6) below it, then Unwritten (7) and Ecology (8); Mitosis (4) lies under Cells,
 * and node 9 under Ecology.
 */
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "database/rows/math_rows.h"
#include "small_course.h"
#include "support/modal_script.h"
#include "support/windows.h"
#include "tree_driver.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class FamilyTreeTest : public SmallCourseTest {
protected:
    // Replaces the previous widget, so a test may call it again with other options, but references
    // to the old one are then dead.
    FamilyTree& Show(const FamilyTreeOptions& options, int treeId = 1) {
        tree = std::make_unique<FamilyTree>(course, options);
        // Attached before the first tree is loaded, so that loading and every later change are
        // checked, and a broken model aborts the run. The model is its parent and deletes it.
        new QAbstractItemModelTester(&tree->Model(), QAbstractItemModelTester::FailureReportingMode::Fatal,
                                     &tree->Model());
        tree->SetDisplayedTree(treeId);
        tree->resize(480, 420);
        ShowWindow(*tree);
        tree->setFocus();
        return *tree;
    }

    // Goes to whatever has the focus: the list while browsing, the edit box while a name is being
    // typed.
    static void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }
    QLineEdit& Box() const { return Child<QLineEdit>(*tree, u"txtEdit"_qs); }

    void Drag(int node, int onto, Qt::KeyboardModifiers keys) const {
        QWidget* viewport = tree->List().viewport();
        const QPoint target = TextPoint(*tree, tree->Model().RowOf(onto));
        QTest::mousePress(viewport, Qt::LeftButton, keys, TextPoint(*tree, tree->Model().RowOf(node)));
        // QTest::mouseMove takes neither buttons nor modifiers, so the move is built by hand with
        // the left button down and the keys held.
        QMouseEvent move(QEvent::MouseMove, target, viewport->mapToGlobal(target), Qt::NoButton, Qt::LeftButton, keys);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, keys, target);
    }

    std::unique_ptr<FamilyTree> tree;
};

// Expanding to node 3 opens that node too, so its children and its miscellaneous row are listed.
// Collapsing leaves the root and its four direct rows, five in all.
TEST_F(FamilyTreeTest, ListsSpecialRowsAndHidesTheQuickTestNode) {
    AddNode({1, kQuickTestNode}, 1, 998);
    AddNode({1, kArchiveNode}, 1, 999);
    Show({.ShowMisc = true, .DisplayRoot = true}).ExpandToNode(3);
    EXPECT_THAT(RowTexts(*tree), ElementsAre("Zorvane", ">I. Life", ">>1. Cells", ">>>A. Mitosis", ">>>B. Meiosis",
                                             ">>>** Miscellaneous 'Cells' questions **", ">>2. Genes", ">II. Unwritten",
                                             ">III. Ecology", ">[Archived Questions]"));
    tree->CollapseAll();
    EXPECT_EQ(RowTexts(*tree).size(), 5);

    // The filter shows only once the tree is displayed again. It keeps the path to node 8, and the
    // archive row stays although the filter does not name it.
    tree->Model().SetStandardFilter({8});
    tree->SetDisplayedTree(1);
    EXPECT_THAT(RowTexts(*tree), ElementsAre("Zorvane", ">III. Ecology", ">[Archived Questions]"));
}

TEST_F(FamilyTreeTest, TheGamesRootRowIsTheCourse) {
    Show({.DisplayRoot = true, .RootIsCourse = true});
    EXPECT_EQ(RowTexts(*tree).front(), course.Name());
    tree->SetDisplayedTree(401);
    EXPECT_EQ(RowTexts(*tree).front(), u"Ohio Standards"_qs) << "only the classification tree's root is the course";
}

TEST_F(FamilyTreeTest, TheMasterTreeIsForStaff) {
    AddNode({0, 1}, 0, 1);
    AddNode({0, 2}, 1, 1);
    EXPECT_THAT(RowTexts(Show({}, 0)), IsEmpty());
    EXPECT_THAT(RowTexts(Show({.IsMaster = true}, 0)), ElementsAre("Extra"));
    EXPECT_TRUE(std::ranges::none_of(GetStateTrees(course), [](const TreeName& tree) { return tree.Tree == 0; }))
        << "no teacher is offered it among the state trees";
}

// The activity is attached to node 9, so its parent 8 is marked as lying on the way to it, while
// node 2 is not.
TEST_F(FamilyTreeTest, MarksThePathToMathActivities) {
    course.TableOf<ActivityClassificationRow>().Append({.Activity = MathActivityId(1), .Key = {1, 9}});
    Show({});
    EXPECT_EQ(tree->GetSpecialNodeType(8), SpecialNode::MathActivity);
    EXPECT_EQ(tree->GetSpecialNodeType(2), SpecialNode::None);
}

// Right opens node 2 without reporting a click, and Down then passes from 3 to 6 because 3 is
// still closed. Closing 2 hides the selected 6, so the selection moves up to 2 and is reported:
// 2,3,6,2.
TEST_F(FamilyTreeTest, BrowsesWithKeysAndArrows) {
    std::vector<int> clicked;
    QObject::connect(&Show({}), &FamilyTree::Click,
                     [&](FamilyTree* from) { clicked.push_back(from->SelectedNodeID()); });
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down})
        Press(key);
    ClickArrow(*tree, 2);
    EXPECT_THAT(clicked, ElementsAre(2, 3, 6, 2));
    EXPECT_EQ(RowTexts(*tree).size(), 3);

    // Failing to find a standard clears the selection instead of leaving the old one.
    EXPECT_FALSE(tree->SelectStandard({1, 77}));
    EXPECT_EQ(tree->SelectedNodeID(), 0);
    EXPECT_TRUE(tree->SelectFirstLeaf());
    EXPECT_EQ(clicked.back(), 4);
}

// A parent and its descendant cannot both be ticked. Ticking 3 removes 4, and ticking 4 removes 3
// again; 9 lies in another branch and stays. A new tick goes to the end, and the standard of tree
// 401 is not reported by a widget showing tree 1.
TEST_F(FamilyTreeTest, ATickReplacesThoseAboveAndBelowIt) {
    Show({.SelectAllowed = true}).LoadStandards({{1, 4}, {401, 3}, {1, 9}});
    ClickBook(*tree, 3);
    EXPECT_THAT(tree->StandardDataTags(), ElementsAre(StandardKey{1, 9}, StandardKey{1, 3}));
    Press(Qt::Key_Down);
    Press(Qt::Key_Space);
    EXPECT_THAT(tree->StandardDataTags(), ElementsAre(StandardKey{1, 9}, StandardKey{1, 4}));

    // The click ticks node 7 and the double click takes the tick away, so two remain. A double
    // click has to count as a click of its own.
    const QPoint book = tree->List().PictureRect(tree->Model().RowOf(7)).center();
    ClickAt(*tree, book);
    QTest::mouseDClick(tree->List().viewport(), Qt::LeftButton, {}, book);
    EXPECT_EQ(tree->StandardDataTags().size(), 2u);
}

TEST_F(FamilyTreeTest, CreatesRenamesMovesAndDeletes) {
    std::vector<bool> ok;
    QObject::connect(&Show({.EditAllowed = true}), &FamilyTree::UpdateOK,
                     [&](FamilyTree*, bool on) { ok.push_back(on); });
    // One digit per button, in the order rename, delete, up, down, with 1 for enabled.
    const auto enabled = [&] {
        QString buttons;
        for (const QString& name : {u"cmdRename"_qs, u"cmdDelete"_qs, u"cmdMoveUp"_qs, u"cmdMoveDown"_qs})
            buttons += Child<QPushButton>(*tree, name).isEnabled() ? u'1' : u'0';
        return buttons;
    };
    EXPECT_EQ(enabled(), u"0000"_qs);
    ClickRow(*tree, 0, CategoryModel::RowKind::Create);
    EXPECT_EQ(enabled(), u"1000"_qs);
    QTest::keyClicks(QApplication::focusWidget(), u"Bdoy"_qs);
    Screenshot(*tree, u"tree-editing"_qs);
    Press(Qt::Key_Return);
    EXPECT_THAT(RowTexts(*tree).mid(3),
                ElementsAre("IV. Bdoy", ">[Create New Level 2 Category...]", "[Create New Level 1 Category...]"));
    // UpdateOK reports false when editing begins and true once the name is stored, so an owner can
    // hold back its OK button in between.
    EXPECT_THAT(ok, ElementsAre(false, true));

    Press(Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), u"Body"_qs);
    Press(Qt::Key_Tab);
    // The new category is the last of four, so it can move up but not down. One step up, both
    // directions are open.
    EXPECT_EQ(enabled(), u"1110"_qs);
    Click(*tree, u"cmdMoveUp"_qs);
    EXPECT_EQ(GetNodeDisplayText(course, tree->SelectedKey(), Outline::Own), u"III. Body"_qs);
    EXPECT_EQ(enabled(), u"1111"_qs);

    ClickRow(*tree, 2);
    ExpectMessage(u"delete the category 'I. Life'?"_qs, u"No"_qs);
    Click(*tree, u"cmdDelete"_qs);
    ExpectMessage(u"delete the category 'I. Life'?"_qs, u"Yes"_qs);
    QTest::keyClick(&tree->List(), Qt::Key_Delete);
    // Each pair is a node and its order number. Deleting node 2 lifts its children 3 and 6 to the
    // root with their own numbers, so 6 and 7 both have 2; the new node is 20000.
    EXPECT_EQ(Children({1, 1}), u"3:1 6:2 7:2 20000:3 8:4"_qs);
    EXPECT_EQ(RowTexts(*tree).first(), u"I. Cells"_qs);
}

// The box shows the outline number with the name, and the number is cut off on saving: "II.
// Stored" becomes "Stored". Escape drops the text, Down saves it and moves on, and a name that
// cannot be saved stays in the open box.
TEST_F(FamilyTreeTest, TheEditBoxLosesNothing) {
    Show({.EditAllowed = true}).SelectStandard({1, 7});
    Press(Qt::Key_Space);
    Box().setText(u"II. Dropped"_qs);
    Press(Qt::Key_Escape);
    EXPECT_EQ(GetNodeText(course, {1, 7}), u"Unwritten"_qs);

    Press(Qt::Key_F2);
    Box().setText(u"II. Stored"_qs);
    Press(Qt::Key_Down);
    EXPECT_EQ(GetNodeText(course, {1, 7}), u"Stored"_qs);
    EXPECT_EQ(tree->SelectedNodeID(), 8);

    Press(Qt::Key_F2);
    Box().setText(u"III. Δ"_qs);
    ExpectMessage(u"cannot be saved"_qs);
    Press(Qt::Key_Return);
    EXPECT_TRUE(Box().isVisible());
    EXPECT_EQ(Box().text(), u"III. Δ"_qs);
}

// Shift drops a node into the target as its last child; Control places it beside the target, under
// the same parent.
TEST_F(FamilyTreeTest, DragsOnlyWithAKeyHeld) {
    Show({.EditAllowed = true}).ExpandToNode(2);
    Drag(6, 8, {});
    // Node 3 lies inside node 2, so this drop would hang a branch below itself and cut it off from
    // the root.
    Drag(2, 3, Qt::ShiftModifier);
    EXPECT_EQ(Children({1, 2}), u"3:1 6:2"_qs);

    Drag(6, 8, Qt::ShiftModifier);
    EXPECT_EQ(Children({1, 8}), u"9:1 6:2"_qs);
    EXPECT_EQ(tree->SelectedNodeID(), 8);

    Drag(9, 7, Qt::ControlModifier);
    EXPECT_EQ(GetParentNode(course, {1, 9}), 1);
    // The root has no row here, so a child of the root has no parent index.
    EXPECT_FALSE(tree->Model().RowOf(9).parent().isValid());
}

TEST_F(FamilyTreeTest, ACycleThroughTheRootIsListedOnce) {
    // Gives the root a parent among its own descendants, closing the loop 1, 2, 3, 4, 1. Walks up
    // for the highlights and down for the rows must both stop: with the path to leaf 4 open there
    // are seven rows, and the root does not reappear under 4.
    ForceParent({1, 1}, 4);
    Show({}).SetSpecialNodes(QuestionHighlights(course, QuestionId(11), {1, 4}));
    EXPECT_TRUE(tree->SelectFirstLeaf());
    EXPECT_EQ(RowTexts(*tree).size(), 7);
}

}  // namespace
