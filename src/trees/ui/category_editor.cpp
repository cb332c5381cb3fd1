/*
 * Renames, creates, deletes and moves the categories shown in a CategoryList, on request of its
 * own buttons or of the list's signals. A change goes to the course first, then the branch is
 * listed again through ReExpand, and RowWanted names the row to choose next. One edit box serves
 * both renaming and creating; edited_ holds the row that it covers and also says whether an edit
 * is open. Listing a branch again replaces its rows, so the code carries node ids or persistent
 * indexes across that step, never plain ones.
 */
#include "trees/ui/category_editor.h"

#include <QKeyEvent>

#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "trees/tree_editing.h"
#include "trees/tree_nodes.h"
#include "trees/ui/category_list.h"

namespace {

constexpr int kLongestTitle = 9999;

}  // namespace

// The edit box is a child of the list's viewport, so that TextRect, which is in viewport
// coordinates, can serve as its geometry unchanged.
CategoryEditor::CategoryEditor(CategoryModel& model, CategoryList& list)
    : model_(model),
      list_(list),
      box_(new QLineEdit(list.viewport())),
      renameButton_(MakeButton(u"cmdRename"_qs, u"Rename"_qs, u"edit-rename"_qs, [this] { RenameItem(); })),
      deleteButton_(MakeButton(u"cmdDelete"_qs, u"Delete"_qs, u"edit-delete"_qs, [this] { DeleteItem(); })),
      upButton_(MakeButton(u"cmdMoveUp"_qs, u"Move Up"_qs, u"go-up"_qs, [this] { Move(TreeDirection::Backward); })),
      downButton_(
          MakeButton(u"cmdMoveDown"_qs, u"Move Down"_qs, u"go-down"_qs, [this] { Move(TreeDirection::Forward); })) {
    setObjectName(u"vseEdit"_qs);
    Row{renameButton_, deleteButton_, upButton_, downButton_}.Spacing(4).AttachTo(this, 0);
    FollowCurrentRow();

    box_->setObjectName(u"txtEdit"_qs);
    box_->setAccessibleName(u"Category name"_qs);
    box_->setMaxLength(kLongestTitle);
    box_->setStyleSheet(
        u"QLineEdit { border: 2px solid #ff8000; border-radius: 3px; background: #fff6ec; "
        "font-weight: bold; padding: 0; min-height: 0; }"_qs);
    box_->hide();
    box_->installEventFilter(this);
    list.viewport()->installEventFilter(this);

    connect(&list, &CategoryList::RenameRequested, this, &CategoryEditor::RenameItem);
    connect(&list, &CategoryList::DeleteRequested, this, &CategoryEditor::DeleteItem);
    connect(&list, &CategoryList::Dropped, this, &CategoryEditor::Drop);
    // This must happen before the rows go: afterwards edited_ might be invalid already, and
    // CancelRename would return early and leave the box standing.
    connect(&model, &CategoryModel::rowsAboutToBeRemoved, this, &CategoryEditor::CancelRename);
    connect(list.selectionModel(), &QItemSelectionModel::currentChanged, this, &CategoryEditor::FollowCurrentRow);
    connect(&model, &CategoryModel::modelReset, this, &CategoryEditor::FollowCurrentRow);
}

bool CategoryEditor::IsCategory(const QModelIndex& row) const {
    return row.isValid() && model_.KindOf(row) == CategoryModel::RowKind::Category;
}

void CategoryEditor::FollowCurrentRow() {
    const QModelIndex row = list_.currentIndex();
    const bool category = IsCategory(row) && model_.NodeOf(row) != kRootNode;
    renameButton_->setEnabled(IsCategory(row) || model_.KindOf(row) == CategoryModel::RowKind::Create);
    deleteButton_->setEnabled(category);
    // At the first row siblingAtRow(-1) gives an invalid index, which is no category, so Move Up
    // is off. A create row beside the category switches a button off in the same way.
    upButton_->setEnabled(category && IsCategory(row.siblingAtRow(row.row() - 1)));
    downButton_->setEnabled(category && IsCategory(row.siblingAtRow(row.row() + 1)));
}

void CategoryEditor::OnRowChosen() {
    FollowCurrentRow();
    if (model_.KindOf(list_.currentIndex()) == CategoryModel::RowKind::Create)
        RenameItem();
}

void CategoryEditor::RenameItem() {
    const QModelIndex row = list_.currentIndex();
    if (!IsCategory(row) && model_.KindOf(row) != CategoryModel::RowKind::Create)
        return;
    const CategoryTitle title = IsCategory(row) ? TitleOfCategory(model_.Course(), model_.KeyOf(row))
                                                : TitleOfNewCategory(model_.Course(), model_.ParentKeyOf(row));
    // The selection begins after the label's length, so typing replaces only what follows. A text
    // of 10 characters with a label of 4 gets setSelection(4, 6).
    OpenBox(row, title.Text(), static_cast<int>(title.Label.size()));
}

// Scrolling comes first because TextRect depends on the scroll position. edited_ is set before the
// box gets the focus, since eventFilter ignores everything while it is invalid.
void CategoryEditor::OpenBox(const QModelIndex& row, const QString& text, int selectionStart) {
    list_.scrollTo(row);
    edited_ = row;
    emit EditBoxShown(true);
    box_->setText(text);
    box_->setGeometry(list_.TextRect(row));
    box_->show();
    box_->setFocus();
    box_->setSelection(selectionStart, static_cast<int>(text.size()) - selectionStart);
}

