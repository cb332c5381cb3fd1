/*
 * Lets the user build the current exam by typing question ids. The id box is the centre: picking a
 * row in either list writes its id there, typing moves both lists to the matching row, and the
 * commands act on the typed id. Both lists are refilled from the exam whenever it reports a
 * change, so commands alter the exam and not the lists. A number still waiting in the box is
 * offered for adding before printing, saving, finishing or closing.
 */
#include "exams/ui/add_by_id_dialog.h"

#include <QListWidget>

#include <algorithm>

#include "common/ui/message_box.h"
#include "exams/ui/exam_commands.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

// Nine digits fit an int, so the conversion in TypedId cannot overflow on typed text.
constexpr int kMostDigits = 9;

/// Drops all but digits, also from pasted text.
class DigitFilter : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& caret) const override {
        // Walking backwards keeps the positions still to be checked valid after a removal. "12a4"
        // with the caret at 3 becomes "124" with the caret at 2.
        for (int index = static_cast<int>(text.size()) - 1; index >= 0; --index) {
            if (text[index] >= u'0' && text[index] <= u'9')
                continue;
            text.remove(index, 1);
            if (index < caret)
                --caret;
        }
        // Invalid makes the line edit refuse the change, so a tenth digit does not appear.
        return text.size() <= kMostDigits ? Acceptable : Invalid;
    }
};

QListWidget* MakeIdList(const QString& name) {
    auto* list = new QListWidget;
    list->setObjectName(name);
    return list;
}

void Fill(QListWidget& list, const std::vector<QuestionId>& ids) {
    // Without this, refilling could run TakeIdFrom and overwrite what the user is typing.
    const QSignalBlocker quiet(list);
    list.clear();
    for (const QuestionId id : ids)
        list.addItem(QString::number(id.Number()));
}

// Stops at both ends: with 5 rows, Next on row 4 stays there. Without a current row, -1, Next and
// Previous lead to row 0. Close must be handled before the call, since it would count as a move to
// the last row.
int RowAfter(PreviewStep step, int row, int count) {
    switch (step) {
        case PreviewStep::First: return 0;
        case PreviewStep::Previous: return std::max(row - 1, 0);
        case PreviewStep::Next: return std::min(row + 1, count - 1);
        default: return count - 1;
    }
}

const QString kNothingToPreview = u"You Must Choose a question to preview"_qs;

}  // namespace

AddByIdDialog::AddByIdDialog(QWidget* parent, const ExamContext& context, ExamPrinting printing)
    : QDialog(parent),
      context_(context),
      printing_(std::move(printing)),
      idBox_(MakeLineEdit(u"txtQuestID"_qs)),
      selectedOrder_(MakeIdList(u"lstSelectedOrder"_qs)),
      numericalOrder_(MakeIdList(u"lstQuestIds"_qs)),
      count_(MakeSubheading({}, u"lblQuestionCount"_qs)) {
    NameWindow(this, u"frmQuestIDs"_qs, u"Add by Question ID "_qs);
    idBox_->setValidator(new DigitFilter(idBox_));
    BuildLayout();

    // textEdited reports the user's edits only, so the setText in TakeIdFrom does not come back
    // here.
    connect(idBox_, &QLineEdit::textEdited, this, [this] { Select(TypedId()); });
    for (QListWidget* list : {selectedOrder_, numericalOrder_}) {
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list] { TakeIdFrom(list); });
        // Clicking the row that is already selected changes no selection, yet must put its id back
        // in the box.
        connect(list, &QListWidget::itemClicked, this, [this, list] { TakeIdFrom(list); });
        if (printing_.PreviewQuestion)
            connect(list, &QListWidget::itemDoubleClicked, this, [this] { RunCommand([this] { Preview(); }); });
    }
    connect(&context.Exam, &CurrentExam::Changed, this, &AddByIdDialog::ShowExam);
    ShowExam();
    FocusIdBox();
}

void AddByIdDialog::BuildLayout() {
    auto* add = MakePrimaryButton(u"cmdAdd"_qs, u"&Add Question"_qs, u"list-add"_qs, [this] { Add(); });
    auto* remove = MakeButton(u"cmdRemove"_qs, u"&Remove Question"_qs, u"list-remove"_qs, [this] { Remove(); });
    auto* preview = MakeButton(u"cmdPreview"_qs, u"Pre&view"_qs, u"document-print-preview"_qs, [this] { Preview(); });
    auto* print = MakeButton(u"cmdPrint"_qs, u"&Print"_qs, u"document-print"_qs, [this] { Print(); });
    auto* import = MakeButton(u"cmdImport"_qs, u"&Import"_qs, u"document-import"_qs,
                              [this] { LoadExamFile(this, context_, Duplicates::Report); });
    auto* save = MakeButton(u"cmdSave"_qs, u"Sav&e"_qs, u"document-save"_qs, [this] { Save(); });
    auto* close = MakeButton(u"cmdClose"_qs, u"&Close"_qs, {}, [this] { reject(); });
    finish_ = MakeButton(u"cmdEnd"_qs, u"Go to &Selection Suite"_qs, u"go-next"_qs, [this] { Finish(); });
    finish_->hide();
    // Preview and Print call these functions without checking them, so their buttons work only
    // when the functions are set.
    preview->setEnabled(bool(printing_.PreviewQuestion));
    print->setEnabled(bool(printing_.ShowPrintingSuite));

    Column{
        MakeHeading(u"Enter Question IDs:"_qs),
        Grow(Row{
            Column{idBox_, add, remove, preview, Stretch{}},
            Space{},
            Grow(Column{MakeSubheading(u"Selected Order:"_qs), selectedOrder_}),
            Grow(Column{MakeSubheading(u"Numerical Order:"_qs), numericalOrder_}),
        }),
        Row{Stretch{}, u"Number of questions:"_qs, count_},
        ButtonRow({save, finish_, close}, {import, print}),
    }
        .AttachTo(this);
    resize(560, 460);
}

