#include <gmock/gmock.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "database/open_course.h"
#include "database/question.h"
#include "game/chooser/bulk_fill.h"
#include "game/chooser/chooser_fixture.h"
#include "game/chooser/preview_texts.h"
#include "game/chooser/question_kinds.h"
#include "game/chooser/ui/bank_browsing.h"
#include "game/chooser/ui/browse_panel.h"
#include "game/chooser/ui/bulk_fill_commands.h"
#include "game/chooser/ui/question_preview.h"
#include "platform/system/random_source.h"
#include "platform/widgets/layout.h"
#include "support/modal_script.h"
#include "support/windows.h"
#include "trees/ui/family_tree_navigator.h"

namespace {

class BrowsePreviewTest : public testing::Test, protected ChooserFixture {
protected:
    explicit BrowsePreviewTest(ActivityKind kind = ActivityKind::Poll) : ChooserFixture(kind) {}

    void Build() {
        preview_ = new QuestionPreview({.Course = place_.Course(), .State = state_, .Colors = colors_});
        browse_ = new BrowsePanel(place_.Course(), trees_, state_, *preview_);
        QObject::connect(browse_, &BrowsePanel::CountChanged, &window_, [this](const QString& text) { count_ = text; });
        Row{Grow(preview_, 3), Grow(browse_, 2)}.AttachTo(&window_);
        window_.resize(1100, 650);
        ShowWindow(window_);
        browse_->Start();
    }
    [[nodiscard]] QString Text(const QString& name) const { return Child<QLabel>(window_, name).text(); }
    [[nodiscard]] QuestionId Shown() const { return state_.Shown().Id; }
    void Choose(StandardKey node) const { ASSERT_TRUE(browse_->CurrentTree().SelectStandard(node)); }

