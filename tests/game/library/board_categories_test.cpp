/*
 * Tests the category editor of game boards from three sides: the plain functions that count
 * questions and word the refusals, the editor window driven by buttons, drags and remote presses,
 * and the same window run on a window stack. The fixture finds topics in a sample course by how
 * many questions they hold, so the tests that need a real topic name no key of their own. An
 * editor window works on the Game the test made, so its effects are read back through
 * board.State(). A message box or modal window is given its answer before the step that opens it,
 * because that step does not return until it closes.
 */
#include "game/library/board_categories.h"

#include <gmock/gmock.h>

#include <QAbstractItemView>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "database/rows/tree_rows.h"
#include "game/library/ui/category_editor_window.h"
#include "game/model/board_columns.h"
#include "game/model/game.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/ui/message_box_presses.h"
#include "responders/ui/stack_top_windows.h"
#include "support/cut_texts.h"
#include "support/debug_log_file.h"
#include "support/modal_script.h"
#include "support/press_recorder.h"
#include "support/test_installation.h"
#include "support/windows.h"
#include "trees/node_questions.h"
#include "trees/ui/family_tree_group.h"
#include "trees/ui/prefix_window.h"

namespace {

// googletest builds a new fixture for each test, so each one starts with an installation of its
// own and no board or course change carries over.
class BoardCategoriesTest : public testing::Test {
protected:
    /// A topic of the classification tree whose questions, with those below it, number from `low` to `high`.
    std::optional<StandardKey> TopicWith(int low, int high) const {
        // The first row that fits wins, so equal bounds give the same topic within a test, and
        // bounds that do not overlap, such as 1 to 4 and 5 to 9, give different ones.
        for (const StandardRow& row : place_.Course().Standards().Rows()) {
            // A topic returned has a node of at least 2, so it cannot be mistaken for node 0,
            // which a column without a topic holds.
            if (row.Key.Tree != 1 || row.Key.Node < 2)
                continue;
            const int count = CountNodeQuestions(place_.Course(), row.Key, NodeScope::WithDescendants);
            if (count >= low && count <= high)
                return row.Key;
        }
        // Callers must check for this before they dereference; the tests do so with ASSERT_TRUE,
        // which ends the test there.
        return std::nullopt;
    }
    // Columns are numbered from 1 here, as on the buttons and the remote: column 2 writes
    // Columns[1]. Zero would wrap round in the cast to size_t. The board is written directly,
    // without the window's refusals or questions, and the column's slots are left as they were.
    static void Put(Board& board, int column, StandardKey topic, const QString& title) {
        board.Columns[static_cast<size_t>(column - 1)].Topic = topic;
        board.Columns[static_cast<size_t>(column - 1)].Title = title;
    }

