#pragma once

#include "exams/exam_store.h"

class QWidget;

/// Asks for a first number and renumbers the stored exam from it. False when nothing was renumbered.
[[nodiscard]] bool AskToRenumberExam(QWidget* parent, const ExamStore& store, ExamId exam);

/// Lets the teacher pick one of the stored exam's question numbers, proposing `current` if that is 1 or more. Nothing
/// when cancelled or the exam has no such number.
[[nodiscard]] std::optional<ExamQuestionRow> AskQuestionToJumpTo(QWidget* parent, const ExamStore& store, ExamId exam,
                                                                 int current);
