/*
 * Runs the window where state standards are searched and mapped to nodes of the master tree. A
 * search, or ShowMapped, produces FoundStandard rows; ShowRows puts them in the grid, and the
 * other actions get the standards back from the grid through KeyOfRow. A click in the master tree
 * sets selectedMasterNode_, which colouring, filtering, mapping and deleting all use.
 * showingMapped_ records which of the two lists is on screen, so that MapSelection knows whether
 * to rebuild it. Mappings and finished marks are changed through StandardMap, while row flags
 * exist only as cell backgrounds and are lost when the grid is refilled.
 */
#include "testmaker/standards/ui/pattern_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QUrl>

#include <algorithm>
#include <set>

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "database/rows/tree_rows.h"
#include "platform/system/failure.h"
#include "platform/system/login_name.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "testmaker/standards/standard_map.h"
#include "testmaker/standards/state_classification.h"
#include "testmaker/standards/ui/mapping_preview.h"
#include "testmaker/standards/ui/report_window.h"
#include "trees/node_labels.h"
#include "trees/tree_nodes.h"
#include "trees/ui/family_tree.h"

namespace {

// The grid's column order. The headers set in BuildLayout must follow it, and the kNode cell also
// carries the tree number that KeyOfRow needs.
enum GridColumn { kDone = 0, kState = 1, kNode = 2, kDescription = 3 };

// The grey background is itself the record that a row is flagged: ToggleFlag, GoToFlag and
// HighlightTypedText all compare against it. The colour for typed text must stay different from
// it.
const QColor kFlagged(0xc0, 0xc0, 0xc0);
const QColor kTyped(0xff, 0xd8, 0x77);

// Editing is an option given when a tree is constructed, which is why ToggleEditing builds a new
// tree through this function.
FamilyTreeOptions MasterTreeOptions(bool editing) {
    return {.EditAllowed = editing, .DisplayRoot = true, .NarrowTree = true, .IsMaster = true};
}

}  // namespace

PatternWindow::PatternWindow(QWidget* parent, const OpenCourse& course)
    : QDialog(parent),
      course_(course),
      states_(StateNumbers::Read(StateNumbersPath(course.Home().ProgramFolder()))),
      history_(SearchHistoryPath(course.Home().ProgramFolder()), LoginName()),
      master_(new FamilyTree(course, MasterTreeOptions(false))),
      grid_(new QTableWidget(0, 4)),
      pattern_(MakeComboBox(u"txtPattern"_qs)),
      statesCombo_(MakeComboBox(u"cbmStates"_qs)),
      showMapped_(MakeRadioButton(u"ssoShowMapped"_qs, u"Show Mapped Standards"_qs)),
      notMapped_(MakeRadioButton(u"ssoNMS"_qs, u"Show Non-Mapped Standards"_qs)),
      showAll_(MakeRadioButton(u"ssoShowAll"_qs, u"Show ALL"_qs, true)),
      notMappedTo_(MakeRadioButton(u"ssoSNMT"_qs, u"Show Non-Mapped To"_qs)),
      displayFinished_(MakeCheckBox(u"ckDDone"_qs, u"Display Finished Standards"_qs)),
      lowestOnly_(MakeCheckBox(u"ckSB"_qs, u"Search Lowest Categories Only"_qs)),
      andSearch_(MakeRadioButton(u"ssoAND"_qs, u"AND Search"_qs, true)),
      fullWord_(MakeCheckBox(u"ckFullWordSearch"_qs, u"Full Word Search"_qs)),
      nodeLabel_(MakeLabel(u"Master Node ID: "_qs, u"lblNodeID"_qs)),
      count_(MakeLabel(u"States: 0     Items: 0"_qs, u"lblCount"_qs)),
      status_(MakeLabel(u"Status"_qs, u"lblStatus"_qs)),
      progress_(new QProgressBar),
      edit_(MakeButton(u"cmdEdit"_qs, u"Enable Editing"_qs, u"document-edit"_qs, [this] { ToggleEditing(); })),
      generate_(MakeButton(u"cmdGenClass"_qs, u"Generate Classifications"_qs, u"run-build"_qs,
                           [this] { GenerateClassifications(); })) {
    NameWindow(this, u"frmPattern"_qs, u"State Standard Pattern Matching"_qs);
    master_->setObjectName(u"ftMaster"_qs);
    master_->SetDisplayedTree(kMasterTree);
    connect(master_, &TreeEventSource::Click, this, [this] { MasterNodeClicked(); });
    // BuildLayout has to run before LoadHistory, because it makes the pattern box editable and
    // LoadHistory clears the text being edited.
    BuildLayout();
    FillStateCombo();
    // This load only tests whether the history can be read. LoadHistory loads it again to fill the
    // box, and leaves the box empty when there is nothing to read.
    if (!history_.Load())
        MessageBox(parent, u"Missing sHistory.dat in the Program EXE Folder."_qs, Icon::Critical, u"Oops"_qs);
    LoadHistory();
    resize(1200, 760);
}

