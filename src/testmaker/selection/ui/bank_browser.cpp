/*
 * Turns tree clicks, steps and searches into lists for the SelectionState, and follows that state
 * back so that the tree can mark the question on show. The node listed last is kept in listedNode_
 * and the question browsed last in browsedQuestion_. Comparing listedNode_ with the tree's viewed
 * node tells whether the list still belongs to the tree. Resume uses both to come back from a
 * search, a group or the exam, and goes through ListViewedNode, which also explains an empty
 * category.
 */
#include "testmaker/selection/ui/bank_browser.h"

#include "common/ui/message_box.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/theme.h"
#include "questions/search/ui/search_dialog.h"
#include "testmaker/selection/selection_state.h"
#include "testmaker/shell/workspace.h"
#include "trees/tree_nodes.h"
#include "trees/ui/family_tree_navigator.h"

namespace {

const QString kToBegin = u"To begin, select a category from the tree to the right..."_qs;
const QString kUseGenerate =
    u"Please click on the Generate button on the top of the screen to automatically create questions from this "
    "topic "_qs;
const QString kNoneForState =
    u"Sorry, there are no questions classified for your state yet; however, if you wish to classify questions here "
    "yourself, you can do so in the Editing Suite."_qs;

// True for a tree that has nodes below its root but no question anywhere under it. The
// classification tree is excluded, so its empty categories get the ordinary text.
bool IsUnusedStateTree(const OpenCourse& course, int tree) {
    const StandardKey root{tree, kRootNode};
    return tree != kClassificationTree && HasChildNodes(course, root) &&
           CountNodeQuestions(course, root, NodeScope::WithDescendants, {}, 1) == 0;
}

}  // namespace

BankBrowser::BankBrowser(Workspace& work, SelectionState& state)
    : work_(work),
      state_(state),
      search_(work.Course, work.Filter.Test()),
      navigator_(new FamilyTreeNavigator(work.Course, work.Trees, {.ShowMisc = true, .NarrowTree = true},
                                         work.Filter.Test())) {
    Column{Card(navigator_)}.AttachTo(this, 0);
    setFocusProxy(navigator_);

    connect(navigator_, &FamilyTreeNavigator::FamilyTreeClick, this, [this] {
        // A click on the node that was listed last returns to the question browsed there, for
        // instance after a look at search results. Another node passes a blank id, and the list
        // opens on its first row.
        RunCommand([this] { ListViewedNode(ViewedNode() == listedNode_ ? browsedQuestion_ : QuestionId()); });
    });
    const auto follow = [this] { RunCommand([this] { FollowQuestionIntoTree(); }); };
    connect(&navigator_->Group(), &FamilyTreeGroup::FamilyTreeChanged, this, follow);
    connect(&navigator_->Group(), &FamilyTreeGroup::TreeIDChanged, this, [this, follow] {
        ForgetLastTree(work_.Course);
        follow();
    });
    connect(&state, &SelectionState::Changed, this, [this] { RunCommand([this] { FollowState(); }); });
}

void BankBrowser::Start(bool atFirstLeaf) {
    navigator_->Group().Init();
    // Resume also runs when no first leaf could be selected, so that a list, or the reason for an
    // empty one, still goes out.
    if (!atFirstLeaf || !navigator_->CurrentFamilyTree().SelectFirstLeaf())
        Resume();
}

const FamilyTreeSelector& BankBrowser::Selector() const {
    return navigator_->Group().Selector();
}

StandardKey BankBrowser::ChosenNode() const {
    return navigator_->CurrentFamilyTree().SelectedKey();
}

StandardKey BankBrowser::ViewedNode() const {
    return navigator_->CurrentFamilyTree().ViewedKey();
}

void BankBrowser::Resume() {
    ListViewedNode(browsedQuestion_);
}

std::vector<QuestionId> BankBrowser::QuestionsOf(StandardKey node) const {
    if (node.Node == 0)
        return {};
    std::vector<QuestionId> questions = GetNodeQuestionIDs(work_.Course, node, NodeScope::Own, work_.Filter.Test());
    // The navigator's direction flag is read here, at listing time, so a change of order shows
    // only once the category is listed again.
    if (navigator_->Reverse())
        std::ranges::reverse(questions);
    return questions;
}

void BankBrowser::ListViewedNode(QuestionId current) {
    listedNode_ = ViewedNode();
    std::vector<QuestionId> questions = QuestionsOf(listedNode_);
    if (questions.empty())
        ExplainEmptyNode(listedNode_);
    state_.List(SelectionView::Browsing, std::move(questions), current);
}

// Node 0 is tested first, because the later tests ask about a real node; the general text comes
// last, when no special reason applies.
void BankBrowser::ExplainEmptyNode(StandardKey node) {
    if (node.Node == 0)
        emit NothingToList(kToBegin, Theme::MutedText);
    else if (navigator_->CurrentFamilyTree().GetSpecialNodeType(node.Node) == SpecialNode::MathActivity)
        emit NothingToList(kUseGenerate, Theme::MutedText);
    else if (IsUnusedStateTree(work_.Course, node.Tree))
        emit NothingToList(kNoneForState, Theme::Accent);
    else
        emit NothingToList(NoQuestionsInCategoryText(), Theme::MutedText);
}

