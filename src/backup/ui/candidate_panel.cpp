/*
 * Shows the candidates of one kind in a list and turns the teacher's clicks, buttons and typed ids
 * into changes of a shared CustomBackupChoice. That object, not the list, holds the truth: every
 * new set goes through Choose, which may get less than it asked for and then calls changed_.
 * ShowChoice brings the list back in line with it, and showingChoice_ keeps that update from being
 * taken for a click. The choice and the transfer's source are held by reference and must outlive
 * the panel.
 */
#include "backup/ui/candidate_panel.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

#include "backup/ui/step_controls.h"
#include "common/ui/message_box.h"
#include "platform/system/failure.h"
#include "platform/system/numbers.h"

namespace {

struct KindTexts {
    QString Plural;
    QString Caption;
    QString IdPrompt;
};

// Any code without a case of its own gets the texts for questions.
KindTexts TextsOf(TableCode kind) {
    switch (kind) {
        case TableCode::Exams: return {u"Exams"_qs, u"Tovrel Test Maker Exams to back up:"_qs, u"Enter Exam ID:"_qs};
        case TableCode::Sessions: return {u"Sessions"_qs, u"Graded sessions to back up:"_qs, u"Enter Session ID:"_qs};
        case TableCode::Classes: return {u"Classes"_qs, u"Classes to back up:"_qs, u"Enter Classes ID:"_qs};
        case TableCode::Students: return {u"Students"_qs, u"Students to back up:"_qs, u"Enter Students ID:"_qs};
        case TableCode::Templates:
            return {u"Activities"_qs, u"Activities saved to database to back up:"_qs, u"Enter Template ID:"_qs};
        default: return {u"Questions"_qs, u"Questions to back up:"_qs, u"Enter Question ID:"_qs};
    }
}

// Refers to the rows of the choice without a copy and sends no signal of changes, so the
// candidates must stay as they are while the list shows them.
class CandidateModel : public QAbstractListModel {
public:
    CandidateModel(QObject* owner, const CourseDatabase& course, const CustomBackupChoice& choice, TableCode kind)
        : QAbstractListModel(owner), course_(course), rows_(choice.Candidates(kind)), kind_(kind) {}

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        const BackupCandidate& row = rows_.at(index.row());
        // A question's text is read only when the view asks for its row. A failure becomes that
        // row's text, because an exception must not pass through Qt's painting.
        try {
            return kind_ == TableCode::Questions ? QuestionCandidateText(course_, QuestionId(row.Id)) : row.Text;
        } catch (const Failure& failure) {
            return MessageOf(failure);
        }
    }

private:
    const CourseDatabase& course_;
    const std::vector<BackupCandidate>& rows_;
    TableCode kind_;
};

QPushButton* MakeListButton(const QString& name, const QString& caption, Command onClick) {
    QPushButton* button = MakeButton(name, caption, {}, std::move(onClick));
    // Inside a dialog a push button is an auto-default one, and Enter could press it in place of
    // Continue.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CandidatePanel::CandidatePanel(Transfer& transfer, CustomBackupChoice& choice, TableCode kind,
                               std::function<void()> changed)
    : choice_(choice),
      kind_(kind),
      officeMode_(transfer.Settings().OfficeMode),
      changed_(std::move(changed)),
      list_(new QListView),
      count_(MakeSubheading(u"0"_qs, u"lblSelectedValue"_qs)),
      enteredId_(MakeLineEdit(u"txtEnterID"_qs)) {
    const KindTexts texts = TextsOf(kind);
    setObjectName(u"pnl"_qs + texts.Plural);
    list_->setObjectName(u"lstBackup"_qs);
    // Lets the view measure one row instead of all, which would ask the model for the text of
    // every question.
    list_->setUniformItemSizes(true);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setModel(new CandidateModel(this, transfer.Source(), choice, kind));
    setFocusProxy(list_);
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would be to none.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!showingChoice_)
            RunCommand([this] { ChooseOrExplain(SelectedIds()); });
    });

    QLabel* idPrompt = MakeLabel(texts.IdPrompt, u"lblEnterID"_qs);
    // Only questions are picked by id; the other lists keep the room, so that their rows line up.
    for (QWidget* part : std::initializer_list<QWidget*>{idPrompt, enteredId_}) {
        QSizePolicy policy = part->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        part->setSizePolicy(policy);
        part->setVisible(kind == TableCode::Questions);
    }
    // Invert takes what is offered less what is chosen: 1 to 4 offered with 2 and 3 chosen gives 1
    // and 4. Unlike a click in the list, these buttons do not explain a lock when the choice falls
    // short.
    Column side{
        MakeListButton(u"cmdSelectAll"_qs, u"Select All"_qs, [this] { Choose(choice_.Offered(kind_)); }),
        MakeListButton(u"cmdDeselectAll"_qs, u"Deselect All"_qs, [this] { DeselectAll(); }),
        MakeListButton(u"cmdInvert"_qs, u"Invert Selection"_qs,
                       [this] { Choose(choice_.Offered(kind_) - choice_.Chosen(kind_)); }),
        Row{MakeLabel(u"Selected %1:"_qs.arg(texts.Plural), u"lblSelected"_qs), Stretch{}, count_},
        idPrompt,
        enteredId_,
    };
    enteredId_->installEventFilter(this);
    QWidget* sideColumn = side.Add(Stretch{}).ToWidget();
    // Measured from the same sample text for every kind, so that the lists are equally wide and
    // the column does not move as the count grows.
    sideColumn->setFixedWidth(fontMetrics().horizontalAdvance(u"Selected Questions:     000000"_qs));
    Column{MakeSubheading(texts.Caption, u"lblBackupCaption"_qs), Grow(Row{Grow(list_), sideColumn}.Spacing(12))}
        .AttachTo(this, 0);
}

