/*
 * Links the navigator's tree with the preview panel through the chooser state. A category click or
 * a step puts a question into the state, and the state's ShownChanged brings ShowQuestion to draw
 * it and move the tree to match. While the tree is being moved from here, jumping_ is set, so that
 * a click it signals meanwhile does not change the shown question. The topic and title are kept
 * separately and change only when the listing is narrowed or widened.
 */
#include "game/chooser/ui/tree_browser.h"

#include <QLabel>
#include <QTabWidget>

#include "database/open_course.h"
#include "game/chooser/chooser_state.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "questions/media/course_pictures.h"
#include "trees/tree_nodes.h"
#include "trees/ui/family_tree_navigator.h"

TreeBrowser::TreeBrowser(ChooserState& state, const OpenCourse& course, QuestionKinds kinds, QWidget* parent)
    : QObject(parent),
      state_(state),
      course_(course),
      kinds_(kinds),
      preferences_(ReadTreePreferences(course)),
      preview_(new QWidget(parent)),
      panel_(new QuestionPanel(preview_)),
      questionId_(MakeLabel({}, u"lblQuestID"_qs)),
      browse_(new QTabWidget(parent)) {
    preview_->setObjectName(u"vseDispQuest"_qs);
    panel_->setObjectName(u"questPanel"_qs);
    panel_->DisableAnswerBars();
    // The panel shows the id itself; the label holds it for the window's messages.
    questionId_->hide();
    Column{Grow(panel_), questionId_}.AttachTo(preview_, 0);

    // Decides which questions the navigator may offer, judged by the kinds this browser was made
    // with.
    const QuestionTest usable = [this](QuestionId id) {
        return CheckQuestionIdForGame(course_.Bank(), id, kinds_) == QuestionUse::Playable;
    };
    navigator_ = new FamilyTreeNavigator(course, preferences_,
                                         {.ShowMisc = true, .DisplayRoot = true, .NarrowTree = true}, usable, browse_);
    navigator_->setObjectName(u"ftnStandards"_qs);
    browse_->setObjectName(u"vstBrowseMode"_qs);
    browse_->addTab(navigator_, u"All Questions"_qs);
    browse_->setTabToolTip(0, u"Browse through all questions in the currently selected category"_qs);
    auto* search = MakeParagraph(u"Search the bank from the tree's search box; its results are listed here."_qs,
                                 u"srcSearchResults"_qs);
    browse_->addTab(search, u"Search Results"_qs);
    browse_->setTabToolTip(1, u"Browse through the results of a search"_qs);
    browse_->setTabEnabled(1, false);

    connect(navigator_, &FamilyTreeNavigator::FamilyTreeClick, this, [this](FamilyTree*, QuestionId first, bool skip) {
        // Setting the shown question while the tree is only following it would replace that
        // question with the first one of its category, hence the test of jumping_.
        if (skip || jumping_ || first.IsBlank())
            return;
        PlayQuestion question;
        question.Id = first;
        state_.Show(question);
    });
    // Both connections are made before Init, so that a category click signalled during it is
    // handled.
    connect(&state_, &ChooserState::ShownChanged, this, &TreeBrowser::ShowQuestion);
    navigator_->Group().Init();
    // Node 1 is the root of a tree, so this topic stands for the whole of it, with the course's
    // name as its title.
    topic_ = {navigator_->CurrentFamilyTree().CurrentTreeID(), 1};
    topicTitle_ = course_.Name();
    // The state may have held a question before the connection was made, so it is drawn once by
    // hand.
    ShowQuestion();
}

// A question that is blank or not found in the bank clears the preview and leaves the tree where
// it is.
void TreeBrowser::ShowQuestion() {
    const PlayQuestion& shown = state_.Shown();
    const std::optional<Question> question = shown.IsBlank() ? std::nullopt : course_.Bank().Find(shown.Id);
    if (!question) {
        questionId_->clear();
        panel_->ShowForBlankQuestion(0);
        return;
    }
    questionId_->setText(u"Catalog # %1"_qs.arg(shown.Id.Number()));
    // The answer order comes from the state's question, since the bank's question does not know in
    // which order it is played.
    const QuestionMarkupOptions options{.AnswerOrder = shown.AnswerOrder,
                                        .SharesDescription = course_.Bank().IsGrouped(shown.Id)};
    (void)LoadQuestionIntoPanel(*panel_, session_, *question, options, CoursePictures(course_), kWithAnswers,
                                std::max(question->AnswerCount(), 1));
    jumping_ = true;
    navigator_->DisplayedQuestionChanged(shown.Id);
    jumping_ = false;
}

