/*
 * Runs the dialog in which questions are gathered from trees into a middle list and then filed
 * under, or taken off, a node of a state tree. The list widget itself is the store of gathered
 * ids, and its selection decides what the classifying commands work on; flagged ids are kept apart
 * from it. Commands that file questions take the target from the tree on the right and remove the
 * finished ids from the list. Commands that import or remove whole state tables refill the tree
 * choice afterwards, since the set of trees may have changed.
 */
#include "testmaker/standards/ui/auto_state_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>

#include <algorithm>

#include "common/installation.h"
#include "common/ui/file_dialogs.h"
#include "common/ui/message_box.h"
#include "common/wording.h"
#include "database/open_course.h"
#include "database/rows/tree_rows.h"
#include "platform/system/paths.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "testmaker/standards/orphans.h"
#include "testmaker/standards/question_classing.h"
#include "testmaker/standards/state_tables.h"
#include "testmaker/standards/ui/classification_prompts.h"
#include "trees/node_labels.h"
#include "trees/tree_nodes.h"
#include "trees/ui/family_tree.h"
#include "trees/ui/family_tree_selector.h"

namespace {

// The item's text is the only record of its id, so whatever AddIds writes there must read back as
// a plain number.
QuestionId IdOfItem(const QListWidgetItem* item) {
    return QuestionId(item->text().toInt());
}

}  // namespace

AutoStateWindow::AutoStateWindow(QWidget* parent, const OpenCourse& course, const PrintSettings& printing)
    : QDialog(parent),
      course_(course),
      printing_(printing),
      zorvane_(new FamilyTree(course, {})),
      state_(new FamilyTree(course, {})),
      stateTrees_(MakeComboBox(u"cboStateTree"_qs)),
      ids_(new QListWidget),
      unclassifiedOnly_(MakeCheckBox(u"ckUnclassifiedOnly"_qs, u"Show Unclassified Only"_qs)),
      count_(MakeLabel(u"Count: 0"_qs, u"lblCount"_qs)),
      flaggedCount_(MakeLabel(u"0"_qs, u"lblFlagged"_qs)) {
    NameWindow(this, u"frmAutoState"_qs, u"Automatic State-Standard Classifying Doodad"_qs);
    zorvane_->setObjectName(u"ftZorvane"_qs);
    state_->setObjectName(u"ftState"_qs);
    zorvane_->SetDisplayedTree(kClassificationTree);
    ids_->setObjectName(u"lstQuestIDs"_qs);
    ids_->setSelectionMode(QAbstractItemView::MultiSelection);
    unclassifiedOnly_->setToolTip(
        u"After clicking ADD >> It will only show the Questions that were not classified into the Tree on the right."_qs);
    // The tool's log, which staff look for beside the program; nothing is written to it.
    if (QFile log(QDir(course.Home().ProgramFolder()).filePath(u"AUTOSTAT.LOG"_qs)); !log.open(QIODevice::Append))
        MessageBox(this, u"There was an error opening the file: %1"_qs.arg(log.fileName()), Icon::Critical);
    // The first fill comes before the signal is connected and shows its tree itself, so the
    // handler does not run while the window is still being built.
    FillStateTrees();
    connect(stateTrees_, &QComboBox::currentIndexChanged, this, [this] { ShowStateTree(); });
    BuildLayout();
    resize(1100, 720);
}

