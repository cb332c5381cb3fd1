#pragma once

#include "testmaker/selection/ui/tool_panel.h"

class QCheckBox;
class QLineEdit;
class QuestionFilter;
struct ExamContext;

class FilterPanel : public ToolPanel {
public:
    /// `relist` runs when the types on offer have changed. A change of the exam filter waits for the next listing.
    FilterPanel(const ExamContext& context, QuestionFilter& filter, const Command& relist);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FilterByExam(bool on);
    void ChooseExams();
    void ApplyExamFilter(bool on);

    const ExamContext& context_;
    QuestionFilter& filter_;
    QCheckBox* byExam_;
    QLineEdit* description_;
};