void PatternWindow::BuildLayout() {
    grid_->setObjectName(u"flexOutput"_qs);
    grid_->setHorizontalHeaderLabels({u"Done"_qs, u"ST"_qs, u"NID"_qs, u"Standard Description"_qs});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::MultiSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(kDone, 48);
    grid_->setColumnWidth(kState, 40);
    grid_->setColumnWidth(kNode, 60);
    grid_->setMouseTracking(true);
    // Mouse presses reach the viewport and key presses reach the table itself, so eventFilter has
    // to be installed on both.
    grid_->viewport()->installEventFilter(this);
    grid_->installEventFilter(this);
    progress_->setObjectName(u"c1PB"_qs);
    progress_->setRange(0, 100);
    progress_->setValue(0);

    showMapped_->setToolTip(u"This will only show Standards that have been mapped to something."_qs);
    notMapped_->setToolTip(u"This will only show Standards that have not been mapped to anything."_qs);
    showAll_->setToolTip(u"Shows all standards (No Filtering)"_qs);
    notMappedTo_->setToolTip(
        u"This will only show Standards that have not been mapped to the selected Master Node."_qs);
    const QString lowestTip =
        u"This will search through the categories that do not have any children of their own and they were prohibited to adopt."_qs;
    displayFinished_->setToolTip(lowestTip);
    lowestOnly_->setToolTip(lowestTip);
    fullWord_->setToolTip(
        u"When you search for something, it only find the standards that match the full word and not substrings of."_qs);
    // The clicked signal comes only from the user and only from the button pressed. With toggled,
    // one change of option would search twice, once for the button switched off and once for the
    // one switched on.
    for (QRadioButton* option : {showMapped_, notMapped_, showAll_, notMappedTo_})
        connect(option, &QRadioButton::clicked, this, [this] { RunCommand([this] { MatchSearch(); }); });
    QRadioButton* orSearch = MakeRadioButton(u"ssoOR"_qs, u"OR Search"_qs);

    // The box has no line edit until it is made editable, so this must come before the lineEdit()
    // calls below. NoInsert keeps Enter from adding entries, which come from the history alone.
    pattern_->setEditable(true);
    pattern_->setInsertPolicy(QComboBox::NoInsert);
    // The box keeps the keyboard and hands its keys to the line inside it directly, past any filter there.
    pattern_->installEventFilter(this);
    pattern_->lineEdit()->installEventFilter(this);
    connect(pattern_->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& text) { HighlightTypedText(text); });

    // Wraps a member function without parameters as a button callback. Methods that take an
    // argument, such as ShowRelatives and MatchSearch, get lambdas of their own.
    const auto command = [this](auto member) { return [this, member] { (this->*member)(); }; };
    QPushButton* clear = MakeButton(u"btnClearSelection"_qs, u"Clear Selection"_qs, {}, [this] {
        grid_->clearSelection();
        status_->setText(u"Selection Cleared."_qs);
    });
    QPushButton* complete =
        MakeButton(u"btnShowComplete"_qs, u"Show All Complete Standards"_qs, {}, [this] { MatchSearch(true); });

    Column{
        Card(u"Filter Options"_qs,
             Row{Column{showMapped_, notMapped_}, Column{showAll_, notMappedTo_}, Column{displayFinished_, lowestOnly_},
                 Column{u"State:"_qs, statesCombo_}, Stretch{},
                 Grid{{MakeButton(u"cmdShowParent"_qs, u"Show Parent"_qs, {}, [this] { ShowRelatives(false); }),
                       MakeButton(u"cmdShowNodes"_qs, u"Show Mappings"_qs, {}, command(&PatternWindow::ShowMappings)),
                       MakeButton(u"cmdShowChildren"_qs, u"Show Children"_qs, {}, [this] { ShowRelatives(true); })},
                      {MakeButton(u"cmdGotoFlag"_qs, u"Go To Flag"_qs, {}, command(&PatternWindow::GoToFlag)), clear,
                       Space{0}}}}),
        Grow(Split(Qt::Horizontal,
                   {Grow(Column{nodeLabel_, Grow(master_), edit_,
                                MakeButton(u"cmdSHowMapped"_qs, u"Show Mapped Standards"_qs, {},
                                           command(&PatternWindow::ShowMapped)),
                                MakeButton(u"cmdDelSel"_qs, u"Delete Selected Mappings"_qs, u"edit-delete"_qs,
                                           command(&PatternWindow::DeleteSelectedMappings))}
                             .ToWidget(),
                         1),
                    Grow(Column{complete, Grow(grid_)}.ToWidget(), 4)})),
        Card(u"Searching Options"_qs,
             Column{Row{MakeLabel(u"Enter phrases, separated by commas:"_qs, u"lblPattern"_qs), Grow(pattern_)},
                    Row{andSearch_, orSearch, fullWord_, Stretch{},
                        MakePrimaryButton(u"cmdMatch"_qs, u"Search"_qs, u"edit-find"_qs, [this] { MatchSearch(); }),
                        MakeButton(u"cmdMap"_qs, u"< Map"_qs, {}, command(&PatternWindow::MapSelection)), generate_,
                        MakeButton(u"cmdReport"_qs, u"Mapping Report..."_qs, u"document-print"_qs,
                                   command(&PatternWindow::PrintReport))},
                    Row{count_, Stretch{}, status_, progress_}}),
    }
        .AttachTo(this);
}