    // Windows are built on this installation's course. As a member it outlives the windows that
    // are local to a test.
    TestInstallation place_;
};

TEST_F(BoardCategoriesTest, ATopicWithTooFewQuestionsIsRefusedWithTheReason) {
    // A category needs 5 questions. A topic of 1 to 4 is too small even alone, while one of 5 to 9
    // is enough for one column but not for two.
    const std::optional<StandardKey> small = TopicWith(1, 4);
    const std::optional<StandardKey> middling = TopicWith(5, 9);
    ASSERT_TRUE(small && middling) << "the sample course has small topics";
    // Counted with the same scope that TopicWith uses, so the number in the expected message is
    // the one the topic was picked by.
    const int few = CountNodeQuestions(place_.Course(), *small, NodeScope::WithDescendants);
    const int some = CountNodeQuestions(place_.Course(), *middling, NodeScope::WithDescendants);

    Board board;
    // The blanks around the title are deliberate: the message expected below has it trimmed.
    Put(board, 2, *small, u" Moons "_qs);
    // A topic with a single question takes the singular, "1 question"; with 3 the text reads "only
    // has 3 questions to choose from".
    EXPECT_EQ(TopicShortage(place_.Course(), board, 2),
              u"Category 2, Moons, only has %1 to choose from, but a game category will require 5 questions.  Please "
              "choose a more general topic."_qs.arg(few == 1 ? u"1 question"_qs : u"%1 questions"_qs.arg(few)));

    Put(board, 1, *middling, u"Cells"_qs);
    EXPECT_FALSE(TopicShortage(place_.Course(), board, 1)) << "alone it has enough";
    // The same topic in a second column doubles the need to 5 + 5 = 10. A topic with 7 questions
    // passed alone, as 7 is at least 5, but now falls short for both columns.
    Put(board, 4, *middling, u"Cells"_qs);
    EXPECT_EQ(QuestionsNeeded(place_.Course(), board, 1), 10);
    // This wording needs no singular form, since the topic has at least 5 questions.
    EXPECT_EQ(TopicShortage(place_.Course(), board, 4),
              u"Category 4, Cells, only has %1 questions to choose from, but this game category requires a total of 10 "
              "questions due to other categories that are also drawing questions from this topic.  Please choose a "
              "more general topic."_qs.arg(some));
}

TEST_F(BoardCategoriesTest, TheEditorRefusesASmallTopicAndAsksBeforeReplacing) {
    // Its windows must fit the smallest projector, where they do not grow.
    if (!OnScreenOf({800, 600}))
        return;
    const std::optional<StandardKey> small = TopicWith(1, 4);
    const std::optional<StandardKey> middling = TopicWith(5, 9);
    // At least 10 questions, because this topic ends up in two columns below and must supply both.
    const std::optional<StandardKey> large = TopicWith(10, 10000);
    ASSERT_TRUE(small && middling && large);
    Game board(ActivityKind::GradedBoard);
    // The last argument is the number of the teacher's keypad, so the presses below carry Keypad 0
    // to count as the teacher's.
    CategoryEditorWindow window(board, place_.Course(), place_.Home().Cipher(), 0);
    FamilyTree& tree = window.findChild<FamilyTreeGroup*>(u"ftgStandards"_qs)->CurrentFamilyTree();
    ShowWindow(window);
    EXPECT_TRUE(FitsSmallScreen(window));
    // With no topic chosen in the tree the remote's digit and Enter give a column nothing, and say so.
    for (const ResponderKey key : {ResponderKey::Key2, ResponderKey::Enter}) {
        LastSaid() = window.TakePress({.Keypad = 0, .Key = key});
        EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Refused);
        EXPECT_EQ(LastSaid()->Reason(), u"no topic is chosen in the tree"_qs);
    }

    ASSERT_TRUE(tree.SelectStandard(*small));
    // Only the opening of the refusal is given here; its full wording is checked in the test of
    // TopicShortage.
    ExpectMessage(u"Category 1, "_qs);
    window.ChooseColumn(1);
    EXPECT_EQ(board.State().AsBoard()->Columns[0].Topic.Node, 0) << "refused";
    EXPECT_EQ(Child<QPushButton>(window, u"btnCat1"_qs).text(), u"(none)"_qs);

    // Column 1 is still empty after the refusal, so this choice replaces nothing and no message is
    // expected.
    ASSERT_TRUE(tree.SelectStandard(*middling));
    window.ChooseColumn(1);
    EXPECT_EQ(board.State().AsBoard()->Columns[0].Topic, *middling);
    const QString title = Child<QPushButton>(window, u"btnCat1"_qs).text();
    EXPECT_NE(title, u"(none)"_qs);
    // Choosing a topic draws no questions yet: all 5 places stay blank until Play fills them.
    EXPECT_EQ(Child<QLabel>(window, u"lblCatQuestCount1"_qs).text(), u"(0/5)"_qs);

