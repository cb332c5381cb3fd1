/*
 * Links the browsing of questions to the rows of a FamilyTreeGroup. A click leads through OnClick
 * and Enter to the first usable question of a category, and NextPrevQuestion steps on from there,
 * asking before it leaves the category. Two nodes are kept apart in the tree's BrowsePosition:
 * ViewListID is the row being browsed, ViewNodeID the node in which the current question was
 * found. The host shows the question it is handed and reports it through DisplayedQuestionChanged,
 * which colours the tree from that position.
 */
#include "trees/ui/family_tree_navigator.h"

#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "database/rows/math_rows.h"
#include "platform/widgets/layout.h"
#include "trees/classifications.h"
#include "trees/tree_nodes.h"
#include "trees/ui/category_list.h"

namespace {

ListedRows RowsOf(FamilyTree& tree) {
    const QModelIndexList rows = tree.Model().Rows();
    // The place of the current row is an index into Nodes, or -1 when no row is current.
    ListedRows listed{{}, static_cast<int>(rows.indexOf(tree.List().currentIndex()))};
    for (const QModelIndex& row : rows)
        listed.Nodes.push_back(tree.Model().NodeOf(row));
    return listed;
}

bool HoldsActivities(const CourseDatabase& course, StandardKey node) {
    const Table<ActivityClassificationRow> filing = course.TableOf<ActivityClassificationRow>();
    // A course without this table simply holds no activities.
    if (!filing.Exists())
        return false;
    for (const ActivityClassificationRow& row : filing.Rows(ActivityClassificationRow::ByNodeNumber, node.Node)) {
        // The lookup goes by node number alone, which different trees may share, so the tree has
        // to be compared as well.
        if (row.Key == node)
            return true;
    }
    return false;
}

QString QuotedRowText(FamilyTree& tree, int node) {
    return u'\'' + tree.Model().RowOf(node).data().toString() + u'\'';
}

}  // namespace

QString NoQuestionsInCategoryText() {
    return u"Sorry, there are no questions classified in this category yet; however, if you wish to classify "
           "questions here yourself, you can do so in the Editing Suite."_qs;
}

FamilyTreeNavigator::FamilyTreeNavigator(const OpenCourse& course, TreePreferences& preferences,
                                         const FamilyTreeOptions& options, QuestionTest usable, QWidget* parent)
    : TreeEventSource(parent),
      course_(course),
      walk_{std::move(usable)},
      group_(new FamilyTreeGroup(course, preferences, options)) {
    setObjectName(u"ftnNavigator"_qs);
    Column{group_}.AttachTo(this, 0);
    setFocusProxy(group_);
    Relay(group_);
    connect(group_, &FamilyTreeGroup::Click, this, &FamilyTreeNavigator::OnClick);
}

void FamilyTreeNavigator::OnClick(FamilyTree* tree) {
    // While the trees are being switched, the host gets a blank question and no search is made.
    if (group_->IsSwitching()) {
        emit FamilyTreeClick(tree, {}, false);
        return;
    }
    if (tree->SelectedNodeID() == 0)
        return;

    const std::optional<QuestionPlace> place = Enter(*tree);
    if (!place)
        return Refuse(*tree);

    BrowsePosition& position = tree->Position();
    // Has to be worked out before ViewNodeID is overwritten below. With node 12 on view, entering
    // 12 again on a highlighted row gives true; after JumpToNode has set ViewNodeID to 0, the same
    // click gives false.
    const bool unchanged = place->Node.Node == position.ViewNodeID &&
                           tree->Model().HighlightOf(tree->List().currentIndex()) != SpecialNode::None;
    position.ViewNodeID = place->Node.Node;
    // The chosen row and the entered node can differ: choosing topic 3, whose activities stand
    // under its child 8, gives ViewListID 3 and ViewNodeID 8.
    position.ViewListID = position.SelectedNodeID;
    tree->List().StepOver({});
    emit FamilyTreeClick(tree, place->Question, unchanged);
}

std::optional<QuestionPlace> FamilyTreeNavigator::Enter(const FamilyTree& tree) {
    const auto attempt = [&] { return EnterCategory(course_, tree.SelectedKey(), tree.IsSelectedNodeMisc(), walk_); };
    std::optional<QuestionPlace> place = attempt();
    if (!place) {
        bool allow = false;
        // The handler answers by setting the reference, so it has to be connected directly. On a
        // yes, the search is made once more and its result stands, even if empty.
        emit CallbackAllowModeChange(allow);
        if (allow)
            place = attempt();
    }
    // A topic of math activities without questions of its own is entered all the same, wherever it stands in the
    // tree, so that the teacher can make questions from it there.
    if ((!place || place->Question.IsBlank()) &&
        tree.GetSpecialNodeType(tree.SelectedNodeID()) == SpecialNode::MathActivity)
        return QuestionPlace{.Node = {tree.CurrentTreeID(), ActivityNodeAtOrBelow(tree, tree.SelectedNodeID())}};
    return place;
}

int FamilyTreeNavigator::ActivityNodeAtOrBelow(const FamilyTree& tree, int node) const {
    // The tree marks a node on the way to activities as it marks one that holds them, so the first marked child
    // leads on down.
    for (;;) {
        // Tested before going down, so the highest node that holds activities wins. If 3 and 8 are
        // marked on the way to 20 and only 20 holds any, the walk goes 3, 8, 20.
        if (HoldsActivities(course_, {tree.CurrentTreeID(), node}))
            return node;
        const std::vector<int> children = GetChildNodes(course_, {tree.CurrentTreeID(), node});
        const auto next = std::ranges::find_if(
            children, [&](int child) { return tree.GetSpecialNodeType(child) == SpecialNode::MathActivity; });
        if (next == children.end())
            return node;
        node = *next;
    }
}