// Refills the box from the history and wipes whatever was typed in it. A caller that still needs
// the typed pattern must read it first, as MatchSearch does.
void PatternWindow::LoadHistory() {
    const std::optional<QStringList> entries = history_.Load();
    pattern_->clear();
    if (!entries)
        return;
    for (const QString& entry : *entries) {
        if (!entry.trimmed().isEmpty())
            pattern_->addItem(entry);
    }
    // Adding items to an empty combo box makes the first one current, which would look like a
    // typed pattern, so the choice and the text are both cleared.
    pattern_->setCurrentIndex(-1);
    pattern_->clearEditText();
}

// Lists each state label once, in the order the standards rows first bring it up, after "ALL".
// Trees that share a label share one entry, so a label does not identify a tree.
void PatternWindow::FillStateCombo() {
    QStringList labels{u"ALL"_qs};
    for (const StandardRow& row : course_.Standards().Rows()) {
        const QString label = states_.LabelOf(row.Key.Tree);
        if (!labels.contains(label))
            labels.push_back(label);
    }
    statesCombo_->addItems(labels);
    statesCombo_->setCurrentIndex(0);
}

// Collects the controls into one search request. When none of the three tested buttons is checked,
// as with "Show ALL", the filter stays at All. The master node is passed with every request,
// whichever filter is chosen.
StandardSearch PatternWindow::SearchOptions(bool completeOnly) const {
    MappingFilter filter = MappingFilter::All;
    if (showMapped_->isChecked())
        filter = MappingFilter::Mapped;
    else if (notMapped_->isChecked())
        filter = MappingFilter::NotMapped;
    else if (notMappedTo_->isChecked())
        filter = MappingFilter::NotMappedToMasterNode;
    return {.Pattern = pattern_->currentText(),
            .AllPhrases = andSearch_->isChecked(),
            .WholeWords = fullWord_->isChecked(),
            .LowestOnly = lowestOnly_->isChecked(),
            .IncludeFinished = displayFinished_->isChecked(),
            .CompleteOnly = completeOnly,
            .Filter = filter,
            .MasterNode = selectedMasterNode_,
            .State = statesCombo_->currentText()};
}