    ASSERT_TRUE(tree.SelectStandard(*large));
    ExpectMessage(u"Do you want to replace "_qs + title, u"No"_qs);
    window.ChooseColumn(1);
    EXPECT_EQ(board.State().AsBoard()->Columns[0].Topic, *middling) << "No changes nothing";
    // This time the choice comes from the remote instead of ChooseColumn, which shows that a key
    // press asks before replacing too.
    ExpectMessage(u"Do you want to replace "_qs, u"Yes"_qs);
    LastSaid() = window.TakePress({.Keypad = 0, .Key = ResponderKey::Key1});
    EXPECT_EQ(board.State().AsBoard()->Columns[0].Topic, *large);
    // The same topic again changes nothing, and says so.
    LastSaid() = window.TakePress({.Keypad = 0, .Key = ResponderKey::Key1});
    EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Refused);
    EXPECT_EQ(LastSaid()->Reason(), u"the column has that category already"_qs);
    // Column 1 is taken, so Enter goes to column 2. The topic now has to supply 10 questions,
    // which its lower bound allows.
    LastSaid() = window.TakePress({.Keypad = 0, .Key = ResponderKey::Enter});
    EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Acted);
    EXPECT_EQ(board.State().AsBoard()->Columns[1].Topic, *large) << "Enter fills the first empty column";
    Screenshot(window, u"quovlet-category-editor"_qs);

    ExpectMessage(u"Would you like to have bonus questions in this activity?"_qs, u"Yes"_qs);
    window.Play();
    EXPECT_EQ(board.State().AsBoard()->CategoryCount(), 2);
    EXPECT_EQ(FilledPlaces(board.State().AsBoard()->Columns[1]), 5) << "Play fills the blank places";
    // The flags are added up over the whole board, each slot giving 0 or 1, so the 2 expected
    // below is the board's total and not a count for each column.
    int bonus = 0;
    for (const Category& column : board.State().AsBoard()->Columns) {
        for (const BoardSlot& slot : column.Slots)
            bonus += slot.Bonus;
    }
    EXPECT_EQ(bonus, 2);

    // With a bonus marked already, filling a place left blank asks nothing about bonuses.
    board.Edit(GamePart::Content)->AsBoard()->Columns[1].Slots[0].Question = {};
    window.Play();
    EXPECT_EQ(FilledPlaces(board.State().AsBoard()->Columns[1]), 5);
}

// The teacher's key for a column acts only where it would change the column: with no topic chosen in the tree, or
// with the column's own, it is refused with why.
// A column's heading may be as long as its topic's name. On its button it is cut short with an ellipsis where the
// button is too narrow, and told whole by the button's tooltip; the ends of a long heading were cut off on both sides.
TEST_F(BoardCategoriesTest, ALongHeadingIsCutShortOnItsButtonAndToldWholeByItsTooltip) {
    if (!OnScreenOf({800, 600}))
        return;
    const std::optional<StandardKey> topic = TopicWith(10, 10000);
    ASSERT_TRUE(topic);
    const QString heading = u"Properties and Changes of Properties in Matter and Energy"_qs;
    Game board(ActivityKind::GradedBoard);
    {
        // The edit lives in a block of its own so that it has ended before the editor is built on
        // the board.
        GameEdit edit = board.Edit(GamePart::Content);
        Put(*edit->AsBoard(), 1, *topic, heading);
        // The second column has the same topic under a short heading, so a difference between the
        // two buttons comes from the heading's length alone.
        Put(*edit->AsBoard(), 2, *topic, u"Cells"_qs);
    }
    CategoryEditorWindow window(board, place_.Course(), place_.Home().Cipher(), 0);
    ShowWindow(window);
    Screenshot(window, u"quovlet-category-editor-long-heading"_qs);
    EXPECT_TRUE(FitsSmallScreen(window));
    EXPECT_THAT(CutTexts(window), testing::IsEmpty());
    EXPECT_THAT(OverlappingControls(window), testing::IsEmpty());
    // The button's own text holds the ellipsis, so a heading that was shortened does not count
    // among the cut texts checked above.
    const auto& cut = Child<QPushButton>(window, u"btnCat1"_qs);
    EXPECT_TRUE(cut.text().endsWith(u"\u2026"_qs)) << cut.text().toStdString();
    EXPECT_EQ(cut.toolTip(), heading);
    EXPECT_EQ(Child<QPushButton>(window, u"btnCat2"_qs).text(), u"Cells"_qs) << "a short one stands whole";
    EXPECT_EQ(board.State().AsBoard()->Columns[0].Title, heading) << "the heading itself is kept whole";
}

