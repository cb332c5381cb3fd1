#pragma once

#include "exams/exam_context.h"

// Both add to the context's ListedExiles and touch nothing else. They throw a Failure when there is nothing to read.

/// The questions of all versions of a stored exam.
void ExileStoredExam(ExamContext& context, ExamId exam);

void ExileExamFile(ExamContext& context, const QString& path);
