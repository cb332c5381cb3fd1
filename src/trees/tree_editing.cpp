/*
 * Creates, renames, moves and deletes the nodes of a tree. A change opens a batch on the Standards
 * table and reaches Commit only after its checks and writes; a refused change returns before that.
 * Order has two ranges: below kFirstUnnumberedOrder it is the number shown in a label, from there
 * up it only fixes the sequence. RenumberNodeOrder moves all children of a parent into the upper
 * range once one of them is there, so it runs after the row concerned has been written or deleted.
 */
#include "trees/tree_editing.h"

#include <QRegularExpression>

#include <algorithm>

#include "common/installation.h"
#include "database/open_course.h"
#include "platform/system/failure.h"
#include "platform/system/text_encoding.h"
#include "trees/node_labels.h"
#include "trees/tree_nodes.h"

namespace {

constexpr int kFirstUserMadeNode = 20000;
// Ids from here up are passed over when GetNewNodeId looks for the highest one in use.
constexpr int kNodeIdLimit = 99999;

std::vector<StandardRow> ChildRows(const CourseDatabase& course, StandardKey parent) {
    return course.Standards().Rows(StandardRow::ByParent, parent).ToVector();
}

void StoreFullText(const CourseDatabase& course, StandardKey node, const QString& name) {
    const auto table = course.FullStandards();
    // A row may already exist for a new node: DeleteClassification leaves the full texts in place,
    // and GetNewNodeId can give out the id of a deleted node again.
    if (auto row = table.Find(FullStandardRow::ByKey, node)) {
        row->Text = name;
        table.Update(*row);
    } else {
        table.Append({.Key = node, .Text = name});
    }
}

/// Nothing when the name is blank.
std::optional<NumberedTitle> ParseTitle(const OpenCourse& course, StandardKey parent, const QString& title) {
    // Both callers parse the title before they write, so one that cannot be stored leaves the tree
    // as it was.
    if (const QString unfit = CharactersOutsideWindows1252(title); !unfit.isEmpty())
        throw Failure(u"These characters cannot be saved in the name of a category: %1"_qs.arg(unfit));

    // Outside the classification tree the whole title is the name, and kLastOrder puts a new node
    // at the end.
    NumberedTitle parsed{kLastOrder, title};
    if (parent.Tree == kClassificationTree)
        parsed = SplitStandardOrdinal(course, title, ChildNumberingLevel(course, parent));

    static const QRegularExpression controls(u"[\t\r\n]"_qs);
    parsed.Name.replace(controls, u" "_qs);
    if (parsed.Name.trimmed().isEmpty())
        return std::nullopt;
    return parsed;
}

void SetOrder(const CourseDatabase& course, StandardRow row, int order) {
    row.Order = std::min(order, kLastOrder);
    course.Standards().Update(std::move(row));
}

}  // namespace

CategoryTitle TitleOfCategory(const OpenCourse& course, StandardKey node) {
    const QString number =
        node.Tree == kClassificationTree ? GetNodeNumberPrefix(course, node, Outline::Own) : QString();
    return {number.isEmpty() ? number : number + u' ', GetStandardDescription(course, node)};
}

CategoryTitle TitleOfNewCategory(const OpenCourse& course, StandardKey parent) {
    if (parent.Tree != kClassificationTree)
        return {};
    const int level = ChildNumberingLevel(course, parent);
    return {FormatStandardOrdinal(course, NextChildOrder(course, parent), level) + u". "_qs, {}};
}

std::optional<int> CreateCategory(const OpenCourse& course, StandardKey parent, const QString& title) {
    const std::optional<NumberedTitle> parsed = ParseTitle(course, parent, title);
    if (!parsed)
        return std::nullopt;

    TableBatch batch = course.Standards().BeginBatch();
    const StandardKey node{parent.Tree, GetNewNodeId(course, parent.Tree)};
    const int order = parsed->Number > 0 ? parsed->Number : kLastOrder;
    StoreFullText(course, node, parsed->Name);
    course.Standards().Append(
        {.Key = node, .Parent = parent.Node, .Order = order, .Text = AbridgedNodeText(parsed->Name)});
    // Runs after the append so that the new row is among the children read. With siblings at 1 and
    // 2, the three end up at 800, 801 and 802.
    if (order >= kFirstUnnumberedOrder)
        RenumberNodeOrder(course, parent);
    batch.Commit();
    return node.Node;
}

bool RenameCategory(const OpenCourse& course, StandardKey node, const QString& title) {
    TableBatch batch = course.Standards().BeginBatch();
    std::optional<StandardRow> row = FindNode(course, node);
    const CategoryTitle before = TitleOfCategory(course, node);
    if (!row || title == before.Text())
        return false;

    const StandardKey parent{node.Tree, row->Parent};
    const std::optional<NumberedTitle> parsed = ParseTitle(course, parent, title);
    if (!parsed)
        return false;

    // Only a title of the classification tree has a label to say its place; elsewhere a new name leaves the node
    // where it stood.
    const bool labelled = parent.Tree == kClassificationTree;
    const bool wasNumbered = row->Order < kFirstUnnumberedOrder;
    // Taking the label off a numbered node sends it to the end of its siblings, and the
    // renumbering below then moves them all to the unnumbered range.
    const bool losesNumber = labelled && wasNumbered && parsed->Number == 0;
    // A number given to an unnumbered node lasts only if no sibling is unnumbered. Otherwise it
    // merely decides the place: at 3 the node sorts before siblings at 800 and 801, and
    // renumbering makes it 800.
    const bool gainsNumber = labelled && !wasNumbered && parsed->Number > 0 && parsed->Number < kFirstUnnumberedOrder;
    // Letters start over after Z, so an untouched "A." may well be the 27th.
    const bool keepsLabel = !labelled || (!before.Label.isEmpty() && title.startsWith(before.Label));
    if (losesNumber)
        row->Order = kLastOrder;
    else if (gainsNumber || (wasNumbered && !keepsLabel))
        row->Order = parsed->Number;

    StoreFullText(course, node, parsed->Name);
    row->Text = AbridgedNodeText(parsed->Name);
    course.Standards().Update(*row);
    if (losesNumber || gainsNumber)
        RenumberNodeOrder(course, parent);
    batch.Commit();
    return true;
}