TEST_F(BoardCategoriesTest, AColumnKeyThatWouldChangeNothingIsRefusedWithWhy) {
    const std::optional<StandardKey> middling = TopicWith(5, 9);
    ASSERT_TRUE(middling);
    Game board(ActivityKind::GradedBoard);
    CategoryEditorWindow window(board, place_.Course(), place_.Home().Cipher(), 0);
    FamilyTree& tree = window.findChild<FamilyTreeGroup*>(u"ftgStandards"_qs)->CurrentFamilyTree();
    ShowWindow(window);
    // Without this precondition the refusals below could not be expected: a topic already chosen
    // would give the column something to take.
    ASSERT_LE(tree.SelectedKey().Node, 0) << "a topic is chosen before the teacher chose one";
    // The two keys cover both ways of naming a column: a digit names its own, and Enter takes the
    // first empty one.
    for (const ResponderKey key : {ResponderKey::Key2, ResponderKey::Enter}) {
        LastSaid() = window.TakePress({.Keypad = 0, .Key = key});
        EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Refused);
        EXPECT_EQ(LastSaid()->Reason(), u"no topic is chosen in the tree"_qs);
    }

    ASSERT_TRUE(tree.SelectStandard(*middling));
    // The digit decides the column even though column 1 is empty: Key2 fills Columns[1].
    LastSaid() = window.TakePress({.Keypad = 0, .Key = ResponderKey::Key2});
    EXPECT_NE(LastSaid()->Outcome(), PressOutcome::Refused);
    EXPECT_EQ(board.State().AsBoard()->Columns[1].Topic, *middling);
    LastSaid() = window.TakePress({.Keypad = 0, .Key = ResponderKey::Key2});
    EXPECT_EQ(LastSaid()->Outcome(), PressOutcome::Refused);
    EXPECT_EQ(LastSaid()->Reason(), u"the column has that category already"_qs);
}

// Back once dropped the categories chosen without a word: a board changed since the window opened is lost only after
// Yes, by the button or the remote's Left or Clear; one left as it came closes at once.
TEST_F(BoardCategoriesTest, BackAsksBeforeTheCategoriesChosenAreLost) {
    const std::optional<StandardKey> middling = TopicWith(5, 9);
    ASSERT_TRUE(middling);
    Game board(ActivityKind::GradedBoard);
    {
        // This editor shares its board with the one opened later, so it has to close without
        // changing anything for the second half to start from an empty board.
        CategoryEditorWindow untouched(board, place_.Course(), place_.Home().Cipher(), 0);
        ShowWindow(untouched);
        LastSaid() = untouched.TakePress({.Keypad = 0, .Key = ResponderKey::Left});
        EXPECT_FALSE(untouched.isVisible()) << "nothing to lose, nothing asked";
    }
    CategoryEditorWindow window(board, place_.Course(), place_.Home().Cipher(), 0);
    ShowWindow(window);
    ASSERT_TRUE(window.findChild<FamilyTreeGroup*>(u"ftgStandards"_qs)->CurrentFamilyTree().SelectStandard(*middling));
    // This choice is what makes the board differ from how the window found it; without it Back
    // would ask nothing.
    LastSaid() = window.TakePress({.Keypad = 0, .Key = ResponderKey::Key1});
    const QString question = u"The categories and questions you chose have not been saved and will be lost."_qs;
    // No is tried first because the window has to survive to be asked again. The board must keep
    // its topic as well, not just the window stay open.
    ExpectMessage(question, u"No"_qs);
    Click(window, u"cmdBack"_qs);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(board.State().AsBoard()->Columns[0].Topic, *middling);
    ExpectMessage(question, u"Yes"_qs);
    LastSaid() = window.TakePress({.Keypad = 0, .Key = ResponderKey::Clear});
    EXPECT_FALSE(window.isVisible());
}