// Runs the search and shows its rows. A blank pattern is still searched but is not added to the
// history, and a Failure while adding is caught so that it does not stop the search.
void PatternWindow::MatchSearch(bool completeOnly) {
    const QString pattern = pattern_->currentText();
    if (!pattern.trimmed().isEmpty()) {
        try {
            history_.Add(pattern);
        } catch (const Failure& failure) {
            status_->setText(MessageOf(failure));
        }
    }
    status_->setText(u"Searching..."_qs);
    const WaitCursor busy;
    // SearchOptions reads the pattern box here, so this has to stay ahead of LoadHistory, which
    // empties it.
    ShowRows(SearchStandards(course_, states_, SearchOptions(completeOnly)));
    status_->setText(u"Done."_qs);
    LoadHistory();
    // From now on MapSelection recolours the found rows instead of replacing them with the mapped
    // list.
    showingMapped_ = false;
}

// Replaces the grid's contents. New items start without colours, so flags and typed-text
// highlights vanish, and UpdateColoring is called last to set the text colours again. The state
// count is of distinct labels: five rows labelled A, A, B, B, B show "States: 2  Items: 5".
void PatternWindow::ShowRows(const std::vector<FoundStandard>& rows) {
    grid_->clearSelection();
    grid_->setRowCount(int(rows.size()));
    std::set<QString> states;
    for (int r = 0; r < int(rows.size()); ++r) {
        const FoundStandard& row = rows[size_t(r)];
        states.insert(row.StateLabel);
        const auto cell = [&](int column, const QString& text) {
            auto* item = new QTableWidgetItem(text);
            item->setToolTip(text);
            grid_->setItem(r, column, item);
        };
        // The cell has three forms: "1" for finished, "0" for not finished and blank when the row
        // has no finished value.
        cell(kDone, row.Finished ? (*row.Finished ? u"1"_qs : u"0"_qs) : QString());
        cell(kState, row.StateLabel);
        cell(kNode, QString::number(row.Key.Node));
        cell(kDescription, row.Text);
        // The label in the state column may stand for several trees, so the tree number is kept
        // behind the node cell for KeyOfRow.
        grid_->item(r, kNode)->setData(Qt::UserRole, row.Key.Tree);
    }
    count_->setText(u"States: %1  Items: %2"_qs.arg(states.size()).arg(rows.size()));
    UpdateColoring();
}

// Red marks a standard mapped to the selected master node itself; with no node selected every row
// is black. A row that ShowMapped lists only as a descendant of a mapped standard therefore stays
// black.
void PatternWindow::UpdateColoring() {
    const StandardMap map(course_);
    for (int r = 0; r < grid_->rowCount(); ++r) {
        QTableWidgetItem* item = grid_->item(r, kDescription);
        const bool mapped = selectedMasterNode_ > 0 && map.IsMappedTo(KeyOfRow(r), selectedMasterNode_);
        item->setForeground(mapped ? QColor(Qt::red) : QColor(Qt::black));
    }
}

// Marks rows while the user types, without running a search. The typed text is compared as one
// piece, commas included: "add, sub" marks only rows holding exactly that sequence, although the
// search takes commas as separators. Case is ignored, and an empty text clears the marks.
void PatternWindow::HighlightTypedText(const QString& typed) {
    for (int r = 0; r < grid_->rowCount(); ++r) {
        QTableWidgetItem* item = grid_->item(r, kDescription);
        // Flagged rows are passed over, since a new background would erase the flag.
        if (item->background().color() == kFlagged && item->background().style() != Qt::NoBrush)
            continue;
        const bool holds = !typed.isEmpty() && item->text().contains(typed, Qt::CaseInsensitive);
        item->setBackground(holds ? QBrush(kTyped) : QBrush());
    }
}