bool MoveCategory(const CourseDatabase& course, StandardKey node, TreeDirection direction) {
    TableBatch batch = course.Standards().BeginBatch();
    std::vector<StandardRow> siblings = ChildRows(course, {node.Tree, GetParentNode(course, node).value_or(0)});
    // With this node taken out, it is neither moved nor counted as a neighbour.
    std::erase_if(siblings, [](const StandardRow& row) { return row.Key.Node == kQuickTestNode; });

    const auto from = std::ranges::find(siblings, node, &StandardRow::Key) - siblings.begin();
    const auto to = from + static_cast<int>(direction);
    if (from == std::ssize(siblings) || to < 0 || to == std::ssize(siblings))
        return false;

    const auto upper = siblings.begin() + std::min(from, to);
    const auto lower = upper + 1;
    if (upper->Order != lower->Order) {
        // SetOrder works on a copy of the row, so `upper` still has its old order for the second
        // call.
        SetOrder(course, *upper, lower->Order);
        SetOrder(course, *lower, upper->Order);
    } else {
        // Promoted and dragged nodes may share an order. Exchanging it would move nothing, so the rest make room.
        int order = upper->Order + 1;
        // With orders 5, 5, 5 and 9, moving the first down gives it 6, leaves the second at 5,
        // raises the third to 7 and stops at 9.
        SetOrder(course, *upper, order);
        for (auto next = lower + 1; next != siblings.end() && next->Order <= order; ++next)
            SetOrder(course, *next, ++order);
    }
    batch.Commit();
    return true;
}

bool CanSetNodeParent(const CourseDatabase& course, StandardKey node, int parent) {
    const StandardKey target{node.Tree, parent};
    // IsNodeUnder counts a node as under itself, so this also refuses a node as its own parent.
    // The root is accepted as a target even without a row.
    return node.Node != kRootNode && FindNode(course, node) && (parent == kRootNode || FindNode(course, target)) &&
           !IsNodeUnder(course, target, node);
}

bool SetNodeParent(const CourseDatabase& course, StandardKey node, int parent) {
    TableBatch batch = course.Standards().BeginBatch();
    if (!CanSetNodeParent(course, node, parent))
        return false;
    StandardRow row = FindNode(course, node).value();
    row.Parent = parent;
    course.Standards().Update(row);
    batch.Commit();
    return true;
}

void DeleteClassification(const CourseDatabase& course, StandardKey node, Subcategories subcategories) {
    const auto table = course.Standards();
    TableBatch batch = table.BeginBatch();
    // Read before the deletion, because the parent and the order are needed afterwards.
    const std::optional<StandardRow> row = FindNode(course, node);
    if (!row)
        return;

    if (subcategories == Subcategories::Promote) {
        for (StandardRow& child : ChildRows(course, node)) {
            child.Parent = row->Parent;
            table.Update(child);
        }
    } else {
        for (const int descendant : GetDescendantNodes(course, node))
            table.DeleteAll(StandardRow::ByKey, StandardKey{node.Tree, descendant});
    }
    table.DeleteAll(StandardRow::ByKey, node);
    // Numbered siblings keep their numbers, gap included: after deleting 2 from 1, 2 and 3, the
    // orders are 1 and 3.
    if (row->Order >= kFirstUnnumberedOrder)
        RenumberNodeOrder(course, {node.Tree, row->Parent});
    batch.Commit();
}

int NextChildOrder(const CourseDatabase& course, StandardKey parent) {
    // Unnumbered children have the highest orders and so are passed first: orders 1, 2 and 800
    // give 3.
    for (const StandardRow& child : course.Standards().RowsBackward(StandardRow::ByParent, parent)) {
        if (child.Order < kFirstUnnumberedOrder)
            return child.Order + 1;
    }
    return 1;
}

void RenumberNodeOrder(const CourseDatabase& course, StandardKey parent) {
    TableBatch batch = course.Standards().BeginBatch();
    const std::vector<StandardRow> children = ChildRows(course, parent);
    // The rows come in ascending order, so the last one alone tells whether any child is
    // unnumbered.
    if (!children.empty() && children.back().Order >= kFirstUnnumberedOrder) {
        for (int order = kFirstUnnumberedOrder; const StandardRow& child : children)
            SetOrder(course, child, order++);
    }
    batch.Commit();
}

int GetNewNodeId(const OpenCourse& course, int tree) {
    int node = kRootNode + 1;
    for (const StandardRow& row : course.Standards().RowsBackward(StandardRow::ByKey, tree)) {
        if (row.Key.Node < kNodeIdLimit) {
            node = std::max(node, row.Key.Node + 1);
            break;
        }
    }
    if (!course.Home().OfficeEdition())
        node = std::max(node, kFirstUserMadeNode);
    // Outside the office edition, a highest id of 37 gives 20000 and one of 20005 gives 20006. The
    // loop then steps over the two reserved nodes, ids in use and ids with questions still filed
    // under them.
    while (node == kQuickTestNode || node == kArchiveNode || FindNode(course, {tree, node}) ||
           HasOwnQuestions(course, {tree, node}))
        ++node;
    return node;
}
