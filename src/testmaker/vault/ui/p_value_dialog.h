#pragma once

#include <QDialog>
#include <QTimer>

#include "exams/exam_context.h"
#include "platform/pages/page_document.h"

class HistogramView;
class QLineEdit;

/// How the questions of a stored exam are spread over p-values.
class PValueDialog : public QDialog {
public:
    PValueDialog(QWidget* parent, const OpenCourse& course, ExamId exam);

    /// The page that Print previews.
    PageDocument PrintedPage() const;

private:
    void ShowWidth(int width);
    void ApplySpacing();
    void Sweep();
    void Print();

    const OpenCourse& course_;
    QString examName_;
    std::vector<int> values_;
    int bucketWidth_ = 5;
    HistogramView* chart_;
    QLineEdit* spacing_;
    QTimer sweepTimer_;
};
