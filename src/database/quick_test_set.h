#pragma once

#include <optional>

#include "database/course_database.h"

/// The node of tree 1 under which the set is filed.
inline constexpr int kQuickTestNode = 998;

// Quick tests are scored against eight placeholder questions with consecutive ids: multiple choice with each of the
// five keys, true, false, and short answer. Every course has its own set.

inline constexpr int kQuickTestQuestions = 8;

struct QuickTestSet {
    int FirstQuestion = 0;
    int FirstDescription = 0;
};

/// Which of the eight, from 0, a question is; nothing for an ordinary question.
std::optional<int> QuickTestPosition(const CourseDatabase& course, QuestionId question);

/// The first id of the course's set; nothing when that is missing or incomplete.
std::optional<int> FindQuickTestSet(const CourseDatabase& course);

/// Adds a set under these ids, which must be unused, and its tree node if need be. What was left of an earlier set is
/// taken out of the node.
void CreateQuickTestSet(const CourseDatabase& course, QuickTestSet set);
