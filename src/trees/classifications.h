#pragma once

#include <optional>
#include <vector>

#include "database/ids.h"
#include "trees/tree_nodes.h"

// Where questions are filed. A question may be under several nodes of several trees.

/// In stored order. Includes nodes that have since been deleted.
[[nodiscard]] std::vector<StandardKey> GetQuestionStandards(const CourseDatabase& course, QuestionId question);

/// The question's nodes in one tree, as far as they still exist, in stored order.
[[nodiscard]] std::vector<StandardKey> GetFamily(const CourseDatabase& course, QuestionId question, int tree);

/// The first node of the tree that the question is filed under.
[[nodiscard]] std::optional<int> GetQuestionNodeInTree(const CourseDatabase& course, QuestionId question, int tree);

/// In that tree or, without one, in any.
[[nodiscard]] bool IsQuestionClassified(const CourseDatabase& course, QuestionId question,
                                        std::optional<int> tree = {});

/// At the node or below it.
[[nodiscard]] bool IsQuestionUnderNode(const CourseDatabase& course, QuestionId question, StandardKey node);

/// The path to each of the question's nodes in the tree.
[[nodiscard]] std::vector<NodePath> GetQuestionNodePaths(const CourseDatabase& course, QuestionId question, int tree);

/// Of those paths, the first that keeps longest to the path of `near`, where node 0 stands for the root. Empty when
/// the question is not in that tree.
[[nodiscard]] NodePath FindQuestionNodeUnder(const CourseDatabase& course, QuestionId question, StandardKey near);

/// Replaces the question's classifications in all trees. Repeats and keys of node 0 are left out.
void SaveClassifications(const CourseDatabase& course, QuestionId question, const std::vector<StandardKey>& nodes);
void DeleteQuestionClassifications(const CourseDatabase& course, QuestionId question);

/// What the classification window chooses for a question. Its owner keeps it until the question is saved.
struct PendingClassification {
    std::vector<StandardKey> Standards{};
    ReferenceTableId ReferenceTable{};
    int Difficulty = 0;  ///< 0 none, 1 basic, 2 intermediate, 3 advanced.

    bool operator==(const PendingClassification&) const = default;
};

/// Blank for a question that does not exist.
[[nodiscard]] PendingClassification LoadClassification(const CourseDatabase& course, QuestionId question);

/// Writes all three values. Does nothing for a question that does not exist.
void StoreClassification(const CourseDatabase& course, QuestionId question, const PendingClassification& pending);