void AutoStateWindow::BuildLayout() {
    // Wraps a member function as a handler without arguments, so one helper serves all the
    // buttons.
    const auto command = [this](auto member) { return [this, member] { (this->*member)(); }; };
    // Builds a handler that sets each item's selection from its present state; the three choosers
    // below give all, none and the inverse.
    const auto select = [this](auto choose) {
        return [this, choose] {
            for (int i = 0; i < ids_->count(); ++i)
                ids_->item(i)->setSelected(choose(ids_->item(i)->isSelected()));
        };
    };
    QPushButton* removeSelected = MakeButton(u"cmdRemoveSelected"_qs, u"Remove Selected"_qs, {}, [this] {
        RemoveIds(SelectedIds());
        UpdateCount();
    });
    QPushButton* removeAll = MakeButton(u"cmdRemoveAll"_qs, u"Remove All"_qs, {}, [this] {
        ids_->clear();
        UpdateCount();
    });
    // Flags live outside the list: removing ids by the buttons above leaves them flagged, and Show
    // Flagged can bring them back.
    QPushButton* flag = MakeButton(u"cmdFlagSelected"_qs, u"Flag"_qs, {}, [this] {
        flagged_.Flag(SelectedIds());
        UpdateFlagged();
    });
    QPushButton* unflag = MakeButton(u"cmdUnflagSelected"_qs, u"Unflag"_qs, {}, [this] {
        flagged_.Unflag(SelectedIds());
        UpdateFlagged();
    });
    QPushButton* showFlagged = MakeButton(u"cmdShowFlagged"_qs, u"Show Flagged"_qs, {}, [this] {
        // Flagged ids come in unselected, and those already listed are not added twice.
        AddIds(flagged_.Ids(), false);
        UpdateCount();
    });
    QPushButton* unflagAll = MakeButton(u"cmdUnflagAll"_qs, u"Unflag All"_qs, {}, [this] {
        // Passes a copy, because Unflag changes the very collection that Ids reads from.
        flagged_.Unflag(std::vector<QuestionId>(flagged_.Ids()));
        UpdateFlagged();
    });
    // Its design gives it nothing to do yet.
    QPushButton* classifyFlagged = MakeButton(u"cmdClassifyFlagged"_qs, u"Classify Flagged..."_qs, {}, {});
    DisableAsNotBuilt(classifyFlagged);
    QPushButton* classify =
        MakePrimaryButton(u"cmdClassify"_qs, u"Classify"_qs, {}, command(&AutoStateWindow::Classify));
    QFont bold = classify->font();
    bold.setBold(true);
    classify->setFont(bold);
    QPushButton* declassify =
        MakeButton(u"cmdDeclassify"_qs, u"Declassify"_qs, {}, command(&AutoStateWindow::Declassify));
    declassify->setFont(bold);

    const auto all = [](bool) { return true; };
    const auto none = [](bool) { return false; };
    const auto inverse = [](bool on) { return !on; };
    QWidget* sources =
        Column{MakeSubheading(u"1.  Select from the following..."_qs), Grow(zorvane_),
               MakeButton(u"cmdAddZorvane"_qs, u"Add >>"_qs, {}, command(&AutoStateWindow::AddFromClassificationTree)),
               unclassifiedOnly_,
               MakeButton(u"Orphans"_qs, u"List Zorvane Orphans >>"_qs, {}, command(&AutoStateWindow::AddOrphans))}
            .ToWidget();
    QWidget* choice = Column{MakeSubheading(u"2.  ...only the quest_ids selected below:"_qs), Grow(ids_), count_,
                             Row{Column{MakeButton(u"cmdSelectAll"_qs, u"Select All"_qs, {}, select(all)),
                                        MakeButton(u"cmdDeselectAll"_qs, u"Deselect All"_qs, {}, select(none)),
                                        MakeButton(u"cmdInvert"_qs, u"Invert Selection"_qs, {}, select(inverse)),
                                        removeSelected, removeAll},
                                 Column{Row{flag, unflag}, showFlagged, unflagAll,
                                        Row{MakeLabel(u"Questions flagged:"_qs, u"lblFlaggedLabel"_qs), flaggedCount_},
                                        classifyFlagged, Stretch{}}}}
                          .ToWidget();
    QWidget* target =
        Column{MakeSubheading(u"3.  ...and classify in the following..."_qs),
               stateTrees_,
               Grow(state_),
               MakeButton(u"cmdAddState"_qs, u"<< Add"_qs, {}, command(&AutoStateWindow::AddFromStateTree)),
               MakeSubheading(u"4."_qs),
               Row{classify, declassify},
               MakeButton(u"cmdMapAction"_qs, u"Step Through Selected Questions..."_qs, u"document-preview"_qs,
                          command(&AutoStateWindow::StepThrough))}
            .ToWidget();
    QWidget* transfer = Card(u"Addition and Extraction"_qs,
                             Row{MakeButton(u"cmdAddStateOk"_qs, u"Add a State Standard/StanQues"_qs, u"list-add"_qs,
                                            command(&AutoStateWindow::AddStateTables)),
                                 MakeButton(u"cmdExtractTable"_qs, u"Extract a StanQues Table"_qs,
                                            u"document-export"_qs, command(&AutoStateWindow::ExtractStateTable)),
                                 MakeButton(u"cmdRemoveStandard"_qs, u"Remove a State Standard/StanQues"_qs,
                                            u"edit-delete"_qs, command(&AutoStateWindow::RemoveStateTree))});
    transfer->setObjectName(u"frmXControls"_qs);
    Column{Grow(Row{Grow(sources), Grow(choice), Grow(target)}), transfer}.AttachTo(this);
}