    QWidget window_;
    QuestionPreview* preview_ = nullptr;
    BrowsePanel* browse_ = nullptr;
    QString count_;
};

TEST_F(BrowsePreviewTest, ACategoryIsSteppedThroughAndCounted) {
    Build();
    const std::optional<StandardKey> node = CategoryWith(3, 20, browse_->Usable());
    ASSERT_TRUE(node);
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
    browse_->UpdateQuestionCount(false);
    EXPECT_EQ(count_, u"Archived Question"_qs);

    preview_->Display(QuestionId());
    EXPECT_EQ(Text(u"lblQuestID"_qs), u"Catalog # 0"_qs);
}

TEST_F(BrowsePreviewTest, SearchResultsAreBrowsedAndTheTreeQuestionComesBack) {
    Build();
    const std::optional<StandardKey> node = CategoryWith(3, 20, browse_->Usable());
    ASSERT_TRUE(node);
    const std::vector<QuestionId> own = OwnQuestions(*node, browse_->Usable());
    Choose(*node);
    browse_->Next();
    ASSERT_EQ(Shown(), own[1]);

    auto& tabs = Child<QTabWidget>(window_, u"vstBrowseMode"_qs);
    tabs.setCurrentIndex(1);
    EXPECT_EQ(browse_->BrowseSource(), BrowsePanel::Source::Search);
    TypeInto(window_, u"txtQuickSearch"_qs, u"cell"_qs);
    Click(window_, u"cmdQSearch"_qs);
    const int found = browse_->Search().Count();
    ASSERT_GT(found, 1);
    const QuestionId first = browse_->Search().Results()[0];
    EXPECT_EQ(Shown(), first) << "a new search shows its first result";
    EXPECT_EQ(count_, u"Question 1 of %1"_qs.arg(found));
    browse_->Next();
    const QuestionId second = browse_->Search().Results()[1];
    EXPECT_EQ(Shown(), second);

    // Back at the start of the results, the teacher is asked; No stays, Yes returns to the tree.
    browse_->Previous();
    ExpectMessage(
        u"You have reached the beginning of your search results.\r\nWould you like to browse through all "
        "questions in %1?"_qs.arg(place_.Course().Name().trimmed()),
        u"No"_qs);
    browse_->Previous();
    EXPECT_EQ(Shown(), first);
    EXPECT_EQ(tabs.currentIndex(), 1);
    ExpectMessage(u"You have reached the beginning of your search results."_qs, u"Yes"_qs);
    browse_->Previous();
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(Shown(), own[1]) << "the tree's question comes back";
    EXPECT_EQ(count_, u"Question 2 of %1"_qs.arg(own.size()));

    tabs.setCurrentIndex(1);
    EXPECT_EQ(Shown(), first) << "and so does the search's";

    browse_->ClearSearch();
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(browse_->BrowseSource(), BrowsePanel::Source::Tree);
}

TEST_F(BrowsePreviewTest, TheToggleMarksTheCorrectAnswerFromQuestionToQuestion) {
    Build();
    const std::optional<StandardKey> node = CategoryWith(3, 20, browse_->Usable());
    ASSERT_TRUE(node);
    Choose(*node);
    auto& off = Child<QPushButton>(window_, u"btnCorrectOff"_qs);
    auto& on = Child<QPushButton>(window_, u"btnCorrectOn"_qs);
    EXPECT_TRUE(off.isVisible() && !on.isVisible());
    Click(window_, u"btnCorrectOff"_qs);
    EXPECT_TRUE(preview_->CorrectShown());
    EXPECT_TRUE(on.isVisible() && !off.isVisible());
    browse_->Next();
    EXPECT_TRUE(preview_->CorrectShown()) << "it stays on for the next question";
    Screenshot(window_, u"chooser_preview_answer"_qs);
    EXPECT_FALSE(Child<QPushButton>(window_, u"btnSpeakerOn"_qs).isEnabled()) << "no speech in tests";
    EXPECT_EQ(Child<QPushButton>(window_, u"btnSpeakerOn"_qs).toolTip(), u"Text to Speech not installed"_qs);
}

class BoardPreviewTest : public BrowsePreviewTest {
protected:
    BoardPreviewTest() : BrowsePreviewTest(ActivityKind::TeamBoard) {}
};

TEST_F(BoardPreviewTest, TheValueButtonNamesThePlaceOfTheQuestionInTheColumn) {
    Build();
    const std::optional<StandardKey> node = CategoryWith(3, 20, browse_->Usable());
    ASSERT_TRUE(node);
    const std::vector<QuestionId> own = OwnQuestions(*node, browse_->Usable());
    state_.AssignToSlot({1, 3}, own[0]);
    preview_->Display(own[0]);
    auto& value = Child<QPushButton>(window_, u"btnDispQuest"_qs);
    EXPECT_EQ(value.text(), u"300"_qs);
    EXPECT_TRUE(value.styleSheet().contains(colors_.Back(7).name()));
    preview_->Display(own[1]);
    EXPECT_EQ(value.text(), u"???"_qs);
    EXPECT_TRUE(value.styleSheet().contains(colors_.Back(3).name()));
    state_.AssignToSlot({1, 5}, own[1]);
    EXPECT_EQ(value.text(), u"500"_qs) << "a change of the board shows at once";
}

TEST_F(BoardPreviewTest, KindButtonsGoBackToTheLastQuestionOfTheirKind) {
    Build();
    std::vector<QPushButton*> kinds = browse_->MakeKindButtons();
    Row{kinds[0], kinds[1], kinds[2], kinds[3]}.AttachTo(new QWidget(&window_), 0);
    const QuestionKinds choiceOnly{.MultipleChoiceOnly = true};
    const QuestionKinds freeOnly{.FreeResponseOnly = true};
    std::optional<StandardKey> mixed;
    for (int low = 2; low < 30 && !mixed; ++low) {
        const std::optional<StandardKey> candidate =
            CategoryWith(low, 40, PlayableQuestionTest(place_.Course().Bank(), choiceOnly));
        if (candidate && !OwnQuestions(*candidate, PlayableQuestionTest(place_.Course().Bank(), freeOnly)).empty())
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
    BulkFillCommands commands(
        {.Course = place_.Course(), .Trees = trees_, .State = state_, .Browse = *browse_, .Random = random});
    (void)state_.Append(QuestionId(150));
    ExpectMessage(u"Would you like to remove all questions in this activity first?"_qs, u"Cancel"_qs);
    EXPECT_EQ(commands.AddAllInTopic(&window_), FillOutcome::Cancelled);
    EXPECT_EQ(state_.TimelineCount(), 1);
    ExpectInput(u"How many questions would you like to add?"_qs, u"0"_qs);
    EXPECT_EQ(commands.AddRandomFromTopic(&window_), FillOutcome::Cancelled);
    EXPECT_EQ(state_.TimelineCount(), 1);

    ExpectInput(u"How many questions would you like to add?"_qs, u"2"_qs);
    EXPECT_EQ(commands.AddRandomFromTopic(&window_), FillOutcome::Done);
    EXPECT_EQ(state_.TimelineCount(), 3);
    EXPECT_EQ(Shown(), state_.Timeline().back().Id) << "the last question is shown";
}

TEST_F(BoardPreviewTest, ChoosingAColumnNarrowsTheTreeToItsTopicAndForgetsTheSearch) {
    BankBrowsing browsing({.Course = place_.Course(), .Trees = trees_, .State = state_, .Colors = colors_}, &window_);
    Row{Grow(browsing.PreviewWidget()), Grow(browsing.BrowseWidget())}.AttachTo(&window_);
    ShowWindow(window_);
    const std::optional<StandardKey> topic = CategoryWith(3, 20, browsing.Browse().Usable());
    ASSERT_TRUE(topic);
    browsing.Browse().Search().Run(QuickQuery(u"cell"_qs, 0, false));
    browsing.Browse().Filter().FreeResponseOnly = true;

    browsing.NarrowToTopic(*topic, u" Cells "_qs);
    EXPECT_EQ(browsing.ListedTopic(), *topic);
    EXPECT_EQ(browsing.ListedTopicTitle(), u"Cells"_qs);
    EXPECT_EQ(browsing.Browse().Search().Count(), 0);
    EXPECT_FALSE(browsing.Browse().Filter().FreeResponseOnly);
    EXPECT_TRUE(browsing.ShowsTree());
    EXPECT_EQ(Shown(), OwnQuestions(*topic, browsing.Browse().Usable()).front()) << "the topic's first question";
    EXPECT_FALSE(browsing.PreviewIsBlank());
    Screenshot(window_, u"chooser_board_browse"_qs);
}

TEST(PreviewTextsTest, CaptionsAndSpokenTexts) {
    EXPECT_EQ(CatalogCaption(1234), u"Catalog # 1234"_qs);
    EXPECT_EQ(DifficultyCaption(0), QString());
    EXPECT_EQ(DifficultyCaption(3), u"Difficult"_qs);
    EXPECT_EQ(DifficultyCaption(4), std::nullopt) << "leaves the caption as it was";

    Question question;
    question.Text = u"<b>Capital</b> of France?"_qs;
    question.Answers[0].Text = u"Rome"_qs;
    question.Answers[1].Text = u"Paris"_qs;
    EXPECT_EQ(CorrectAnswerCaption(question), u"No Correct Answer Given"_qs);
    question.CorrectIndex = 2;
    EXPECT_EQ(CorrectAnswerCaption(question), u"Correct Answer: 3"_qs);

    EXPECT_THAT(SpokenPreviewTexts(question, 2, false, DisplayLabelStyle::Letter),
                testing::ElementsAre(u"Capital of France?"_qs, u"Answer A) : Rome"_qs, u"Answer B) : Paris"_qs));
    EXPECT_THAT(SpokenPreviewTexts(question, 2, true, DisplayLabelStyle::Letter),
                testing::ElementsAre(u"Capital of France?"_qs));
    EXPECT_THAT(SpokenPreviewTexts(question, 1, false, DisplayLabelStyle::Number),
                testing::ElementsAre(u"Capital of France?"_qs, u"Answer 1) : Rome"_qs));
}

}  // namespace