// Copies the tree's selection into selectedMasterNode_. The other methods read that field and not
// the tree, so it also outlives the tree when ToggleEditing replaces it.
void PatternWindow::MasterNodeClicked() {
    selectedMasterNode_ = master_->SelectedNodeID();
    nodeLabel_->setText(u"Master Node ID: %1"_qs.arg(selectedMasterNode_));
    if (grid_->rowCount() > 0)
        UpdateColoring();
}

std::vector<int> PatternWindow::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : grid_->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The selection model promises no row order. Sorting makes front() the topmost selected row,
    // which ShowMappings and ShowRelatives rely on.
    std::ranges::sort(rows);
    return rows;
}

// Rebuilds the standard's key from what ShowRows stored: the tree from the node cell's user data,
// the node from its text. The row must exist and have been filled by ShowRows, because the item is
// used without a null check.
StandardKey PatternWindow::KeyOfRow(int row) const {
    const QTableWidgetItem* node = grid_->item(row, kNode);
    return {node->data(Qt::UserRole).toInt(), node->text().trimmed().toInt()};
}

// Maps the selected rows to the selected master node. Rows refused as TooLong are left out of
// `mapped`, so their finished marks stay untouched, and one warning covers them all.
void PatternWindow::MapSelection() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty() || selectedMasterNode_ <= 0) {
        return MessageBox(
            this, u"Please select a category to map to from the left and  Standards from the list on the right."_qs,
            Icon::Exclamation, u"Selection Missing"_qs);
    }
    const StandardMap map(course_);
    bool refused = false;
    std::vector<int> mapped;
    for (const int row : rows) {
        const MapResult result = map.Map(KeyOfRow(row), selectedMasterNode_);
        if (result == MapResult::TooLong)
            refused = true;
        else
            mapped.push_back(row);
    }
    if (refused) {
        MessageBox(
            this,
            u"Warning: You have reached the limit of nodes that can be mapped to this state. Cannot map all of them."_qs,
            Icon::Critical, u"Oh No"_qs);
    }
    // The row numbers hold only while the grid stays as it is, so this loop has to finish before
    // ShowMapped may refill it.
    for (const int row : mapped)
        ToggleFinished(row);
    if (showingMapped_)
        ShowMapped();
    else
        UpdateColoring();
    status_->setText(u"Mapping Complete."_qs);
}

// Flips the mark according to what the cell shows: "1" becomes "0", while "0" and blank both
// become "1". The cell changes only if SetFinished reports success, so it does not run ahead of
// the stored value.
void PatternWindow::ToggleFinished(int row) {
    QTableWidgetItem* done = grid_->item(row, kDone);
    const bool finished = done->text() != u"1"_qs;
    if (StandardMap(course_).SetFinished(KeyOfRow(row), finished))
        done->setText(finished ? u"1"_qs : u"0"_qs);
}

void PatternWindow::ToggleFinishedOfSelection() {
    for (const int row : SelectedRows())
        ToggleFinished(row);
}

// Removes the link between each selected standard and the selected master node; links to other
// master nodes are not addressed. Afterwards the grid shows the mapped list, even if it held
// search results before.
void PatternWindow::DeleteSelectedMappings() {
    if (MessageBox(this, u"Are you sure you want to delete selected standard mappings?"_qs, Buttons::YesNo,
                   Icon::Exclamation, u"Last Chance"_qs) != Reply::Yes)
        return;
    const StandardMap map(course_);
    for (const int row : SelectedRows())
        map.Unmap(KeyOfRow(row), selectedMasterNode_);
    ShowMapped();
    MessageBox(this, u"Mappings Deleted."_qs, Icon::Exclamation, u"Deleted"_qs);
}

