/*
 * Steps through questions from one of two sources, the topic tree or the search results, and shows
 * them in the preview. Tabs, buttons and callers' steps meet in StepFrom, which asks the current
 * source for a question number, and the result goes to Show. Each change of the shown question
 * comes back through the state's ShownChanged signal, which brings the navigator, the place in the
 * search and the count line into line with it. The kinds in filter_ are read by the one question
 * test that tree, search and count share, so a change there reaches all three.
 */
#include "game/chooser/ui/browse_panel.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include "common/debug_log.h"
#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "game/chooser/chooser_state.h"
#include "game/chooser/ui/question_preview.h"
#include "game/model/game.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "questions/search/ui/search_results_pane.h"
#include "trees/ui/family_tree_navigator.h"

namespace {

// These are the places at which the constructor adds the tabs, so they must change together with
// the order of the addTab calls.
constexpr int kTreeTab = 0;
constexpr int kSearchTab = 1;
// StepFrom returns this in place of a question number, so it must be a value that no question has.
constexpr int kEndOfResults = -1;

}  // namespace

// Members are built in the order in which the class declares them, whatever the order of this
// list: filter_ must come before usable_, and usable_ before the search and the navigator that
// take it.
BrowsePanel::BrowsePanel(const OpenCourse& course, TreePreferences& trees, ChooserState& state,
                         QuestionPreview& preview, QWidget* parent)
    : QWidget(parent),
      course_(course),
      state_(state),
      preview_(preview),
      filter_(KindsFor(state.Activity().Kind())),
      // Read at each call: the kinds change as the teacher steps by kind.
      usable_(PlayableQuestionTest(course.Bank(), filter_)),
      search_(course, usable_),
      navigator_(new FamilyTreeNavigator(
          course, trees, {.ShowMisc = true, .DisplayRoot = true, .RootIsCourse = true, .NarrowTree = true}, usable_)),
      results_(new SearchResultsPane(search_)),
      tabs_(new QTabWidget) {
    setObjectName(u"vseBrowse"_qs);
    navigator_->setObjectName(u"ftnStandards"_qs);
    results_->setObjectName(u"srcSearchResults"_qs);
    tabs_->setObjectName(u"vstBrowseMode"_qs);
    tabs_->addTab(navigator_, u"All Questions"_qs);
    // The results are stepped through by these as by the arrows and the remote.
    QPushButton* previous = MakeButton(u"cmdPrevResult"_qs, u"Previous Result"_qs, u"go-previous"_qs, [this] {
        if (source_ == Source::Search)
            Previous();
    });
    QPushButton* next = MakeButton(u"cmdNextResult"_qs, u"Next Result"_qs, u"go-next"_qs, [this] {
        if (source_ == Source::Search)
            Next();
    });
    QWidget* steps = Row{previous, Stretch{}, next}.ToWidget(0);
    steps->layout()->setContentsMargins(kControlSpacing, 0, kControlSpacing, kControlSpacing);
    QWidget* searchTab = Column{Grow(results_), steps}.ToWidget(0);
    searchTab->setObjectName(u"vseSearchTab"_qs);
    tabs_->addTab(searchTab, u"Search"_qs);
    tabs_->setTabToolTip(kTreeTab, u"Browse through all questions in the currently selected category"_qs);
    tabs_->setTabToolTip(kSearchTab, u"Browse through the results of a search"_qs);
    Column{Grow(tabs_)}.AttachTo(this, 0);

    connect(navigator_, &FamilyTreeNavigator::FamilyTreeClick, this, &BrowsePanel::NodeChosen);
    // The answer goes back through the reference, so the slot has to run during the emit and the
    // connection must stay a direct one.
    connect(navigator_, &FamilyTreeNavigator::CallbackAllowModeChange, this, [this](bool& allow) {
        // Only a team board may leave the kind it was stepping through for the other.
        allow = state_.Activity().Kind() == ActivityKind::TeamBoard;
        // Multiple choice only becomes free response only, and the reverse. With neither or both
        // flags set there is no single kind to leave, and the filter stays.
        if (allow && filter_.MultipleChoiceOnly != filter_.FreeResponseOnly)
            std::swap(filter_.MultipleChoiceOnly, filter_.FreeResponseOnly);
    });
    // A sequence searches under the node chosen in the tree, a board under its column's topic.
    connect(results_, &SearchResultsPane::GetStandardKey, this, [this](int& tree, int& node) {
        if (!state_.IsBoard()) {
            tree = CurrentTree().CurrentTreeID();
            node = CurrentTree().SelectedNodeID();
            return;
        }
        const int column = state_.CurrentColumn();
        // The range is checked before the column is read, as there may be no current column.
        // Without a column or a topic, tree and node are both given as 0.
        const bool chosen = column >= 1 && column <= 5 && state_.Column(column).Topic.Node != 0;
        tree = chosen ? state_.Column(column).Topic.Tree : 0;
        node = chosen ? state_.Column(column).Topic.Node : 0;
    });
    connect(results_, &SearchResultsPane::GotSearchResults, this, [this] {
        // Set first, as StepFrom uses it to tell the end of a search's results from there having
        // been no search.
        searched_ = true;
        // The pane sits on the search tab, so the results are browsed from their start.
        SetBrowseSource(Source::Search);
    });
    connect(results_, &SearchResultsPane::ResultChosen, this, &BrowsePanel::ResultChosen);
    connect(tabs_, &QTabWidget::currentChanged, this, &BrowsePanel::TabPicked);
    // However a question comes on show (a step, a jump by its number, a place clicked, Auto Fill), the count line
    // follows it.
    connect(&state_, &ChooserState::ShownChanged, this, [this] {
        navigator_->DisplayedQuestionChanged(state_.Shown().Id);
        // Goes before the count, which reads the search position that this may reset.
        ForgetSearchPlaceOfOtherQuestion();
        UpdateQuestionCount(false);
    });
}

