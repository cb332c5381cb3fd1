#pragma once

#include <QDialog>

#include <functional>

#include "exams/exam_context.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

/// Where the teacher wants to go from the preview of one question.
enum class PreviewStep { Close, First, Previous, Next, Last };

/// What the exam windows need of printing. The button of a command that is not set is disabled.
struct ExamPrinting {
    /// Previews one question under the given number.
    std::function<PreviewStep(QWidget* parent, QuestionId id, int number)> PreviewQuestion{};
    /// Shows the Printing Suite for the current exam, until the teacher leaves it.
    std::function<void(QWidget* parent)> ShowPrintingSuite{};
};

/// Builds or changes the current exam by typing question ids. Every change goes straight into the exam. Run it with
/// exec(), which answers Accepted when the teacher chose to go on to the Select Questions Suite.
class AddByIdDialog : public QDialog {
public:
    AddByIdDialog(QWidget* parent, const ExamContext& context, ExamPrinting printing = {});

    /// Adds the button that leads on, for a caller that is not that suite itself.
    void OfferSelectionSuite();

    void done(int result) override;

private:
    void BuildLayout();
    void ShowExam();
    void Select(QuestionId id);
    void TakeIdFrom(QListWidget* list);
    QuestionId TypedId() const;
    void FocusIdBox();

    void Add();
    void Remove();
    void Preview();
    void Print();
    void Save();
    void Finish();
    void OfferToAddTypedId();

    const ExamContext& context_;
    ExamPrinting printing_;
    QLineEdit* idBox_;
    QListWidget* selectedOrder_;
    QListWidget* numericalOrder_;
    QLabel* count_;
    QPushButton* finish_ = nullptr;
};
