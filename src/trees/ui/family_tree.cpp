/*
 * Joins a category model, its list and an optional editor into one widget, and turns the list's
 * signals into the events of TreeEventSource. The chosen node is kept in position_ beside the
 * list's current row, and MoveToRow sets the two together. SelectRow does the same and then raises
 * Click through ReselectNode, which is also where the user's own choice of a row arrives. The
 * ticks live in the model as one CategoryChoice, which is copied, changed and set again as a
 * whole.
 */
#include "trees/ui/family_tree.h"

#include <QKeyEvent>
#include <QScrollBar>

#include "database/open_course.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/theme.h"
#include "trees/tree_nodes.h"
#include "trees/ui/category_editor.h"
#include "trees/ui/category_list.h"

QColor TreeBackColor(int tree) {
    return tree == kClassificationTree || tree == kMasterTree ? QColor(0xe0, 0xe0, 0xff) : QColor(0xe0, 0xff, 0xe0);
}

FamilyTree::FamilyTree(const OpenCourse& course, const FamilyTreeOptions& options, QWidget* parent)
    : TreeEventSource(parent), model_(course, options), list_(new CategoryList(model_)) {
    setObjectName(u"ftTree"_qs);
    setFocusProxy(list_);
    if (options.EditAllowed) {
        // Stays null without EditAllowed, so each later use has to test for it.
        editor_ = new CategoryEditor(model_, *list_);
        connect(editor_, &CategoryEditor::RowWanted, this, &FamilyTree::SelectRow);
        // The sense is turned round: an edit box that appears makes OK unavailable, and one that
        // goes makes it available again.
        connect(editor_, &CategoryEditor::EditBoxShown, this, [this](bool shown) { emit UpdateOK(this, !shown); });
        connect(editor_, &CategoryEditor::CategoryDeleted, this, [this] { emit UpdateOK(this, true); });
    }
    Column{Grow(list_), editor_}.AttachTo(this, 0);
    ConnectList();
}

FamilyTree::~FamilyTree() {
    // Both refer to the model, which as a member would go first.
    delete editor_;
    // The editor was built on the list too, so it has to go before it.
    delete list_;
}

void FamilyTree::ConnectList() {
    connect(list_, &CategoryList::RowChosen, this, &FamilyTree::ReselectNode);
    connect(list_, &CategoryList::PicturePressed, this, &FamilyTree::ToggleSelected);
    connect(list_, &CategoryList::MouseUsed, this, &FamilyTree::RaiseMouseEvent);
    connect(list_, &CategoryList::RowPressed, this, [this](int node, Qt::MouseButton button) {
        // Set before ItemClick, so that its handlers already find the pressed node in
        // SelectedNodeID.
        position_.SelectedNodeID = node;
        emit ItemClick(this, node, button);
    });
    connect(list_, &CategoryList::RowDoubleClicked, this, [this] { emit DblClick(this); });
    connect(list_, &CategoryList::PictureDoubleClicked, this, [this] { emit PictureDblClick(this); });
    connect(list_, &CategoryList::BranchPressed, this, [this](int node) { emit PlusMinusClick(this, node); });
    connect(list_, &CategoryList::KeyPressed, this, [this](const QKeyEvent& event) { emit KeyDown(this, event); });
    // These are the view's own signals, so Expand and Collapse also follow rows that code opens or
    // closes, as in ExpandToNode. PlusMinusClick comes from BranchPressed instead.
    connect(list_, &QTreeView::expanded, this,
            [this](const QModelIndex& row) { emit Expand(this, model_.NodeOf(row)); });
    connect(list_, &QTreeView::collapsed, this,
            [this](const QModelIndex& row) { emit Collapse(this, model_.NodeOf(row)); });
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int position) {
        // Scrolling caused by code counts as well: ScrollToSelection can end a rename when it
        // moves the bar.
        if (editor_)
            editor_->CancelRename();
        emit VScroll(this, position);
    });
}

void FamilyTree::RaiseMouseEvent(const QMouseEvent& event) {
    if (event.type() == QEvent::MouseMove)
        emit MouseMove(this, event);
    else if (event.type() == QEvent::MouseButtonRelease)
        emit MouseUp(this, event);
    else
        emit MouseDown(this, event);
}

void FamilyTree::SetDisplayedTree(int tree) {
    const QColor ground = TreeBackColor(tree);
    list_->SetRowColors(BlendColors(ground, Qt::white, 0.5), ground.darker(110), Theme::Text);

    // The chosen and viewed nodes belong to the old tree and would name other categories in the
    // new one. The question on view does not depend on the tree, so it is carried over.
    position_ = {.ViewQuestID = position_.ViewQuestID};
    model_.ShowTree(tree);
    if (model_.Options().DisplayRoot)
        list_->expand(model_.index(0, 0));
}

bool FamilyTree::IsSelectedNodeMisc() const {
    return model_.KindOf(list_->currentIndex()) == CategoryModel::RowKind::Miscellaneous;
}

void FamilyTree::ClearView() {
    position_ = {};
    model_.SetSpecialNodes({}, 0);
}

