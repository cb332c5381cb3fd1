/*
 * Runs the classification form as a modal dialog and checks three results: whether it was
 * accepted, what the pending classification holds and what the course has stored. The form shows a
 * main tree beside a state tree, and each test scripts its clicks before opening it. With a
 * question to save to, OK writes to the course as well as to the pending copy; without one, only
 * the pending copy changes.
 */
#include "trees/ui/classification_window.h"

#include <QComboBox>
#include <QPushButton>

#include "small_course.h"
#include "support/modal_script.h"
#include "support/windows.h"
#include "tree_driver.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class ClassificationWindowTest : public SmallCourseTest {
protected:
    // The work runs inside the form's event loop, so it has to end by closing the form, or this
    // call does not return. The result is true after an accepted OK and false after a cancel.
    bool Classify(const std::function<void(QWidget&)>& work) {
        ExpectModal(u"frmFamilyTree"_qs, work);
        return ShowFamilyTreeForm(nullptr, course, preferences, pending, {.SaveTo = question});
    }

    static FamilyTree& MainTree(QWidget& window) { return Child<FamilyTree>(window, u"ftClassification"_qs); }
    static FamilyTree& StateTree(QWidget& window) { return Child<FamilyTree>(window, u"ftState"_qs); }

    const QuestionId question{11};
    TreePreferences preferences{.LastStateTreeID = 402};
    // Initialised from the question, so it must be declared after it. It is also the object that
    // the form edits.
    PendingClassification pending = LoadClassification(course, question);
};

// The question starts with {1,4} and {401,3}. Ticking 3 in the main tree replaces 4, its child,
// and ticking 2 in tree 402 adds a standard. Tree 401 is not on screen, yet its standard has to
// survive the save.
TEST_F(ClassificationWindowTest, KeepsTheStandardsOfTreesNotShown) {
    EXPECT_TRUE(Classify([](QWidget& window) {
        ClickBook(MainTree(window), 3);
        ClickBook(StateTree(window), 2);
        Child<QComboBox>(window, u"cboDifficulty"_qs).setCurrentIndex(2);
        Click(window, u"cmdOK"_qs);
    }));
    EXPECT_THAT(pending.Standards, ElementsAre(StandardKey{1, 3}, StandardKey{401, 3}, StandardKey{402, 2}));
    EXPECT_EQ(pending.Difficulty, 2);
    EXPECT_EQ(LoadClassification(course, question), pending);
}

TEST_F(ClassificationWindowTest, CancelChangesNothing) {
    const PendingClassification before = pending;
    EXPECT_FALSE(Classify([](QWidget& window) {
        ClickBook(MainTree(window), 7);
        // Escape is sent to the tree's list, not to the window, so the tree must let it through
        // for the form to close.
        QTest::keyClick(&MainTree(window).List(), Qt::Key_Escape);
    }));
    EXPECT_EQ(pending, before);
    EXPECT_EQ(LoadClassification(course, question), before);
}

// The question has two ticks, one in the main tree and one in tree 401, and clicking a ticked book
// takes its tick away. No returns to the open form, which is why OK can be clicked a second time;
// Yes stores an empty classification.
TEST_F(ClassificationWindowTest, AsksBeforeTakingAwayTheLastTick) {
    EXPECT_TRUE(Classify([](QWidget& window) {
        ClickBook(MainTree(window), 4);
        Child<QComboBox>(window, u"cboStateTree"_qs).setCurrentText(u"Ohio Standards"_qs);
        ClickBook(StateTree(window), 3);
        ExpectMessage(u"You have not classified this question"_qs, u"No"_qs);
        Click(window, u"cmdOK"_qs);
        ExpectMessage(u"You have not classified this question"_qs, u"Yes"_qs);
        Click(window, u"cmdOK"_qs);
    }));
    EXPECT_THAT(GetQuestionStandards(course, question), IsEmpty());
    // The form writes the state tree chosen in the combo box back to the preferences, which
    // started at 402.
    EXPECT_EQ(preferences.LastStateTreeID, 401);
}

TEST_F(ClassificationWindowTest, ADeletedCategoryLosesItsTick) {
    // Starting from an empty classification matters: with no ticks left and nothing to take away,
    // OK is disabled, whereas a question that had ticks gets a confirmation instead.
    pending = {};
    EXPECT_FALSE(Classify([](QWidget& window) {
        ClickBook(MainTree(window), 7);
        ExpectMessage(u"Are you sure you wish to delete"_qs, u"Yes"_qs);
        Click(MainTree(window), u"cmdDelete"_qs);
        EXPECT_THAT(MainTree(window).StandardDataTags(), IsEmpty());
        EXPECT_FALSE(Child<QPushButton>(window, u"cmdOK"_qs).isEnabled());
        Click(window, u"btnCancel"_qs);
    }));
}

