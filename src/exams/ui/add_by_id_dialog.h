#pragma once

#include <QDialog>

#include <functional>

#include "exams/exam_context.h"

class QLabel;
class QLineEdit;
class QListWidget;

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
/// exec().
class AddByIdDialog : public QDialog {
public:
    AddByIdDialog(QWidget* parent, const ExamContext& context, ExamPrinting printing = {});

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
    void OfferToAddTypedId();

    const ExamContext& context_;
    ExamPrinting printing_;
    QLineEdit* idBox_;
    QListWidget* selectedOrder_;
    QListWidget* numericalOrder_;
    QLabel* count_;
};
