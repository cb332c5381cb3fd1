/*
 * Puts the preview and the browse panel behind one object that the window can drive. Both panels
 * are built on the same course and chooser state, and steps and jumps are handed on to the browse
 * panel. The topic listed is kept here, and narrowing the tree or widening it again sets that
 * topic together with the tree's filter, so that the two agree. Key presses that may fail answer
 * with a PressResult that carries the reason.
 */
#include "game/chooser/ui/bank_browsing.h"

#include "database/open_course.h"
#include "game/chooser/chooser_state.h"
#include "game/chooser/ui/browse_panel.h"
#include "game/chooser/ui/question_preview.h"
#include "game/flow/question_checks.h"
#include "game/model/game.h"
#include "trees/tree_nodes.h"
#include "trees/ui/family_tree_navigator.h"

BankBrowsing::BankBrowsing(Context context, QWidget* parent)
    : QObject(parent),
      context_(std::move(context)),
      preview_(new QuestionPreview({.Course = context_.Course,
                                    .State = context_.State,
                                    .Sound = context_.Sound,
                                    .SpeechProblem = context_.SpeechProblem},
                                   parent)),
      browse_(new BrowsePanel(context_.Course, context_.Trees, context_.State, *preview_, parent)) {
    // Connected before Start: CountChanged is emitted only when the text differs from the last
    // one, so a text written during the start would not be sent again.
    connect(browse_, &BrowsePanel::CountChanged, preview_, &QuestionPreview::SetCountText);
    browse_->Start();
    // Read after Start, which initialises the navigator that the tree comes from.
    topic_ = {browse_->CurrentTree().CurrentTreeID(), kRootNode};
    topicTitle_ = context_.Course.Name();
}

QWidget* BankBrowsing::PreviewWidget() {
    return preview_;
}

QWidget* BankBrowsing::BrowseWidget() {
    return browse_;
}

void BankBrowsing::NarrowToTopic(StandardKey topic, const QString& title) {
    // This also makes the tree the browsed source again, without taking a step, so the topic
    // chosen below is browsed in the tree.
    browse_->ClearSearch();
    // Stepping by kind may have left one kind only. The panel's question test reads this filter at
    // each call, so it is set before the tree is filled.
    browse_->Filter() = KindsFor(context_.State.Activity().Kind());
    topic_ = topic;
    topicTitle_ = title.trimmed();
    FamilyTreeNavigator& navigator = browse_->Navigator();
    // The type is switched first, as the tree fetched next is the navigator's current one.
    navigator.Group().Selector().SetCurrentTreeType(topic.Tree == kClassificationTree ? TreeType::Classification
                                                                                      : TreeType::State);
    FamilyTree& tree = navigator.CurrentFamilyTree();
    // Only the topic, what leads to it and what lies under it are listed.
    QSet<int> nodes{topic.Node};
    for (int node : GetNodePath(context_.Course, topic))
        nodes.insert(node);
    for (int node : GetDescendantNodes(context_.Course, topic))
        nodes.insert(node);
    tree.Model().SetStandardFilter(nodes);
    tree.SetDisplayedTree(topic.Tree);
    tree.ExpandToNode(topic.Node);
    tree.SelectStandard(topic);
}

void BankBrowsing::ShowWholeTree() {
    FamilyTree& tree = browse_->CurrentTree();
    // The empty set lifts the filter that NarrowToTopic set; the tree is then displayed anew under
    // its own ID.
    tree.Model().SetStandardFilter({});
    tree.SetDisplayedTree(tree.CurrentTreeID());
    topic_ = {tree.CurrentTreeID(), kRootNode};
    topicTitle_ = context_.Course.Name();
}

void BankBrowsing::JumpToQuestion(QuestionId question) {
    (void)browse_->Navigator().JumpToQuest(question);
}

bool BankBrowsing::PreviewIsBlank() const {
    const QuestionId shown = context_.State.Shown().Id;
    return shown.IsBlank() || !context_.Course.Bank().Contains(shown);
}

void BankBrowsing::Step(TreeDirection direction) {
    if (direction == TreeDirection::Forward)
        browse_->Next();
    else
        browse_->Previous();
}

// With top topics 4, 9 and 15 and a category under 9 chosen, Forward chooses 15 and Backward
// chooses 9 itself. With 9 chosen, Backward chooses 4.
PressResult BankBrowsing::SelectAdjacentTopNode(TreeDirection direction) {
    FamilyTree& tree = browse_->CurrentTree();
    const std::vector<int> tops = GetChildNodes(context_.Course, {tree.CurrentTreeID(), kRootNode});
    if (tops.empty())
        return PressResult::Refused(u"the tree has no topics to choose from"_qs);
    const auto choose = [&tree](int node) {
        tree.SelectStandard({tree.CurrentTreeID(), node});
        return PressResult::Acted();
    };
    // From the top-level topic that holds the chosen category; before the first, the first.
    const NodePath path = GetNodePath(context_.Course, tree.SelectedKey());
    // A path starts at the root, so its second entry is the top-level topic. The root alone gives
    // a path too short for that, and 0, which is then not found among the topics.
    const int held = std::ranges::find(tops, tree.SelectedNodeID()) != tops.end() ? tree.SelectedNodeID()
                     : path.size() >= 2                                           ? path[1]
                                                                                  : 0;
    const auto at = std::ranges::find(tops, held);
    if (at == tops.end()) {
        if (direction == TreeDirection::Forward)
            return choose(tops.front());
        return PressResult::Refused(u"no topic is chosen to go back from"_qs);
    }
    if (direction == TreeDirection::Backward && held != tree.SelectedNodeID())
        return choose(held);
    // Signed, so that stepping back from the first topic gives -1 and is refused rather than
    // wrapping round to a huge index.
    const long place = (at - tops.begin()) + (direction == TreeDirection::Forward ? 1 : -1);
    if (place < 0)
        return PressResult::Refused(u"the first topic is chosen already"_qs);
    if (place >= std::ssize(tops))
        return PressResult::Refused(u"the last topic is chosen already"_qs);
    return choose(tops[static_cast<size_t>(place)]);
}

// An empty text means that the answer can be marked. The checks run in order and the first that
// fails gives the reason, so a hidden preview is reported before anything about its answers.
QString BankBrowsing::MarkRefusal(int answer) const {
    const QuestionPanel& panel = preview_->Panel();
    if (!panel.isVisible())
        return u"the preview of the question is not on show"_qs;
    if (panel.HighlightedAnswer() == answer)
        return u"answer %1 is marked already"_qs.arg(answer);
    if (panel.AnswerArea(answer).isEmpty())
        return u"the question shown has no answer %1"_qs.arg(answer);
    if (panel.HasAnswerPictures())
        return u"the answers of the question shown are pictures, which are not marked"_qs;
    if (!panel.CanHighlight(answer))
        return u"the question shown has no answer %1 written out"_qs.arg(answer);
    return {};
}

PressResult BankBrowsing::HighlightAnswer(int answer) {
    if (const QString why = MarkRefusal(answer); !why.isEmpty())
        return PressResult::Refused(why);
    preview_->Panel().HighlightAnswer(answer, QColor(0, 0, 255));
    return PressResult::Acted();
}

bool BankBrowsing::ShowsTree() const {
    return browse_->BrowseSource() == BrowsePanel::Source::Tree;
}
