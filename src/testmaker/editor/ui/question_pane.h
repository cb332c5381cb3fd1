#pragma once

#include <QWidget>

#include "exams/question_draft.h"
#include "platform/richtext/clipboard.h"

class AnswerPane;
class DraftTextEditor;
class FormattingBar;
class MarkupEditor;
class QMenu;
class Workspace;

/// The editors of a question: description, question and answers, with their formatting bars and spell checking.
class QuestionPane : public QWidget {
    Q_OBJECT

public:
    explicit QuestionPane(Workspace& work);

    /// All but the pictures. The undo history starts anew.
    void Show(const QuestionDraft& draft);
    /// Sets the texts and all that goes with the answers, but no picture.
    void ReadInto(Question& question) const;
    /// Also ends an expanded view.
    void SetEditable(bool editable);
    void FocusDescription();

    [[nodiscard]] AnswerPane& Answers() const { return *answers_; }
    /// Description, question, then the answers.
    [[nodiscard]] std::vector<MarkupEditor*> Editors() const;

signals:
    void CopyEntireQuestionRequested();

private:
    /// An editor under its own bar.
    struct Section {
        FormattingBar* Bar;
        DraftTextEditor* Editor;
        QWidget* Frame;
    };

    Section MakeSection(const QString& name, const QString& caption);
    void OrderTabStops();
    void OfferExpand(QMenu& menu, const Section& section);
    /// Gives one section the whole pane; null shows all again.
    void Expand(const Section* section);
    void PasteQuestion(PasteAs as);

    Workspace& work_;
    Section description_;
    Section question_;
    AnswerPane* answers_;
    const Section* expanded_ = nullptr;
};
