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
    const auto question = course.Bank().Find(id);
    return question && question->IsFreeResponse() == (kind == WantedAnswers::FreeResponse);
}

class SubtreeCounter {
public:
    SubtreeCounter(const CourseDatabase& course, const QuestionTest& usable) : course_(course), usable_(usable) {}

    /// Returns the usable questions at or below the node, each once.
    std::vector<QuestionId> Visit(StandardKey node) {
        counts_.insert(node.Node, 0);
        std::vector<QuestionId> questions;
        for (const ClassificationRow& row : OwnRows(course_, node)) {
            if (IsUsable(row.Question))
                questions.push_back(row.Question);
        }
        for (const int child : GetChildNodes(course_, node)) {
            if (!counts_.contains(child))
                std::ranges::copy(Visit({node.Tree, child}), std::back_inserter(questions));
        }
        std::ranges::sort(questions);
        questions.erase(std::unique(questions.begin(), questions.end()), questions.end());
        counts_[node.Node] = static_cast<int>(questions.size());
        return questions;
    }

    const QHash<int, int>& Counts() const { return counts_; }

private:
    bool IsUsable(QuestionId question) {
        auto verdict = verdicts_.find(question);
        if (verdict == verdicts_.end())
            verdict = verdicts_.insert(question, Accepts(usable_, question));
        return *verdict;
    }

    const CourseDatabase& course_;
    const QuestionTest& usable_;
    QHash<QuestionId, bool> verdicts_;
    QHash<int, int> counts_;
};

}  // namespace

std::vector<QuestionId> CollectNodeQuestionIDs(const CourseDatabase& course, StandardKey node,
                                               const QuestionCollection& wanted) {
    std::vector<QuestionId> questions;
    const auto enough = [&] { return wanted.Maximum && std::ssize(questions) >= *wanted.Maximum; };
    QSet<QuestionId> seenQuestions;
    QSet<int> seenNodes;

    for (std::vector<int> waiting{node.Node}; !waiting.empty() && !enough();) {
        const StandardKey current{node.Tree, waiting.back()};
        waiting.pop_back();
        if (seenNodes.contains(current.Node))
            continue;
        seenNodes.insert(current.Node);

        for (const ClassificationRow& row : OwnRows(course, current)) {
            if (seenQuestions.contains(row.Question))
                continue;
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

QHash<int, int> CountQuestionsPerNode(const CourseDatabase& course, StandardKey top, const QuestionTest& usable) {
    SubtreeCounter counter(course, usable);
    counter.Visit(top);
    return counter.Counts();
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
    for (; depth > 1; --depth) {
        std::vector<int> below;
        for (const int parent : level)
            std::ranges::copy(GetChildNodeIDs(course, {node.Tree, parent}), std::back_inserter(below));
        std::erase(below, node.Node);  // A cycle can only close at the node where the walk began.
        level = std::move(below);
    }
    std::erase_if(level, [](int id) { return id >= kFirstReservedNode && id <= kLastReservedNode; });
    return level;
}