void CategoryEditor::CancelRename() {
    if (!edited_.isValid())
        return;
    // Cleared before the focus moves and the box hides: both can raise FocusOut, and with edited_
    // still valid eventFilter would store the text that is being given up.
    edited_ = QModelIndex();
    // Only a box that has the focus hands it to the list; a user who has clicked elsewhere keeps
    // the focus there.
    if (box_->hasFocus())
        list_.setFocus();
    box_->hide();
    FollowCurrentRow();
    emit EditBoxShown(false);
}

/// False when the text could not be stored; the box is then open again, so that nothing typed is lost.
bool CategoryEditor::FinishRename() {
    const QPersistentModelIndex row = edited_;
    const QString title = box_->text();
    // The box closes before the text is stored, so that a loss of focus during the command finds
    // no open edit and cannot store it twice.
    CancelRename();
    if (RunCommand([&] { Store(row, title); }))
        return true;
    if (row.isValid())
        OpenBox(row, title, static_cast<int>(title.size()));
    return false;
}

void CategoryEditor::Store(const QModelIndex& row, const QString& title) {
    if (IsCategory(row)) {
        if (RenameCategory(model_.Course(), model_.KeyOf(row), title))
            emit RowWanted(RefreshParent(row, model_.NodeOf(row)));
    } else if (const std::optional<int> node = CreateCategory(model_.Course(), model_.ParentKeyOf(row), title)) {
        emit RowWanted(RefreshParent(row, *node));
        list_.expand(model_.RowOf(*node));
    }
}

// Takes the node id besides the row, because the row's index is stale once ReExpand has listed the
// branch again. Callers read the id from the row before this call.
QModelIndex CategoryEditor::RefreshParent(const QModelIndex& row, int node) {
    list_.ReExpand(row.parent());
    return model_.RowOf(node);
}

void CategoryEditor::Move(TreeDirection direction) {
    const QModelIndex row = list_.currentIndex();
    if (IsCategory(row) && MoveCategory(model_.Course(), model_.KeyOf(row), direction))
        emit RowWanted(RefreshParent(row, model_.NodeOf(row)));
}

void CategoryEditor::DeleteItem() {
    // Persistent, because the question below waits for an answer and the rows may change
    // meanwhile.
    const QPersistentModelIndex row = list_.currentIndex();
    if (!IsCategory(row) || model_.NodeOf(row) == kRootNode)
        return;
    const QString question =
        u"Are you sure you wish to delete the category '%1'?  Any subcategories under it will "
        "be promoted to be subcategories of its parent category."_qs;
    if (MessageBox(this, question.arg(row.data().toString()), Buttons::YesNo, Icon::Exclamation, {}, 2) != Reply::Yes)
        return;

    const WaitCursor busy;
    DeleteClassification(model_.Course(), model_.KeyOf(row), Subcategories::Promote);
    // A tick left on it could never be taken off, and would file the question where nobody finds it.
    CategoryChoice choice = model_.Choice();
    // The model keeps the row until ReExpand, so its key and its parent can still be read after
    // the category has left the course.
    choice.Remove(model_.KeyOf(row));
    model_.SetChoice(std::move(choice));
    list_.ReExpand(row.parent());
    emit RowWanted({});
    emit CategoryDeleted();
}

void CategoryEditor::Drop(int node, int newParent) {
    const StandardKey key{model_.Tree(), node};
    // Read before the move, after which it would be the new parent.
    const int oldParent = GetParentNode(model_.Course(), key).value_or(0);
    if (!SetNodeParent(model_.Course(), key, newParent))
        return;

    // Two branches may have changed, so the list starts again from the top. With node 12 dragged
    // from 5 to 7, the first Reveal opens the way to 5, the second opens 7 to show 12, and row 7
    // is the one wanted.
    list_.ReExpand({});
    list_.Reveal(oldParent);
    const QModelIndex moved = list_.Reveal(node);
    emit RowWanted(moved.parent().isValid() ? moved.parent() : moved);
}

bool CategoryEditor::HandleBoxKey(int key) {
    switch (key) {
        case Qt::Key_Escape: CancelRename(); return true;
        case Qt::Key_Return:
        case Qt::Key_Enter: FinishRename(); return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // If storing fails, the box is open again and the keys move nowhere. Otherwise the
            // current row is read afresh, since RowWanted may have changed it.
            if (FinishRename()) {
                const QModelIndex row = list_.currentIndex();
                const QModelIndex next = key == Qt::Key_Up ? list_.indexAbove(row) : list_.indexBelow(row);
                if (next.isValid())
                    RunCommand([&] { emit RowWanted(next); });
            }
            return true;
        default: return false;
    }
}

bool CategoryEditor::eventFilter(QObject* watched, QEvent* event) {
    if (!edited_.isValid())
        return false;
    if (watched != box_) {
        // Queued, so that the view can lay out its rows for the new size before TextRect measures
        // them.
        if (event->type() == QEvent::Resize)
            QMetaObject::invokeMethod(
                box_, [this] { box_->setGeometry(list_.TextRect(edited_)); }, Qt::QueuedConnection);
        return false;
    }

    if (event->type() == QEvent::KeyPress)
        return HandleBoxKey(static_cast<QKeyEvent*>(event)->key());
    if (event->type() == QEvent::FocusOut) {
        // Neither the box's own menu nor a look at another program ends the edit.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && box_->isVisible())
            FinishRename();
    }
    return false;
}
