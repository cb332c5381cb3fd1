#pragma once

#include "database/ids.h"

class CourseDatabase;

/// Files the questions of all versions of a stored exam under one more node, all or nothing. False when it has no
/// questions. Failures throw DatabaseError.
[[nodiscard]] bool ClassifyExamQuestions(const CourseDatabase& course, ExamId exam, StandardKey node);
