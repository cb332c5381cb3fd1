#include "testmaker/vault/ui/vault_window.h"

#include <QHeaderView>
#include <QShortcut>
#include <QTableView>

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "common/wording.h"
#include "exams/ui/exam_commands.h"
#include "exams/ui/exam_details.h"
#include "platform/fonts/font_maps.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "testmaker/vault/ui/export_command.h"
#include "testmaker/vault/ui/merge_dialog.h"
#include "testmaker/vault/ui/p_value_dialog.h"
#include "testmaker/vault/ui/question_number_dialogs.h"

namespace {

constexpr int kPanelWidth = 290;
const QString kNoExamChosen = u"Please select an exam first."_qs;

QPushButton* WithTip(QPushButton* button, const QString& title, const QString& text) {
    button->setToolTip(u"<b>%1</b><br>%2"_qs.arg(title, text));
    return button;
}

template <class Control>
Control* EnabledIf(bool enabled, Control* control) {
    control->setEnabled(enabled);
    return control;
}

/// What the settings leave open stays as the theme has it.
void ApplyDataEntryFont(QWidget& window, const Installation& installation) {
    const QString section = u"Data Entry"_qs;
    QFont font;
    if (const QString name = installation.Setting(section, u"FontName"_qs); !name.isEmpty())
        font.setFamilies(DrawingFamilies(name));
    if (const int size = installation.IntSetting(section, u"FontSize"_qs, 0); size > 0)
        font.setPointSize(size);
    for (QWidget* control : window.findChildren<QWidget*>()) {
        if (qobject_cast<QLineEdit*>(control) || qobject_cast<QPushButton*>(control))
            control->setFont(font.resolve(control->font()));
    }
}

/// The list of saved exams. The exam's name and its source share what the date and the version leave, each as far as
/// its texts need: an empty source keeps no more than its title, a long one gives way before the names are cut short,
/// and where both are long each has half.
class ExamList : public QTableView {
public:
    void setModel(QAbstractItemModel* model) override {
        QTableView::setModel(model);
        // Measured once the view has taken the new rows in.
        connect(model, &QAbstractItemModel::modelReset, this, &ExamList::ShareWidth, Qt::QueuedConnection);
        horizontalHeader()->setStretchLastSection(false);
        horizontalHeader()->setSectionResizeMode(VaultListModel::kExamColumn, QHeaderView::Stretch);
        horizontalHeader()->setSectionResizeMode(VaultListModel::kSourceColumn, QHeaderView::Fixed);
        for (const int column : {VaultListModel::kDateColumn, VaultListModel::kVersionColumn})
            horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QTableView::resizeEvent(event);
        ShareWidth();
    }

private:
    int Needs(int column) const {
        return std::max(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column));
    }

    void ShareWidth() {
        const QHeaderView& header = *horizontalHeader();
        const int spare = viewport()->width() - header.sectionSize(VaultListModel::kDateColumn) -
                          header.sectionSize(VaultListModel::kVersionColumn);
        const int title = header.sectionSizeHint(VaultListModel::kSourceColumn);
        const int room = std::max(spare - Needs(VaultListModel::kExamColumn), spare / 2);
        horizontalHeader()->resizeSection(VaultListModel::kSourceColumn,
                                          std::max(title, std::min(Needs(VaultListModel::kSourceColumn), room)));
    }
};

}  // namespace

VaultWindow::VaultWindow(const ExamContext& context, VaultLinks links)
    : context_(context), links_(std::move(links)), lines_(context) {
    NameWindow(this, u"frmExams"_qs, u"The Vault"_qs);
    Column{BuildToolbar(), Grow(Row{BuildControlPanel(), Grow(BuildList())}.Spacing(kWindowMargin))}.AttachTo(this);
    if (context.Home().OfficeEdition())
        BuildOfficeMenu();
    ApplyDataEntryFont(*this, context.Home());

    for (const QLineEdit* box : {name_, date_})
        connect(box, &QLineEdit::returnPressed, save_, &QPushButton::click);
    new QShortcut(
        QKeySequence::Cancel, this, [this] { cancel_->click(); }, Qt::WidgetWithChildrenShortcut);
    setFocusProxy(list_);
    Reload();
}