// Choose does not call this itself but only runs changed_. A chosen id that has no row is counted
// in the number but cannot be shown as selected.
void CandidatePanel::ShowChoice() {
    const QSet<int>& chosen = choice_.Chosen(kind_);
    count_->setText(QString::number(chosen.size()));
    if (chosen == SelectedIds())
        return;

    // Whole runs of rows: Qt is slow with thousands of single ones.
    const std::vector<BackupCandidate>& rows = choice_.Candidates(kind_);
    const int count = static_cast<int>(rows.size());
    QItemSelection selection;
    // With rows 5, 6, 7, 8, 9 and 5, 6, 9 chosen, this selects rows 0 to 1 and then row 4.
    for (int first = 0; first < count; ++first) {
        int end = first;
        while (end < count && chosen.contains(rows[end].Id))
            ++end;
        if (end > first)
            selection.select(list_->model()->index(first, 0), list_->model()->index(end - 1, 0));
        // Row `end` is known not to be chosen, so the loop's own increment may step over it.
        first = end;
    }
    // The selection signal arrives during select, so the flag must be up before it; otherwise the
    // update would come back as a new choice.
    const QScopedValueRollback guard(showingChoice_, true);
    list_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

/// Enter in the id box must not also press Continue.
bool CandidatePanel::eventFilter(QObject*, QEvent* event) {
    const int key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event)->key() : 0;
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    RunCommand([this] { ToggleEnteredId(); });
    return true;
}

QSet<int> CandidatePanel::SelectedIds() const {
    QSet<int> ids;
    for (const QModelIndex& index : list_->selectionModel()->selectedIndexes())
        ids.insert(choice_.Candidates(kind_).at(index.row()).Id);
    return ids;
}

bool CandidatePanel::Choose(const QSet<int>& ids) {
    using enum CustomBackupChoice::FreedQuestions;
    // True when a chosen exam or other user of questions would be dropped: with 4 and 7 chosen,
    // asking for 4 alone frees questions, asking for 4, 7 and 9 does not.
    const bool freesQuestions = CustomBackupChoice::UsesQuestions(kind_) && !ids.contains(choice_.Chosen(kind_));
    const bool keep =
        officeMode_ && freesQuestions && !Confirm(this, u"Would you like to deselect the questions in this exam?"_qs);
    const bool asAsked = choice_.Choose(kind_, ids, keep ? Keep : Drop);
    // Called even when the choice was not made as asked, so that the owner can show what really
    // holds.
    changed_();
    return asAsked;
}

void CandidatePanel::ChooseOrExplain(const QSet<int>& ids) {
    if (!Choose(ids))
        ExplainLock();
}

void CandidatePanel::DeselectAll() {
    // Locked questions cannot be let go, so they are asked for again and the lock is explained.
    // Every other kind is emptied.
    const QSet<int> left = kind_ == TableCode::Questions ? choice_.QuestionsFromFirstLock() : QSet<int>();
    Choose(left);
    if (!left.isEmpty())
        ExplainLock();
}

void CandidatePanel::ToggleEnteredId() {
    const int id = LeadingInteger(enteredId_->text());
    const std::vector<BackupCandidate>& rows = choice_.Candidates(kind_);
    if (const auto row = std::ranges::find(rows, id, &BackupCandidate::Id); row != rows.end()) {
        list_->scrollTo(list_->model()->index(static_cast<int>(row - rows.begin()), 0));
        QSet<int> ids = choice_.Chosen(kind_);
        // Removing fails when the id is not chosen, and then it is added: with 3 and 8 chosen,
        // typing 8 leaves 3, and typing 5 gives 3, 5 and 8.
        if (!ids.remove(id))
            ids.insert(id);
        ChooseOrExplain(ids);
    } else if (officeMode_ && kind_ == TableCode::Questions) {
        // The office may back up a question that no list shows; an id typed elsewhere names no question.
        choice_.AddQuestionById(id);
    }
}

void CandidatePanel::ExplainLock() {
    MessageBox(this, u"You can not deselect questions that were used in a selected gradebook session."_qs);
}