// Hands over the tree chosen so far as the one to prefer. The tree is then shown explicitly,
// because the combo box sends no signal when its index stays the same.
void AutoStateWindow::FillStateTrees() {
    std::ignore = FillStandardTreesCombo(*stateTrees_, course_, stateTrees_->currentData().toInt());
    ShowStateTree();
}

// Can be empty when the setting is not made; extraction then asks for a folder instead.
QString AutoStateWindow::WorkFolder() const {
    return course_.Home().Setting(u"InHouse"_qs, u"StateStandardsFolder"_qs);
}

// The chosen file only points out a folder. The import looks there for its tables under their
// fixed names, whichever .dbf was picked.
void AutoStateWindow::AddStateTables() {
    const QString file =
        ShowOpenDialog(this, u"Add a State Standard/StanQues"_qs, u"DBF Files (*.dbf)"_qs, WorkFolder());
    if (file.isEmpty())
        return;
    // The lambda is called on the spot so that the wait cursor ends with the import, before the
    // trees are refilled and the result is shown.
    const StateImport added = [&] {
        const WaitCursor busy;
        return ImportStateTables(course_, QFileInfo(file).absolutePath(), [this](int tree) {
            return MessageBox(this,
                              u"The StanQues Table for Tree ID: %1 is Older than the one you have now. Do you want to "
                              "replace it anyway?"_qs.arg(tree),
                              Buttons::YesNo, Icon::Information, u"Confirm"_qs) == Reply::Yes;
        });
    }();
    FillStateTrees();
    MessageBox(this,
               u"%1 and %2 added."_qs.arg(
                   FormatCountWithNoun(added.StandardsAdded, u"standard"_qs, u"standards"_qs),
                   FormatCountWithNoun(added.ClassificationsAdded, u"classification"_qs, u"classifications"_qs)),
               Icon::Information, u"Done"_qs);
}

void AutoStateWindow::ExtractStateTable() {
    const int tree = stateTrees_->currentData().toInt();
    // A disabled choice means that there is no state tree, and the classification tree is not a
    // state's, so neither is extracted.
    if (!stateTrees_->isEnabled() || tree == kClassificationTree)
        return;
    const QString state = stateTrees_->currentText();
    const AreaRecord* area = course_.Home().FindArea(course_.Record().AreaId);
    QString target;
    // With a work folder that already has a folder for the state, the target is derived from
    // state, area and course; otherwise the user picks one. Only the state's folder must exist,
    // since the extraction creates the levels below it.
    if (const QString stateFolder = QDir(WorkFolder()).filePath(state);
        !WorkFolder().isEmpty() && PathExists(stateFolder)) {
        // An area that cannot be found is passed as an empty name, which makes the result empty
        // and leads to the message below.
        const std::optional<QString> below =
            StateExtractionFolder(WorkFolder(), state, area ? area->Name : QString(), course_.Record().Name);
        if (!below)
            return MessageBox(this, u"The names of the state, area or course cannot be folder names."_qs,
                              Icon::Exclamation);
        target = *below;
    } else {
        target = BrowseForFolder(this, u"Select Extraction Point - Where do you wish to extratct to?"_qs, WorkFolder());
        if (target.isEmpty())
            return;
    }
    const int copied = [&] {
        const WaitCursor busy;
        return ExtractStateClassifications(course_, tree, target);
    }();
    // The count is known only after the copying, so the target folder has been made even when this
    // message appears.
    if (copied == 0)
        return MessageBox(this, u"Nothing to extract."_qs, Icon::Exclamation, u"Impossible"_qs);
    MessageBox(this, u"State Classification Table for %1 complete. It was extracted to [%2]"_qs.arg(state, target),
               Icon::Exclamation, u"Done"_qs);
}

