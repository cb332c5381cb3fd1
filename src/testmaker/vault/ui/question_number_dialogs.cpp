#include "testmaker/vault/ui/question_number_dialogs.h"

#include "common/ui/message_box.h"
#include "platform/system/numbers.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

bool AskToRenumberExam(QWidget* parent, const ExamStore& store, ExamId exam) {
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmInputBox"_qs, u"Enter the Question Number Offset"_qs);
    QLineEdit* offset = MakeLineEdit(u"txtOffset"_qs, u"0"_qs);
    offset->setAlignment(Qt::AlignCenter);
    offset->selectAll();
    auto* remap = MakePrimaryButton(u"btnRemap"_qs, u"&Renumber"_qs, {}, [&] {
        if (store.Renumber(exam, RoundHalfToEven(offset->text().toDouble())))
            dialog.accept();
        else
            MessageBox(&dialog, u"Question numbers must lie between 0 and %1."_qs.arg(ExamStore::kMaxQuestionNumber),
                       Icon::Exclamation);
    });
    Column{Form{{u"&First question number:"_qs, offset}}, ButtonRow({remap, MakeCancelButton(&dialog)})}.AttachTo(
        &dialog);
    return dialog.exec() == QDialog::Accepted;
}