void AddByIdDialog::OfferSelectionSuite() {
    finish_->show();
}

void AddByIdDialog::done(int result) {
    // Close, Escape and the window's close button end up here as Rejected. Finish accepts instead,
    // having made the offer itself.
    if (result == Rejected)
        RunCommand([this] { OfferToAddTypedId(); });
    QDialog::done(result);
}

void AddByIdDialog::ShowExam() {
    std::vector<QuestionId> ids = context_.Exam.QuestionIds();
    // Filled before the sort, because Remove uses a row of this list as the position in the exam.
    Fill(*selectedOrder_, ids);
    std::ranges::sort(ids);
    Fill(*numericalOrder_, ids);
    // Page breaks and instructions stand in the lists, but are no questions.
    count_->setText(QString::number(context_.Exam.QuestionCount()));
}

void AddByIdDialog::Select(QuestionId id) {
    const QString text = QString::number(id.Number());
    for (QListWidget* list : {selectedOrder_, numericalOrder_}) {
        // With signals on, moving the row would run TakeIdFrom and rewrite the box in mid-typing,
        // turning "007" into "7".
        const QSignalBlocker quiet(list);
        // A current row that already shows the id stays, which matters when an id occurs twice, as
        // page breaks may. When nothing matches, value(0) is null and the list loses its current
        // row.
        if (!list->currentItem() || list->currentItem()->text() != text)
            list->setCurrentItem(list->findItems(text, Qt::MatchExactly).value(0));
    }
}

void AddByIdDialog::TakeIdFrom(QListWidget* list) {
    if (!list->currentItem())
        return;
    idBox_->setText(list->currentItem()->text());
    Select(TypedId());
}

QuestionId AddByIdDialog::TypedId() const {
    return QuestionId(idBox_->text().toInt());
}

void AddByIdDialog::FocusIdBox() {
    idBox_->setFocus();
    idBox_->selectAll();
}

void AddByIdDialog::Add() {
    const QuestionId id = TypedId();
    if (!idBox_->text().isEmpty() && AddQuestionById(this, context_, id)) {
        idBox_->clear();
        // Comes after the adding, since a refill of the lists drops their current rows. If adding
        // fails, the number stays in the box to be corrected.
        Select(id);
    }
    FocusIdBox();
}

void AddByIdDialog::Remove() {
    // Brings both lists to the typed id, so that the rows read below belong to it.
    Select(TypedId());
    if (!context_.Exam.Contains(TypedId())) {
        MessageBox(this, idBox_->text().isEmpty() ? u"Please Select a Question ID to Delete."_qs
                                                  : u"Please Select an Existing Question ID to Delete."_qs);
    } else {
        // Read before RemoveAt, because the refill that follows loses it.
        const int row = numericalOrder_->currentRow();
        context_.Exam.RemoveAt(selectedOrder_->currentRow());
        idBox_->clear();
        // Signals are on here, so the id that moved up lands in the box and Remove can be pressed
        // again. After the last row the new last one is taken; in an empty list the row is -1 and
        // the box stays blank.
        numericalOrder_->setCurrentRow(std::min(row, numericalOrder_->count() - 1));
    }
    FocusIdBox();
}

void AddByIdDialog::Preview() {
    if (context_.Exam.IsEmpty()) {
        MessageBox(this, kNothingToPreview);
        return;
    }
    if (idBox_->text().isEmpty()) {
        selectedOrder_->setCurrentRow(0);
        // Called directly because setCurrentRow signals nothing when row 0 is already selected.
        TakeIdFrom(selectedOrder_);
    }
    // The id is read anew each round: setCurrentRow below changes the box through TakeIdFrom. A
    // bank question outside the exam has no row and is previewed as position 1.
    while (context_.Bank().Contains(TypedId()) || context_.Exam.Contains(TypedId())) {
        const int row = selectedOrder_->currentRow();
        const PreviewStep step = printing_.PreviewQuestion(this, TypedId(), std::max(row, 0) + 1);
        if (step == PreviewStep::Close)
            return;
        selectedOrder_->setCurrentRow(RowAfter(step, row, selectedOrder_->count()));
    }
    MessageBox(this, u"Invalid Question ID"_qs);
}

void AddByIdDialog::Print() {
    OfferToAddTypedId();
    if (context_.Exam.IsEmpty())
        MessageBox(this, kNothingToPreview);
    else
        printing_.ShowPrintingSuite(this);
    idBox_->clear();
    FocusIdBox();
}

void AddByIdDialog::Save() {
    OfferToAddTypedId();
    SaveCurrentExam(this, context_);
}

void AddByIdDialog::Finish() {
    OfferToAddTypedId();
    if (context_.Exam.IsEmpty())
        MessageBox(this, u"You must first select some questions."_qs);
    accept();
}

// Saying yes goes through Add, with the same handling of failure. A declined number stays in the
// box, so Save followed by Close asks again, whereas Print clears it.
void AddByIdDialog::OfferToAddTypedId() {
    if (idBox_->text().isEmpty() || context_.Exam.Contains(TypedId()))
        return;
    if (Confirm(this, u"Did you want to add question %1 to your test?"_qs.arg(idBox_->text())))
        Add();
}
