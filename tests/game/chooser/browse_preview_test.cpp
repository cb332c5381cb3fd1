/*
 * Exercises the question preview and the browse panel beside it in real windows over a sample
 * course. Choosing a tree node or running a search decides which question state_ shows; the
 * preview draws that question, and the panel sends the matching count text, which the fixture
 * keeps in count_. The tests drive these widgets by clicks and direct calls, then compare state_,
 * count_ and the labels with lists taken straight from the course. Modal windows are scripted
 * before the call that opens them. Further tests cover bulk filling, generated questions, speech
 * through a recording voice, and the plain caption functions.
 */
#include <gmock/gmock.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "database/open_course.h"
#include "database/question.h"
#include "game/chooser/bulk_fill.h"
#include "game/chooser/chooser_fixture.h"
#include "game/chooser/preview_texts.h"
#include "game/chooser/ui/autofill_progress.h"
#include "game/chooser/ui/bank_browsing.h"
#include "game/chooser/ui/browse_panel.h"
#include "game/chooser/ui/bulk_fill_commands.h"
#include "game/chooser/ui/question_preview.h"
#include "game/flow/question_checks.h"
#include "game/sound/sound_handler.h"
#include "platform/system/random_source.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/manual_drag.h"
#include "platform/widgets/window_stack.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/generated/generated_questions.h"
#include "support/modal_script.h"
#include "support/picture_question.h"
#include "support/windows.h"
#include "trees/classifications.h"
#include "trees/tree_nodes.h"
#include "trees/ui/family_tree_navigator.h"

namespace {

// Most of the helpers need Build() first. Tests that need only the preview, or that use
// BankBrowsing, lay out window_ themselves and leave browse_ null, so they must keep away from
// Choose() and Context().
class BrowsePreviewTest : public testing::Test, protected ChooserFixture {
protected:
    // The test framework creates a fixture without arguments, so the kind needs a default; derived
    // fixtures pass another one.
    explicit BrowsePreviewTest(ActivityKind kind = ActivityKind::Poll) : ChooserFixture(kind) {}

    void Build() {
        // The preview comes first because the browse panel takes a reference to it.
        preview_ = new QuestionPreview({.Course = place_.Course(), .State = state_});
        browse_ = new BrowsePanel(place_.Course(), trees_, state_, *preview_);
        // Connected before Start() below, so that a count sent while the panel starts up is caught
        // too.
        QObject::connect(browse_, &BrowsePanel::CountChanged, &window_, [this](const QString& text) { count_ = text; });
        Row{Grow(preview_, 3), Grow(browse_, 2)}.AttachTo(&window_);
        window_.resize(1100, 650);
        ShowWindow(window_);
        browse_->Start();
    }
    [[nodiscard]] QString Text(const QString& name) const { return Child<QLabel>(window_, name).text(); }
    [[nodiscard]] QuestionId Shown() const { return state_.Shown().Id; }
    // The assertion ends only this helper: a node that cannot be selected is recorded as a
    // failure, but the calling test runs on.
    void Choose(StandardKey node) const { ASSERT_TRUE(browse_->CurrentTree().SelectStandard(node)); }
    /// A topic with questions, then one without: the preview shows no question, and no catalog number is left
    /// standing from the last one.
    void ChooseAnEmptyTopicAfterAFullOne() {
        const std::optional<StandardKey> full = CategoryWith(2, 20, browse_->Usable());
        ASSERT_TRUE(full);
        Choose(*full);
        // Shows that a count was really standing, so that its later change is caused by the empty
        // topic. The total is left open because it depends on the node found.
        ASSERT_TRUE(count_.startsWith(u"Question 1 of "_qs)) << count_.toStdString();
        std::optional<StandardKey> empty;
        for (const StandardRow& row : place_.Course().Standards().Rows()) {
            // Only a node without children will do, since the count takes in what is filed on the
            // node itself: a parent could count 0 and still have questions below it. The loop does
            // not stop at a match, so the last fitting row is used.
            if (row.Key.Tree == 1 && row.Key.Node >= 2 && !HasChildNodes(place_.Course(), row.Key) &&
                CountNodeQuestions(place_.Course(), row.Key, NodeScope::Own) == 0)
                empty = row.Key;
        }
        ASSERT_TRUE(empty) << "the sample course has an empty topic";
        browse_->CurrentTree().ExpandToNode(empty->Node);
        Choose(*empty);
        // The state and the label are checked apart, because the label could keep the old number
        // although the state is already blank. What count_ says is left to the caller, as it
        // differs by activity: "Archived Question" for a poll, nothing for a team board.
        EXPECT_TRUE(Shown().IsBlank());
        EXPECT_EQ(Text(u"lblQuestID"_qs), QString());
    }

