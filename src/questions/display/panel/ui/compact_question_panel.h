#pragma once

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QWidget>

#include <array>
#include <vector>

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

    /// What a free-response display shows below the question.
    enum class FreeResponse {
        QuestionOnly = -3,
        CorrectAnswer = -1,  ///< The line "Correct Answer: " with the expected answer.
        Typing = 0,          ///< The boxes, with the correct answer kept back until a response is judged wrong.
        TypingOnly = 1,      ///< The boxes alone.
    };

    /// A question answered by typing: the question over an area with a box for each value of the expected answer
    /// (see CutTypedAnswer), the text between them, "Your answer:" and what to round to. `responses` fill the boxes,
    /// split at ","; the area's bottom goes at `answerBottom` pixels, or at the panel's bottom when that is -1.
    void DisplayFRQuestion(const QString& question, const QString& expected, const QString& responses,
                           FreeResponse mode, int answerBottom = -1);
    /// Fills the typing boxes in order from text split at ","; parts beyond the boxes are dropped.
    void SetText(const QString& responses);
    /// What stands in each typing box.
    QStringList TypedResponses() const;
    QFrame& TypingArea() const { return *typeArea_; }

    void HighlightCorrectAnswer(int correct);
    /// The chosen answer green when right; red, with the correct one green, when wrong.
    void HighlightRightWrongMC(int chosen);
    /// The typing area green when the typed response was right; red, with the correct answer shown, when wrong.
    void HighlightRightWrongFR(bool correct);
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
    void BuildTypingArea(const QString& expected, const QString& responses, int answerBottom);
    void SetTypingColors(const QColor& background, const QColor& text);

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
    bool freeResponse_ = false;

    QFrame* typeArea_;
    QLabel* typeLabel_;
    QLabel* extraInfo_;
    QFrame* fractionLine_;
    std::vector<QLineEdit*> typeBoxes_;
    std::vector<QLabel*> typeLiterals_;
};
