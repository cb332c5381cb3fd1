#pragma once

#include <optional>

#include "trees/node_questions.h"

// Walking through a tree's questions. A node's children come before the node itself, and the questions of one node
// come by ascending id.

enum class TreeDirection { Backward = -1, Forward = 1 };

struct QuestionWalk {
    QuestionTest Usable{};
    /// Takes the questions of each node by descending id. The nodes keep their order.
    bool Reverse = false;
};

struct QuestionPlace {
    StandardKey Node{};
    QuestionId Question{};

    bool operator==(const QuestionPlace&) const = default;
};

/// The next node that is a leaf or has questions of its own; nothing at the end of the tree. Going backward, a
/// node's last child is next whatever it holds.
[[nodiscard]] std::optional<int> GetAdjacentNode(const CourseDatabase& course, StandardKey node,
                                                 TreeDirection direction);

/// The first usable question after `from`; a blank question there means the start of its node. Nothing at the end of
/// the tree, or when the question is not filed at that node.
[[nodiscard]] std::optional<QuestionPlace> FindNextUsableQuestion(const CourseDatabase& course, QuestionPlace from,
                                                                  TreeDirection direction, const QuestionWalk& walk);

/// Which of the node's usable questions this is, from 1; nothing when it is not one of them.
[[nodiscard]] std::optional<int> GetQuestionPositionInNode(const CourseDatabase& course, QuestionPlace place,
                                                           const QuestionTest& usable);
