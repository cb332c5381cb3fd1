#pragma once

#include <QWidget>

#include <array>

class OpenCourse;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
struct QuestionDraft;

/// What is known about a question besides its texts: where it is filed, its attributes, its number and id and, for
/// the staff, its difficulty and p-value.
class FactsPane : public QWidget {
    Q_OBJECT

public:
    explicit FactsPane(const OpenCourse& course);

    /// `id` is the one that a new question is going to get; a `number` of 0 is none.
    void Show(const QuestionDraft& draft, int id, int number);
    void SetRenumberingAllowed(bool allowed);
    void SetPropertiesAllowed(bool allowed);

signals:
    void PropertiesRequested();
    /// Enter was pressed in the number box; 0 when that is empty.
    void NumberEntered(int number);

private:
    void ShowClassification(const QuestionDraft& draft);
    void ShowBars(const QuestionDraft& draft);

    const OpenCourse& course_;
    QWidget* properties_;
    std::array<QLabel*, 2> attributes_;
    QPlainTextEdit* categories_;
    QLineEdit* number_;
    QLineEdit* id_;
    QProgressBar* pValue_;
    QProgressBar* difficulty_;
};