    /// What the list menu's bulk commands work with here, drawing with `random`.
    BulkFillContext Context(RandomSource& random) {
        // Dereferences browse_, so Build() has to come before this.
        return {.Course = place_.Course(),
                .Trees = trees_,
                .State = state_,
                .Browse = *browse_,
                .Random = random,
                .Windows = windows_};
    }

    // Declared before window_, and so destroyed after it: it still exists while the window is
    // taken down.
    WindowStack windows_;
    QWidget window_;
    QuestionPreview* preview_ = nullptr;
    BrowsePanel* browse_ = nullptr;
    // The text last sent by CountChanged. It keeps its value until the next signal, so a test for
    // an empty count should first see a filled one.
    QString count_;
};

TEST_F(BrowsePreviewTest, ACategoryIsSteppedThroughAndCounted) {
    Build();
    const std::optional<StandardKey> node = CategoryWith(3, 20, browse_->Usable());
    ASSERT_TRUE(node);
    // The expected order is read from the course and not from the panel; own[0] must be shown
    // first and own[1] after one step.
    const std::vector<QuestionId> own = OwnQuestions(*node, browse_->Usable());
    Choose(*node);
    EXPECT_EQ(Shown(), own[0]);
    const QString of = u" of %1"_qs.arg(own.size());
    EXPECT_EQ(count_, u"Question 1"_qs + of);
    EXPECT_EQ(Text(u"lblQuestID"_qs), u"Catalog # %1"_qs.arg(own[0].Number()));
    browse_->Next();
    EXPECT_EQ(Shown(), own[1]);
    EXPECT_EQ(count_, u"Question 2"_qs + of);
    Screenshot(window_, u"chooser_browse"_qs);
    browse_->Previous();
    EXPECT_EQ(Shown(), own[0]);

    // A question that is not filed here is archived as far as this category goes.
    preview_->Display(QuestionId(own.back().Number() + 1000));
    // The count looks for the shown question among those of the category. This one has no place
    // there, so no "Question n of m" can be formed.
    browse_->UpdateQuestionCount(false);
    EXPECT_EQ(count_, u"Archived Question"_qs);

    // A default QuestionId is the blank one.
    preview_->Display(QuestionId());
    EXPECT_EQ(Text(u"lblQuestID"_qs), QString()) << "no number for no question";
}

TEST_F(BrowsePreviewTest, AnEmptyCategoryShowsNoQuestion) {
    Build();
    ChooseAnEmptyTopicAfterAFullOne();
    // In a poll, an empty topic gets the same text as a question filed elsewhere.
    EXPECT_EQ(count_, u"Archived Question"_qs);
}

TEST_F(BrowsePreviewTest, SearchResultsAreBrowsedAndTheTreeQuestionComesBack) {
    Build();
    const std::optional<StandardKey> node = CategoryWith(3, 20, browse_->Usable());
    ASSERT_TRUE(node);
    const std::vector<QuestionId> own = OwnQuestions(*node, browse_->Usable());
    Choose(*node);
    // Moves off the first question on purpose: when the tree comes back later, own[1] proves that
    // the place was remembered, where own[0] could also mean a fresh start.
    browse_->Next();
    ASSERT_EQ(Shown(), own[1]);

    auto& tabs = Child<QTabWidget>(window_, u"vstBrowseMode"_qs);
    // Tab 1 holds the search and tab 0 the tree. Switching the tab also switches the source that
    // Next() and Previous() step through.
    tabs.setCurrentIndex(1);
    EXPECT_EQ(browse_->BrowseSource(), BrowsePanel::Source::Search);
    TypeInto(window_, u"txtQuickSearch"_qs, u"cell"_qs);
    Click(window_, u"cmdQSearch"_qs);
    const int found = browse_->Search().Count();
    // Two results are needed because Results()[1] is read below; the assertion ends the test
    // before that could run past the end.
    ASSERT_GT(found, 1);
    for (const QuestionId result : browse_->Search().Results())
        EXPECT_TRUE(IsQuestionUnderNode(place_.Course(), result, *node)) << "searched under the chosen node only";
    const QuestionId first = browse_->Search().Results()[0];
    EXPECT_EQ(Shown(), first) << "a new search shows its first result";
    EXPECT_EQ(count_, u"Question 1 of %1"_qs.arg(found));
    // The results have buttons of their own, as well as the arrows.
    Click(window_, u"cmdNextResult"_qs);
    const QuestionId second = browse_->Search().Results()[1];
    EXPECT_EQ(Shown(), second);
    EXPECT_EQ(count_, u"Question 2 of %1"_qs.arg(found));
    Screenshot(window_, u"chooser_search_results"_qs);
    Click(window_, u"cmdPrevResult"_qs);
    EXPECT_EQ(Shown(), first);
    browse_->Next();
    EXPECT_EQ(Shown(), second);

    // A question that is no result, such as one just saved, is neither counted as the result it replaced nor taken
    // for an archived one, and no result stays highlighted or named as browsed.
    QuestionId outside;
    // Takes the lowest number from 101 on that is no result: with 101 and 102 among the results it
    // would be 103. The loop ends at the first hit because outside is then no longer blank.
    for (int number = 101; number <= 256 && outside.IsBlank(); ++number) {
        if (!std::ranges::count(browse_->Search().Results(), QuestionId(number)))
            outside = QuestionId(number);
    }
    preview_->Display(outside);
    EXPECT_EQ(count_, QString());
    // Positions count from 1, so 0 means that no result is the current one.
    EXPECT_EQ(browse_->Search().Position(), 0);
    EXPECT_FALSE(Text(u"lblSearchTerms"_qs).contains(u"Browsing question 2"_qs))
        << Text(u"lblSearchTerms"_qs).toStdString();
    EXPECT_FALSE(Child<QAbstractItemView>(window_, u"lstQuests"_qs).selectionModel()->hasSelection());
    // From position 0 the next result is the first one, not the one after the result last browsed.
    // It therefore takes two clicks to reach question 2 again.
    Click(window_, u"cmdNextResult"_qs);
    EXPECT_EQ(Shown(), first);
    Click(window_, u"cmdNextResult"_qs);
    EXPECT_EQ(Shown(), second);
    EXPECT_EQ(count_, u"Question 2 of %1"_qs.arg(found));

    // Back at the start of the results, the teacher is asked; No stays, Yes returns to the tree.
    browse_->Previous();
    // The answer is set up before the call, since Previous() does not return until its message has
    // been answered.
    ExpectMessage(
        u"You have reached the beginning of your search results.\r\nWould you like to browse through all "
        "questions in %1?"_qs.arg(place_.Course().Name().trimmed()),
        u"No"_qs);
    browse_->Previous();
    EXPECT_EQ(Shown(), first);
    EXPECT_EQ(tabs.currentIndex(), 1);
    ExpectMessage(u"You have reached the beginning of your search results."_qs, u"Yes"_qs);
    // Yes changes the tab as well as the question; the search keeps its own place, which the
    // switch back to tab 1 below relies on.
    browse_->Previous();
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(Shown(), own[1]) << "the tree's question comes back";
    EXPECT_EQ(count_, u"Question 2 of %1"_qs.arg(own.size()));

    tabs.setCurrentIndex(1);
    EXPECT_EQ(Shown(), first) << "and so does the search's";

    // Clearing from the search tab also leads back to the tree, so the panel is not left browsing
    // an empty result list.
    browse_->ClearSearch();
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(browse_->BrowseSource(), BrowsePanel::Source::Tree);
}

TEST_F(BrowsePreviewTest, TheShownQuestionIsDraggedFromItsText) {
    Build();
    ManualDrag drag;
    preview_->EnableDragging(drag, {});
    // A scrolling text widget gets its mouse events on the viewport, so they must be sent there
    // and not to the widget itself.
    QWidget* text = preview_->Panel().Text().viewport();
    const QPoint at = text->rect().center();
    // Presses in the middle of the text, moves by the given offset and lets go. IsDragging() is
    // read between the move and the release, while the button is still down.
    const auto moved = [&](QPoint by) {
        QTest::mousePress(text, Qt::LeftButton, {}, at);
        QTest::mouseMove(text, at + by);
        const bool dragging = drag.IsDragging();
        QTest::mouseRelease(text, Qt::LeftButton, {}, at + by);
        return dragging;
    };
    // An offset of 6 each way is well beyond what starts a drag below, so only the missing
    // question can be what prevents it.
    EXPECT_FALSE(moved({6, 6})) << "nothing is shown, so nothing is dragged";

    const std::optional<StandardKey> node = CategoryWith(3, 20, browse_->Usable());
    ASSERT_TRUE(node);
    Choose(*node);
    DragItem started;
    QObject::connect(&drag, &ManualDrag::Started, [&](const DragItem& item) { started = item; });
    // The distance is not the sum of both directions: 2 and 2 add up to 4 and start nothing, while
    // 3 and 0 add up to 3 and do start a drag.
    EXPECT_FALSE(moved({2, 2})) << "a click that slips is no drag";
    EXPECT_TRUE(moved({3, 0}));
    EXPECT_EQ(started.Kind, u"preview"_qs);
    // The drag item carries the catalog number of the question, not a position in a list.
    EXPECT_EQ(started.Index, Shown().Number());

    int added = 0;
    // The preview only sends the request; adding the question is up to whoever is connected.
    QObject::connect(preview_, &QuestionPreview::AddShownRequested, [&] { ++added; });
    QTest::mouseDClick(text, Qt::LeftButton, {}, at);
    EXPECT_EQ(added, 1) << "a double click on the text asks to add the question";
}

TEST_F(BrowsePreviewTest, TheToggleMarksTheCorrectAnswerFromQuestionToQuestion) {
    Build();
    const std::optional<StandardKey> node = CategoryWith(3, 20, browse_->Usable());
    ASSERT_TRUE(node);
    Choose(*node);
    auto& off = Child<QPushButton>(window_, u"btnCorrectOff"_qs);
    auto& on = Child<QPushButton>(window_, u"btnCorrectOn"_qs);
    // One button stands for each state and just the current one is visible. btnCorrectOff is
    // therefore the one to click for turning the marking on.
    EXPECT_TRUE(off.isVisible() && !on.isVisible());
    Click(window_, u"btnCorrectOff"_qs);
    EXPECT_TRUE(preview_->CorrectShown());
    EXPECT_TRUE(on.isVisible() && !off.isVisible());
    browse_->Next();
    EXPECT_TRUE(preview_->CorrectShown()) << "it stays on for the next question";
    Screenshot(window_, u"chooser_preview_answer"_qs);
    // Build() hands the preview no sound handler; the speech tests pass one and find this button
    // enabled.
    EXPECT_FALSE(Child<QPushButton>(window_, u"btnSpeakerOn"_qs).isEnabled()) << "no speech in tests";
    EXPECT_EQ(Child<QPushButton>(window_, u"btnSpeakerOn"_qs).toolTip(), u"Text to Speech not installed"_qs);
}

TEST_F(BrowsePreviewTest, TheAnswersAreLabelledAsTheActivitySaysAlsoAfterItChanges) {
    Build();
    state_.Show({.Id = QuestionId(101)});
    // Looks up the panel's text afresh on every call, so it sees the labels as they are at that
    // moment.
    const auto text = [&] { return Child<QuestionPanel>(window_, u"questPanel"_qs).Text().toPlainText(); };
    EXPECT_TRUE(text().contains(u"1) "_qs)) << text().toStdString();
    // Setting the option is enough: the question is not shown again, yet its labels must change
    // from "1)" to "A)".
    game_.SetOption(Opt::AnswerPrefix, OptionValue::Integer(2));  // letters
    EXPECT_TRUE(text().contains(u"A) "_qs)) << text().toStdString();
    EXPECT_FALSE(text().contains(u"1) "_qs));
}

// Runs the same set-up for a team board, where the count text and the ways of browsing differ from
// a poll.
class BoardPreviewTest : public BrowsePreviewTest {
protected:
    BoardPreviewTest() : BrowsePreviewTest(ActivityKind::TeamBoard) {}
};

TEST_F(BoardPreviewTest, AnEmptyCategoryLeavesNoCountOfTheLastOne) {
    Build();
    ChooseAnEmptyTopicAfterAFullOne();
    EXPECT_EQ(count_, QString());
}

TEST_F(BoardPreviewTest, KindButtonsGoBackToTheLastQuestionOfTheirKind) {
    Build();
    std::vector<QPushButton*> kinds = browse_->MakeKindButtons();
    // The browse panel only hands the buttons out, and the caller has to place them. kinds[1]
    // leads to multiple-choice questions, kinds[2] and kinds[3] to free-response ones.
    Row{kinds[0], kinds[1], kinds[2], kinds[3]}.AttachTo(new QWidget(&window_), 0);
    const QuestionKinds choiceOnly{.MultipleChoiceOnly = true};
    const QuestionKinds freeOnly{.FreeResponseOnly = true};
    std::optional<StandardKey> mixed;
    // Looks for a category that holds both kinds, as switching between them proves nothing
    // otherwise. Each round raises the lower limit to get at other candidates, and the first that
    // fits ends the search.
    for (int low = 2; low < 30 && !mixed; ++low) {
        const std::optional<StandardKey> candidate =
            CategoryWith(low, 40, PlayableQuestions(place_.Course().Bank(), choiceOnly));
        // The candidate was picked by its multiple-choice questions alone, so the free-response
        // ones are checked here.
        if (candidate && !OwnQuestions(*candidate, PlayableQuestions(place_.Course().Bank(), freeOnly)).empty())
            mixed = candidate;
    }
    ASSERT_TRUE(mixed);
    Choose(*mixed);
    kinds[1]->click();
    const QuestionId choice = Shown();
    EXPECT_FALSE(place_.Course().Bank().Get(choice).IsFreeResponse());
    Click(window_, u"btnCorrectOff"_qs);
    kinds[3]->click();
    EXPECT_TRUE(place_.Course().Bank().Get(Shown()).IsFreeResponse());
    EXPECT_TRUE(browse_->Filter().FreeResponseOnly);
    // The kind button has also set the filter, so the total must be that of the free-response
    // questions in the viewed node, not of the whole node.
    const std::vector<QuestionId> free =
        OwnQuestions(browse_->ViewedNode(), PlayableQuestions(place_.Course().Bank(), freeOnly));
    EXPECT_TRUE(count_.endsWith(u" of %1"_qs.arg(free.size()))) << "counted among its kind: " << count_.toStdString();
    kinds[1]->click();
    EXPECT_EQ(Shown(), choice) << "the multiple-choice question last shown";
    EXPECT_EQ(kinds[2]->toolTip(), u"Previous Free Response Question"_qs);
}

TEST_F(BrowsePreviewTest, BulkCommandsThatAreCancelledChangeNothing) {
    Build();
    const std::optional<StandardKey> node = CategoryWith(3, 20, browse_->Usable());
    ASSERT_TRUE(node);
    Choose(*node);
    RandomSource random(5);
    int offeredFrom = 0;
    BulkFillContext context = Context(random);
    // The callback has to be set before the context is moved into the commands; context is not
    // used after that.
    context.OfferAddToAllVersions = [&](int first) { offeredFrom = first; };
    BulkFillCommands commands(std::move(context));
    (void)state_.Append(QuestionId(150));
    // One question is already on the list, so adding a topic first asks whether to clear it.
    // Cancel must leave that question standing and add nothing.
    ExpectMessage(u"Would you like to remove all questions in this activity first?"_qs, u"Cancel"_qs);
    EXPECT_EQ(commands.AddAllInTopic(&window_), FillOutcome::Cancelled);
    EXPECT_EQ(state_.TimelineCount(), 1);
    // Asking for 0 questions counts as cancelling, not as a fill that is done with nothing added.
    ExpectInput(u"How many questions would you like to add?"_qs, u"0"_qs);
    EXPECT_EQ(commands.AddRandomFromTopic(&window_), FillOutcome::Cancelled);
    EXPECT_EQ(state_.TimelineCount(), 1);

    ExpectInput(u"How many questions would you like to add?"_qs, u"2"_qs);
    EXPECT_EQ(commands.AddRandomFromTopic(&window_), FillOutcome::Done);
    EXPECT_EQ(state_.TimelineCount(), 3);
    // Positions count from 1: the list held one question and gained two, at positions 2 and 3, so
    // the offer starts at 2.
    EXPECT_EQ(offeredFrom, 2) << "the new questions are offered to the other versions";
    EXPECT_EQ(Shown(), state_.Timeline().back().Id) << "the last question is shown";
}

TEST_F(BoardPreviewTest, ChoosingAColumnNarrowsTheTreeToItsTopicAndForgetsTheSearch) {
    // Brings its own preview and browse panel, so Build() is not called here. Shown() still works
    // because it reads the shared state_.
    BankBrowsing browsing({.Course = place_.Course(), .Trees = trees_, .State = state_}, &window_);
    Row{Grow(browsing.PreviewWidget()), Grow(browsing.BrowseWidget())}.AttachTo(&window_);
    ShowWindow(window_);
    const std::optional<StandardKey> topic = CategoryWith(3, 20, browsing.Browse().Usable());
    ASSERT_TRUE(topic);
    // Leaves a search and a filter behind, so that there is something for the narrowing to forget.
    browsing.Browse().Search().Run(QuickQuery(u"cell"_qs, 0, false));
    browsing.Browse().Filter().FreeResponseOnly = true;

    browsing.NarrowToTopic(*topic, u" Cells "_qs);
    EXPECT_EQ(browsing.ListedTopic(), *topic);
    // The title was given with blanks around it and is kept without them.
    EXPECT_EQ(browsing.ListedTopicTitle(), u"Cells"_qs);
    EXPECT_EQ(browsing.Browse().Search().Count(), 0);
    EXPECT_FALSE(browsing.Browse().Filter().FreeResponseOnly);
    EXPECT_TRUE(browsing.ShowsTree());
    EXPECT_EQ(Shown(), OwnQuestions(*topic, browsing.Browse().Usable()).front()) << "the topic's first question";
    EXPECT_FALSE(browsing.PreviewIsBlank());
    Screenshot(window_, u"chooser_board_browse"_qs);
}

TEST_F(BrowsePreviewTest, AMathTopicOffersToGenerateQuestionsForTheList) {
    Build();
    RandomSource random(5);
    BulkFillCommands commands(Context(random));
    // The preview merely asks for questions to be generated, and this connection hands the request
    // to the commands. They are a local captured by reference, so the request may be raised only
    // while the test body runs.
    QObject::connect(preview_, &QuestionPreview::GenerateRequested, &window_,
                     [&] { (void)commands.GenerateQuestions(&window_); });
    const StandardKey equations{1, 63};
    // Node 63 of tree 1 is fixed here, so a sample course in which it is no math topic stops the
    // test at this point and not somewhere in the script.
    ASSERT_TRUE(browse_->CurrentTree().GetSpecialNodeType(equations.Node) == SpecialNode::MathActivity);
    browse_->CurrentTree().ExpandToNode(equations.Node);
    Choose(equations);
    ASSERT_TRUE(Child(window_, u"cmdAddGen"_qs).isVisible());

    (void)state_.Append(QuestionId(101));
    // The script must be in place before cmdAddGen is clicked, because that click returns only
    // after the window is closed. Its own steps are ordered too: a question has to be generated
    // before it can be selected.
    ExpectModal(u"frmGenPreview"_qs, [](QWidget& window) {
        Click(window, u"cmdGenerate"_qs);
        Click(window, u"cmdSelect"_qs);
        Click(window, u"cmdDone"_qs);
    });
    Click(window_, u"cmdAddGen"_qs);
    ASSERT_EQ(state_.TimelineCount(), 2) << "the list keeps what it had, and gains the question made";
    EXPECT_EQ(state_.Timeline()[0].Id, QuestionId(101));
    EXPECT_GE(state_.Timeline()[1].Id.Number(), 20000);
    EXPECT_EQ(Shown(), state_.Timeline()[1].Id);

    // A generated question names its correct answer beside the panel, only while the answer is shown.
    auto& popup = Child<QLabel>(window_, u"lblCorrectAnswerDisplay"_qs);
    EXPECT_FALSE(popup.isVisible());
    preview_->SetCorrectShown(true);
    EXPECT_TRUE(popup.isVisible());
    EXPECT_EQ(popup.text(), CorrectAnswerCaption(place_.Course().Bank().Get(Shown())));
    EXPECT_TRUE(popup.text().startsWith(u"Correct Answer: "_qs));
    Screenshot(window_, u"chooser_generated_answer"_qs);
    preview_->SetCorrectShown(false);
    EXPECT_FALSE(popup.isVisible());
}

// Questions generated under a math topic, which showed none before, are among its questions when it is browsed again.
TEST_F(BrowsePreviewTest, GeneratedQuestionsFiledUnderATopicAreBrowsedThere) {
    Build();
    RandomSource random(5);
    BulkFillCommands commands(Context(random));
    QObject::connect(preview_, &QuestionPreview::GenerateRequested, &window_,
                     [&] { (void)commands.GenerateQuestions(&window_); });
    const StandardKey equations{1, 63};
    browse_->CurrentTree().ExpandToNode(equations.Node);
    Choose(equations);
    // The topic starts without questions, so whatever is found there later was made by this test.
    ASSERT_TRUE(Shown().IsBlank());
    ExpectModal(u"frmGenPreview"_qs, [](QWidget& window) {
        // Generates and selects twice within one opened window, which is closed only once at the
        // end.
        for (int i = 0; i < 2; ++i) {
            Click(window, u"cmdGenerate"_qs);
            Click(window, u"cmdSelect"_qs);
        }
        Click(window, u"cmdDone"_qs);
    });
    Click(window_, u"cmdAddGen"_qs);
    const std::vector<QuestionId> made = GeneratedQuestionsOfNode(place_.Course(), equations);
    ASSERT_EQ(made.size(), 2u);
    // Blanks the preview, so that the check below cannot pass on a question still standing from
    // the generating.
    preview_->Display(QuestionId());
    // The node is already the selected one; choosing it again must still look up its questions
    // anew.
    Choose(equations);
    EXPECT_EQ(Shown(), made[0]) << "chosen again, the topic shows its first question";
    EXPECT_EQ(count_, u"Question 1 of 2"_qs);
}

TEST_F(BrowsePreviewTest, ABatchOfGeneratedQuestionsGoesOnTheListWhole) {
    Build();
    RandomSource random(5);
    BulkFillCommands commands(Context(random));
    QObject::connect(preview_, &QuestionPreview::GenerateRequested, &window_,
                     [&] { (void)commands.GenerateQuestions(&window_); });
    const StandardKey equations{1, 63};
    browse_->CurrentTree().ExpandToNode(equations.Node);
    Choose(equations);

    (void)state_.Append(QuestionId(101));
    ExpectModal(u"frmGenPreview"_qs, [](QWidget& window) {
        Click(window, u"btnGenMultiple"_qs);
        TypeInto(window, u"txtNumGen"_qs, u"12"_qs);
        Click(window, u"btnAddRandom"_qs);
        Click(window, u"cmdDone"_qs);
    });
    Click(window_, u"cmdAddGen"_qs);
    // The question put on the list beforehand and the 12 generated ones make 13.
    ASSERT_EQ(state_.TimelineCount(), 13);
    std::set<QuestionId> made;
    // Starts at 1 because place 0 holds question 101, which was not generated.
    for (int n = 1; n < 13; ++n) {
        made.insert(state_.Timeline()[static_cast<size_t>(n)].Id);
        EXPECT_TRUE(IsGeneratedQuestion(place_.Course().Bank(), state_.Timeline()[static_cast<size_t>(n)].Id));
    }
    // A set drops duplicates, so 12 entries mean that no question was put on the list twice.
    EXPECT_EQ(made.size(), 12U);
}

/// A voice that writes down what it is given.
class RecordingVoice final : public SoundDevices {
public:
    void PlayEffect(const QString&, Finished finished) override { finished(); }
    void StopEffect() override {}
    // The callback is dropped, so music never reports its end, unlike effects and speech.
    void PlayMusic(const QString&, Finished) override {}
    void StopMusic() override {}
    [[nodiscard]] QString SpeechProblem() const override { return {}; }
    [[nodiscard]] QStringList Voices() const override { return {u"voice"_qs}; }
    void SetVoice(int, int, int) override {}
    void Speak(const QString& text, Finished finished) override {
        Spoken << text;
        // Reports the end before returning, so no speech is ever under way and a test can read
        // Spoken right after the click.
        finished();
    }
    void StopSpeech() override { ++Stops; }