void BankBrowser::FollowState() {
    if (state_.View() == SelectionView::SearchResults)
        search_.SetPosition(state_.CurrentRow() + 1);
    // A group's members may be filed elsewhere; the tree, which stays on show, marks where.
    if (state_.View() == SelectionView::GroupPreview)
        navigator_->DisplayedQuestionChanged(state_.CurrentId());
    if (state_.View() != SelectionView::Browsing)
        return;
    // Reached only while browsing, so a search, a group or the exam leaves browsedQuestion_ alone
    // and Resume can return to it.
    browsedQuestion_ = state_.CurrentId();
    navigator_->DisplayedQuestionChanged(browsedQuestion_);
}

void BankBrowser::FollowQuestionIntoTree() {
    // A question that the other tree does not know stays on show with its neighbours.
    const QuestionId id = state_.CurrentId();
    // The filter is asked before the jump, so a question that it hides does not move the tree.
    // GoTo then stands on the question if the list holds it.
    if (!id.IsBlank() && work_.Filter.Passes(id) && navigator_->JumpToQuest(id) != 0)
        state_.GoTo(id);
}

void BankBrowser::ShowCategory(int node) {
    navigator_->JumpToNode(node);
}

void BankBrowser::ShowQuestion(QuestionId id) {
    if (work_.Filter.Passes(id) && navigator_->JumpToQuest(id) != 0 && state_.GoTo(id))
        return;
    // Reached when the filter hides the question, the tree does not know it, or the list lacks it.
    // It is then listed alone, and the cleared node marks the list as not the tree's, so that a
    // step past its end resumes the viewed category.
    listedNode_ = {};
    state_.List(SelectionView::Browsing, {id});
}

// The direction serves as an offset to the row. Inside the list that is all; beyond either end the
// view decides: the exam and search results offer to browse, browsing goes on through the tree,
// and a group preview stays where it is.
void BankBrowser::Step(TreeDirection direction) {
    const int row = state_.CurrentRow() + static_cast<int>(direction);
    if (row >= 0 && row < state_.RowCount())
        state_.GoToRow(row);
    else if (state_.View() == SelectionView::Selected || state_.View() == SelectionView::SearchResults)
        OfferToBrowse(direction);
    else if (state_.View() == SelectionView::Browsing && ViewedNode().Node != 0)
        StepThroughTree(direction);
}

void BankBrowser::StepThroughTree(TreeDirection direction) {
    if (listedNode_ != ViewedNode())
        return Resume();  // The list is not the category's, as after a search that found nothing.
    // This call may move the tree to another category. If the list is not yet that category's, it
    // is listed standing on the question found; otherwise going to the row is enough.
    const QuestionId next = navigator_->NextPrevQuestion(direction);
    if (ViewedNode() != listedNode_)
        ListViewedNode(next);
    else
        state_.GoTo(next);
}

void BankBrowser::OfferToBrowse(TreeDirection direction) {
    const QString end = direction == TreeDirection::Forward ? u"last"_qs : u"first"_qs;
    const QString what =
        state_.View() == SelectionView::SearchResults ? u"search result"_qs : u"selected question in your test"_qs;
    const QString offer =
        u"You have reached the %1 %2.  Would you like to browse for more questions to add in the tree?"_qs;
    if (Confirm(this, offer.arg(end, what)))
        Resume();
}

void BankBrowser::SetNewestFirst(bool on) {
    navigator_->SetReverse(on);
    // Only the viewed category's own list is read again; the exam, search results and a question
    // listed alone keep their order. Resume passes the browsed question, so the same one stays on
    // show at its new row: row 0 of 10 becomes row 9.
    if (state_.View() == SelectionView::Browsing && state_.RowCount() > 0 && listedNode_ == ViewedNode())
        Resume();
}

// A search is run again and the exam's list stays as it is, while browsing and a group preview go
// on to the category.
void BankBrowser::ApplyFilters() {
    if (state_.View() == SelectionView::SearchResults)
        return ShowSearchResults(RepeatSearch(this, search_));
    if (state_.View() == SelectionView::Selected)
        return;
    // Another of the chosen category's subcategories may still have something to offer.
    if (QuestionsOf(ViewedNode()).empty() && ChosenNode().Node != 0)
        navigator_->CurrentFamilyTree().ReselectNode();
    else
        Resume();
}

void BankBrowser::QuickSearch(const QString& terms) {
    ShowSearchResults(::QuickSearch(this, search_, terms, navigator_->Group().CurrentTreeID(), true));
}

void BankBrowser::FullSearch() {
    ShowSearchResults(ShowSearchForm(this, search_, navigator_->Group().CurrentTreeID()));
}

void BankBrowser::ShowSearchResults(bool found) {
    // The browsed node and question are left alone here, so that Resume still leads back to them
    // from the results.
    if (found)
        return state_.List(SelectionView::SearchResults, search_.Results());
    listedNode_ = {};
    emit NothingToList(kToBegin, Theme::MutedText);
    state_.List(SelectionView::Browsing, {});
}