QWidget* VaultWindow::BuildToolbar() {
    new_ = MakeButton(u"btnNew"_qs, u"&New"_qs, u"document-new"_qs, [this] { SetState(PanelState::Creating); });
    rename_ = MakeButton(u"btnRename"_qs, u"Rena&me"_qs, u"edit-rename"_qs, [this] { SetState(PanelState::Renaming); });
    delete_ = MakeButton(u"btnDelete"_qs, u"&Delete"_qs, u"edit-delete"_qs,
                         ForChosenLine(&VaultWindow::Delete, u"Please select an exam to delete."_qs));
    QPushButton* graph = nullptr;
    if (context_.Home().OfficeEdition()) {
        graph = MakeButton(u"btnGraph"_qs, u"&Graph"_qs, u"office-chart-bar"_qs,
                           ForChosenLine(&VaultWindow::ShowGraph, kNoExamChosen));
    }
    return Row{
        MakeHeading(u"Saved Exams"_qs),
        Stretch{},
        WithTip(new_, u"New Exam"_qs, u"This will create a new empty exam."_qs),
        WithTip(rename_, u"Rename Exam"_qs, u"Use this to rename the selected exam."_qs),
        WithTip(delete_, u"Delete Exam"_qs, u"This will delete your selected exam."_qs),
        graph,
    }
        .ToWidget();
}

QWidget* VaultWindow::BuildControlPanel() {
    name_ = MakeLineEdit(u"txtExam"_qs);
    name_->setMaxLength(ExamStore::kMaxNameLength);
    date_ = MakeLineEdit(u"txtDate"_qs);
    save_ = MakePrimaryButton(u"btnSave"_qs, u"Sa&ve"_qs, u"document-save"_qs, [this] { SaveDetails(); });
    WithTip(save_, u"Save Exam"_qs, u"This will save your newly created exam."_qs);
    cancel_ = MakeButton(u"btnCancel"_qs, u"Cancel"_qs, {}, [this] { SetState(PanelState::Idle); });

    const auto administer = [this] {
        if (const std::optional<StoredExamLine> line = ChosenLine())
            links_.AdministerExam(line->Id);
        else
            MessageBox(this, u"To administer an exam, you must first select one in the list below."_qs,
                       Icon::Exclamation, u"Tovrel Test Maker"_qs);
    };
    const Command review = ForChosenLine(&VaultWindow::Review,
                                         u" You must select an exam to bring into the Select Question Suite first!"_qs);
    const Command edit = ForChosenLine(&VaultWindow::Edit, u"Please select or enter a new exam to edit."_qs);
    const Command print = ForChosenLine(&VaultWindow::Print, u"Please select an exam to print."_qs);
    // The short commands stand in pairs and the captions beside their boxes, so that Exit, at the foot, is in sight
    // on a small projector.
    examCommands_ =
        Column{
            Grid{
                {EnabledIf(bool(links_.ShowCurrentExam),
                           MakeButton(u"btnReview"_qs, u"&Review"_qs, u"document-open"_qs, review)),
                 EnabledIf(bool(links_.EditExam), MakeButton(u"btnEdit"_qs, u"Ed&it"_qs, u"document-edit"_qs, edit))},
                {EnabledIf(bool(links_.PrintCurrentExam),
                           MakeButton(u"btnPreview"_qs, u"&Print"_qs, u"document-print"_qs, print)),
                 EnabledIf(bool(links_.AdministerExam),
                           MakeButton(u"btnAdminExam"_qs, u"&Administer"_qs, u"media-playback-start"_qs, administer))},
            },
            MakeButton(u"cmdMerge"_qs, u"M&erge"_qs, u"merge"_qs, [this] { Merge(); }),
            Space{},
            MakeButton(u"btnSaveToDisk"_qs, u"Save Exam to Dis&k"_qs, u"document-export"_qs, [this] { SaveToDisk(); }),
            MakeButton(u"btnGetDisk"_qs, u"&Load Exam from Disk"_qs, u"document-import"_qs, [this] { LoadFromDisk(); }),
            Stretch{},
            EnabledIf(bool(links_.Leave), MakeButton(u"btnExit"_qs, u"E&xit"_qs, u"go-previous"_qs, links_.Leave)),
        }
            .ToWidget();

    QWidget* panel = Card(u"Control Panel"_qs, Grow(Column{Form{{u"Exam Name"_qs, name_}, {u"Exam Date"_qs, date_}},
                                                           Row{save_, cancel_}, Divider(), Grow(examCommands_)}));
    panel->setMinimumWidth(kPanelWidth);
    panel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return panel;
}