// Lists the standards mapped to the selected master node, together with those of their descendants
// that pass the IsFinished check. If 10 is mapped and has descendants 11, which fails the check,
// and 12, which passes, the list holds 10 and 12.
void PatternWindow::ShowMapped() {
    const WaitCursor busy;
    const StandardMap map(course_);
    std::vector<FoundStandard> rows;
    std::set<StandardKey> listed;
    const auto add = [&](StandardKey key) {
        // A descendant may also be mapped itself or be reached from two mapped ancestors; the set
        // keeps it to one row.
        if (!listed.insert(key).second)
            return;
        rows.push_back({.Key = key,
                        .StateLabel = states_.LabelOf(key.Tree),
                        .Text = StandardsText(course_, {key}, true).trimmed().toLower(),
                        .Finished = map.IsFinished(key)});
    };
    for (const StandardKey standard : map.StandardsMappedTo(selectedMasterNode_)) {
        add(standard);
        for (const int descendant : GetDescendantNodes(course_, standard)) {
            if (!map.IsFinished({standard.Tree, descendant}))
                add({standard.Tree, descendant});
        }
    }
    // Standards and descendants were gathered in the order of the walk, so they are sorted before
    // being shown.
    SortByStateAndNode(rows);
    if (rows.empty()) {
        grid_->setRowCount(0);
    } else {
        ShowRows(rows);
    }
    showingMapped_ = true;
    shownMasterNode_ = selectedMasterNode_;
}

// Swaps the master tree for a new one with the other editing option. The name, displayed tree and
// click handler have to be set again, as they belonged to the old widget.
void PatternWindow::ToggleEditing() {
    editingAllowed_ = !editingAllowed_;
    edit_->setText(editingAllowed_ ? u"Disable Editing"_qs : u"Enable Editing"_qs);
    auto* tree = new FamilyTree(course_, MasterTreeOptions(editingAllowed_));
    tree->setObjectName(u"ftMaster"_qs);
    tree->SetDisplayedTree(kMasterTree);
    connect(tree, &TreeEventSource::Click, this, [this] { MasterNodeClicked(); });
    // The layout hands back the item that held the old tree; it is ours to delete.
    delete master_->parentWidget()->layout()->replaceWidget(master_, tree);
    // The old tree is deleted once control is back in the event loop, and master_ moves to the new
    // one at once so that later calls do not reach the old widget.
    master_->deleteLater();
    master_ = tree;
    // The new tree starts without the old selection, so the remembered node is selected again to
    // match the label and the field.
    if (selectedMasterNode_ > 0)
        master_->SelectStandard({kMasterTree, selectedMasterNode_});
}

// Only the topmost selected row counts. Its master nodes are selected in the tree one after
// another, in ascending order.
void PatternWindow::ShowMappings() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    std::vector<int> nodes = StandardMap(course_).MasterNodesOf(KeyOfRow(rows.front()));
    std::ranges::sort(nodes);
    for (const int node : nodes)
        master_->SelectStandard({kMasterTree, node});
}

// Opens the preview with the children or the parent of the topmost selected row. A standard
// without children gets a message instead, while one without a parent is passed on as node 0 of
// its tree.
void PatternWindow::ShowRelatives(bool children) {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty())
        return;
    const StandardKey key = KeyOfRow(rows.front());
    std::vector<StandardKey> nodes;
    if (children) {
        for (const int child : GetChildNodes(course_, key))
            nodes.push_back({key.Tree, child});
        if (nodes.empty())
            return MessageBox(this, u"This Standard does not have any children."_qs, Icon::Exclamation,
                              u"No Can Do"_qs);
    } else {
        nodes.push_back({key.Tree, GetParentNode(course_, key).value_or(0)});
    }
    MappingPreview preview(this, course_, states_);
    // The call returns only when the preview is closed. Mappings may have been added there, so the
    // rows are recoloured afterwards.
    preview.ShowNodeList(nodes);
    UpdateColoring();
}

// Looks for the next flagged row after the current one and wraps round at the end. With 10 rows
// and row 7 current it tries 8, 9, 0 and so on, and row 7 last. Without a current row currentRow()
// is -1, so it starts at 0; an empty grid never enters the loop, which keeps the remainder from
// dividing by zero.
void PatternWindow::GoToFlag() {
    const int rowCount = grid_->rowCount();
    const int start = grid_->currentRow() + 1;
    for (int step = 0; step < rowCount; ++step) {
        const int row = (start + step) % rowCount;
        if (grid_->item(row, kDescription)->background() == QBrush(kFlagged)) {
            // NoUpdate moves the current cell but leaves the selected rows as they are, ready for
            // mapping.
            grid_->setCurrentCell(row, kDescription, QItemSelectionModel::NoUpdate);
            grid_->scrollToItem(grid_->item(row, kDescription));
            return;
        }
    }
}