// The mouse's clicks on the category buttons are logged once each, by the window, and before the box that a click
// opens.
TEST_F(BoardCategoriesTest, EachClickOnTheCategoriesButtonsIsLoggedOnceBeforeWhatItOpens) {
    const std::optional<StandardKey> middling = TopicWith(5, 9);
    ASSERT_TRUE(middling);
    const DebugLogFile log;
    Game board(ActivityKind::GradedBoard);
    CategoryEditorWindow window(board, place_.Course(), place_.Home().Cipher(), 0);
    ShowWindow(window);
    FamilyTree& tree = window.findChild<FamilyTreeGroup*>(u"ftgStandards"_qs)->CurrentFamilyTree();
    // Selecting the topic in code makes its row the current one, which gives the test a row to aim
    // its click at.
    ASSERT_TRUE(tree.SelectStandard(*middling));
    // A click on a row of the tree, which chooses its topic.
    auto& rows = *tree.findChild<QAbstractItemView*>();
    const QModelIndex row = rows.currentIndex();
    // An item view takes its mouse events on its viewport, and visualRect is in the viewport's
    // coordinates, so the click is sent there and not to the view itself.
    QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, rows.visualRect(row).center());
    QTest::mouseClick(&Child<QPushButton>(window, u"btnCat1"_qs), Qt::LeftButton);
    EXPECT_EQ(board.State().AsBoard()->Columns[0].Topic, *middling);
    ExpectMessage(u"The categories and questions you chose have not been saved and will be lost."_qs, u"No"_qs);
    QTest::mouseClick(&Child<QPushButton>(window, u"cmdBack"_qs), Qt::LeftButton);
    QStringList told;
    // Only input and message lines are kept. section(' ', 1) drops what stands before the first
    // space, so "x Acted Input: a click" becomes "Acted Input: a click".
    for (const QString& line : log.Text().split(u'\n', Qt::SkipEmptyParts))
        if (line.contains(u" Input: "_qs) || line.contains(u"Message: "_qs))
            told << line.section(u' ', 1).trimmed();
    // Comparing the whole list checks number and order together: a click logged twice, or the
    // message logged before the click on cmdBack, would make it differ.
    EXPECT_EQ(told,
              (QStringList{
                  u"Acted Input: a click on \"%1\" in %2 by frmCats"_qs.arg(row.data().toString(), rows.objectName()),
                  u"Acted Input: a click on btnCat1 by frmCats"_qs, u"Acted Input: a click on cmdBack by frmCats"_qs,
                  u"Message: The categories and questions you chose have not been saved and will be "
                  u"lost.  Are you sure you want to go back?"_qs}))
        << log.Text().toStdString();
}

