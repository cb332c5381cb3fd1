#pragma once

#include "database/ids.h"

class CourseDatabase;

/// Where the question is filed in the classification tree: " (Unit) - (Chapter) - (Topic) - [0001234]". Empty for a
/// question that is not filed there.
[[nodiscard]] QString QuestionGenealogyLine(const CourseDatabase& course, QuestionId question);
