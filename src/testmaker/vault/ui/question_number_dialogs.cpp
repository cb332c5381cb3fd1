/*
 * Offers two modal questions about an exam's question numbers: where to start renumbering, and
 * which question to jump to. The jump window keeps a text box and a list in step through two
 * signal handlers, and its result is read from the box. That number is then looked up in the
 * sorted rows, since Ok also accepts text that matches none.
 */
#include "testmaker/vault/ui/question_number_dialogs.h"

#include <QListWidget>

#include <algorithm>

#include "common/ui/message_box.h"
#include "database/course_database.h"
#include "platform/system/numbers.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

/// A list of numbers and a box to type one into, which follow each other.
class JumpDialog : public QDialog {
public:
    JumpDialog(QWidget* parent, const std::vector<ExamQuestionRow>& rows, int current) : QDialog(parent) {
        NameWindow(this, u"frmGoTo"_qs, u"Jump to question"_qs);
        box_->setMaxLength(3);
        list_->setObjectName(u"lstQuestionNum"_qs);
        for (const ExamQuestionRow& row : rows)
            list_->addItem(QString::number(row.Number));

        connect(box_, &QLineEdit::textChanged, this, [this](const QString& text) {
            // A current item that already matches is left alone; with the number 5 listed twice,
            // choosing the second would otherwise jump back to the first. Text without a match
            // yields a null item and clears the selection.
            if (!list_->currentItem() || list_->currentItem()->text() != text)
                list_->setCurrentItem(list_->findItems(text, Qt::MatchExactly).value(0));
        });
        connect(list_, &QListWidget::currentTextChanged, this, [this](const QString& text) {
            // Clearing the selection reports an empty text, which must not wipe out what is being
            // typed.
            if (!text.isEmpty())
                box_->setText(text);
        });
        Column{
            u"Select a question Number to display."_qs,
            Grow(Row{
                Grow(Column{box_, list_}),
                Column{MakeButton(u"btnFirst"_qs, u"&First"_qs, u"go-top"_qs, [this] { Choose(0); }),
                       MakeButton(u"btnLast"_qs, u"&Last"_qs, u"go-bottom"_qs, [this] { Choose(list_->count() - 1); }),
                       Stretch{}}}),
            ButtonRow({MakePrimaryButton(u"btnOk"_qs, u"Ok"_qs, {}, [this] { accept(); }), MakeCancelButton(this)}),
        }
            .AttachTo(this);

        // Both handlers are connected by now, so filling one side also sets the other. An empty
        // list leaves the box empty when there is no current number.
        if (current >= 1)
            box_->setText(QString::number(current));
        else
            list_->setCurrentRow(0);
        box_->selectAll();
    }

    int Number() const { return LeadingInteger(box_->text()); }

private:
    void Choose(int row) {
        // In an empty list Last would pass -1, and item() would return null.
        if (list_->count() == 0)
            return;
        box_->setText(list_->item(row)->text());
        accept();
    }

    QLineEdit* box_ = MakeLineEdit(u"txtQuestionNum"_qs);
    QListWidget* list_ = new QListWidget;
};

}  // namespace

bool AskToRenumberExam(QWidget* parent, const ExamStore& store, ExamId exam) {
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmInputBox"_qs, u"Enter the Question Number Offset"_qs);
    QLineEdit* offset = MakeLineEdit(u"txtOffset"_qs, u"0"_qs);
    offset->setAlignment(Qt::AlignCenter);
    offset->selectAll();
    auto* remap = MakePrimaryButton(u"btnRemap"_qs, u"&Renumber"_qs, {}, [&] {
        // Text that is no number counts as 0. When Renumber refuses, the window stays open for
        // another try.
        if (store.Renumber(exam, RoundHalfToEven(offset->text().toDouble())))
            dialog.accept();
        else
            MessageBox(&dialog, u"Question numbers must lie between 0 and %1."_qs.arg(ExamStore::kMaxQuestionNumber),
                       Icon::Exclamation);
    });
    Column{Form{{u"&First question number:"_qs, offset}}, ButtonRow({remap, MakeCancelButton(&dialog)})}.AttachTo(
        &dialog);
    // Wide enough that the window manager need not cut the title short.
    constexpr int kTitleBarButtons = 160;
    dialog.setMinimumWidth(dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + kTitleBarButtons);
    return dialog.exec() == QDialog::Accepted;
}

std::optional<ExamQuestionRow> AskQuestionToJumpTo(QWidget* parent, const ExamStore& store, ExamId exam, int current) {
    std::vector<ExamQuestionRow> rows = store.Rows(exam);
    // Stable, so among equal numbers the row that the store lists first is the one found below.
    std::ranges::stable_sort(rows, {}, &ExamQuestionRow::Number);
    JumpDialog dialog(parent, rows, current);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;

    const auto row = std::ranges::find(rows, dialog.Number(), &ExamQuestionRow::Number);
    if (row == rows.end())
        return std::nullopt;
    // The message is only a warning: the row is returned all the same. Reserved instruction IDs
    // are not looked up in the bank.
    if (!IsReservedInstructionId(row->Question) && !store.Course().Bank().Contains(row->Question))
        MessageBox(parent, u"No match found for question ID %1 in table quests."_qs.arg(row->Question.Key()),
                   Icon::Critical);
    return *row;
}
