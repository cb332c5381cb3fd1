/*
 * Finds the questions filed at a node or beneath it, and picks child nodes by how many such
 * questions they have. CollectNodeQuestionIDs does the walk, and sorting, counting and the
 * filtering of children all rest on it. A maximum ends the walk early, which keeps the counts
 * cheap. Sets of visited nodes and questions last for one call, so nothing is shared between
 * calls.
 */
#include "trees/node_questions.h"

#include <QSet>

#include <algorithm>

#include "database/course_database.h"
#include "trees/tree_nodes.h"

namespace {

constexpr int kFirstReservedNode = 996;
constexpr int kLastReservedNode = 999;

RowRange<ClassificationRow> OwnRows(const CourseDatabase& course, StandardKey node) {
    return course.Classifications().Rows(ClassificationRow::ByKey, node);
}

bool IsOfKind(const CourseDatabase& course, QuestionId id, WantedAnswers kind) {
    if (kind == WantedAnswers::Any)
        return true;
    // A question missing from the bank is neither objective nor free response, but passes when any
    // kind is wanted, as the bank is not read then.
    const auto question = course.Bank().Find(id);
    return question && question->IsFreeResponse() == (kind == WantedAnswers::FreeResponse);
}

}  // namespace

std::vector<QuestionId> CollectNodeQuestionIDs(const CourseDatabase& course, StandardKey node,
                                               const QuestionCollection& wanted) {
    std::vector<QuestionId> questions;
    // Without a maximum this is never true; with a maximum of 0 it is true at once and the walk
    // does not start.
    const auto enough = [&] { return wanted.Maximum && std::ssize(questions) >= *wanted.Maximum; };
    QSet<QuestionId> seenQuestions;
    QSet<int> seenNodes;

    for (std::vector<int> waiting{node.Node}; !waiting.empty() && !enough();) {
        const StandardKey current{node.Tree, waiting.back()};
        waiting.pop_back();
        // Without this check a cycle among the nodes would keep the walk going for ever.
        if (seenNodes.contains(current.Node))
            continue;
        seenNodes.insert(current.Node);

        for (const ClassificationRow& row : OwnRows(course, current)) {
            if (seenQuestions.contains(row.Question))
                continue;
            // Marked before the tests, so a rejected question filed under several nodes is tested
            // only once.
            seenQuestions.insert(row.Question);
            if (IsOfKind(course, row.Question, wanted.Kind) && Accepts(wanted.Usable, row.Question))
                questions.push_back(row.Question);
            if (enough())
                return questions;
        }
        if (wanted.Scope == NodeScope::WithDescendants)
            std::ranges::reverse_copy(GetChildNodes(course, current), std::back_inserter(waiting));
    }
    return questions;
}

std::vector<QuestionId> GetNodeQuestionIDs(const CourseDatabase& course, StandardKey node, NodeScope scope,
                                           const QuestionTest& usable) {
    std::vector<QuestionId> questions = CollectNodeQuestionIDs(course, node, {.Scope = scope, .Usable = usable});
    std::ranges::sort(questions);
    return questions;
}

int CountNodeQuestions(const CourseDatabase& course, StandardKey node, NodeScope scope, const QuestionTest& usable,
                       std::optional<int> maximum) {
    const QuestionCollection wanted{.Scope = scope, .Usable = usable, .Maximum = maximum};
    return static_cast<int>(CollectNodeQuestionIDs(course, node, wanted).size());
}

bool HasOwnQuestions(const CourseDatabase& course, StandardKey node) {
    return course.Classifications().Contains(ClassificationRow::ByKey, node);
}

std::vector<int> GetChildNodeIDs(const CourseDatabase& course, StandardKey parent, int minimum,
                                 const QuestionTest& usable) {
    std::vector<int> children = GetChildNodes(course, parent);
    std::erase_if(children, [&](int child) {
        return child == kQuickTestNode ||
               CountNodeQuestions(course, {parent.Tree, child}, NodeScope::WithDescendants, usable, minimum) < minimum;
    });
    return children;
}

std::vector<int> CollectNodesAtDepth(const CourseDatabase& course, StandardKey node, int depth, int minimum,
                                     const QuestionTest& usable) {
    std::vector<int> level = GetChildNodeIDs(course, node, minimum, usable);
    // Each round goes down one level, so a depth of 3 takes two rounds, and a depth of 1 or less
    // returns the children.
    for (; depth > 1; --depth) {
        std::vector<int> below;
        for (const int parent : level)
            std::ranges::copy(GetChildNodeIDs(course, {node.Tree, parent}), std::back_inserter(below));
        std::erase(below, node.Node);  // A cycle can only close at the node where the walk began.
        level = std::move(below);
    }
    // Reserved nodes are removed only from the final level; on the levels between they are still
    // walked through, so their descendants can appear.
    std::erase_if(level, [](int id) { return id >= kFirstReservedNode && id <= kLastReservedNode; });
    return level;
}
