#pragma once

#include <functional>

#include "exams/exam_context.h"

class QWidget;

/// Shows how many questions the current exam has, their average level and their categories. Print is disabled without
/// `showPrintingSuite`.
void ShowExamSummary(QWidget* parent, const ExamContext& context,
                     const std::function<void(QWidget* parent)>& showPrintingSuite);