bool FamilyTree::SelectStandard(StandardKey node) {
    // A key of another tree is treated like a node without a row. Its number must not be looked up
    // here, where it could belong to a different category.
    const QModelIndex row = node.Tree == CurrentTreeID() ? list_->Reveal(node.Node) : QModelIndex();
    SelectRow(row);
    return row.isValid();
}

bool FamilyTree::SelectFirstLeaf() {
    QModelIndex leaf;
    // The list fetches a row's children when the row opens, so each row has to be expanded before
    // the loop asks for its first child. With first rows 1, 4 and 9, each beneath the last, node 9
    // is chosen.
    for (QModelIndex row = model_.index(0, 0); model_.NodeOf(row) != 0; row = model_.index(0, 0, row)) {
        leaf = row;
        if (model_.hasChildren(row))
            list_->expand(row);
    }
    SelectRow(leaf);
    return leaf.isValid();
}

void FamilyTree::SelectRow(const QModelIndex& row) {
    MoveToRow(row);
    ReselectNode();
}

void FamilyTree::MoveToRow(const QModelIndex& row) {
    list_->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    position_.SelectedNodeID = model_.NodeOf(row);
    ScrollToSelection();
}

void FamilyTree::ReselectNode() {
    // This is what keeps SelectRow silent for an invalid row: the choice is cleared, but no Click
    // follows.
    if (!list_->currentIndex().isValid())
        return;
    position_.SelectedNodeID = model_.NodeOf(list_->currentIndex());
    // The editor is told before Click goes out, so it has dealt with the new row by the time
    // outside handlers run.
    if (editor_)
        editor_->OnRowChosen();
    emit Click(this);
}

bool FamilyTree::ExpandToNode(int node) {
    const QModelIndex row = list_->Reveal(node);
    // Reveal opens the ancestors but not the node itself. The current row is left alone.
    if (row.isValid() && model_.hasChildren(row))
        list_->expand(row);
    return row.isValid();
}

void FamilyTree::FindStandards() {
    for (const StandardKey node : StandardDataTags()) {
        // Ticks of other trees may still be in the model after SetDisplayedTree. Without this
        // test, node 12 of another tree would open the way to this tree's own node 12.
        if (node.Tree == CurrentTreeID())
            list_->Reveal(node.Node);
    }
}

bool FamilyTree::CanToggleExpanded() const {
    const QModelIndex row = list_->currentIndex();
    return row.isValid() && model_.hasChildren(row);
}

void FamilyTree::ToggleExpanded() {
    const QModelIndex row = list_->currentIndex();
    if (row.isValid() && model_.hasChildren(row))
        list_->setExpanded(row, !list_->isExpanded(row));
}

void FamilyTree::CollapseAll() {
    // Closing the top rows is enough, because a closed row drops the rows beneath it.
    for (int row = 0; row < model_.rowCount(); ++row)
        list_->collapse(model_.index(row, 0));
}

void FamilyTree::ScrollToSelection() {
    list_->scrollTo(list_->currentIndex());
}

void FamilyTree::LoadStandards(std::vector<StandardKey> nodes) {
    // Ticks of other trees are lost here, so a caller that needs them has to save them first, as
    // ClassificationWindow::ShowTree does.
    std::erase_if(nodes, [this](StandardKey node) { return node.Tree != CurrentTreeID() || node.Node == 0; });
    model_.SetChoice(CategoryChoice(std::move(nodes)));
    FindStandards();
}

void FamilyTree::AddStandardID(StandardKey node) {
    CategoryChoice choice = model_.Choice();
    choice.Add(model_.Course(), node);
    model_.SetChoice(std::move(choice));
}

void FamilyTree::RemoveStandardID(StandardKey node) {
    CategoryChoice choice = model_.Choice();
    choice.Remove(node);
    model_.SetChoice(std::move(choice));
}

void FamilyTree::ToggleSelected() {
    if (!list_->currentIndex().isValid())
        return;
    const StandardKey node = model_.KeyOf(list_->currentIndex());
    // A row whose key has node 0 has nothing to tick, so it falls through both branches, though
    // the events below are still raised.
    if (model_.Choice().Contains(node))
        RemoveStandardID(node);
    else if (node.Node != 0)
        AddStandardID(node);
    // Raised after the choice has changed, because the handler in ClassificationWindow counts the
    // ticks to decide whether OK is enabled.
    emit UpdateOK(this, true);
    emit PictureClick(this);
    ReselectNode();
}

void FamilyTree::SetSpecialNodes(QHash<int, SpecialNode> nodes) {
    model_.SetSpecialNodes(std::move(nodes), position_.ViewNodeID);
    // Opens and closes branches, which adds and removes rows, so the rows below are looked up
    // afterwards.
    list_->FollowHighlights();

    // The chosen category is represented by its Miscellaneous row for as long as its own questions are on view.
    const QModelIndex miscellaneous = model_.RowOf(SelectedNodeID(), CategoryModel::RowKind::Miscellaneous);
    // Moves without Click, which FamilyTreeNavigator would take as a request to enter the category
    // and look for its first question. If the chosen node has no row now, the current row stays as
    // it is.
    if (miscellaneous.isValid() && model_.HighlightOf(miscellaneous) != SpecialNode::None)
        MoveToRow(miscellaneous);
    else if (const QModelIndex row = model_.RowOf(SelectedNodeID()); row.isValid())
        MoveToRow(row);
}