TEST_F(BoardCategoriesTest, AColumnDraggedOnAnotherSwapsAndOnTheBinGoes) {
    const std::optional<StandardKey> first = TopicWith(5, 9);
    const std::optional<StandardKey> second = TopicWith(10, 10000);
    ASSERT_TRUE(first && second);
    Game board(ActivityKind::GradedBoard);
    {
        GameEdit edit = board.Edit(GamePart::Content);
        Put(*edit->AsBoard(), 1, *first, u"First"_qs);
        Put(*edit->AsBoard(), 2, *second, u"Second"_qs);
    }
    CategoryEditorWindow window(board, place_.Course(), place_.Home().Cipher(), 0);
    ShowWindow(window);
    // Plays a drag with the mouse events a user would cause: press, a short first move, a move to
    // the target, release. They are all sent to the source, as a widget pressed with the mouse
    // keeps receiving its events until release.
    const auto drag = [&](const QString& from, const QString& to, QPoint shift = {6, 6}) {
        auto& source = Child<QPushButton>(window, from);
        QWidget& target = Child<QWidget>(window, to);
        const QPoint start = source.rect().center();
        QTest::mousePress(&source, Qt::LeftButton, {}, start);
        QTest::mouseMove(&source, start + shift);
        // The target's centre has to be expressed in the source's coordinates. The two are mapped
        // through the window, which is an ancestor of both.
        const QPoint end = source.mapFrom(&window, target.mapTo(&window, target.rect().center()));
        QTest::mouseMove(&source, end);
        QTest::mouseRelease(&source, Qt::LeftButton, {}, end);
    };
    const auto topic = [&](int column) { return board.State().AsBoard()->Columns[size_t(column - 1)].Topic; };

    drag(u"btnCat1"_qs, u"btnCat2"_qs, {1, 1});
    EXPECT_EQ(topic(1), *second) << "more than 2 pixels of movement makes a drag";
    EXPECT_EQ(topic(2), *first);
    // The drag ended over another widget, so the source must not be left looking pressed.
    EXPECT_FALSE(Child<QPushButton>(window, u"btnCat1"_qs).isDown());
    drag(u"btnCat3"_qs, u"btnCat1"_qs);
    EXPECT_EQ(topic(1), *second) << "an empty column drags nothing";
    // After the swap column 2 holds the first topic. The bin empties that column alone and leaves
    // column 1 in place.
    drag(u"btnCat2"_qs, u"imgTrash"_qs);
    EXPECT_EQ(topic(2).Node, 0);
    EXPECT_EQ(topic(1), *second);
}

TEST_F(BoardCategoriesTest, QuickStartFillsAnEmptyBoardAndPlayOffersTheQuestionsFirst) {
    Game board(ActivityKind::TeamBoard);
    int chosen = 0;
    // The callback stands in for the screen that shows the questions; counting its calls tells
    // whether the teacher was sent there.
    CategoryEditorWindow window(board, place_.Course(), place_.Home().Cipher(), 0, nullptr, [&](Screen) {
        ++chosen;
        return Screen::SetUp;
    });
    ShowWindow(window);
    ExpectMessage(u"You must select at least one category."_qs, u"Cancel"_qs);
    window.Play();
    EXPECT_EQ(board.State().AsBoard()->CategoryCount(), 0) << "Cancel leaves the board as it was";

    // One Play opens both boxes, so both answers are given beforehand in the order the boxes come.
    ExpectMessage(u"You must select at least one category."_qs, u"Quick Start"_qs);
    ExpectMessage(u"Would you like to have bonus questions in this activity?"_qs, u"No"_qs);
    window.Play();
    ASSERT_GT(board.State().AsBoard()->CategoryCount(), 0);
    EXPECT_EQ(BlankQuestionCount(*board.State().AsBoard()), 0);
    EXPECT_TRUE(window.isVisible()) << "the teacher sees the board first";
    EXPECT_EQ(chosen, 0);

    // The board has its questions by now, so a second Play goes on to this offer instead of asking
    // for a category. Yes is what calls the callback.
    ExpectMessage(u"Would you like to view/edit this activity before playing?"_qs, u"Yes"_qs);
    window.Play();
    EXPECT_EQ(chosen, 1);
}

TEST_F(BoardCategoriesTest, PlayingWithoutViewingOffersToKeepTheActivity) {
    Game board(ActivityKind::TeamBoard);
    int chosen = 0;
    int saved = 0;
    CategoryEditorWindow window(board, place_.Course(), place_.Home().Cipher(), 0, nullptr, [&](Screen) {
        ++chosen;
        return Screen::SetUp;
    });
    // The saving itself is replaced by a counter. Returning true reports success, which the
    // "Activity saved!" message below follows.
    window.OfferSaving([&] {
        ++saved;
        return true;
    });
    ShowWindow(window);
    ExpectMessage(u"You must select at least one category."_qs, u"Quick Start"_qs);
    ExpectMessage(u"Would you like to have bonus questions in this activity?"_qs, u"No"_qs);
    window.Play();
    // Three boxes follow one another in a single Play: No to viewing leads to the offer to save,
    // and Yes to that leads to the confirmation.
    ExpectMessage(u"Would you like to view/edit this activity before playing?"_qs, u"No"_qs);
    ExpectMessage(u"Would you like to save this activity for future use?"_qs, u"Yes"_qs);
    ExpectMessage(u"Activity saved!"_qs);
    window.Play();
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(chosen, 0);
    EXPECT_FALSE(window.isVisible()) << "the game goes on to its set-up";
}

