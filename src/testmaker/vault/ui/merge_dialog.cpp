/*
 * Lists the stored exams twice over one shared model and merges the selected pair, or copies an
 * answer order between them. The three actions follow the same path: refuse one exam chosen twice,
 * fetch both rows through ChosenExams, then change the store and report. A selection is identified
 * by the text in its ID column. After a successful merge LoadExams refills the model and restores
 * the selections.
 */
#include "testmaker/vault/ui/merge_dialog.h"

#include <QHeaderView>
#include <QTableView>

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "common/wording.h"
#include "exams/exam_merging.h"
#include "exams/ui/exam_details.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/hover_text.h"
#include "platform/widgets/layout.h"

namespace {

// The order must match the header labels and the items that LoadExams appends, since ChosenId
// reads the ID by column number.
enum ListColumn { kNameColumn, kIdColumn, kDateColumn };

}  // namespace

MergeDialog::MergeDialog(QWidget* parent, const ExamContext& context)
    : QDialog(parent),
      context_(context),
      left_(MakeExamList(u"flexM1"_qs)),
      right_(MakeExamList(u"flexM2"_qs)),
      deleteOld_(MakeCheckBox(u"chkDelete"_qs, u"&Delete old Exam"_qs)) {
    NameWindow(this, u"frmMergeSuite"_qs, u"Merge Suite"_qs);
    // The labels also create the three columns. The loop below addresses the name column by index,
    // so it has to exist by then.
    exams_.setHorizontalHeaderLabels({u"Exam"_qs, u"ID"_qs, u"Date"_qs});
    for (QTableView* list : {left_, right_}) {
        list->horizontalHeader()->setStretchLastSection(false);
        list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        list->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    }
    BuildLayout();
    LoadExams();
}

void MergeDialog::BuildLayout() {
    QLabel* instructions = MakeParagraph(
        u"Please select an Exam from the left and an exam from the list on the right "
        "to Merge into or Merge as a New Exam."_qs,
        u"lblInstructions"_qs);
    auto* intoRight = MakeButton(u"cmdMergeRight"_qs, u"Merge &Into"_qs, u"go-next"_qs, [this] { MergeIntoRight(); });
    auto* intoNew =
        MakeButton(u"cmdMergeNew"_qs, u"Merge as &New Exam"_qs, u"document-new"_qs, [this] { MergeIntoNew(); });
    QPushButton* copyOrder = nullptr;
    if (context_.Home().OfficeEdition()) {
        copyOrder =
            MakeButton(u"btnCopyAnsorder"_qs, u"&Copy Answer Order"_qs, u"edit-copy"_qs, [this] { CopyAnswerOrder(); });
        ShowTextOnHover(
            copyOrder, instructions,
            u"Please select the ORIGINAL exam from the left, and the New Exam from the right, then click on "
            "'Copy Answer Order'."_qs);
    }
    Column{
        MakeHeading(u"Merge Suite"_qs),
        instructions,
        Grow(Row{Grow(left_), Column{Stretch{}, intoRight, deleteOld_, Space{24}, intoNew, copyOrder, Stretch{}},
                 Grow(right_)}),
        ButtonRow({MakeButton(u"cmdBack"_qs, u"&Back"_qs, u"go-previous"_qs, [this] { reject(); })}),
    }
        .AttachTo(this);
    resize(1000, 540);
}

QTableView* MergeDialog::MakeExamList(const QString& name) {
    auto* list = new QTableView;
    list->setObjectName(name);
    // exams_ is declared before the two lists, so it is already constructed when the initializer
    // list calls this.
    list->setModel(&exams_);
    StyleAsList(list);
    return list;
}

void MergeDialog::LoadExams() {
    // Row numbers do not survive the reload, so the selections are kept by ID. An exam that is
    // gone matches no row, and its list is left without a selection.
    const ExamId leftId = ChosenId(*left_);
    const ExamId rightId = ChosenId(*right_);
    exams_.setRowCount(0);
    for (const ExamRow& exam : context_.Store().All()) {
        exams_.appendRow({new QStandardItem(exam.Name), new QStandardItem(QString::number(exam.Id.Number())),
                          new QStandardItem(FormatDbDate(exam.Date))});
        if (exam.Id == leftId)
            left_->selectRow(exams_.rowCount() - 1);
        if (exam.Id == rightId)
            right_->selectRow(exams_.rowCount() - 1);
    }
}

ExamId MergeDialog::ChosenId(const QTableView& list) const {
    // Without a selection value(0) is an invalid index, whose data turns into an empty string.
    return ExamId::FromText(list.selectionModel()->selectedRows(kIdColumn).value(0).data().toString());
}

