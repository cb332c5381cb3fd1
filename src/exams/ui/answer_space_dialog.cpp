/*
 * Runs a modal dialog that asks for a count and writes it into the exam as the question's answer
 * space. The entry the exam already has, or a fresh one, supplies the proposed number.
 * SetAnswerSpace is called only after the dialog is accepted, so leaving it any other way keeps
 * the exam as it was.
 */
#include "exams/ui/answer_space_dialog.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "common/ui/message_box.h"
#include "exams/current_exam.h"
#include "platform/system/numbers.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/window_stack.h"

void SetShortAnswerSpace(QWidget* parent, CurrentExam& exam, QuestionId question, NewAnswerSpace kind) {
    ShortAnswerEntry entry =
        exam.FindShortAnswer(question).value_or(ShortAnswerEntry{question, kind == NewAnswerSpace::ReplacesChoices});

    QDialog dialog(parent);
    NameWindow(&dialog, u"frmShortAnswer"_qs, u"Spacing Options"_qs);
    // A negative count in the entry is shown as 1; zero and above appear as they are.
    QLineEdit* lines = MakeLineEdit(u"txtBlank"_qs, QString::number(entry.Lines < 0 ? 1 : entry.Lines));
    lines->setAccessibleName(u"Lines or spaces"_qs);
    lines->setMaxLength(2);
    // Only a count can be typed, so that a slip of the keyboard does not quietly become no space at all.
    lines->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_qs), lines));
    lines->selectAll();
    // Two characters still let 99 through, so the upper bound is tested here before the dialog may
    // close.
    const auto confirm = [&] {
        if (LeadingInteger(lines->text()) <= ShortAnswerEntry::kMaxLines)
            return dialog.accept();
        MessageBox(&dialog, u"You must enter a number less than or equal to 30."_qs);
        lines->setFocus();
        lines->selectAll();
    };
    Column{
        MakeSubheading(u"How many lines or spaces after question ?"_qs),
        lines,
        ButtonRow({MakePrimaryButton(u"cmdOK"_qs, u"OK"_qs, {}, confirm), MakeCancelButton(&dialog)}),
    }
        .AttachTo(&dialog);
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (RunProgramDialog(dialog) != QDialog::Accepted)
        return;

    entry.Lines = std::max(LeadingInteger(lines->text()), 0);
    // The space shown and taken as it stood is no change for the teacher to save.
    const bool wasChanged = exam.IsChanged();
    exam.SetAnswerSpace(entry);
    // isModified() turns true only when the text is edited by hand. Changes pending from before
    // must stay pending, so the mark is removed only if the exam had none.
    if (!lines->isModified() && !wasChanged)
        exam.MarkUnchanged();
}
