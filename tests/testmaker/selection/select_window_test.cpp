/*
 * Drives the question selection page through its widgets, found by object name, and checks what
 * the grid lists, what the exam holds and what the preview prints. The fixture opens the page, and
 * the widget helpers look up the front page afresh on each call, since some tests leave the page
 * and return. The page and the tests' own direct edits share one exam, so a check can compare the
 * two sides. Scripted answers are queued before the step that opens a box, because a modal box
 * keeps control until it is closed, and they are used up in the order queued. The expected
 * numbers, such as 101 to 106 for the opening category, rest on the course that the fixture loads.
 */
#include "testmaker/selection/ui/select_window.h"

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>

#include "exams/exam_file.h"
#include "exams/exam_saving.h"
#include "platform/pages/ui/page_view.h"
#include "platform/system/random_source.h"
#include "platform/widgets/balloon_tip.h"
#include "questions/generated/generated_questions.h"
#include "questions/random/ui/random_dialog.h"
#include "support/modal_script.h"
#include "support/page_marks.h"
#include "support/question_numbers.h"
#include "support/test_tovrel.h"
#include "support/windows.h"
#include "testmaker/main_window/ui/tovrel_suites.h"
#include "testmaker/selection/ui/question_grid_model.h"
#include "testmaker/shell/hints.h"
#include "trees/classifications.h"
#include "trees/ui/family_tree_group.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const QString kUnsaved = u"You have NOT saved your current test."_qs;

// Members are built in the order declared, so the installation exists before the window that runs
// on it, and the references to the workspace and exam are bound after that. Keep this order when
// adding members. The constructor body runs last and finds everything ready.
class SelectWindowTest : public testing::Test {
protected:
    SelectWindowTest() { tovrel.Window().ShowSelection(Arrival::Opened); }

    QWidget& Page() { return tovrel.Window().FrontPage(); }
    // Reaches menu actions as well as buttons: the tests press names such as mnuOutputPdf, which
    // are QAction objects, in the same way.
    void Press(const QString& name) { Click(Page(), name); }
    // Reading the Qt property instead of calling text() on a type lets one helper serve labels and
    // line edits alike. A widget without such a property gives an empty string.
    QString Text(const QString& name) { return Child(Page(), name).property("text").toString(); }
    FamilyTreeGroup& Trees() { return Child<FamilyTreeGroup>(Page(), u"ftgTrees"_qs); }
    // The first number of the key selects the tree and the second the node in it. Nodes here
    // belong to tree 1; after a switch to the state tree the selected key begins with 401 instead.
    void Choose(int node) { Trees().CurrentFamilyTree().SelectStandard({1, node}); }
    QTableView& Grid() { return Child<QTableView>(Page(), u"tgQuestions"_qs); }
    QTableView& List() { return Child<QTableView>(Page(), u"tlstQuestionList"_qs); }
    PageView& Preview() { return Child<PageView>(Page(), u"vsPrinter"_qs); }
    QString PreviewText() { return Preview().Document().Pages.at(0).PlainText(); }
    std::vector<int> InExam() { return Numbers(exam.QuestionIds()); }

    int IdAt(int row) { return Grid().model()->index(row, QuestionGridModel::kIdColumn).data().toInt(); }
    // Goes by the current row, not by the highlighted ones, which can be several.
    int Shown() { return IdAt(Grid().currentIndex().row()); }
    std::vector<int> Listed() {
        std::vector<int> numbers;
        for (int row = 0; row < Grid().model()->rowCount(); ++row)
            numbers.push_back(IdAt(row));
        return numbers;
    }
    // Enters the text as a user would, ending with Return. The button that opens the panel also
    // folds it away, so it is pressed only while the panel is hidden; this lets a test call the
    // helper several times in a row.
    void AddById(const QString& text) {
        if (Child(Page(), u"c1CatFrame"_qs).isHidden())
            Press(u"btnAddByCat"_qs);
        TypeInto(Page(), u"txtQuestionID"_qs, text);
        QTest::keyClick(&Child(Page(), u"txtQuestionID"_qs), Qt::Key_Return);
    }
    // Puts the questions into the exam in the order given, one at a time, then opens the page on
    // the exam instead of on a category.
    void Review(const std::vector<int>& numbers) {
        for (const int number : numbers)
            exam.AddAll({QuestionId(number)}, work.Course.Bank());
        // Filling the exam counts as a change. Clearing the mark means that a later IsChanged()
        // reports only what the test itself did, and that leaving the page raises no question
        // about unsaved work.
        exam.MarkUnchanged();
        tovrel.Window().ShowSelection(Arrival::ReviewExam);
        QApplication::processEvents();
    }
    // Sends a press on one row and a release on another, with no move between them. Both points
    // are row centres taken from visualRect, so both rows must be in view. Ctrl is held by default
    // because a drag without it moves nothing.
    static void Drag(QTableView& view, int from, int to, Qt::KeyboardModifiers keys = Qt::ControlModifier) {
        const auto middle = [&](int row) { return view.visualRect(view.model()->index(row, 0)).center(); };
        QTest::mousePress(view.viewport(), Qt::LeftButton, keys, middle(from));
        QTest::mouseRelease(view.viewport(), Qt::LeftButton, keys, middle(to));
    }
    void Shoot(const QString& name) { Screenshot(tovrel.Window(), name); }

    TestInstallation installation;
    TestTovrel tovrel{installation};
    Workspace& work = tovrel.Work();
    CurrentExam& exam = work.Exam;
};