// The master tree takes the place of the main tree here, so the question's own category has no
// visible tick. Accepting without a click must still hand it back.
TEST_F(ClassificationWindowTest, TheMasterPanelKeepsTheCategoriesThatItCovers) {
    const PendingClassification before = pending;
    ExpectModal(u"frmFamilyTree"_qs, [](QWidget& window) {
        EXPECT_EQ(MainTree(window).CurrentTreeID(), kMasterTree);
        Click(window, u"cmdOK"_qs);
    });
    EXPECT_TRUE(ShowFamilyTreeForm(nullptr, course, preferences, pending, {.WithMasterTree = true}));
    EXPECT_EQ(pending, before);
}

// The click in the main tree comes last on purpose: it must not displace the state standard
// already picked.
TEST_F(ClassificationWindowTest, PicksAStandardAndNeverACategory) {
    ExpectModal(u"frmFamilyTree"_qs, [](QWidget& window) {
        ClickBook(StateTree(window), 2);
        ClickBook(MainTree(window), 7);
        Click(window, u"cmdOK"_qs);
    });
    EXPECT_EQ(PickStateStandard(nullptr, course, preferences), (StandardKey{402, 2}));
}

// One standard that cannot be stored must stop the whole save. The changed difficulty is valid by
// itself, so finding the old one in the course shows that nothing was written in part.
TEST_F(ClassificationWindowTest, StaysOpenWhenSavingFails) {
    const PendingClassification stored = pending;
    pending.Standards.push_back({1, 1'000'000'000});  // Too wide for the table.
    pending.Difficulty = 3;
    EXPECT_FALSE(Classify([](QWidget& window) {
        ExpectMessage({});
        Click(window, u"cmdOK"_qs);
        EXPECT_TRUE(window.isVisible());
        Click(window, u"btnCancel"_qs);
    }));
    EXPECT_EQ(LoadClassification(course, question), stored);
}

TEST_F(ClassificationWindowTest, TheOfficeTitleNamesTheNodeUnderThePointerButNoRowBeingMade) {
    installation.Home().SetOfficeEdition(true);
    EXPECT_FALSE(Classify([](QWidget& window) {
        FamilyTree& tree = MainTree(window);
        const auto pointAt = [&](const QModelIndex& row) {
            QTest::mouseMove(tree.List().viewport(), TextPoint(tree, row));
            return window.windowTitle();
        };
        EXPECT_EQ(pointAt(tree.Model().RowOf(2)), u"Family Tree - TreeID: [1] Node ID: [2]");
        const QModelIndexList rows = tree.Model().Rows();
        const auto create = std::ranges::find_if(
            rows, [&](const QModelIndex& row) { return tree.Model().KindOf(row) == CategoryModel::RowKind::Create; });
        // A failed ASSERT_NE returns from the script before the form is cancelled, so the iterator
        // is not dereferenced below.
        ASSERT_NE(create, rows.end());
        // The row for creating a category has no node yet, so the title goes on naming node 2, the
        // last one pointed at.
        EXPECT_EQ(pointAt(*create), u"Family Tree - TreeID: [1] Node ID: [2]");
        EXPECT_EQ(pointAt(tree.Model().RowOf(8)), u"Family Tree - TreeID: [1] Node ID: [8]");
        Click(window, u"btnCancel"_qs);
    }));
}

TEST_F(ClassificationWindowTest, NarrowsWithoutStateTrees) {
    // Emptying both state trees leaves the second panel nothing to show, so the form hides it and
    // becomes narrower.
    for (const int tree : {401, 402})
        course.Standards().DeleteAll(StandardRow::ByTree, tree);
    pending = {};
    EXPECT_FALSE(Classify([](QWidget& window) {
        EXPECT_FALSE(StateTree(window).isVisible());
        EXPECT_FALSE(Child<QPushButton>(window, u"cmdOK"_qs).isEnabled());
        Screenshot(window, u"classification-narrow"_qs);
        Click(window, u"btnCancel"_qs);
    }));
}

TEST(ClassificationWindow, OffersTheReferenceTablesOfTheSampleCourse) {
    const TestInstallation installation;
    TreePreferences preferences;
    PendingClassification pending = LoadClassification(installation.Course(), QuestionId(101));
    ExpectModal(u"frmFamilyTree"_qs, [](QWidget& window) {
        Child<QComboBox>(window, u"cboRefTable"_qs).setCurrentIndex(1);
        Child<FamilyTree>(window, u"ftState"_qs).SelectFirstLeaf();
        Screenshot(window, u"classification"_qs);
        Click(window, u"cmdOK"_qs);
    });
    // No question to save to is given, so the chosen table reaches the pending copy while the
    // stored question keeps its blank one.
    EXPECT_TRUE(
        ShowFamilyTreeForm(nullptr, installation.Course(), preferences, pending, {.OfferReferenceTables = true}));
    EXPECT_TRUE(installation.Course().ReferenceTables().Contains(pending.ReferenceTable));
    EXPECT_TRUE(LoadClassification(installation.Course(), QuestionId(101)).ReferenceTable.IsBlank());
}

}  // namespace