BrowsePanel::~BrowsePanel() = default;

QSize BrowsePanel::sizeHint() const {
    // The panels beside it keep their places when a search fills the other tab.
    return {navigator_->sizeHint().width() + 2 * kControlSpacing, QWidget::sizeHint().height()};
}

QSize BrowsePanel::minimumSizeHint() const {
    return {navigator_->minimumSizeHint().width() + 2 * kControlSpacing, QWidget::minimumSizeHint().height()};
}

void BrowsePanel::Start() {
    source_ = Source::Tree;
    savedQuestion_ = {};
    lastChoice_ = lastFree_ = {};
    // No node has this key, so the first count after a start is made afresh. It is set before
    // Init, which may already lead to a node being chosen.
    countedNode_ = {-1, -1};
    navigator_->Group().Init();
}

FamilyTree& BrowsePanel::CurrentTree() const {
    return navigator_->CurrentFamilyTree();
}

StandardKey BrowsePanel::ViewedNode() const {
    return CurrentTree().ViewedKey();
}

void BrowsePanel::ClearSearch() {
    search_.ClearSearchResults();
    searched_ = false;
    results_->UpdateComponents(true);
    savedQuestion_ = {};
    // Set directly and not through SetBrowseSource, which would step to a question. The question
    // on show stays.
    source_ = Source::Tree;
    if (tabs_->currentIndex() != kTreeTab) {
        // Unblocked, the change of tab would reach SetBrowseSource with the tree as source
        // already, and that takes a step forward.
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(kTreeTab);
    }
}

void BrowsePanel::Show(QuestionId question, bool plain) {
    preview_.Display(question, plain);
    // The line depends on the node and the kinds too, so it is brought up to date even if the same
    // question is shown again.
    UpdateQuestionCount(false);
}

void BrowsePanel::NodeChosen(FamilyTree* tree, QuestionId first, bool skip) {
    const int node = tree->ViewedKey().Node;
    const SpecialNode kind = tree->GetSpecialNodeType(node);
    // The preview is told the kind of node before Show, so that it is known when the node has no
    // question and a blank is displayed.
    preview_.SetGenerateOffered(node != 0 && kind == SpecialNode::MathActivity);
    preview_.SetBlankNodeKind(kind);
    // No second click may come between the choice and its first question. Disabled, the panel loses the keyboard,
    // which goes back to where it was: a teacher walking the tree with the arrows walks on.
    const QPointer<QWidget> focused = isAncestorOf(QApplication::focusWidget()) ? QApplication::focusWidget() : nullptr;
    setEnabled(false);
    // With skip set, the node is taken over but the question on show stays.
    if (!skip)
        Show(first);
    results_->UpdateComponents(false);
    setEnabled(true);
    // The pointer turns null if the widget was destroyed while the question was being shown.
    if (focused)
        focused->setFocus();
}

void BrowsePanel::ResultChosen() {
    // Results count from 1; anything lower means that none is selected.
    const int number = results_->SelectedResult();
    if (number < 1)
        return;
    // The position must move before Show: the ShownChanged that follows compares the result at
    // this position with the question on show, and would drop the highlight if they differed.
    search_.SetPosition(number);
    Show(search_.GetSearchResult(number).value_or(QuestionId()));
}

void BrowsePanel::TabPicked(int tab) {
    if (tab == kTreeTab)
        SetBrowseSource(Source::Tree);
    else if (tab == kSearchTab)
        SetBrowseSource(Source::Search);
}