QWidget* VaultWindow::BuildList() {
    list_ = new ExamList;
    list_->setObjectName(u"tgExams"_qs);
    StyleAsList(list_);
    // No column runs out of sight on a small screen; a text cut short reads whole in its tooltip.
    list_->setModel(&lines_);
    connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { SetState(PanelState::Idle); });

    emptyNote_ = MakeHint(u"No exams have been saved in this course yet."_qs, u"lblEmpty"_qs);
    emptyNote_->setAlignment(Qt::AlignCenter);
    Column{emptyNote_}.AttachTo(list_->viewport());
    return list_;
}

void VaultWindow::BuildOfficeMenu() {
    const auto item = [this](const QString& name, const QString& caption, LineCommand command) {
        return MakeAction(this, name, caption, ForChosenLine(command, kNoExamChosen));
    };
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    list_->addActions({
        EnabledIf(bool(links_.ClassifyExam),
                  item(u"mnuClassify"_qs, u"Classify to Subtopic"_qs, &VaultWindow::Classify)),
        item(u"mnuOffset"_qs, u"Set Question Number Offset"_qs, &VaultWindow::Renumber),
        item(u"mnuExport"_qs, u"Export to Word"_qs, &VaultWindow::Export),
        item(u"mnuRemoveSource"_qs, u"Remove Source Information"_qs, &VaultWindow::RemoveSource),
    });
}

std::function<void()> VaultWindow::ForChosenLine(LineCommand command, const QString& refusal) {
    return [this, command, refusal] {
        if (const std::optional<StoredExamLine> line = ChosenLine())
            (this->*command)(*line);
        else
            MessageBox(this, refusal);
    };
}

std::optional<StoredExamLine> VaultWindow::ChosenLine() const {
    if (!list_->currentIndex().isValid())
        return std::nullopt;
    return lines_.LineAt(list_->currentIndex().row());
}

void VaultWindow::Reload() {
    const StoredExamLine line = ChosenLine().value_or(StoredExamLine());
    ReloadAndChoose(line.Id, line.Version);
}

void VaultWindow::ReloadAndChoose(ExamId exam, int version) {
    lines_.Reload();
    emptyNote_->setVisible(lines_.rowCount() == 0);
    list_->setCurrentIndex(lines_.index(std::max(lines_.RowOf(exam, version), 0), 0));
    SetState(PanelState::Idle);
}

void VaultWindow::SetState(PanelState state) {
    const bool wasIdle = std::exchange(state_, state) == PanelState::Idle;
    const bool isIdle = state == PanelState::Idle;
    const std::optional<StoredExamLine> line = ChosenLine();
    const bool showsLine = line && state != PanelState::Creating;
    name_->setText(showsLine ? line->Name : QString());
    name_->setCursorPosition(0);
    date_->setText(FormatDbDate(showsLine ? line->Date : isIdle ? QDate() : context_.Time.Today()));

    name_->setReadOnly(isIdle);
    date_->setReadOnly(isIdle);
    save_->setEnabled(!isIdle);
    cancel_->setEnabled(!isIdle);
    for (QWidget* control : std::initializer_list<QWidget*>{new_, delete_, list_, examCommands_})
        control->setEnabled(isIdle);
    rename_->setEnabled(isIdle && line);

    if (!isIdle) {
        name_->setFocus();
        name_->selectAll();
    } else if (!wasIdle) {
        list_->setFocus();
    }
}