// Tree 1 is the classification; any other number selects the state standards. The type is switched
// first, so that the tree fetched next is the one the topic belongs to.
void TreeBrowser::NarrowToTopic(StandardKey topic, const QString& title) {
    topic_ = topic;
    topicTitle_ = title.trimmed();
    navigator_->Group().Selector().SetCurrentTreeType(topic.Tree == 1 ? TreeType::Classification : TreeType::State);
    FamilyTree& tree = navigator_->CurrentFamilyTree();
    // Only the topic, what leads to it and what lies under it are listed.
    QSet<int> nodes;
    for (int node : GetNodePath(course_, topic))
        nodes.insert(node);
    for (int node : GetDescendantNodes(course_, topic))
        nodes.insert(node);
    nodes.insert(topic.Node);
    tree.Model().SetStandardFilter(nodes);
    // The row is made current without a click, so that the preview keeps its question until the teacher picks one.
    tree.SetDisplayedTree(topic.Tree);
    (void)tree.ExpandToNode(topic.Node);
    // The row is looked up last, as the filter and the expansion decide which rows there are.
    tree.MoveToRow(tree.Model().RowOf(topic.Node));
    tree.ClearView();
}

// An empty filter lists everything. The tree type in use is kept, and the listed topic goes back
// to the root.
void TreeBrowser::ShowWholeTree() {
    FamilyTree& tree = navigator_->CurrentFamilyTree();
    tree.Model().SetStandardFilter({});
    tree.SetDisplayedTree(tree.CurrentTreeID());
    topic_ = {tree.CurrentTreeID(), 1};
    topicTitle_ = course_.Name();
}

StandardKey TreeBrowser::ListedTopic() const {
    return topic_;
}

QString TreeBrowser::ListedTopicTitle() const {
    return topicTitle_;
}

// Moves the tree alone: with jumping_ set, the shown question stays as it is.
void TreeBrowser::JumpToQuestion(QuestionId question) {
    jumping_ = true;
    (void)navigator_->JumpToQuest(question);
    jumping_ = false;
}

// Agrees with ShowQuestion, which also treats an id the bank lacks as blank.
bool TreeBrowser::PreviewIsBlank() const {
    return state_.Shown().IsBlank() || !course_.Bank().Contains(state_.Shown().Id);
}

void TreeBrowser::Step(TreeDirection direction) {
    const QuestionId next = navigator_->NextPrevQuestion(direction);
    if (next.IsBlank() || next == state_.Shown().Id)
        return;
    // A fresh PlayQuestion carries just the id, so nothing of the previous question, such as its
    // answer order, is taken along.
    PlayQuestion question;
    question.Id = next;
    state_.Show(question);
}

// Moves between the topics directly below the root and stops at either end. With tops 2, 5 and 9
// and node 7 under 5 selected, forward goes to 9 and backward to 5 itself; from 5, backward goes
// to 2. On the root, forward picks 2 and backward does nothing.
void TreeBrowser::SelectAdjacentTopNode(TreeDirection direction) {
    FamilyTree& tree = navigator_->CurrentFamilyTree();
    const std::vector<int> tops = GetChildNodes(course_, {tree.CurrentTreeID(), 1});
    if (tops.empty())
        return;
    const int viewed = tree.SelectedNodeID();
    auto at = std::ranges::find(tops, viewed);
    if (at == tops.end()) {
        // Below a top-level topic, or on the root: go from the topic that holds the choice.
        const NodePath path = GetNodePath(course_, tree.SelectedKey());
        // The path starts at the root, so its second entry is the top-level topic; the root's own
        // path has no such entry.
        at = path.size() >= 2 ? std::ranges::find(tops, path[1]) : tops.end();
        if (at == tops.end()) {
            if (direction == TreeDirection::Forward)
                tree.SelectStandard({tree.CurrentTreeID(), tops.front()});
            return;
        }
        if (direction == TreeDirection::Backward && *at != viewed)
            return (void)tree.SelectStandard({tree.CurrentTreeID(), *at});
    }
    const long step = direction == TreeDirection::Forward ? 1 : -1;
    const long place = (at - tops.begin()) + step;
    if (place < 0 || place >= long(tops.size()))
        return;
    tree.SelectStandard({tree.CurrentTreeID(), tops[size_t(place)]});
}

void TreeBrowser::HighlightAnswer(int answer) {
    panel_->HighlightAnswer(answer, QColor(0, 0, 255));
}

// Relies on the tree having been added as the first tab in the constructor.
bool TreeBrowser::ShowsTree() const {
    return browse_->currentIndex() == 0;
}