// Example: with question 12 on show from the tree, the first change to a search with results steps
// to a result, say 40, and saves 12. Back in the tree 12 is shown and 40 saved, and the next
// change to the search brings 40 back. Called with the source already in use, it takes one step
// forward.
void BrowsePanel::SetBrowseSource(Source source) {
    if (source_ == source) {
        if (source == Source::Tree || search_.Count() > 0)
            Next();
    } else {
        // The question left behind in the other source comes back, and this one is remembered for it.
        const QuestionId leaving = state_.Shown().Id;
        // While this is set, StepFrom returns the saved question instead of stepping. A first
        // visit to the search has nothing saved and so takes a real step.
        enteringSaved_ = !savedQuestion_.IsBlank() || source == Source::Tree;
        source_ = source;
        // A search without results takes no step, so the question from the tree stays on show.
        if (source == Source::Tree || search_.Count() > 0)
            Next();
        // Left set, it would make each later step return the saved question again.
        enteringSaved_ = false;
        // Stored only after Next, which still needs the question saved earlier.
        savedQuestion_ = leaving;
    }
    UpdateQuestionCount(false);
}

// Returns a question number, 0 for a blank question, or kEndOfResults. It sets stop only when the
// tree has nothing further forward; going back, the blank is returned to be shown.
int BrowsePanel::StepFrom(Source source, TreeDirection direction, bool& stop) {
    stop = false;
    if (enteringSaved_)
        return savedQuestion_.Number();
    if (source == Source::Tree) {
        const QuestionId next = navigator_->NextPrevQuestion(direction);
        // At the end of the tree the question on show stays.
        stop = next.IsBlank() && direction == TreeDirection::Forward;
        return next.Number();
    }
    const std::optional<QuestionId> result =
        direction == TreeDirection::Forward ? search_.GetNextSearchResult() : search_.GetPreviousSearchResult();
    // Read after the step, so the pane highlights the result just reached.
    results_->SelectResult(search_.Position());
    results_->UpdateComponents(false);
    if (result)
        return result->Number();
    // Past either end of a search's results the caller offers the tree; where no search was made,
    // a blank question is shown instead.
    return searched_ ? kEndOfResults : 0;
}

void BrowsePanel::Previous() {
    bool stop = false;
    const int step = StepFrom(source_, TreeDirection::Backward, stop);
    if (step == kEndOfResults)
        OfferToBrowseAll(TreeDirection::Backward);
    else
        Show(QuestionId(step));
}

void BrowsePanel::Next() {
    bool stop = false;
    const int step = StepFrom(source_, TreeDirection::Forward, stop);
    if (stop)
        return;
    if (step == kEndOfResults)
        OfferToBrowseAll(TreeDirection::Forward);
    else
        Show(QuestionId(step));
}

QString BrowsePanel::PlaceName() const {
    if (state_.IsBoard()) {
        const int column = state_.CurrentColumn();
        // Outside this range no column is current, and the course's name is used instead.
        if (column >= 1 && column <= 5)
            return state_.Column(column).Title.trimmed();
    }
    return course_.Name().trimmed();
}

void BrowsePanel::OfferToBrowseAll(TreeDirection direction) {
    const QString end = direction == TreeDirection::Forward
                            ? u"You have reached the end of your search results."_qs
                            : u"You have reached the beginning of your search results."_qs;
    // On Yes, the change of tab does the rest: it arrives in TabPicked, which makes the tree the
    // source and brings back the question saved for it. On No, nothing changes.
    if (MessageBox(this, end + u"\r\nWould you like to browse through all questions in "_qs + PlaceName() + u"?"_qs,
                   Buttons::YesNo, Icon::Question) == Reply::Yes)
        tabs_->setCurrentIndex(kTreeTab);
}

// Each kind keeps its own place. Say MC was left at question 12 and FR is browsed at 30: the first
// press of an MC arrow returns to 12 without a step, whichever its direction, and the second steps
// on from there.
void BrowsePanel::StepByKind(TreeDirection direction, bool freeResponse) {
    const QuestionId before = state_.Shown().Id;
    // Set before any step, as Next, Previous and the count look only at questions of these kinds.
    filter_ = {.MultipleChoiceOnly = !freeResponse, .FreeResponseOnly = freeResponse};
    // A reference, so that the assignment below updates the place kept for this kind.
    KindPlace& last = freeResponse ? lastFree_ : lastChoice_;
    if (browsingFree_ != freeResponse && !last.Question.IsBlank()) {
        // Show does not move the tree, so the viewed node is set by hand; the count line is worked
        // out for that node.
        CurrentTree().Position().ViewNodeID = last.Node;
        Show(last.Question, true);
    } else if (direction == TreeDirection::Forward) {
        Next();
    } else {
        Previous();
    }
    const QuestionId shown = state_.Shown().Id;
    // The kind being browsed changes only when another question came on show; a press that found
    // nothing leaves it as it was.
    if (shown != before) {
        browsingFree_ = freeResponse;
        last = {shown, CurrentTree().ViewedKey().Node};
    } else if (browsingFree_ && !last.Question.IsBlank()) {
        // Nothing new was found while free response was browsed: tree and preview go back to the
        // place kept for the kind asked for.
        navigator_->JumpToQuest(last.Question);
        preview_.Display(last.Question, true);
    }
}

