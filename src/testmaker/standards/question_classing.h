#pragma once

#include <vector>

#include "database/ids.h"

class CourseDatabase;

/// Adds to `ids` the questions filed directly under the node and then, child by child, under each of its descendants,
/// each question once.
void AddQuestionsUnder(const CourseDatabase& course, StandardKey node, std::vector<QuestionId>& ids);

/// The ids that have no place in the tree, in their order.
[[nodiscard]] std::vector<QuestionId> UnclassifiedIn(const CourseDatabase& course, const std::vector<QuestionId>& ids,
                                                     int tree);

struct ClassifyOutcome {
    std::vector<QuestionId> Done;          ///< Filed (or taken off) just now.
    std::vector<QuestionId> AlreadyThere;  ///< Left alone: they were under the node before.
};

/// Files each question under the node unless it is there already.
[[nodiscard]] ClassifyOutcome ClassifyUnder(const CourseDatabase& course, StandardKey node,
                                            const std::vector<QuestionId>& ids);
/// Takes each question off the node; all of them count as done. Packs the table.
[[nodiscard]] ClassifyOutcome DeclassifyFrom(const CourseDatabase& course, StandardKey node,
                                             const std::vector<QuestionId>& ids);
