#pragma once

#include <QWidget>

#include "exams/question_draft.h"

class DraftTextEditor;
class FormattingBar;
class PictureBox;
class QComboBox;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

/// A question's answers as texts or pictures, with the correct one, the shuffling rule and the answer lines.
class AnswerPane : public QWidget {
    Q_OBJECT

public:
    explicit AnswerPane(const OpenCourse& course);

    /// All but the pictures.
    void Show(const QuestionDraft& draft);
    void ShowPictures(const QuestionDraft& draft, const CoursePictures& pictures);
    void ReadInto(Question& question) const;
    void SetEditable(bool editable);
    /// Picture Answers is chosen, so the answers' texts are out of sight.
    [[nodiscard]] bool ShowsPictures() const;
    /// Nothing marks no answer.
    void MarkCorrect(std::optional<int> index);

    /// As many as the course's questions have answers.
    [[nodiscard]] const std::vector<DraftTextEditor*>& Editors() const { return editors_; }
    /// The buttons beside those editors.
    [[nodiscard]] const QList<QRadioButton*>& CorrectMarks() const { return textOptions_; }
    [[nodiscard]] FormattingBar& Bar() const { return *bar_; }

signals:
    void EditPicturesRequested();

private:
    QWidget* BuildTextAnswers(const OpenCourse& course, int count);
    QWidget* BuildPictureAnswers(int count);
    QRadioButton* MakeCorrectOption(QList<QRadioButton*>& options, const QString& name, int index);
    void NoteEdited(size_t index);
    void SetType(QuestionType type);

    QuestionType type_ = QuestionType::NotClassified;
    std::optional<int> correct_;

    FormattingBar* bar_;
    std::vector<DraftTextEditor*> editors_;
    std::vector<PictureBox*> pictures_;
    std::vector<QWidget*> textRows_;
    std::vector<QWidget*> pictureCells_;
    QWidget* trueFalseRoom_ = nullptr;
    QList<QRadioButton*> textOptions_;
    QList<QRadioButton*> pictureOptions_;
    QRadioButton* asTexts_;
    QRadioButton* asPictures_;
    QRadioButton* omit_;
    QStackedWidget* pages_;
    QComboBox* shuffling_;
    QSpinBox* lines_;
};
