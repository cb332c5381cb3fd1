/*
 * Lays out one question's description, text and answers in a column and wires up their editors and
 * formatting bars. Show puts a draft into the editors, which hold the texts until ReadInto copies
 * them into a Question. Editors() sets the order, description first, that both spell checking and
 * the Tab chain follow. Expand decides which parts are visible. Pasting, spell checking and a
 * change of editability call it with null first, so that they work on a pane with its three parts
 * in view.
 */
#include "testmaker/editor/ui/question_pane.h"

#include <QRadioButton>

#include "platform/widgets/commands.h"
#include "platform/widgets/layout.h"
#include "questions/editing/course_editing.h"
#include "questions/editing/ui/draft_text_editor.h"
#include "questions/editing/ui/formatting_bar.h"
#include "questions/editing/ui/question_editors.h"
#include "questions/editing/ui/spell_check.h"
#include "testmaker/editor/ui/answer_pane.h"
#include "testmaker/editor/ui/picture_hover.h"
#include "testmaker/shell/workspace.h"

// MakeSection reads work_, so work_ must stay declared before the two sections: members are
// initialized in the order of their declaration.
QuestionPane::QuestionPane(Workspace& work)
    : work_(work),
      description_(MakeSection(u"ATXDescript"_qs, u"Description"_qs)),
      question_(MakeSection(u"ATXQuestion"_qs, u"Question"_qs)),
      answers_(new AnswerPane(work.Course)) {
    Column{Grow(description_.Frame, 3), Grow(question_.Frame, 3), Grow(answers_, 7)}.AttachTo(this, 0);

    OrderTabStops();

    auto* hover = new PictureHover(this, CoursePictures(work.Course));
    // The menu handlers keep these pointers. They lead to members of the pane, so they stay valid
    // as long as the pane does; a pointer to a local Section would not.
    for (const Section* section : {&description_, &question_}) {
        hover->Watch(*section->Editor);
        connect(section->Editor, &MarkupEditor::EntryCommandsOpening, this,
                [this, section](QMenu* menu) { OfferExpand(*menu, *section); });
    }
    for (MarkupEditor* editor : Editors()) {
        editor->TrackSpelling(work.Spelling().Checker.get());
        connect(editor, &MarkupEditor::CopyEntireQuestionRequested, this, &QuestionPane::CopyEntireQuestionRequested);
        connect(editor, &MarkupEditor::PasteEntireQuestionRequested, this, &QuestionPane::PasteQuestion);
    }
    for (FormattingBar* bar : {description_.Bar, question_.Bar, &answers_->Bar()}) {
        connect(bar, &FormattingBar::SpellCheckRequested, this, [this] {
            Expand(nullptr);
            PerformSpellCheck(this, work_.Spelling(), Editors());
        });
    }
}

void QuestionPane::Show(const QuestionDraft& draft) {
    description_.Editor->ShowText(draft.Content.Description.Text);
    question_.Editor->ShowText(draft.Content.Text);
    answers_->Show(draft);
}

void QuestionPane::ReadInto(Question& question) const {
    question.Description.Text = description_.Editor->Text();
    question.Text = question_.Editor->Text();
    answers_->ReadInto(question);
}

void QuestionPane::SetEditable(bool editable) {
    Expand(nullptr);
    for (const Section* section : {&description_, &question_}) {
        section->Editor->SetEditable(editable);
        section->Bar->SetButtonsEnabled(editable);
    }
    answers_->SetEditable(editable);
}

void QuestionPane::FocusDescription() {
    description_.Editor->setFocus();
}

QuestionPane::Section QuestionPane::MakeSection(const QString& name, const QString& caption) {
    auto* bar = new FormattingBar(caption);
    auto* editor = new DraftTextEditor(name, caption, EditorSettingsOf(work_.Course));
    // One line at the least, so that a group's question stands whole on a small projector; with room the texts grow.
    editor->SetVisibleLines(1);
    // Ignored makes the layout disregard the height the editor asks for, so a long text does not
    // push the other parts away.
    editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
    bar->LinkTo(editor);
    // The frame holds bar and editor together, so hiding it in Expand removes both.
    return {bar, editor, Column{bar, Grow(editor)}.Spacing(2).ToWidget()};
}

std::vector<MarkupEditor*> QuestionPane::Editors() const {
    std::vector<MarkupEditor*> editors{description_.Editor, question_.Editor};
    // begin and end come from two separate calls, so AnswerPane::Editors must hand out the same
    // container both times, not a fresh copy.
    editors.insert(editors.end(), answers_->Editors().begin(), answers_->Editors().end());
    return editors;
}

/// A question is typed from top to bottom, so Tab passes over the buttons between its texts.
void QuestionPane::OrderTabStops() {
    QList<QWidget*> stops;
    for (MarkupEditor* editor : Editors())
        stops << editor;
    for (QRadioButton* mark : answers_->CorrectMarks())
        stops << mark;
    // setTabOrder links one pair at a time, so the chain is built from the front: for stops A, B,
    // C it links A to B, then B to C. The marks for the correct answer follow after the last text.
    for (qsizetype index = 1; index < stops.size(); ++index)
        setTabOrder(stops[index - 1], stops[index]);
}

void QuestionPane::OfferExpand(QMenu& menu, const Section& section) {
    // The choice is a toggle: with nothing expanded it enlarges this section, otherwise it brings
    // the whole pane back. Testing expanded_ for null is enough, because the other section is
    // hidden while one is expanded.
    QAction* expand = MakeAction(&menu, u"mnuExpandEdit"_qs, u"E&xpand"_qs,
                                 [this, &section] { Expand(expanded_ ? nullptr : &section); });
    expand->setCheckable(true);
    expand->setChecked(expanded_ != nullptr);
    menu.addSeparator();
    menu.addAction(expand);
}

void QuestionPane::Expand(const Section* section) {
    expanded_ = section;
    // Each section is hidden just when the other one is chosen. With &question_, the description
    // and the answers go and the question stays; with null, neither comparison matches and the
    // three parts show.
    description_.Frame->setVisible(section != &question_);
    question_.Frame->setVisible(section != &description_);
    answers_->setVisible(!section);
}

void QuestionPane::PasteQuestion(PasteAs as) {
    Expand(nullptr);
    QuestionEditors editors{description_.Editor, question_.Editor};
    std::ranges::copy(answers_->Editors(), editors.Answers.begin());
    // The number of the correct answer counts from 1, and 0 stands for none. With four answer
    // editors, 3 marks the one at index 2, while 0 or 5 leaves the marks alone.
    const int correct = PasteEntireQuestion(editors, as).value_or(0);
    if (correct > 0 && correct <= std::ssize(answers_->Editors()))
        answers_->MarkCorrect(correct - 1);
}