// The description cell decides for the whole row, and all its cells are then painted alike. Taking
// a flag off leaves no background, so an earlier typed-text highlight does not return.
void PatternWindow::ToggleFlag(int row) {
    const bool flagged = grid_->item(row, kDescription)->background() == QBrush(kFlagged);
    for (int column = 0; column < grid_->columnCount(); ++column)
        grid_->item(row, column)->setBackground(flagged ? QBrush() : QBrush(kFlagged));
}

void PatternWindow::GenerateClassifications() {
    if (MessageBox(this, u"Are you sure you wish to Generate Classifications for all the states? "_qs, Buttons::YesNo,
                   Icon::Question, u"Classify"_qs) != Reply::Yes)
        return;
    generate_->setEnabled(false);
    const auto progress = [this](int percent) {
        progress_->setValue(percent);
        status_->setText(u"%1%"_qs.arg(percent));
        // Lets the label and bar repaint during the long run. User input is held back, so no click
        // or key can start another command in the middle of it.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    GenerationResult result;
    const bool done = RunCommand([&] { result = GenerateStateClassifications(course_, states_, progress); });
    // The button is enabled again before the result is looked at, so an unsuccessful run does not
    // leave it disabled.
    generate_->setEnabled(true);
    if (!done)
        return;
    // With nothing mapped, the bar goes back to zero and the method ends without a message of its
    // own.
    if (result.NothingMapped) {
        progress_->setValue(0);
        return;
    }
    if (result.NothingToDistribute)
        return MessageBox(this, u"Nothing to distribute."_qs, Icon::Critical, u"Error"_qs);
    status_->setText(u"Classifications Generated. 100%"_qs);
    // Refused names do not end the method: the folder offer below still follows if a state folder
    // was set.
    if (!result.RefusedStateNames.isEmpty()) {
        MessageBox(this,
                   u"These state names cannot be folder names, so their files were not written:\n\n"_qs +
                       result.RefusedStateNames.join(u"\n"_qs),
                   Icon::Exclamation);
    }
    // With every state refused, there is no folder to offer.
    if (result.StateFolder.isEmpty())
        return;
    if (MessageBox(
            this,
            u"Distributed State Standards to: %1/\r\nDo you wish to open that folder now?"_qs.arg(result.StateFolder),
            Buttons::YesNo, Icon::Information, u"Complete"_qs) == Reply::Yes)
        QDesktopServices::openUrl(QUrl::fromLocalFile(result.StateFolder));
}

// The grid is switched to the mapped list first, but the report is built from the course and not
// from the grid's rows.
void PatternWindow::PrintReport() {
    ShowMapped();
    ReportWindow report(this, course_, BuildMappingReport(course_));
    report.exec();
}

// Handles keys and clicks before the widgets see them. Returning true swallows the event; what is
// not handled here goes on to the widget.
bool PatternWindow::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == pattern_ || watched == pattern_->lineEdit()) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Swallowing Enter keeps it from also pressing the dialog's default button, which could
        // start a second action.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            RunCommand([this] { MatchSearch(); });
            return true;
        }
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        RunCommand([this] { DeleteSelectedMappings(); });
        return true;
    }
    if (watched == grid_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex index = grid_->indexAt(mouse->position().toPoint());
        // A press below the last row hits no cell and is left to the table.
        if (!index.isValid())
            return false;
        // Since the press is swallowed, flagging a row does not disturb the selection.
        if (mouse->button() == Qt::RightButton) {
            ToggleFlag(index.row());
            return true;
        }
        // A click in the Done column changes the mark and not the selection. A standard without
        // mappings gets a message and keeps its mark.
        if (mouse->button() == Qt::LeftButton && index.column() == kDone) {
            RunCommand([&] {
                if (!StandardMap(course_).HasMappings(KeyOfRow(index.row())))
                    return MessageBox(this, u"This state is not mapped to anything."_qs, Icon::Exclamation,
                                      u"No Can Do"_qs);
                ToggleFinished(index.row());
            });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