// A position below 1 means that no result is being browsed, so there is nothing to forget. A
// result that is itself the question on show keeps its place.
void BrowsePanel::ForgetSearchPlaceOfOtherQuestion() {
    // A question shown that is no result, such as one just saved, leaves no result highlighted or named as browsed.
    if (search_.Position() < 1 || search_.GetSearchResult(search_.Position()) == state_.Shown().Id)
        return;
    search_.SetPosition(0);
    results_->SelectResult(0);
    results_->UpdateComponents(false);
}

void BrowsePanel::UpdateQuestionCount(bool recount) {
    WriteDebugLog(u"updating question count"_qs);
    const StandardKey node = ViewedNode();
    const bool board = state_.IsBoard();
    const QString before = countText_;
    // From here on, 0 means no text, -1 a question not found in the viewed node, and 1 or more its
    // place there. It stays -1 when the tree has no node in view.
    int position = -1;
    int count = 0;
    if (source_ == Source::Search) {
        // The header counts the result on show; a question shown that is no result, such as one just added, is
        // counted as none, and is no archived question either.
        count = search_.Count();
        position = search_.GetSearchResult(search_.Position()) == state_.Shown().Id ? search_.Position() : 0;
    } else if (node.Node != 0) {
        const bool otherKinds = filter_.MultipleChoiceOnly != countedKinds_.MultipleChoiceOnly ||
                                filter_.FreeResponseOnly != countedKinds_.FreeResponseOnly;
        // Counting is spared while node and kinds are those noted last; the caller passes recount
        // when the questions themselves may have changed. The position is looked up each time.
        if (recount || node != countedNode_ || otherKinds)
            count_ = CountNodeQuestions(course_, node, NodeScope::Own, usable_);
        countedKinds_ = filter_;
        count = count_;
        position = GetQuestionPositionInNode(course_, {node, state_.Shown().Id}, usable_).value_or(-1);
    }
    if (position == 0) {
        countText_.clear();
    } else if (position == -1) {
        // A board shows no count for a question filed elsewhere: the count of another would read as its place.
        countText_ = board ? QString() : u"Archived Question"_qs;
    } else {
        // The third of twelve usable questions reads "Question 3 of 12".
        countText_ = u"Question %1 of %2"_qs.arg(position).arg(count);
    }
    countedNode_ = node;
    // Sent only for a new text, so a listener has to keep the last one it was given.
    if (countText_ != before)
        emit CountChanged(countText_);
    WriteDebugLog(u"finished updating count"_qs);
}

// The buttons are returned in the order of the table: back and forward for MC, then the same for
// FR. Placing them in a layout is up to the caller.
std::vector<QPushButton*> BrowsePanel::MakeKindButtons() {
    struct Kind {
        const char16_t* Name;
        const char16_t* Caption;
        const char16_t* Tip;
        TreeDirection Direction;
        bool FreeResponse;
    };
    static constexpr Kind kKinds[] = {
        {u"btnMCLeft", u"MC", u"Previous Multiple Choice Question", TreeDirection::Backward, false},
        {u"btnMCRight", u"MC", u"Next Multiple Choice Question", TreeDirection::Forward, false},
        {u"btnFRLeft", u"FR", u"Previous Free Response Question", TreeDirection::Backward, true},
        {u"btnFRRight", u"FR", u"Next Free Response Question", TreeDirection::Forward, true},
    };
    std::vector<QPushButton*> buttons;
    for (const Kind& kind : kKinds) {
        const QString icon = kind.Direction == TreeDirection::Forward ? u"go-next"_qs : u"go-previous"_qs;
        // The click handler holds its own copy of the entry, so each button keeps its own
        // direction and kind.
        QPushButton* button = MakeButton(QString::fromUtf16(kind.Name), QString::fromUtf16(kind.Caption), icon,
                                         [this, kind] { StepByKind(kind.Direction, kind.FreeResponse); });
        button->setToolTip(QString::fromUtf16(kind.Tip));
        // Two buttons share each caption, so the tip, which also tells the direction, serves as
        // the name that a screen reader speaks.
        button->setAccessibleName(QString::fromUtf16(kind.Tip));
        buttons.push_back(button);
    }
    return buttons;
}
