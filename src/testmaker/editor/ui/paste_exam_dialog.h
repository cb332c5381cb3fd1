#pragma once

#include "exams/exam_context.h"

class QWidget;

/// Cuts the document on the clipboard into questions, shows them and, on Import, stores them in the bank. Returns the
/// new questions in order; it is for the caller to add them to the exam it is working on.
[[nodiscard]] std::vector<QuestionId> PasteExam(QWidget* parent, const ExamContext& context);