void AutoStateWindow::RemoveStateTree() {
    const int tree = stateTrees_->currentData().toInt();
    if (!stateTrees_->isEnabled() || tree == kClassificationTree)
        return;
    // The answer concerns the question rows alone: after No, the standards of the tree are deleted
    // all the same.
    const bool classifications =
        MessageBox(this, u"Do you wish to delete the StanQues Classifications for TreeID %1 as well?"_qs.arg(tree),
                   Buttons::YesNo, Icon::Information, u"Confirm"_qs) == Reply::Yes;
    {
        // The leading "::" on the call is needed: inside this class the plain name finds the
        // member without parameters, and the call would not compile. The block ends the wait
        // cursor before the message.
        const WaitCursor busy;
        ::RemoveStateTree(course_, tree, classifications);
    }
    FillStateTrees();
    MessageBox(this, u"Deleted"_qs);
}

void AutoStateWindow::ShowStateTree() {
    // Without a state tree the list says so, and no tree is offered to classify in.
    state_->SetDisplayedTree(stateTrees_->isEnabled() ? stateTrees_->currentData().toInt() : -1);
}

// An id that is already listed is passed over and keeps its present selection, whatever `select`
// says. The counter is not touched here.
void AutoStateWindow::AddIds(const std::vector<QuestionId>& ids, bool select) {
    for (const QuestionId id : ids) {
        const QString text = QuestionIdText(id);
        if (!ids_->findItems(text, Qt::MatchExactly).isEmpty())
            continue;
        // Creating the item with the list as its parent appends it and gives the list ownership.
        // It has to be in the list before it can be selected.
        auto* item = new QListWidgetItem(text, ids_);
        item->setSelected(select);
    }
}

std::vector<QuestionId> AutoStateWindow::SelectedIds() const {
    std::vector<QuestionId> selected;
    for (int i = 0; i < ids_->count(); ++i) {
        if (ids_->item(i)->isSelected())
            selected.push_back(IdOfItem(ids_->item(i)));
    }
    return selected;
}

void AutoStateWindow::RemoveIds(const std::vector<QuestionId>& ids) {
    // Goes from the end, because taking an item moves the later ones up: once row 3 is gone, the
    // old row 4 is row 3 and has already been looked at. A taken item no longer belongs to the
    // list, so it is deleted here.
    for (int i = ids_->count() - 1; i >= 0; --i) {
        if (std::ranges::count(ids, IdOfItem(ids_->item(i))) > 0)
            delete ids_->takeItem(i);
    }
}

void AutoStateWindow::UpdateCount() {
    count_->setText(u"Count: %1"_qs.arg(ids_->count()));
}

void AutoStateWindow::UpdateFlagged() {
    flaggedCount_->setText(QString::number(flagged_.Ids().size()));
}

void AutoStateWindow::AddFromClassificationTree() {
    const WaitCursor busy;
    const int node = zorvane_->SelectedNodeID();
    if (node > 0) {
        std::vector<QuestionId> ids;
        AddQuestionsUnder(course_, {kClassificationTree, node}, ids);
        AddIds(ids, true);
    }
    UpdateCount();
    // The filter works on everything in the list, not just on the ids added now, and it runs even
    // when no node was selected.
    if (unclassifiedOnly_->isChecked())
        ShowUnclassifiedOnly();
}

// The reverse direction: questions already filed under the selected state node go into the list,
// selected, ready to be declassified or stepped through.
void AutoStateWindow::AddFromStateTree() {
    const WaitCursor busy;
    const int node = state_->SelectedNodeID();
    if (node <= 0)
        return;
    std::vector<QuestionId> ids;
    AddQuestionsUnder(course_, {state_->CurrentTreeID(), node}, ids);
    AddIds(ids, true);
}