TEST_F(SelectWindowTest, AddsFromTheTreeAndAutosavesEachChange) {
    // A file that cannot be opened reads as empty, so a missing autosave fails the comparison with
    // the formatted exam instead of passing unnoticed.
    const auto autosave = [&] {
        QFile file(work.Home.TempFile(u"AutoSave.qyl"_qs));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    EXPECT_THAT(Listed(), ElementsAre(101, 102, 103, 104, 105, 106));
    Press(u"btnAdd"_qs);
    Press(u"btnNextQuestion"_qs);
    EXPECT_EQ(Text(u"lblQuestionCount"_qs), u"2 of 6"_qs);
    EXPECT_TRUE(PreviewText().contains(u"102"));
    Press(u"btnAdd"_qs);
    EXPECT_THAT(InExam(), ElementsAre(101, 102));
    EXPECT_EQ(autosave(), FormatExamFile(ExamFile::Of(exam)));
    EXPECT_TRUE(Child(Page(), u"vseSelectedLabel"_qs).isVisible());
    Shoot(u"browsing"_qs);

    // The same button takes out a question that is already in the exam: 102 is still the current
    // one, so 101 alone remains, and the autosave has to follow the removal too.
    Press(u"btnAdd"_qs);
    EXPECT_THAT(InExam(), ElementsAre(101));
    EXPECT_EQ(autosave(), FormatExamFile(ExamFile::Of(exam)));

    // Removing 101 while the exam is on view empties it. The page then falls back to the category
    // and to 102, the question last shown there, and a further attempt to view the empty exam is
    // refused with a message.
    Press(u"cmdViewSelectedQuestions"_qs);
    Press(u"btnAdd"_qs);
    EXPECT_THAT(InExam(), IsEmpty());
    EXPECT_EQ(Shown(), 102);
    ExpectMessage(u"You must first select some questions."_qs);
    Press(u"cmdViewSelectedQuestions"_qs);
}

TEST_F(SelectWindowTest, StepsAcrossCategoriesInEitherOrderAndKeepsTheQuestionInAnotherTree) {
    // Row 5 holds 106, the last of six. Going on from it asks first, and Yes leads to 107, the
    // first question of the next category. The step back to 106 crosses the same border without
    // asking.
    Grid().selectRow(5);
    ExpectMessage(u"last question"_qs, u"Yes"_qs);
    Press(u"btnNextQuestion"_qs);
    EXPECT_EQ(Shown(), 107);
    Press(u"btnPreviousQuestion"_qs);
    EXPECT_EQ(Shown(), 106);

    // Reversing the order also stores the choice in the settings. Row 4 of the reversed list is
    // 102, a row whose number differs from its place in the usual order, so the check after the
    // change of tree cannot pass by row number alone.
    Press(u"mnuNewestFirst"_qs);
    EXPECT_THAT(Listed(), ElementsAre(106, 105, 104, 103, 102, 101));
    EXPECT_EQ(work.Home.Setting(u"Screen"_qs, u"Select Question Count Up"_qs), u"1"_qs);
    Grid().selectRow(4);
    // Another tree files the same questions under other nodes. The page has to look up where 102
    // sits there and select that node, here 3 of tree 401, while 102 stays current.
    Trees().Selector().SetCurrentTreeType(TreeType::State);
    EXPECT_EQ(Shown(), 102);
    EXPECT_EQ(Trees().CurrentFamilyTree().SelectedKey(), (StandardKey{401, 3}));
    Shoot(u"standards"_qs);
}

TEST_F(SelectWindowTest, AddsByCatalogNumber) {
    ExpectMessage(u"Please enter a numeric value"_qs);
    AddById(u"12a"_qs);
    ExpectMessage(u"does not exist"_qs);
    AddById(u"999"_qs);
    // The eight digits 00001409 find question 140: neither the leading zeros nor the closing 9
    // belong to its number. The short form 140, entered next, is recognised as the same question
    // and refused as a duplicate.
    AddById(u"00001409"_qs);
    EXPECT_THAT(Listed(), ElementsAre(140));
    ExpectMessage(u"already exists"_qs);
    AddById(u"140"_qs);

    // An exiled question can still be added by number, but only after a confirmation. No must
    // leave the exam untouched, or the second attempt would meet the message about a question that
    // already exists in place of the one about exile.
    work.Exams.ListedExiles = {QuestionId(150)};
    Press(u"ckEnablePreview"_qs);
    ExpectMessage(u"has been exiled"_qs, u"No"_qs);
    AddById(u"150"_qs);
    ExpectMessage(u"has been exiled"_qs, u"Yes"_qs);
    AddById(u"150"_qs);
    EXPECT_EQ(Shown(), 150);
    AddById(u"163"_qs);
    EXPECT_EQ(Shown(), 163);
    EXPECT_THAT(InExam(), ElementsAre(140, 150, 163));
    // The window must accept this size with the catalogue panel open. If the contents needed more
    // room, their minimum would hold the window larger and the size check at the end would fail.
    tovrel.Window().resize(1024, 700);
    Shoot(u"catalog-small"_qs);
    EXPECT_EQ(tovrel.Window().size(), QSize(1024, 700));
}

TEST_F(SelectWindowTest, SearchesAndFilters) {
    Press(u"btnSearchTop"_qs);
    ExpectMessage(u"Please enter some search terms first."_qs);
    Press(u"cmdSearch"_qs);
    Shoot(u"search-panel"_qs);
    TypeInto(Page(), u"txtSearch"_qs, u"cell"_qs);
    Press(u"cmdSearch"_qs);
    Press(u"btnNextQuestion"_qs);
    Press(u"btnAdd"_qs);
    // Next has moved to the second result, so the question added must be the one in row 1 of the
    // results, whatever its number. This keeps the test free of the search order.
    EXPECT_THAT(InExam(), ElementsAre(Listed().at(1)));
    EXPECT_TRUE(Text(u"vseSearchResults"_qs).contains(u"question 2 of"));

    Press(u"cmdFilter"_qs);
    Shoot(u"search-results"_qs);
    // The filter button is pressed again before each choice of type, which opens the panel anew
    // for it.
    Press(u"optTypeFilter1"_qs);
    Press(u"cmdFilter"_qs);
    Press(u"optTypeFilter2"_qs);
    EXPECT_THAT(Listed(), ElementsAre(106));
    // With 106 as the sole result left, the first step forward already runs past the end. Yes
    // keeps the page in the search results and does not lead on to another category.
    ExpectMessage(u"the last search result"_qs, u"Yes"_qs);
    Press(u"btnNextQuestion"_qs);
    EXPECT_THAT(Listed(), ElementsAre(106));

    Press(u"cmdFilter"_qs);
    Press(u"optTypeFilter0"_qs);
    Press(u"cmdFilter"_qs);
    ExpectModal(u"frmExamFilter"_qs, [](QWidget& dialog) {
        Screenshot(dialog, u"exam-filter"_qs);
        Click(dialog, u"btnClose"_qs);
    });
    Press(u"chkFilterByExam"_qs);
    // The filter by exam lives in the workspace and not in the page, so it is checked there.
    // Leaving the page has to lift it, as the last line shows; otherwise it would go on hiding
    // question 250 after the page is gone. The box about unsaved work comes up because a search
    // result was added above.
    EXPECT_FALSE(work.Filter.Passes(QuestionId(250)));
    ExpectMessage(kUnsaved, u"No"_qs);
    Press(u"btnBack"_qs);
    EXPECT_TRUE(work.Filter.Passes(QuestionId(250)));
}

TEST_F(SelectWindowTest, AddsGroupsAndWholeNodes) {
    Choose(6);
    Grid().selectRow(1);
    Press(u"cmdGroupQuestions"_qs);
    EXPECT_THAT(Listed(), ElementsAre(107, 108, 109));
    // The row picked was 1, so a selected row 0 shows that the group view does more than keep the
    // single row selected before.
    EXPECT_TRUE(Grid().selectionModel()->isRowSelected(0));
    Press(u"cmdSelectGroupAllButton"_qs);
    Shoot(u"group"_qs);
    Press(u"cmdViewSelectedQuestions"_qs);
    // The view of the exam opens on 108, the member that was picked, and not on 107, the first
    // question of the exam.
    EXPECT_EQ(Shown(), 108);

    Choose(12);
    // Adds 121, 122 and 125 behind the group already there; what the exam holds stays in place and
    // in order.
    Press(u"mnuAddNonGroup"_qs);
    EXPECT_THAT(InExam(), ElementsAre(107, 108, 109, 121, 122, 125));
    Choose(4);
    ExpectMessage(u"Added 8 questions."_qs);
    Press(u"mnuAddAllBelow"_qs);
    Press(u"mnuGrid"_qs);
    Shoot(u"grid"_qs);
    Press(u"mnuClearAll"_qs);
    EXPECT_THAT(InExam(), IsEmpty());
}

TEST_F(SelectWindowTest, TheTreeMarksWhereAPreviewedGroupIsFiled) {
    Review({123});
    Press(u"cmdGroupQuestions"_qs);
    const FamilyTree& tree = Trees().CurrentFamilyTree();
    const std::vector<NodePath> paths = GetQuestionNodePaths(work.Course, QuestionId(123), kClassificationTree);
    // Taking front() of an empty vector is undefined, so the test has to stop here if the question
    // is filed nowhere.
    ASSERT_FALSE(paths.empty());
    // A path lists the nodes that lead to the question, and each of them must carry a mark, so
    // that the way to the question can be followed even where the branches are closed.
    for (const int node : paths.front())
        EXPECT_NE(tree.GetSpecialNodeType(node), SpecialNode::None) << node;
}

// Follows two counts that differ on purpose: what the dialog promises while numbers are entered,
// and what the exam receives once questions already used are left out.
TEST_F(SelectWindowTest, AddsAtRandomWithKeyboardOrResponder) {
    Press(u"btnAdd"_qs);
    ExpectModal(u"frmRandom"_qs, [](QWidget& window) {
        auto& dialog = dynamic_cast<RandomDialog&>(window);
        FamilyTree& tree = Child<FamilyTreeGroup>(dialog, u"ftgTrees"_qs).CurrentFamilyTree();
        const auto total = [&] { return Child<QLabel>(dialog, u"txtTotalQuests"_qs).text().toInt(); };
        tree.SelectStandard({1, 5});
        Click(dialog, u"cmdToggleSelect"_qs);
        // Ticking a category is not enough: with no number entered for it there is still nothing
        // to add, and the dialog stays open.
        ExpectMessage(u"You have not selected any questions to add."_qs);
        Click(dialog, u"cmdAdd"_qs);
        TypeInto(dialog, u"txtSelectedQuestionCount"_qs, u"9"_qs);
        // The 1 is the question already in the exam. The 9 typed is cut to 6, the size of the
        // category, although one of those six is the question already used; the shortfall comes to
        // light only on adding.
        EXPECT_EQ(total(), 1 + 6);

        auto& count = Child<QLineEdit>(dialog, u"txtSelectedQuestionCount"_qs);
        // Clicking into the field selects its text only when the click brings the focus there. The
        // focus is therefore moved to the tree first, in a window that is really shown, and events
        // are run before the selection is read.
        count.clearFocus();
        ShowWindow(dialog);
        tree.setFocus();
        QTest::mouseClick(&count, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(count.selectedText(), u"6"_qs);

        tree.SelectStandard({1, 17});
        using Command = RandomDialog::RemoteCommand;
        dialog.TakeRemoteCommand(Command::ToggleChosen);
        // Digits from the responder are appended to the count, as in typing. 5 gives 5, the clear
        // empties it, then 1 and 0 make 10, so the total becomes 1 + 6 + 10 = 17.
        for (const auto& [command, digit] :
             {std::pair(Command::Digit, 5), {Command::ClearCount, 0}, {Command::Digit, 1}, {Command::Digit, 0}})
            dialog.TakeRemoteCommand(command, digit);
        EXPECT_EQ(total(), 1 + 6 + 10);
        Screenshot(dialog, u"random"_qs);
        ExpectMessage(u"only 5 unused questions in Parts of a Cell."_qs);
        Click(dialog, u"cmdAdd"_qs);
    });
    Press(u"btnAddByRandom"_qs);
    // One question was there, 5 unused ones come from the first category in place of the 6 asked
    // for, and 10 come from the second: 1 + 5 + 10 = 16, one below the total that the dialog
    // showed.
    EXPECT_EQ(exam.EntryCount(), 16);
    EXPECT_EQ(Listed(), InExam());
}

TEST_F(SelectWindowTest, GeneratesQuestionsFromTheMathActivitiesOfATopic) {
    // Drawn at random, one of the questions below can come out the same as another, about once in 500 runs; the
    // suite then stores it once and the exam holds one fewer. A fixed seed keeps the draws apart.
    work.Random = RandomSource(7);
    // The button depends on the category: it is off at the one the page opens on, and the topic
    // chosen next offers material for generating although it lists no stored question.
    EXPECT_FALSE(Child(Page(), u"cmdGenerate"_qs).isEnabled());
    Choose(63);
    QApplication::processEvents();
    EXPECT_THAT(Listed(), IsEmpty());
    ExpectModal(u"frmGenPreview"_qs, [](QWidget& window) {
        Click(window, u"cmdGenerate"_qs);
        Click(window, u"cmdSelect"_qs);
        Click(window, u"cmdDone"_qs);
    });
    Press(u"cmdGenerate"_qs);
    // The test must stop if nothing was made, since the next line takes the first id of the exam.
    ASSERT_EQ(exam.EntryCount(), 1);
    const QuestionId made = exam.QuestionIds().front();
    EXPECT_TRUE(IsGeneratedQuestion(work.Course.Bank(), made));
    EXPECT_THAT(Listed(), ElementsAre(made.Number()));
    Shoot(u"generated-in-suite"_qs);

    // From a generated question the window opens on its own activity; more of it go into the exam.
    ExpectModal(u"frmGenPreview"_qs, [](QWidget& window) {
        Click(window, u"btnGenMultiple"_qs);
        TypeInto(window, u"txtNumGen"_qs, u"3"_qs);
        Click(window, u"btnAddRandom"_qs);
        Click(window, u"cmdDone"_qs);
    });
    Press(u"cmdGenerate"_qs);
    // The one made earlier and three more make 4. This would be 3 if two of them came out the
    // same.
    EXPECT_EQ(exam.EntryCount(), 4);
    for (const QuestionId id : exam.QuestionIds())
        EXPECT_EQ(ActivityOfQuestion(work.Course, id), ActivityOfQuestion(work.Course, made));
}

// Covers the ways to move a question: dragging in the list, dragging in the grid, and typing a
// position. A group may be passed or reordered within, but a question from outside never ends up
// between its members.
TEST_F(SelectWindowTest, ReordersWithoutSplittingGroups) {
    Review({106, 107, 108, 109, 102});
    // Row n of this list stands for position n of the exam, so row 1 is 106; in the grid the same
    // question has row 0. Without Ctrl the mouse only selects, and no box is expected here.
    Drag(List(), 1, 5, Qt::NoModifier);
    ExpectMessage(u"into a Question Group"_qs, u"Cancel"_qs);
    // Row 3 is 108, the middle of the group 107 to 109. Dropping there asks first, and Cancel must
    // leave the exam not merely in the same order but unmarked as changed.
    Drag(List(), 1, 3);
    EXPECT_FALSE(exam.IsChanged());
    ExpectMessage(u"into a Question Group"_qs);
    Drag(List(), 1, 3);
    // Accepting does not split the group: 106 lands behind its last member, and it stays the
    // current question at its new place.
    EXPECT_THAT(InExam(), ElementsAre(107, 108, 109, 106, 102));
    EXPECT_EQ(Shown(), 106);
    // Grid rows count from 0, so this moves 109 in front of 108. Both belong to the same group, so
    // nothing is asked.
    Drag(Grid(), 2, 1);
    EXPECT_THAT(InExam(), ElementsAre(107, 109, 108, 106, 102));

    List().selectRow(4);
    Press(u"mnuMoveQuestion"_qs);
    // A position that is not a number is refused and the panel stays open, which is why the next
    // entry needs no second press on the menu. Position 1 then brings 106 from fourth place to the
    // front.
    TypeInto(Page(), u"txtMoveNumber"_qs, u"x"_qs);
    ExpectMessage(u"Please enter a valid number."_qs);
    Press(u"btnOk"_qs);
    TypeInto(Page(), u"txtMoveNumber"_qs, u"1"_qs);
    Press(u"btnOk"_qs);
    EXPECT_THAT(InExam(), ElementsAre(106, 107, 109, 108, 102));
    Press(u"mnuMCFirst"_qs);
    // 106 goes behind the others, while the group keeps the order 107, 109, 108 given to it by
    // hand: the sorting does not disturb questions that need not move.
    EXPECT_THAT(InExam(), ElementsAre(107, 109, 108, 102, 106));

    // The later break goes in first. Position 5 is the end of the five questions, and inserting at
    // 3 afterwards only pushes that break along. The other way round, the second break would fall
    // between 102 and 106.
    exam.InsertPageBreak(5);
    exam.InsertPageBreak(3);
    // The two breaks make seven entries, and row 7 is the break at the end. Both breaks carry the
    // id 19000, so removal has to go by position: the one after 108 must survive.
    List().selectRow(7);
    ExpectMessage(u"remove Question ID: 19000"_qs, u"Yes"_qs);
    Press(u"mnuRemove"_qs);
    EXPECT_THAT(InExam(), ElementsAre(107, 109, 108, 19000, 102, 106));

    exam.AddAll({QuestionId(123), QuestionId(124), QuestionId(126), QuestionId(127)}, work.Course.Bank());
    tovrel.Window().HintState().SetEnabled(true);
    Press(u"mnuDispHints"_qs);
    QApplication::processEvents();
    Press(u"mnuMoveQuestion"_qs);
    Shoot(u"selected"_qs);
}

TEST_F(SelectWindowTest, EachHintPointsAtTheControlItSpeaksOf) {
    // A tip that speaks of no particular control has none to point at; this is turned into an
    // empty name, which the tables below expect for such tips.
    const auto pointedAt = [&](const QString& tip) {
        const QWidget* control = dynamic_cast<SelectWindow&>(Page()).HintedControl(tip);
        return control ? control->objectName() : QString();
    };
    // Gathers the tips of a screen by drawing many times, then matches each to a table of a
    // fragment of its text and the control it belongs to. The sizes must agree, so a tip added
    // later without an entry here fails the test. ASSERT leaves only this lambda, not the whole
    // test.
    const auto expectFor = [&](TipScreen screen, const std::map<QString, QString>& expected) {
        QStringList tips;
        // Far more draws than tips, so that none is missed by chance. With six tips drawn evenly,
        // the chance that one of them never comes up in 200 turns is about one in 10 to the power
        // of 15.
        for (int turn = 0; turn < 200; ++turn)
            tips << tovrel.Window().HintState().RandomTip(screen, work.Random);
        tips.removeDuplicates();
        ASSERT_EQ(tips.size(), static_cast<qsizetype>(expected.size()));
        for (const QString& tip : tips) {
            SCOPED_TRACE(tip.toStdString());
            const auto found =
                std::ranges::find_if(expected, [&](const auto& entry) { return tip.contains(entry.first); });
            ASSERT_NE(found, expected.end());
            EXPECT_EQ(pointedAt(tip), found->second);
        }
    };
    expectFor(TipScreen::Selection, {{u"Click a category"_qs, u"ftgTrees"_qs},
                                     {u"Right-click the preview"_qs, u"vseViewport"_qs},
                                     {u"Random picks"_qs, u"btnAddByRandom"_qs},
                                     {u"Catalog ID is"_qs, u"btnAddByCat"_qs},
                                     {u"Exile"_qs, QString()},
                                     {u"short answer"_qs, QString()}});
    Review({101, 102});
    expectFor(TipScreen::SelectionExam, {{u"Hold Ctrl"_qs, u"vseSelected"_qs},
                                         {u"Right-click the list"_qs, u"vseSelected"_qs},
                                         {u"Reorder Suite"_qs, QString()},
                                         {u"Save the exam"_qs, u"btnSaveExam"_qs}});
}

TEST_F(SelectWindowTest, ThePreviewFillsTheRoomOfALargeWindowAndKeepsTheZoomChosen) {
    // On a smaller screen the sizes below could not be reached, so the test ends early and counts
    // as passed.
    if (!OnScreenOf({1920, 1080}))
        return;
    // The zoom depends on the room that the layout gives the preview, so events have to run
    // between the resize and the reading.
    const auto shownZoom = [&](QSize size) {
        tovrel.Window().resize(size);
        QCoreApplication::processEvents();
        return Preview().Zoom();
    };
    const int small = shownZoom({1280, 800});
    Shoot(u"selection-1280"_qs);
    const int large = shownZoom({1920, 1040});
    Shoot(u"selection-1920"_qs);
    EXPECT_GT(small, 100);
    EXPECT_GE(large, small);
    // What the zoom panel shows and stores is still the zoom chosen.
    Press(u"btnZoom"_qs);
    EXPECT_EQ(Text(u"txtZoomCustom"_qs), u"100%"_qs);
}

// From a small projector up the page needs no scrolling, and the grid shows a strip of rows beneath the preview.
TEST_F(SelectWindowTest, StandsWholeWithRowsInSightOnASmallScreen) {
    for (const QSize size : {QSize(800 - 8, 600 - 32), QSize(1024 - 8, 768 - 32)}) {
        tovrel.Window().resize(size);
        // The layout may need several rounds of events to settle after a resize, so the condition
        // is tried repeatedly and not just once. On failure the check runs again to supply its
        // message.
        EXPECT_TRUE(QTest::qWaitFor([&] { return bool(ShowsWithoutScrolling(Page())); }))
            << size.width() << ": " << ShowsWithoutScrolling(Page()).message();
        EXPECT_GE(Grid().viewport()->height(), 3 * Grid().rowHeight(0)) << size.width();
        // The exam's name, cut short there, reads whole in its tooltip.
        EXPECT_EQ(Child(Page(), u"lblCurrentExam"_qs).toolTip(), u"New Exam"_qs);
        Shoot(u"selection-%1"_qs.arg(size.width()));
    }
}

// A strip folded out below the toolbar takes its room from the panes, in the bank and in the exam alike, so that the
// buttons at the foot stay in sight on a small projector.
TEST_F(SelectWindowTest, AnOpenToolStripLeavesThePageWholeOnASmallScreen) {
    // A question added by its id shows the exam's questions; the button after them goes back to the bank.
    AddById(u"107"_qs);
    // The views alternate because the last press of each round switches between exam and bank. The
    // order of the rows therefore has to match the page's own state, and a row added here must
    // keep the alternation.
    for (const auto& [view, size] : {std::pair{u"exam"_qs, QSize(800 - 8, 600 - 32)},
                                     {u"bank"_qs, QSize(800 - 8, 600 - 32)},
                                     {u"exam"_qs, QSize(1024 - 8, 768 - 32)},
                                     {u"bank"_qs, QSize(1024 - 8, 768 - 32)}}) {
        tovrel.Window().resize(size);
        for (const QString& strip :
             {u"btnAddByCat"_qs, u"btnSearchTop"_qs, u"btnZoom"_qs, u"cmdFilter"_qs, u"btnImportExam"_qs}) {
            SCOPED_TRACE(qPrintable(u"%1 %2 at %3"_qs.arg(view, strip).arg(size.width())));
            // A strip that is already open would be folded away by a press. This happens in the
            // first step of each round, where the catalogue strip is still open.
            if (!Child(Page(), strip).property("checked").toBool())
                Press(strip);
            // Applies the pending layout at once, so that the check sees the page with the strip
            // in place.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            EXPECT_TRUE(ShowsWithoutScrolling(Page()));
            Shoot(u"selection-strip-%1-%2-%3"_qs.arg(view, strip).arg(size.width()));
        }
        // Opens the catalogue strip again, so that each round starts from the same state as the
        // first, in which adding by id had left it open.
        Press(u"btnAddByCat"_qs);
        Press(u"cmdViewSelectedQuestions"_qs);
    }
}

TEST_F(SelectWindowTest, ThePreviewLabelsTheAnswersAsTheExamPrintsThemBeforeAndAfterItIsSaved) {
    // The shared Default scheme, with which a new exam prints, labels the answers with digits; the program's own
    // settings would use letters.
    const QString before = PreviewText();
    EXPECT_TRUE(before.contains(u"(1)")) << before.toStdString();
    EXPECT_FALSE(before.contains(u"(A)"));
    Press(u"btnAdd"_qs);
    // Saving moves the exam from unsaved to stored, and the page is then opened anew. Comparing
    // the whole text, not just the labels, catches a change of scheme in either step.
    std::ignore = SaveAsNewExam(work.Exams, {.Name = u"G1"_qs, .Date = {2026, 1, 5}});
    tovrel.Window().ShowSelection(Arrival::Opened);
    QApplication::processEvents();
    EXPECT_EQ(PreviewText(), before);
}

TEST_F(SelectWindowTest, ShortAnswerColumnsAndZoomShowInThePreview) {
    // The text of the first answer serves as a probe: it must be in the preview while the question
    // is multiple choice and gone once it is a short answer.
    const QString choice = work.Course.Bank().Get(QuestionId(101)).Answers[0].Text;
    ASSERT_TRUE(PreviewText().contains(choice));
    Press(u"mnuShortAnswer"_qs);
    // Turning the current question into a short answer also puts it into the exam, since it had
    // not been added before.
    EXPECT_THAT(InExam(), ElementsAre(101));
    EXPECT_FALSE(PreviewText().contains(choice));
    ExpectModal(u"frmShortAnswer"_qs, [](QWidget& dialog) {
        // 30 lines are the most allowed. 31 is refused with a message and the dialog stays open,
        // so the same field can be filled again with 6.
        TypeInto(dialog, u"txtBlank"_qs, u"31"_qs);
        ExpectMessage(u"less than or equal to 30"_qs);
        Click(dialog, u"cmdOK"_qs);
        TypeInto(dialog, u"txtBlank"_qs, u"6"_qs);
        Screenshot(dialog, u"answer-space"_qs);
        Click(dialog, u"cmdOK"_qs);
    });
    Press(u"mnuSetspaceButton"_qs);
    EXPECT_EQ(exam.FindShortAnswer(QuestionId(101))->Lines, 6);

    Press(u"btnNextQuestion"_qs);
    // The exam already differs from a saved one, so the mark is cleared to show that the change of
    // columns alone sets it again.
    exam.MarkUnchanged();
    ExpectMessage(u"will now appear in 1 column"_qs);
    Press(u"mnuColumns"_qs);
    EXPECT_TRUE(exam.IsChanged());
    EXPECT_EQ(Child<QAction>(Page(), u"mnuExpand"_qs).text(), u"&Reduce Screen"_qs);
    Press(u"btnZoom"_qs);
    Shoot(u"one-column"_qs);
    // The zoom is held between 50 and 500, so 600 becomes 500. Each entry closes the panel, which
    // is why it is opened again before the next.
    TypeInto(Page(), u"txtZoomCustom"_qs, u"600"_qs);
    QTest::keyClick(&Child(Page(), u"txtZoomCustom"_qs), Qt::Key_Return);
    EXPECT_EQ(Preview().Zoom(), 500);
    Press(u"btnZoom"_qs);
    // 700 is cut to 500, which is already in force, so the zoom itself does not change. The field
    // must still be rewritten to 500% and not keep the 700 typed.
    TypeInto(Page(), u"txtZoomCustom"_qs, u"700"_qs);
    QTest::keyClick(&Child(Page(), u"txtZoomCustom"_qs), Qt::Key_Return);
    EXPECT_EQ(Text(u"txtZoomCustom"_qs), u"500%"_qs);
    Press(u"btnZoom"_qs);
    Press(u"optZoom150"_qs);
    EXPECT_EQ(work.Home.Setting(u"Printing"_qs, u"Zoom"_qs), u"150"_qs);
    Press(u"btnZoom"_qs);
    Press(u"optZoomCustom"_qs);
    TypeInto(Page(), u"txtZoomCustom"_qs, u"40"_qs);
    QTest::keyClick(&Child(Page(), u"txtZoomCustom"_qs), Qt::Key_Return);
    EXPECT_EQ(Text(u"txtZoomCustom"_qs), u"50%"_qs);
    // After a value is corrected to 50, the custom choice has to stay checked, although 50 was not
    // what was typed.
    EXPECT_TRUE(Child<QAbstractButton>(Page(), u"optZoomCustom"_qs).isChecked());

    Choose(6);
    // The question shown in this category has a picture. After the preview option is switched
    // below, the same page must be drawn without it.
    EXPECT_FALSE(MarksOf<PictureMark>(Preview().Document().Pages[0]).empty());
    tovrel.Window().resize(3840, 2100);
    Shoot(u"large"_qs);
    Press(u"mnuPreview"_qs);
    EXPECT_TRUE(MarksOf<PictureMark>(Preview().Document().Pages[0]).empty());
}

TEST_F(SelectWindowTest, NeverDropsUnsavedWorkWithoutAsking) {
    // Walks through the ways to lose an exam, namely clearing it, going back and closing the
    // window, and answers Cancel to each. The column format set at the start must still be there
    // afterwards.
    ExpectMessage(u"You need to have an exam opened."_qs);
    Press(u"btnSaveExam"_qs);
    ExpectMessage(u"1 column"_qs);
    // Setting the columns of a question is enough to make the exam count as unsaved.
    Press(u"mnuColumns"_qs);
    for (const QString& button : {u"btnClearExam"_qs, u"btnBack"_qs}) {
        ExpectMessage(kUnsaved, u"Cancel"_qs);
        Press(button);
    }
    ExpectMessage(kUnsaved, u"Cancel"_qs);
    tovrel.Window().close();
    EXPECT_EQ(exam.ColumnFormatOf(QuestionId(101)), ColumnFormat::OneColumn);

    ExpectModal(u"frmSaveExam"_qs, [](QWidget& dialog) {
        TypeInto(dialog, u"txtExamName"_qs, u"Cells Quiz"_qs);
        // Both boxes appear inside the click that saves, so they are queued from within the
        // dialog's own script, in the order in which they come.
        ExpectMessage(u"has been saved"_qs);
        ExpectMessage(u"save the test to disk"_qs, u"No"_qs);
        Click(dialog, u"cmdSaveVault"_qs);
    });
    Press(u"btnSaveExam"_qs);
    EXPECT_TRUE(Text(u"lblCurrentExam"_qs).startsWith(u"Cells Quiz"));

    Press(u"btnImportExam"_qs);
    Shoot(u"load-exam"_qs);
    auto& exams = Child<QTreeWidget>(Page(), u"flexExams"_qs);
    QTreeWidgetItem* sample = exams.findItems(u"Life"_qs, Qt::MatchStartsWith).value(0);
    // Loading and clearing run without a question from here on, since the exam has just been saved
    // and then replaced by a stored one.
    QTest::mouseClick(exams.viewport(), Qt::LeftButton, {}, exams.visualItemRect(sample).center());
    EXPECT_EQ(exam.Id(), ExamId(20000));
    EXPECT_EQ(Listed(), InExam());

    Press(u"btnClearExam"_qs);
    EXPECT_EQ(Text(u"lblCurrentExam"_qs), u"New Exam"_qs);
    EXPECT_EQ(Shown(), 101);
}

TEST_F(SelectWindowTest, PrintsCataloguesToThePreviewAndToFiles) {
    // A catalogue is refused until the Printing Suite has been opened. Opening it and closing it
    // again is enough.
    ExpectMessage(u"You must visit the Printing Suite"_qs);
    Press(u"mnuCatalogueSubtopic"_qs);
    ExpectModal(u"frmPrint"_qs, [](QWidget& suite) { suite.close(); });
    Press(u"btnPrint"_qs);
    Choose(6);
    ExpectModal(u"frmPreview"_qs, [](QWidget& preview) {
        const PageDocument& pages = preview.findChild<PageView*>()->Document();
        KeepPages(pages, u"subtopic-catalogue"_qs);
        EXPECT_TRUE(pages.Pages[0].PlainText().contains(u"Plant and Animal"));
        preview.close();
    });
    Press(u"mnuCatalogueSubtopic"_qs);

    Question own = work.Course.Bank().Get(QuestionId(101));
    // The copy gets its own id, and its group is cleared so that it stands as a single question
    // and does not become a member of the original's group.
    own.Id = QuestionId(20001);
    own.Group = {};
    work.Course.Bank().Add(own);
    SaveClassifications(work.Course, own.Id, {{1, 5}});
    for (const auto& [command, text] : {std::pair(u"mnuCatalogueUnitGroups"_qs, u"GROUP QUESTIONS"_qs),
                                        std::pair(u"mnuCatalogueUserMade"_qs, u"20001"_qs)}) {
        ExpectModal(u"frmPreview"_qs, [name = command, wanted = text](QWidget& preview) {
            const PageDocument& pages = preview.findChild<PageView*>()->Document();
            KeepPages(pages, name);
            EXPECT_TRUE(pages.Pages[0].PlainText().contains(wanted));
            preview.close();
        });
        Press(command);
    }

    // The answer given to the folder dialog; the folder is made beforehand so that the dialog
    // names one that exists.
    const QString root = installation.ScratchPath(u"catalogue"_qs);
    QDir().mkpath(root);
    Choose(59);
    Press(u"mnuOutputPdf"_qs);
    Press(u"mnuFromBeginning"_qs);
    ExpectFileDialog(root);
    // The numbers entered name the files: unit 3 becomes the folder Unit 03, and the two subtopics
    // printed from 5 onward become 05.pdf and 06.pdf. The folder is asked for first, then the
    // unit, then the subtopic.
    ExpectInput(u"Unit # to start from:"_qs, u"3"_qs);
    ExpectInput(u"Subtopic # to start from:"_qs, u"5"_qs);
    Press(u"mnuCatalogueSuite"_qs);
    EXPECT_EQ(QDir(root + u"/Unit 03/Subtopics"_qs).entryList(QDir::Files), (QStringList{u"05.pdf"_qs, u"06.pdf"_qs}));

    ExpectFileDialog(root);
    // A single section replaces one file of an existing catalogue, so the prompts are worded
    // differently and one file is written, 02.pdf under Unit 01.
    ExpectInput(u"Unit # for replacement catalogue section:"_qs, u"1"_qs);
    ExpectInput(u"Subtopic # for replacement catalogue section:"_qs, u"2"_qs);
    Press(u"mnuCatalogueSubtopicNonGroup"_qs);
    EXPECT_TRUE(QFile::exists(root + u"/Unit 01/Subtopics/02.pdf"_qs));

    Press(u"mnuOutputPostscript"_qs);
    // The output formats exclude each other: choosing PostScript must uncheck PDF, or the file
    // below would have the wrong ending.
    EXPECT_FALSE(Child<QAction>(Page(), u"mnuOutputPdf"_qs).isChecked());
    ExpectFileDialog(root);
    ExpectInput(u"Unit #"_qs, u"1"_qs);
    ExpectInput(u"Subtopic #"_qs, u"3"_qs);
    Press(u"mnuCatalogueSubtopic"_qs);
    QFile postScript(root + u"/Unit 01/Subtopics/03.ps"_qs);
    ASSERT_TRUE(postScript.open(QIODevice::ReadOnly));
    // A PostScript file begins with these four characters, which shows that the content as well as
    // the name has changed format.
    EXPECT_EQ(postScript.read(4), "%!PS");
}

TEST_F(SelectWindowTest, ASuiteCatalogueLeavesOutExilesAndStopsInTheTreeWhereItWasCancelled) {
    work.PrintingSuiteVisited = true;
    work.Exams.ListedExiles = {QuestionId(108)};
    QStringList parts;
    // Queues one script for each part of the catalogue. The list is captured by reference because
    // the scripts fill it later, during the press below; the flag is captured by value because the
    // loop variable is gone by then.
    for (const bool last : {false, false, true}) {
        ExpectModal(u"frmPreview"_qs, [&parts, last](QWidget& preview) {
            parts << preview.findChild<PageView*>()->Document().Pages.at(0).PlainText();
            if (last)
                Click(preview, u"cmdCancelAll"_qs);
            else
                preview.close();
        });
    }
    Press(u"mnuShortHeaders"_qs);
    Press(u"mnuCatalogueSuiteNonGroup"_qs);

    ASSERT_EQ(parts.size(), 3);
    // The dot after the number matches the numbering of a question, so a mention of the digits
    // elsewhere does not count.
    EXPECT_TRUE(parts[0].contains(u"107."));
    EXPECT_FALSE(parts[0].contains(u"108."));
    EXPECT_TRUE(parts[1].contains(u"Parts of a Cell"));
    EXPECT_FALSE(parts[1].contains(u"Life Science"));
    // Cancelling at the third part leaves the tree where the printing had got to, and does not
    // return it to the category selected at the start.
    EXPECT_EQ(Trees().CurrentFamilyTree().SelectedKey(), (StandardKey{1, 6}));
}

TEST_F(SelectWindowTest, NextGoesBackToTheCategoryAfterAFruitlessSearch) {
    Press(u"btnSearchTop"_qs);
    TypeInto(Page(), u"txtSearch"_qs, u"xyzzy"_qs);
    ExpectMessage(u"no results"_qs);
    Press(u"cmdSearch"_qs);
    EXPECT_THAT(Listed(), IsEmpty());
    // There is no row to go on from, so Next returns to the category that was open before the
    // search and to its first question.
    Press(u"btnNextQuestion"_qs);
    EXPECT_EQ(Shown(), 101);
}

TEST_F(SelectWindowTest, FollowsWhatTheOtherWindowsDoToTheExam) {
    ExpectMessage(u"You must select questions to move on!"_qs);
    Press(u"btnSummary"_qs);
    ExpectModal(u"frmQuestIDs"_qs, [](QWidget& dialog) {
        for (const QString& id : {u"140"_qs, u"102"_qs}) {
            TypeInto(dialog, u"txtQuestID"_qs, id);
            Click(dialog, u"cmdAdd"_qs);
        }
        Click(dialog, u"cmdClose"_qs);
    });
    Press(u"mnuAddById"_qs);
    EXPECT_THAT(Listed(), ElementsAre(140, 102));

    // The exam is changed directly while the dialog is open, in place of a user's drag there. The
    // page learns of it only when the dialog closes and must then list the new order.
    ExpectModal(u"frmreorder"_qs, [this](QWidget& suite) {
        exam.MoveGroupTo(1, 0);
        suite.close();
    });
    Press(u"mnuListReorder"_qs);
    EXPECT_THAT(Listed(), ElementsAre(102, 140));
    EXPECT_EQ(Shown(), 140);
    ExpectModal(u"frmExamInfo"_qs, [](QWidget& wall) { Click(wall, u"btnBack"_qs); });
    Press(u"btnSummary"_qs);

    const QString file = installation.ScratchPath(u"quiz.qyl"_qs);
    SaveExamToFile(work.Exams, file);
    Press(u"mnuClearAll"_qs);
    Press(u"btnImportExam"_qs);
    ExpectFileDialog(file);
    Press(u"btnImportFromDisk"_qs);
    EXPECT_THAT(Listed(), ElementsAre(102, 140));

    // Without this, going back would ask about unsaved work. The button pressed after that belongs
    // to the page that is then in front, and the exam must come through the round trip.
    exam.MarkUnchanged();
    Press(u"btnBack"_qs);
    Press(u"btnNewExam"_qs);
    EXPECT_THAT(Listed(), ElementsAre(102, 140));
}

TEST_F(SelectWindowTest, ComesBackFromTheEditorToTheSameViewAndRow) {
    // Checks that the editor opens on the expected question, then leaves it without saving. The id
    // is copied into the script, which runs later, during the press.
    const auto edit = [this](int id) {
        ExpectModal(u"frmMain"_qs, [id](QWidget& editor) {
            EXPECT_EQ(Child<QLineEdit>(editor, u"TxtQuestionID"_qs).text().toInt(), id);
            Click(editor, u"btnCancel"_qs);
            editor.close();
        });
        Press(u"mnuEditQuestion"_qs);
    };
    Grid().selectRow(2);
    edit(103);
    EXPECT_EQ(Shown(), 103);
    Review({140, 102});
    Grid().selectRow(1);
    edit(102);
    EXPECT_EQ(Shown(), 102);
    EXPECT_THAT(Listed(), ElementsAre(140, 102));
    // A visit to the editor that is cancelled must not mark the exam as changed.
    EXPECT_FALSE(exam.IsChanged());

    Choose(6);
    Press(u"cmdGroupQuestions"_qs);
    // This copy keeps its group, so it becomes a fourth member while the page still lists three.
    // The page has to read the group again on return, and it then goes to the new question 20001
    // instead of staying on 107.
    Question member = work.Course.Bank().Get(QuestionId(107));
    member.Id = QuestionId(20001);
    work.Course.Bank().Add(member);
    edit(107);
    EXPECT_THAT(Listed(), ElementsAre(107, 108, 109, 20001));
    EXPECT_EQ(Shown(), 20001);
}

TEST_F(SelectWindowTest, TheClassificationListDragsTheDivider) {
    // At the smallest screen that Tovrel is made for, where the toolbar leaves the columns the window's width.
    tovrel.Window().resize(1024, 768);
    Review({101, 102});
    const auto& columns = Child<QSplitter>(Page(), u"vseSplitter"_qs);
    const int before = columns.sizes().front();
    QWidget* list = Child<QTreeWidget>(Page(), u"tlstSelectedTree"_qs).viewport();
    // The move from 150 to 120 narrows the first column by 30. The release back at 150 must not
    // undo it, and the width must hold when the next question is shown.
    QTest::mousePress(list, Qt::LeftButton, {}, {150, 20});
    // Within what the test screen leaves room for.
    QTest::mouseMove(list, {120, 20});
    QTest::mouseRelease(list, Qt::LeftButton, {}, {150, 20});
    Press(u"btnNextQuestion"_qs);
    EXPECT_EQ(columns.sizes().front(), before - 30);
}

// Does not use the fixture, because the replaced editor has to be among the suites before the
// window is built.
TEST(SelectWindowEditing, EndsOnTheQuestionThatTheEditorMade) {
    TestInstallation installation;
    Suites suites = TovrelSuites();
    suites.ShowEditor = [](QWidget*, Shell& shell, const EditRequest& request) {
        const OpenCourse& course = shell.Work().Course;
        Question question = course.Bank().Get(request.Questions.at(0).Id);
        // With the id cleared, the bank assigns one, so the question is taken back from Add before
        // it is filed and reported. Filing by the copy made here would use an empty id.
        question.Id = {};
        question.Group = {};
        question.Text = u"A question of my own?"_qs;
        question = course.Bank().Add(question);
        SaveClassifications(course, question.Id, {{1, 5}});
        return EditOutcome{{MakeSelectedQuestion(question)}, true};
    };
    TestTovrel tovrel(installation, suites);
    tovrel.Window().ShowSelection(Arrival::Opened);
    QWidget& page = tovrel.Window().FrontPage();
    Click(page, u"btnAdd"_qs);
    Click(page, u"mnuNewQuestion"_qs);
    // The category had six questions, the new one makes seven, and the page stands on it. It is
    // not put into the exam, which keeps only 101.
    EXPECT_EQ(Child<QLabel>(page, u"lblQuestionCount"_qs).text(), u"7 of 7"_qs);
    EXPECT_THAT(Numbers(tovrel.Work().Exam.QuestionIds()), ElementsAre(101));
}

}  // namespace

// Questions imported from another course, filed only under its categories, are previewed with one short message
// about those categories, and nothing more: the catalogue itself reads as ever.
TEST_F(SelectWindowTest, UserMadeQuestionsFiledUnderMissingCategoriesArePreviewedWithOneShortMessage) {
    ExpectModal(u"frmPrint"_qs, [](QWidget& suite) { suite.close(); });
    Press(u"btnPrint"_qs);
    for (int id = 20001; id <= 20150; ++id) {
        Question own = work.Course.Bank().Get(QuestionId(101));
        own.Id = QuestionId(id);
        own.Group = {};
        work.Course.Bank().Add(own);
        // The entry is appended directly, under a node that the tree does not have. With 150 such
        // questions, a message that grew by a line for each would go far beyond the height checked
        // below.
        work.Course.Classifications().Append({.Key = {1, 9000}, .Question = own.Id});
    }
    // Scripted as a window and not as a plain message, so that its text and height can be measured
    // before it is closed. The catalogue preview comes after it.
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
        EXPECT_THAT(Child<QLabel>(box, u"lblMessage"_qs).text().toStdString(),
                    testing::HasSubstr("question ID 0020001, 0020002, "));
        Screenshot(box, u"user-made-missing-categories-message"_qs);
        EXPECT_LT(box.height(), 400);
        box.close();
    });
    ExpectModal(u"frmPreview"_qs, [](QWidget& preview) {
        const PageDocument& pages = preview.findChild<PageView*>()->Document();
        EXPECT_TRUE(pages.Pages[0].PlainText().contains(u"20001. Which part"));
        Screenshot(preview, u"user-made-missing-categories-preview"_qs);
        preview.close();
    });
    Press(u"mnuCatalogueUserMade"_qs);
}

