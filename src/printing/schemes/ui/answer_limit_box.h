#pragma once

#include <QWidget>

#include "exams/selected_question.h"

class PrintOptions;
class QCheckBox;
class QComboBox;

/// "Restrict exam to 3 answer choices".
class AnswerLimitBox : public QWidget {
public:
    explicit AnswerLimitBox(PrintOptions& options);

    /// Offers the counts that make sense for these questions.
    void LoadAnswerCounts(const ExamEntries& entries);

private:
    void Apply();

    PrintOptions& options_;
    QCheckBox* restrict_;
    QComboBox* count_;
};
