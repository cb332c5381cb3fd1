#pragma once

#include <vector>

#include "printing/print_job.h"
#include "trees/node_questions.h"

// A catalogue is a print of the bank itself: questions under their ids, with their answers as they are stored.

enum class CatalogueGroups { Included, LeftOut };

/// The usable questions that are filed at the node itself.
[[nodiscard]] std::vector<QuestionId> SubtopicCatalogueQuestions(const CourseDatabase& course, StandardKey subtopic,
                                                                 CatalogueGroups groups, const QuestionTest& usable);

/// By id, with the members of a group directly behind the first that is met. They keep their ascending order even when
/// the whole is descending.
[[nodiscard]] std::vector<QuestionId> InCatalogueOrder(const QuestionBank& bank, std::vector<QuestionId> questions,
                                                       bool descending);

/// The teacher's settings, with all that belongs to a test taken out. Headers, footer, fonts and lists stay.
[[nodiscard]] PrintSettings CatalogueSettings(PrintSettings settings);

/// The questions in catalogue order, which descends when the teacher browses the bank that way.
[[nodiscard]] PrintRequest CatalogueRequest(const OpenCourse& course, const std::vector<QuestionId>& questions,
                                            bool alwaysAscending = false);