    QStringList Spoken;
    int Stops = 0;
};

TEST_F(BrowsePreviewTest, SpeakReadsTheQuestionAndItsAnswersWhateverTheActivitySays) {
    RecordingVoice voice;
    // Declared after the voice it speaks through, and so destroyed before it.
    SoundHandler sound(voice, {.Program = place_.Home().ProgramFolder()});
    game_.SetOption(Opt::EnableSpeech, OptionValue::Integer(0));  // the activity's speech is off
    game_.SetOption(Opt::AnswerPrefix, OptionValue::Integer(2));  // answers labelled by letter
    preview_ = new QuestionPreview({.Course = place_.Course(), .State = state_, .Sound = &sound});
    Column{Grow(preview_)}.AttachTo(&window_);
    ShowWindow(window_);
    // The answers are read in the order shown.
    state_.Show({.Id = QuestionId(101), .AnswerOrder = u"4213"_qs});
    ASSERT_TRUE(Child<QPushButton>(window_, u"btnSpeakerOn"_qs).isEnabled());
    Click(window_, u"btnSpeakerOn"_qs);
    // The question and its answers arrive as one text in a single call.
    ASSERT_EQ(voice.Spoken.size(), 1);
    EXPECT_TRUE(voice.Spoken[0].contains(u"Which part of a cell holds most of its genetic material?"_qs));
    // Labels follow the place on the screen. In the order "4213" the fourth stored answer comes
    // first and is read as A, and the second stored answer is read as B.
    EXPECT_TRUE(voice.Spoken[0].contains(u"Answer A) : cell membrane"_qs)) << voice.Spoken[0].toStdString();
    EXPECT_TRUE(voice.Spoken[0].contains(u"Answer B) : vacuole"_qs));
    sound.SpeakText(u"elsewhere"_qs);
    EXPECT_EQ(voice.Spoken.size(), 1) << "the other screens' speech still follows their options";
    // Stops may have been counted before this point, so the click is judged by the increase and
    // not by a fixed number.
    const int stops = voice.Stops;
    Click(window_, u"btnSpeakerOff"_qs);
    EXPECT_GT(voice.Stops, stops);
}

// The preview reads as many answers as the class would be offered: five picture answers show four in every game, and
// the activity's limit cuts them further.
TEST_F(BrowsePreviewTest, SpeakReadsTheAnswersTheClassWouldBeOffered) {
    RecordingVoice voice;
    SoundHandler sound(voice, {.Program = place_.Home().ProgramFolder()});
    const QuestionBank& bank = place_.Course().Bank();
    Question pictures = bank.Get(QuestionId(kQuestionWithPictureAnswers));
    // Copies the whole fourth answer so that the fifth is a picture answer too; the text set next
    // makes it recognisable if it is read out.
    pictures.Answers[4] = pictures.Answers[3];
    pictures.Answers[4].Text = u"a fifth picture"_qs;
    bank.Update(pictures);
    ASSERT_EQ(bank.Get(pictures.Id).AnswerCount(), 5);
    preview_ = new QuestionPreview({.Course = place_.Course(), .State = state_, .Sound = &sound});
    Column{Grow(preview_)}.AttachTo(&window_);
    ShowWindow(window_);
    // Pairs the activity's limit with the answers expected: 0 sets no limit and leaves four, 5
    // lies above four and changes nothing, 3 cuts to three. Just the first pair names its type,
    // and the others take theirs from it.
    for (const auto& [limit, spoken] : {std::pair{0, 4}, {5, 4}, {3, 3}}) {
        game_.SetOption(Opt::MaxAnswerChoices, OptionValue::Integer(limit));
        state_.Show({.Id = pictures.Id}, true);
        // Emptied in each round, so that the single text checked below belongs to the current
        // limit.
        voice.Spoken.clear();
        Click(window_, u"btnSpeakerOn"_qs);
        ASSERT_EQ(voice.Spoken.size(), 1);
        const QString text = voice.Spoken[0];
        EXPECT_EQ(text.count(u"Answer "_qs), spoken) << "limit " << limit << ": " << text.toStdString();
        EXPECT_FALSE(text.contains(u"a fifth picture"_qs)) << "limit " << limit;
    }
}

TEST(AutofillProgressTest, ShowsOnlyWhileTheFillIsUnderWay) {
    QWidget board;
    auto* progress = new AutofillProgress(&board);
    // A child widget counts as visible only while its window is shown; without this, isVisible()
    // would be false in every case.
    ShowWindow(board);
    // Visible strictly between start and end: 24 of 25 still shows it and 25 of 25 hides it. A
    // total of 0 has nothing to fill and stays hidden.
    for (const auto& [done, total, shown] :
         {std::tuple{0, 25, false}, {5, 25, true}, {24, 25, true}, {25, 25, false}, std::tuple{0, 0, false}}) {
        progress->ShowProgress(done, total);
        EXPECT_EQ(progress->isVisible(), shown) << done << " of " << total;
    }
}

TEST(PreviewTextsTest, CaptionsAndSpokenTexts) {
    EXPECT_EQ(CatalogCaption(1234), u"Catalog # 1234"_qs);
    // Level 0 returns a caption that is empty, whereas level 4 below returns no caption at all;
    // callers must keep the two apart.
    EXPECT_EQ(DifficultyCaption(0), QString());
    EXPECT_EQ(DifficultyCaption(3), u"Difficult"_qs);
    EXPECT_EQ(DifficultyCaption(4), std::nullopt) << "leaves the caption as it was";

    Question question;
    question.Text = u"<b>Capital</b> of France?"_qs;
    question.Answers[0].Text = u"Rome"_qs;
    question.Answers[1].Text = u"Paris"_qs;
    EXPECT_EQ(CorrectAnswerCaption(question), u"No Correct Answer Given"_qs);
    // The index counts from 0 and the caption from 1, so 2 becomes 3. The caption goes by the
    // index alone: answer 3 has no text here.
    question.CorrectIndex = 2;
    EXPECT_EQ(CorrectAnswerCaption(question), u"Correct Answer: 3"_qs);

    // The markup of the question is stripped before it is spoken. The number 2 says how many
    // answers are read.
    EXPECT_THAT(SpokenPreviewTexts(question, 2, false, DisplayLabelStyle::Letter),
                testing::ElementsAre(u"Capital of France?"_qs, u"Answer A) : Rome"_qs, u"Answer B) : Paris"_qs));
    // With true only the question is spoken, even though two answers are asked for.
    EXPECT_THAT(SpokenPreviewTexts(question, 2, true, DisplayLabelStyle::Letter),
                testing::ElementsAre(u"Capital of France?"_qs));
    EXPECT_THAT(SpokenPreviewTexts(question, 1, false, DisplayLabelStyle::Number),
                testing::ElementsAre(u"Capital of France?"_qs, u"Answer 1) : Rome"_qs));
    // The order "21" puts the second stored answer first, and the labels are given out after the
    // reordering, so Paris is read as answer 1.
    EXPECT_THAT(SpokenPreviewTexts(question, 2, false, DisplayLabelStyle::Number, u"21"_qs),
                testing::ElementsAre(u"Capital of France?"_qs, u"Answer 1) : Paris"_qs, u"Answer 2) : Rome"_qs));
}

}  // namespace
