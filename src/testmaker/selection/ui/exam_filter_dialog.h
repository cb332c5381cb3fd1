#pragma once

#include "testmaker/shell/question_filter.h"

class QWidget;

/// Asks for one earlier exam, or for a range of dates. Nothing when the teacher cancelled, or has been told that there
/// are no exams.
[[nodiscard]] std::optional<ExamChoice> ChooseFilterExams(QWidget* parent, const ExamContext& context);
