#pragma once

#include <QTextEdit>
#include <QWidget>

#include <array>

#include "questions/markup/display_markup.h"

/// A question in a small panel, for previews: the question in one box and up to four answers in boxes below it, in
/// one column or, when they leave the question too little room, two. It marks the correct answer and a student's.
class CompactQuestionPanel : public QWidget {
    Q_OBJECT

public:
    /// Answers in one column, from the top, or 1 and 2 on the left and 3 and 4 on the right.
    enum class Columns { One = 0, Two = 1 };

    explicit CompactQuestionPanel(DisplayOptions options = {}, QWidget* parent = nullptr);

    /// Answers from 1; at most four are shown. `correct` is from 1.
    void DisplayMCQuestion(const QString& question, QStringList answers, int correct, Columns columns,
                           bool showCorrect);

    void HighlightCorrectAnswer(int correct);
    /// The chosen answer green when right; red, with the correct one green, when wrong.
    void HighlightRightWrongMC(int chosen);
    void UnhighlightRightWrong();

    Columns AnswerColumns() const { return columns_; }
    int AnswerCount() const { return answerCount_; }
    QTextEdit& QuestionBox() const { return *question_; }
    QTextEdit& AnswerBox(int answer) const { return *answers_.at(static_cast<size_t>(answer - 1)); }
    /// The points of the question's text, and of the answers'.
    int QuestionSize() const { return questionSize_; }
    int AnswerSize() const { return answerSize_; }

signals:
    void AnswerClicked(int answer);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Render();
    void PlaceAnswers(bool measured);
    int FillAnswers(int largest);
    void Mark(int answer, const QColor& color);

    DisplayOptions options_;
    QTextEdit* question_;
    std::array<QTextEdit*, 4> answers_{};
    QString questionText_;
    QStringList answerTexts_;
    int answerCount_ = 0;
    int correct_ = 0;
    bool showCorrect_ = false;
    bool shown_ = false;
    Columns columns_ = Columns::One;
    Columns asked_ = Columns::One;
    int questionSize_ = 0;
    int answerSize_ = 0;
};