TEST_F(BoardCategoriesTest, SetPrintPrefixShowsTheListPrefixWindowOnTheCourseWithoutWaiting) {
    Game board(ActivityKind::TeamBoard);
    // Declared outside the block because a QPointer turns null when its object is destroyed, which
    // is how the last check sees that the window went with the editor.
    QPointer<PrefixWindow> prefixes;
    {
        CategoryEditorWindow window(board, place_.Course(), place_.Home().Cipher(), 0);
        ShowWindow(window);
        QTest::mouseClick(&Child<QPushButton>(window, u"cmdSetPrintPrefix"_qs), Qt::LeftButton);
        prefixes = window.findChild<PrefixWindow*>(u"frmPrefixUtil"_qs);
        ASSERT_TRUE(prefixes);
        EXPECT_TRUE(prefixes->isVisible());
        // It is a child of the editor, found by findChild, and yet a top-level window of its own.
        EXPECT_TRUE(prefixes->isWindow());
        // The addresses are compared, so a copy of the course would not do.
        EXPECT_EQ(&prefixes->Course(), &place_.Course());
        EXPECT_EQ(window.findChildren<QWidget*>(u"frmPrefixUtil"_qs).size(), 1);
        QTest::mouseClick(&Child<QPushButton>(window, u"cmdSetPrintPrefix"_qs), Qt::LeftButton);
        EXPECT_EQ(window.findChildren<QWidget*>(u"frmPrefixUtil"_qs).size(), 1)
            << "a second click brings the same one forward";
    }
    EXPECT_FALSE(prefixes) << "it goes with the editor, as it works on the editor's course";
}

