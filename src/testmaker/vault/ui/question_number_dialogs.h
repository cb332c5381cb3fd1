#pragma once

#include "exams/exam_store.h"

class QWidget;

/// Asks for a first number and renumbers the stored exam from it. False when nothing was renumbered.
[[nodiscard]] bool AskToRenumberExam(QWidget* parent, const ExamStore& store, ExamId exam);
