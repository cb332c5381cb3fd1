/*
 * Steps through a tree node by node and question by question, with children ahead of their parent.
 * FindNextUsableQuestion searches the questions of one node and, when those run out, asks
 * GetAdjacentNode for the node to go on with. GetAdjacentNode looks for a neighbouring sibling and
 * climbs to the parent while there is none. Nothing is remembered between calls: the caller passes
 * the place reached and gets the next one.
 */
#include "trees/question_order.h"

#include <QSet>

#include <algorithm>

#include "trees/tree_nodes.h"

namespace {

std::optional<int> Sibling(const CourseDatabase& course, StandardKey node, int parent, TreeDirection direction) {
    std::vector<int> siblings = GetChildNodes(course, {node.Tree, parent});
    if (direction == TreeDirection::Backward)
        std::ranges::reverse(siblings);
    auto place = std::ranges::find(siblings, node.Node);
    if (place == siblings.end() || ++place == siblings.end())
        return std::nullopt;
    return *place;
}

/// Follows last children down to a node that has questions of its own, or to a leaf.
int LastNodeOfBranch(const CourseDatabase& course, StandardKey node) {
    // A childless node stays the same, so the next test finds it in `seen` and the loop ends. The
    // same test stops a ring of parent links.
    for (QSet<int> seen; !seen.contains(node.Node) && !HasOwnQuestions(course, node);) {
        seen.insert(node.Node);
        if (const std::vector<int> children = GetChildNodes(course, node); !children.empty())
            node.Node = children.back();
    }
    return node.Node;
}

}  // namespace

// Suppose the root has children 2 and 3, and 2 has children 4 and 5. Going forward, 5 is followed
// by 2 if that has questions of its own; otherwise the climb goes on from 2 and answers the first
// leaf under 3.
std::optional<int> GetAdjacentNode(const CourseDatabase& course, StandardKey node, TreeDirection direction) {
    const bool forward = direction == TreeDirection::Forward;
    if (!forward) {
        if (const std::vector<int> children = GetChildNodes(course, node); !children.empty())
            return children.back();
    }

    for (QSet<int> seen; !seen.contains(node.Node);) {
        seen.insert(node.Node);
        const int parent = GetParentNode(course, node).value_or(0);
        if (parent == 0)
            break;
        if (const std::optional<int> sibling = Sibling(course, node, parent, direction)) {
            const StandardKey branch{node.Tree, *sibling};
            return forward ? GetFirstLeafNode(course, branch) : LastNodeOfBranch(course, branch);
        }
        if (forward && !seen.contains(parent) && HasOwnQuestions(course, {node.Tree, parent}))
            return parent;
        if (parent == kRootNode)
            break;
        node.Node = parent;
    }
    return std::nullopt;
}

std::optional<QuestionPlace> FindNextUsableQuestion(const CourseDatabase& course, QuestionPlace from,
                                                    TreeDirection direction, const QuestionWalk& walk) {
    // A backward walk with Reverse set takes ascending ids again, since the two turns cancel out.
    const bool descending = (direction == TreeDirection::Backward) != walk.Reverse;
    for (QSet<int> seen; !seen.contains(from.Node.Node);) {
        seen.insert(from.Node.Node);
        std::vector<QuestionId> questions = GetNodeQuestionIDs(course, from.Node, NodeScope::Own);
        if (descending)
            std::ranges::reverse(questions);

        auto next = questions.begin();
        if (!from.Question.IsBlank()) {
            next = std::ranges::find(questions, from.Question);
            if (next == questions.end())
                break;
            ++next;
        }
        next = std::find_if(next, questions.end(), [&](QuestionId id) { return Accepts(walk.Usable, id); });
        if (next != questions.end())
            return QuestionPlace{from.Node, *next};

        const std::optional<int> adjacent = GetAdjacentNode(course, from.Node, direction);
        if (!adjacent)
            break;
        // The question is left blank here, which makes the next round begin at the first question
        // of the new node instead of looking for the old one.
        from = {.Node = {from.Node.Tree, *adjacent}};
    }
    return std::nullopt;
}

std::optional<int> GetQuestionPositionInNode(const CourseDatabase& course, QuestionPlace place,
                                             const QuestionTest& usable) {
    // Unusable questions are not counted: if 3, 5 and 8 are filed here and 5 is unusable, 8 is at
    // position 2.
    const std::vector<QuestionId> questions = GetNodeQuestionIDs(course, place.Node, NodeScope::Own, usable);
    const auto found = std::ranges::find(questions, place.Question);
    if (found == questions.end())
        return std::nullopt;
    return static_cast<int>(found - questions.begin()) + 1;
}