// The hint of a toolbar button or of the preview stays in the question's column, and that of the list of the exam
// hangs over its rows: none covers a heading of the side pane for the ten seconds that it stands.
TEST_F(SelectWindowTest, NoHintCoversTheHeadingsOfTheSidePane) {
    tovrel.Window().HintState().SetEnabled(true);
    QWidget& window = tovrel.Window();
    // The widgets sit at different depths, so their rectangles are brought into the window's
    // coordinates before they are compared.
    const auto inWindow = [&](const QWidget& widget) { return QRect(widget.mapTo(&window, QPoint()), widget.size()); };
    const auto headings = [&] {
        std::vector<QRect> shown;
        const QWidget& trees = Child(Page(), u"ftgTrees"_qs);
        if (trees.isVisible()) {
            // Above the tree: the choice of tree.
            const auto views = trees.findChildren<QAbstractItemView*>();
            const auto tree = std::ranges::find_if(views, &QWidget::isVisible);
            // EXPECT and not ASSERT, because ASSERT can only be used in a function that returns
            // nothing. The test of the iterator below therefore has to guard the access.
            EXPECT_NE(tree, views.end());
            if (tree != views.end())
                shown.push_back(
                    QRect(inWindow(trees).topLeft(), QPoint(inWindow(trees).right(), inWindow(**tree).top() - 1)));
        }
        for (const QString& name : {u"lblSelected"_qs, u"tlstSelectedTree"_qs}) {
            if (const QWidget& heading = Child(Page(), name); heading.isVisible())
                shown.push_back(name == u"lblSelected"
                                    ? inWindow(heading)
                                    : QRect(inWindow(heading).topLeft(), QSize(heading.width(), 24)));
        }
        return shown;
    };
    for (const QSize size : {QSize(1024, 768), QSize(800, 600)}) {
        window.resize(size - QSize(8, 32));
        for (const bool ofExam : {false, true}) {
            if (ofExam)
                Review({101, 102});
            // Repeated because the tip is picked at random and each may hang at a different
            // control. Pictures are kept of the first six turns only.
            for (int turn = 0; turn < 24; ++turn) {
                Press(u"mnuDispHints"_qs);
                QApplication::processEvents();
                // The balloon has no meta-object of its own to be found by.
                const auto children = Page().findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
                const auto shown = std::ranges::find_if(
                    children, [](QWidget* child) { return dynamic_cast<BalloonTip*>(child) && child->isVisible(); });
                // Stops here if no balloon is visible, since the lines below read from the one
                // found.
                ASSERT_NE(shown, children.end());
                const QWidget* hint = *shown;
                SCOPED_TRACE(qPrintable(u"%1x%2 %3"_qs.arg(size.width()).arg(size.height()).arg(turn)));
                for (const QRect& heading : headings())
                    EXPECT_FALSE(hint->geometry().intersects(heading))
                        << hint->findChild<QLabel*>()->text().toStdString();
                if (turn < 6)
                    Shoot(u"hint-%1-%2-%3"_qs.arg(size.width()).arg(ofExam).arg(turn));
            }
        }
        // Goes back from the exam to the bank, so that the next size starts there as the first one
        // did.
        Press(u"cmdViewSelectedQuestions"_qs);
    }
}