void FamilyTreeNavigator::Refuse(FamilyTree& tree) {
    // Has to come before BrowseRow, which moves the current row away from the refused one. If 7 is
    // being browsed and the arrow key reaches an empty 8, the list returns to 7 and the next press
    // passes over 8.
    tree.List().StepOver(tree.List().currentIndex());
    MessageBox(this, NoQuestionsInCategoryText());
    BrowseRow(tree, tree.Model().RowOf(tree.Position().ViewListID));
    emit FamilyTreeClick(&tree, {}, false);
}

/// Makes a row the browsed category without looking for its first question.
void FamilyTreeNavigator::BrowseRow(FamilyTree& tree, const QModelIndex& row) {
    // MoveToRow raises no Click, so OnClick does not run and the position set by the caller is not
    // replaced by a search.
    tree.MoveToRow(row);
    if (!row.isValid())
        return;
    tree.Position().ViewListID = tree.SelectedNodeID();
    emit FamilyTreeClick(&tree, {}, tree.List().isExpanded(row));
}

void FamilyTreeNavigator::DisplayedQuestionChanged(QuestionId question) {
    FamilyTree& tree = CurrentFamilyTree();
    tree.Position().ViewQuestID = question;
    // The highlights depend on ViewNodeID as well as on the question, so the position must already
    // be up to date when the host calls this.
    tree.SetSpecialNodes(QuestionHighlights(course_, question, tree.ViewedKey()));
}

QuestionId FamilyTreeNavigator::NextPrevQuestion(TreeDirection direction) {
    FamilyTree& tree = CurrentFamilyTree();
    BrowsePosition& position = tree.Position();
    // The plan changes nothing yet. Each case below applies what it needs, so a refused step
    // leaves position and row untouched.
    const BrowseStep step = PlanBrowseStep(course_, tree.CurrentTreeID(), position, RowsOf(tree), direction, walk_);
    switch (step.Outcome) {
        case BrowseStep::Kind::Lost: return {};
        // Returning the question already on view tells the host that nothing has moved; a refusal
        // below does the same. A lost place gives a blank ID instead.
        case BrowseStep::Kind::End: ReportEnd(direction); return position.ViewQuestID;
        // The question lies within the browsed category, so ViewNodeID follows it while the chosen
        // row and ViewListID stay.
        case BrowseStep::Kind::Within: position.ViewNodeID = step.Place.Node.Node; break;
        case BrowseStep::Kind::ToParent:
        case BrowseStep::Kind::ToOther:
            if (!AgreesToLeave(tree, step, direction))
                return position.ViewQuestID;
            // Set before BrowseRow, whose FamilyTreeClick lets the host read the position.
            position.ViewNodeID = step.Place.Node.Node;
            BrowseRow(tree, tree.Model().RowOf(step.Proposed));
            break;
    }
    return step.Place.Question;
}

bool FamilyTreeNavigator::AgreesToLeave(FamilyTree& tree, const BrowseStep& step, TreeDirection direction) {
    const QString limit = direction == TreeDirection::Forward ? u"last question"_qs : u"first question"_qs;
    const QString proposal = step.Outcome == BrowseStep::Kind::ToParent
                                 ? u"Do you wish to browse other questions also classified in its parent category:"_qs
                                 : u"Do you wish to change the category you're browsing to: "_qs;
    // All four texts go into a single arg call, so a percent sign followed by a digit in a
    // category's name is not taken for a place to fill.
    return Confirm(this, u"You have reached the %1 in the category you selected to browse:\n%2\n\n%3\n%4?"_qs.arg(
                             limit, QuotedRowText(tree, tree.Position().ViewListID), proposal,
                             QuotedRowText(tree, step.Proposed)));
}

void FamilyTreeNavigator::ReportEnd(TreeDirection direction) {
    const bool forward = direction == TreeDirection::Forward;
    const QString text =
        u"You have reached the %1 of this category tree and there are no more questions in the "
        "categories %2 the one selected."_qs;
    MessageBox(this, text.arg(forward ? u"end"_qs : u"beginning"_qs, forward ? u"after"_qs : u"before"_qs),
               Icon::Information);
}

int FamilyTreeNavigator::JumpToQuest(QuestionId question) {
    // Searches beneath the viewed node, so it has to run before JumpToNode sets ViewNodeID to 0.
    // An empty path becomes node 0, which clears the chosen row and returns 0.
    const NodePath path = FindQuestionNodeUnder(course_, question, CurrentFamilyTree().ViewedKey());
    return JumpToNode(path.empty() ? 0 : path.back());
}

int FamilyTreeNavigator::JumpToNode(int node) {
    FamilyTree& tree = CurrentFamilyTree();
    tree.Position().ViewNodeID = 0;  // So that the host takes even the same category for a new one.
    // ExpandToNode also opens the node itself, which is what lists its Miscellaneous row for the
    // lookup below.
    if (node == 0 || !tree.ExpandToNode(node)) {
        tree.MoveToRow({});
        return 0;
    }

    // The row of a category with subcategories would lead to their questions, not to its own.
    const QModelIndex miscellaneous = tree.Model().RowOf(node, CategoryModel::RowKind::Miscellaneous);
    // Raises Click, so OnClick has already looked for a question by the time the node is returned.
    tree.SelectRow(miscellaneous.isValid() ? miscellaneous : tree.Model().RowOf(node));
    return node;
}