std::optional<std::pair<ExamRow, ExamRow>> MergeDialog::ChosenExams() {
    const std::optional<ExamRow> left = context_.Store().Find(ChosenId(*left_));
    const std::optional<ExamRow> right = context_.Store().Find(ChosenId(*right_));
    if (left && right)
        return std::pair(*left, *right);
    MessageBox(this, u"Please select the 2 exams you wish to merge."_qs, Icon::Critical, u"Select Exams"_qs);
    return std::nullopt;
}

bool MergeDialog::IsOneExamChosenTwice() const {
    // Two empty selections are equal as well. The blank test lets them pass on to ChosenExams,
    // which asks for two exams instead of complaining about a single one.
    return !ChosenId(*left_).IsBlank() && ChosenId(*left_) == ChosenId(*right_);
}

std::optional<QString> MergeDialog::AskForNewName() {
    QDialog dialog(this);
    NameWindow(&dialog, u"frameNewName"_qs, u"Merge as a New Exam"_qs);
    QLineEdit* name = MakeLineEdit(u"txtNewName"_qs, u"<New Name>"_qs);
    name->setMaxLength(ExamStore::kMaxNameLength);
    name->setMinimumWidth(280);
    name->selectAll();
    // Merge closes the window only with a name that passes the check, so a name returned from here
    // has passed it.
    auto* merge = MakePrimaryButton(u"btnNewMerge"_qs, u"&Merge"_qs, {}, [&] {
        if (CheckNameIsStorable(*name))
            dialog.accept();
    });
    Column{Form{{u"Exam &Name"_qs, name}}, ButtonRow({merge, MakeCancelButton(&dialog)})}.AttachTo(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return name->text();
}

void MergeDialog::MergeIntoRight() {
    if (IsOneExamChosenTwice()) {
        MessageBox(this, u"Cannot merge Exam into itself."_qs, Icon::Critical, u"Same Exam"_qs);
        return;
    }
    const auto exams = ChosenExams();
    if (!exams)
        return;

    const MergeMode mode = deleteOld_->isChecked() ? MergeMode::Move : MergeMode::Copy;
    MergeExamInto(context_.Store(), exams->first, exams->second, mode);
    // After a Move, an open exam that is the left one is detached, while a Copy leaves it alone.
    // This follows the merge, so an exception there skips it.
    if (mode == MergeMode::Move && context_.Exam.Id() == exams->first.Id)
        context_.Exam.DetachFromVault();
    LoadExams();
    MessageBox(this, u"Complete."_qs, Icon::Exclamation, u"Done"_qs);
}

void MergeDialog::MergeIntoNew() {
    if (IsOneExamChosenTwice()) {
        MessageBox(this, u"Cannot Merge Exam into itself."_qs, Icon::Critical, u"Unable"_qs);
        return;
    }
    const auto exams = ChosenExams();
    // The name is asked for only once both exams are known, so a present name also means that
    // exams holds a value.
    const std::optional<QString> name = exams ? AskForNewName() : std::nullopt;
    if (!name)
        return;

    const ExamRow merged{
        .Owner = context_.User.Id, .Name = *name, .Date = context_.Time.Today(), .PrintScheme = kDefaultPrintSchemeId};
    // False means that neither exam had questions; the lists are then not reloaded.
    if (MergeIntoNewExam(context_.Store(), exams->first, exams->second, merged))
        LoadExams();
    else
        MessageBox(this, u"There are no questions in neither exams."_qs, Icon::Critical, u"Cannot Merge"_qs);
}

void MergeDialog::CopyAnswerOrder() {
    if (IsOneExamChosenTwice()) {
        MessageBox(this, u"Cannot Copy Answer Order from the same exam. Pointless."_qs, Icon::Critical, u"Unable"_qs);
        return;
    }
    const auto exams = ChosenExams();
    if (!exams)
        return;
    const QString question = u"Are you sure you want to copy Exam: %1 answer order into Exam: %2."_qs.arg(
        exams->first.Name.trimmed(), exams->second.Name.trimmed());
    if (!Confirm(this, question, u"Are you sure?"_qs, Icon::Exclamation))
        return;
    // The left exam gives the order and the right one receives it, so swapping the arguments would
    // change the wrong exam.
    CopyAnswerOrders(context_.Store(), exams->first.Id, exams->second.Id);
    MessageBox(this, u"The Answer Order has been copied over."_qs, Icon::Exclamation, u"Task Complete"_qs);
}