void VaultWindow::SaveDetails() {
    const std::optional<QDate> date = CheckExamDetails(*name_, *date_, context_.Time.Today());
    if (!date)
        return;
    const QString name = name_->text().trimmed();
    const ExamStore store = context_.Store();

    if (state_ == PanelState::Renaming) {
        if (!store.Rename(ChosenLine().value().Id, name, *date, context_.User.Id))
            MessageBox(this, u"The exam could not be renamed, because it is no longer in the Vault."_qs,
                       Icon::Critical);
        Reload();
        return;
    }
    const ExamId id = store.Create({.Owner = context_.User.Id, .Name = name, .Date = *date});
    ReloadAndChoose(id, 0);
    if (links_.EditExam)
        Edit({.Id = id});
}

void VaultWindow::Delete(const StoredExamLine& line) {
    if (!Confirm(this, u"Are you sure you want to delete this test?"_qs, u"Warning..."_qs, Icon::None))
        return;
    context_.Store().DeleteVersion(line.Id, line.Version);
    if (context_.Exam.Id() == line.Id && (!line.HasVersions || context_.Exam.Version() == line.Version))
        context_.Exam.DetachFromVault();
    Reload();
}

void VaultWindow::Edit(const StoredExamLine& line) {
    if (links_.RepairsQuestionLinks) {
        context_.Store().RepairQuestionLinks();
        links_.RepairsQuestionLinks = false;
    }
    ExamEntries entries = context_.Store().Read(line.Id, line.Version).Entries;
    std::erase_if(entries, [this](const SelectedQuestion& entry) { return context_.IsExiled(entry.Id); });
    links_.EditExam(line.Id, line.Version, entries);
    Reload();
}

bool VaultWindow::Retrieve(const StoredExamLine& line, const QString& refusal) {
    if (!context_.Store().HasQuestions(line.Id)) {
        MessageBox(this, refusal);
        return false;
    }
    const bool retrieved = RetrieveExam(this, context_, line.Id, line.Version);
    Reload();  // The former exam may have been saved on the way.
    return retrieved;
}

void VaultWindow::Review(const StoredExamLine& line) {
    if (Retrieve(line, u"You cannot bring an exam with no questions into the Select Questions Suite."_qs))
        links_.ShowCurrentExam();
}

void VaultWindow::Print(const StoredExamLine& line) {
    if (!Retrieve(line, u"There are NO questions in this test to print."_qs))
        return;
    links_.PrintCurrentExam();
    Reload();
}

void VaultWindow::SaveToDisk() {
    const std::optional<StoredExamLine> line = ChosenLine();
    if (line) {
        if (Retrieve(*line, u"This test has no questions!"_qs))
            SaveExamToDisk(this, context_);
    } else if (context_.Exam.IsEmpty()) {
        MessageBox(this,
                   u"The currently loaded exam has no questions.  If you wish to save an existing exam, click on "
                   "its name in the list below and click on 'Save Exam to Disk' again."_qs);
    } else {
        SaveExamToDisk(this, context_);
    }
}

void VaultWindow::LoadFromDisk() {
    const bool loaded = LoadExamFile(this, context_);
    Reload();
    if (loaded && links_.ShowCurrentExam)
        links_.ShowCurrentExam();
}

void VaultWindow::Merge() {
    MergeDialog(this, context_).exec();
    Reload();
}

void VaultWindow::ShowGraph(const StoredExamLine& line) {
    PValueDialog(this, context_.Course, line.Id).exec();
}

void VaultWindow::Classify(const StoredExamLine& line) {
    links_.ClassifyExam(line.Id);
}

void VaultWindow::Renumber(const StoredExamLine& line) {
    if (AskToRenumberExam(this, context_.Store(), line.Id))
        MessageBox(this, u"Question Numbers modified."_qs, Icon::Information, u"Done"_qs);
}

void VaultWindow::Export(const StoredExamLine& line) {
    ExportExamToWord(this, context_.Course, line.Id);
}

void VaultWindow::RemoveSource(const StoredExamLine& line) {
    context_.Store().SetSource(line.Id, {});
    Reload();
    MessageBox(this, u"Removed Source Exam Information."_qs, Icon::Information, u"Done"_qs);
}
