#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "database/ids.h"

class CourseDatabase;

/// Whether a question may be offered; each program has its own rules. An empty test accepts every question.
using QuestionTest = std::function<bool(QuestionId)>;

[[nodiscard]] inline bool Accepts(const QuestionTest& test, QuestionId question) {
    return !test || test(question);
}

enum class NodeScope { Own, WithDescendants };
enum class WantedAnswers { Any, Objective, FreeResponse };

struct QuestionCollection {
    NodeScope Scope = NodeScope::WithDescendants;
    QuestionTest Usable{};
    WantedAnswers Kind = WantedAnswers::Any;
    /// Stop after this many different questions.
    std::optional<int> Maximum{};
};

/// The node's own questions in stored order, then those under each child in turn. Each question comes once.
[[nodiscard]] std::vector<QuestionId> CollectNodeQuestionIDs(const CourseDatabase& course, StandardKey node,
                                                             const QuestionCollection& wanted);

/// The same in ascending order.
[[nodiscard]] std::vector<QuestionId> GetNodeQuestionIDs(const CourseDatabase& course, StandardKey node,
                                                         NodeScope scope, const QuestionTest& usable = {});

/// How many different usable questions there are, counting no further than the maximum.
[[nodiscard]] int CountNodeQuestions(const CourseDatabase& course, StandardKey node, NodeScope scope,
                                     const QuestionTest& usable = {}, std::optional<int> maximum = {});

/// Whether any question at all is filed at the node itself.
[[nodiscard]] bool HasOwnQuestions(const CourseDatabase& course, StandardKey node);

/// The children, but for the quick-test node, that have at least `minimum` usable questions at or below them.
[[nodiscard]] std::vector<int> GetChildNodeIDs(const CourseDatabase& course, StandardKey parent, int minimum = 0,
                                               const QuestionTest& usable = {});

/// The nodes `depth` levels below one, leaving out the reserved nodes 996 to 999. The minimum applies to the first
/// level.
[[nodiscard]] std::vector<int> CollectNodesAtDepth(const CourseDatabase& course, StandardKey node, int depth,
                                                   int minimum = 0, const QuestionTest& usable = {});