// Over the game's screen the list prefix window stands on the window stack above the editor, and the teacher's Clear
// closes it as other stacked windows do; a student's does not.
TEST_F(BoardCategoriesTest, OnTheWindowStackTheTeachersClearClosesTheListPrefixWindow) {
    ResponderHub hub;
    WindowStack windows;
    // Links the hub to the top of the stack, so that a press goes to whichever window is on top.
    // It is declared after both because it refers to them and must be destroyed first.
    const StackTopWindows windowsOnTop(hub, windows);
    std::vector<std::pair<int, QString>> taken;
    // Records who pressed and which window was given the press, in order, for the comparison at
    // the end.
    QObject::connect(&hub, &ResponderHub::Delivered, &hub, [&taken](const AnswerPress& press, const QString& window) {
        taken.emplace_back(press.Keypad, window);
    });
    Game board(ActivityKind::TeamBoard);
    // The teacher's keypad is 3 here and the student's is 5, so the two can be told apart by
    // number.
    CategoryEditorWindow window(board, place_.Course(), place_.Home().Cipher(), 3);
    bool opened = false;
    ExpectModal(u"frmCats"_qs, [&](QWidget& editor) {
        // Shown before it goes on the stack, the prefix window is answered once the stack runs it.
        QTimer::singleShot(0, &editor, [&] {
            // It goes when it closes, within the wait.
            const QPointer<QWidget> prefixes = editor.findChild<QWidget*>(u"frmPrefixUtil"_qs);
            if (!prefixes)
                return ADD_FAILURE() << "no list prefix window";
            // Noted in a variable outside the lambda, so that a timer that never fired also fails
            // the test, at the check after Run.
            opened = WindowStack::IsRunning(*prefixes);
            EXPECT_EQ(windows.Top(), prefixes.data());
            // The hub gives its presses from the event loop.
            hub.Deliver({.Keypad = 5, .Key = ResponderKey::Clear});
            // Waiting for the delivery first gives the next check its meaning: the window is still
            // open although the student's press has arrived, not because it is still on its way.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !taken.empty(); }));
            EXPECT_TRUE(prefixes->isVisible()) << "a student's Clear is not the teacher's";
            hub.Deliver({.Keypad = 3, .Key = ResponderKey::Clear});
            // The pointer is tested before its visibility, as the window may be deleted when it
            // closes.
            if (!QTest::qWaitFor([&] { return !prefixes || !prefixes->isVisible(); })) {
                ADD_FAILURE() << "the teacher's Clear left the list prefix window open";
                // Closing it by hand lets the click that opened it return, so that a failure here
                // does not leave the test waiting.
                prefixes->close();
            }
        });
        // On the stack this click returns only when the prefix window has closed, so the timer
        // above must be set first. The editor is then on top again.
        Click(editor, u"cmdSetPrintPrefix"_qs);
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(windows.Top(), &editor);
        // The board is unchanged, so the teacher's Clear closes the editor without a question and
        // lets Run return.
        hub.Deliver({.Keypad = 3, .Key = ResponderKey::Clear});
    });
    (void)window.Run(Screen::MainMenu, windows);
    EXPECT_TRUE(opened);
    // The student's press did reach the prefix window and was ignored there; the teacher's first
    // Clear closed that window, and the second went to the editor.
    EXPECT_EQ(taken, (std::vector<std::pair<int, QString>>{
                         {5, u"frmPrefixUtil"_qs}, {3, u"frmPrefixUtil"_qs}, {3, u"frmCats"_qs}}));
    EXPECT_EQ(windows.Top(), nullptr);
}

TEST(BoardCategories, PlacesFilled) {
    Category column;
    EXPECT_EQ(PlacesText(column), QString()) << "no topic";
    column.Topic = {1, 7};
    // Slots 0 and 3 are filled with a gap between them, so the result of 2 must come from counting
    // filled places and not from the position of the last one.
    column.Slots[0].Question.Id = QuestionId(101);
    column.Slots[3].Question.Id = QuestionId(102);
    EXPECT_EQ(PlacesText(column), u"(2/5)"_qs);
}

}  // namespace

namespace {

TEST_F(BoardCategoriesTest, SelectQuestionsOpensTheChooserAndStaysUntilTheBoardIsReady) {
    const std::optional<StandardKey> large = TopicWith(10, 10000);
    ASSERT_TRUE(large);
    Game board(ActivityKind::TeamBoard);
    {
        GameEdit edit = board.Edit(GamePart::Content);
        // The topic goes into column 2 with column 1 left empty, so that there is a gap to close.
        Put(*edit->AsBoard(), 2, *large, u"Large"_qs);
    }
    std::vector<Screen> asked;
    Screen answer = Screen::Selection;
    // The answer is captured by reference, so changing it between the two calls changes what the
    // chooser reports back.
    CategoryEditorWindow window(board, place_.Course(), place_.Home().Cipher(), 0, nullptr, [&](Screen back) {
        asked.push_back(back);
        return answer;
    });
    ShowWindow(window);
    window.SelectQuestions();
    EXPECT_EQ(board.State().AsBoard()->Columns[0].Topic, *large) << "the columns close up first";
    EXPECT_TRUE(window.isVisible()) << "Back from the chooser comes back here";
    answer = Screen::SetUp;
    window.SelectQuestions();
    EXPECT_FALSE(window.isVisible());
    // The callback is asked for the same screen both times; its answer alone decides whether the
    // editor stays or closes.
    EXPECT_THAT(asked, testing::ElementsAre(Screen::Selection, Screen::Selection));
}

}  // namespace
