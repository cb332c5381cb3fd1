#pragma once

#include <vector>

#include "database/ids.h"

class CourseDatabase;

/// The questions that have no place in the classification tree, in the order of their ids.
[[nodiscard]] std::vector<QuestionId> ListOrphanQuestions(const CourseDatabase& course);

/// Deletes the classification rows, of any tree, whose question is no longer in the bank, and packs the table when
/// there were some. Answers how many went.
int RemoveStrayClassifications(const CourseDatabase& course);

/// A question id as lists show it: seven digits.
[[nodiscard]] QString QuestionIdText(QuestionId id);