// Rebuilds the list with the ids that are not yet filed in the tree on the right. If 10, 11 and 12
// are listed and 11 is filed there, 10 and 12 remain, both selected whatever their selection was
// before. If nothing is left, the list stays empty and a message says so.
void AutoStateWindow::ShowUnclassifiedOnly() {
    std::vector<QuestionId> all;
    for (int i = 0; i < ids_->count(); ++i)
        all.push_back(IdOfItem(ids_->item(i)));
    const std::vector<QuestionId> left = UnclassifiedIn(course_, all, state_->CurrentTreeID());
    ids_->clear();
    if (left.empty())
        return MessageBox(this, u"There are no questions that have NOT been classified."_qs, Icon::Information,
                          u"No Questions"_qs);
    AddIds(left, true);
}

void AutoStateWindow::AddOrphans() {
    // Orphans arrive unselected, unlike questions added from a tree, so the user must pick some
    // before classifying.
    AddIds(ListOrphanQuestions(course_), false);
}

// Shared course of Classify and Declassify, which differ only in the function passed in. An empty
// result means that no node was selected or the user declined to go on, and the callers then show
// no result message.
std::optional<ClassifyOutcome> AutoStateWindow::ChangeSelected(ClassingChange change) {
    const int node = state_->SelectedNodeID();
    if (node < 1)
        return std::nullopt;
    const StandardKey key{state_->CurrentTreeID(), node};
    ClassifyOutcome outcome;
    if (FindNode(course_, key)) {
        const WaitCursor busy;
        outcome = change(course_, key, SelectedIds());
        // Only ids reported as done leave the list: if three of five selected ones are done, the
        // other two stay, still selected.
        RemoveIds(outcome.Done);
    } else if (MessageBox(this, u"Standard_ID  not found!\n\nKeep going?"_qs, Buttons::YesNo, Icon::Exclamation) !=
               Reply::Yes) {
        // Answering Yes falls through with an empty outcome, so the caller reports 0 questions and
        // nothing is changed.
        return std::nullopt;
    }
    return outcome;
}

void AutoStateWindow::Classify() {
    // The outcome of questions filed earlier only adds a second line to the message; it does not
    // count as a failure.
    const std::optional<ClassifyOutcome> outcome = ChangeSelected(&ClassifyUnder);
    if (!outcome)
        return;
    MessageBox(this,
               u"%1 questions successfully classified.\r\n%2"_qs.arg(outcome->Done.size())
                   .arg(outcome->AlreadyThere.empty() ? QString()
                                                      : u"(Some questions were already previously classified)"_qs));
}

void AutoStateWindow::Declassify() {
    const std::optional<ClassifyOutcome> outcome = ChangeSelected(&DeclassifyFrom);
    if (!outcome)
        return;
    MessageBox(this, u"%1 questions successfully declassified."_qs.arg(outcome->Done.size()));
}

// Needs both a state node and selected questions, and tells the user which one is missing before
// the questions are opened one by one.
void AutoStateWindow::StepThrough() {
    const int node = state_->SelectedNodeID();
    if (node <= 0)
        return MessageBox(this, u"Please Select a node in the State Tree"_qs);
    const std::vector<QuestionId> selected = SelectedIds();
    if (selected.empty()) {
        MessageBox(
            this,
            u"You did not select any questions in the middle list.  You must add questions to the middle list from the tree or text box on the left, and then ensure that some are selected before classifying or declassifying them."_qs);
        return UpdateFlagged();
    }
    const StandardKey key{state_->CurrentTreeID(), node};
    if (FindNode(course_, key)) {
        // The call returns the ids that are to leave the list. It is also given the flags, so both
        // counters are refreshed afterwards.
        RemoveIds(ClassifySelectedQuestions(this, course_, printing_, key,
                                            GetStandardDescription(course_, key).trimmed(), selected, flagged_));
    }
    UpdateFlagged();
    UpdateCount();
}
