#pragma once

#include <QWidget>

#include <functional>

class MarkupView;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

/// Shows the worked solution of a generated problem a step at a time, each in its own box below the ones before, until
/// the last. It is not modal; Close tells the window that opened it.
class SolutionViewer : public QWidget {
public:
    explicit SolutionViewer(QWidget* parent = nullptr);

    /// The text of a template's "Solution" element. Throws an ExpressionError when it cannot be read; the steps are
    /// those of the last text that could.
    void SetSolution(const QString& solutionXml, std::function<void()> onClosed = {});
    /// Shows the first step, reading the steps again if the boxes of an earlier showing were closed.
    void ShowForm();

    void NextStep();
    void CloseSolution();

    [[nodiscard]] int StepCount() const { return static_cast<int>(steps_.size()); }
    [[nodiscard]] int ShownSteps() const { return static_cast<int>(boxes_.size()); }

private:
    void ShowStep(int step);

    QString xml_;
    std::function<void()> onClosed_;
    QStringList steps_;
    int current_ = 0;
    std::vector<MarkupView*> boxes_;
    QScrollArea* scroller_;
    QVBoxLayout* column_;
    QPushButton* next_;
};
