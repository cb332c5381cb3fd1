/*
 * Decides which tree rows to highlight, where a category opens and where a step to another
 * question leads. Nothing is stored: positions and listed rows come in as arguments, and the
 * decision goes back as a value. EnterCategory and PlanBrowseStep both let FindNextUsableQuestion
 * find a place and then compare it with the categories.
 */
#include "trees/tree_browsing.h"

#include <algorithm>

#include "trees/classifications.h"

QHash<int, SpecialNode> QuestionHighlights(const CourseDatabase& course, QuestionId question, StandardKey viewed) {
    QHash<int, SpecialNode> highlights;
    for (const NodePath& path : GetQuestionNodePaths(course, question, viewed.Tree)) {
        for (const int node : path) {
            // The viewed path may overwrite the other kind but not the reverse, so nodes that
            // several paths share, such as the root, come out as ViewedPath whatever the order of
            // the paths.
            if (path.back() == viewed.Node)
                highlights.insert(node, SpecialNode::ViewedPath);
            else if (!highlights.contains(node))
                highlights.insert(node, SpecialNode::OtherPath);
        }
    }
    return highlights;
}

std::optional<QuestionPlace> EnterCategory(const CourseDatabase& course, StandardKey category, bool ownQuestions,
                                           const QuestionWalk& walk) {
    // The walk takes children before their parent, so a whole category begins at its first leaf.
    const QuestionPlace start{
        .Node = {category.Tree, ownQuestions ? category.Node : GetFirstLeafNode(course, category)}};
    const QuestionPlace place = FindNextUsableQuestion(course, start, TreeDirection::Forward, walk).value_or(start);
    if (!IsNodeUnder(course, place.Node, category))
        return std::nullopt;
    return place;
}

BrowseStep PlanBrowseStep(const CourseDatabase& course, int tree, const BrowsePosition& position,
                          const ListedRows& rows, TreeDirection direction, const QuestionWalk& walk) {
    using enum BrowseStep::Kind;
    const QuestionPlace from{{tree, position.ViewNodeID}, position.ViewQuestID};
    // No node at all would be taken for the parent of the root.
    const auto next = from.Node.Node == 0 ? std::nullopt : FindNextUsableQuestion(course, from, direction, walk);
    // This dereferences `next`, so the test for an empty `next` below must come before the first
    // call.
    const auto holdsNext = [&](int node) { return IsNodeUnder(course, next->Node, {tree, node}); };
    const auto isListed = [&](int node) { return std::ranges::find(rows.Nodes, node) != rows.Nodes.end(); };

    if (!next || !holdsNext(kRootNode))
        return {End};
    if (position.ViewListID == 0 || !isListed(position.ViewListID))
        return {Lost};
    if (holdsNext(position.ViewListID))
        return {Within, *next};

    NodePath ancestors = GetNodePath(course, {tree, position.ViewListID});
    std::ranges::reverse(ancestors);
    // The root holds every question and is the course, not a parent category: a question beyond the root's own
    // children is offered by the neighbouring category that holds it.
    for (const int ancestor : ancestors) {
        if (ancestor != kRootNode && isListed(ancestor) && holdsNext(ancestor))
            return {ToParent, *next, ancestor};
    }

    const int step = static_cast<int>(direction);
    // With Current at -1, a forward step begins at row 0, while a backward one finds no row.
    for (int row = rows.Current + step; row >= 0 && row < std::ssize(rows.Nodes); row += step) {
        const int node = rows.Nodes[static_cast<std::size_t>(row)];
        // The test is on the question itself and not on the node where the walk found it, unlike
        // the checks above.
        if (IsQuestionUnderNode(course, next->Question, {tree, node}))
            return {ToOther, *next, node};
    }
    return {End};
}
