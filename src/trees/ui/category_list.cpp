/*
 * Shows a course tree and turns keys, clicks and drags into signals, leaving the changes to their
 * receivers. Child rows are listed when a branch opens and dropped when it closes, so an index
 * held across either step must be persistent or found again from its node id. Opening a branch
 * also opens the children on a highlighted question path, level by level. press_ carries a mouse
 * press on to a possible drag or double click; draggedNode_ and dropParent_ carry a drag until
 * Dropped is sent, with 0 for no drag and no permitted target.
 */
#include "trees/ui/category_list.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "database/open_course.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/theme.h"
#include "trees/tree_editing.h"
#include "trees/tree_nodes.h"

namespace {

constexpr int kRowHeight = 24;
constexpr int kIndentation = 20;
constexpr int kNarrowIndentation = 14;
constexpr int kDragDistance = 2;
constexpr int kPictureMargin = 3;

/// Marks the current row without hiding what its colour says.
class CategoryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // 24 pixels is a minimum, not a fixed height: a row that needs 18 gets 24, one that needs 30
    // keeps 30.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index).expandedTo({0, kRowHeight});
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        // The book is drawn at the view's picture size, which grows with the text on a large screen; the delegate
        // alone would keep it at the size it was painted at.
        const QSize picture = option->decorationSize;
        QStyledItemDelegate::initStyleOption(option, index);
        if (option->features.testFlag(QStyleOptionViewItem::HasDecoration) && picture.isValid())
            option->decorationSize = picture;
        // The chosen row keeps the tree's own light colour, on which the rows' coloured texts read.
        if (const auto* list = qobject_cast<const CategoryList*>(parent()); list && list->ChosenColor().isValid())
            option->palette.setColor(QPalette::Highlight, list->ChosenColor());
        // The base call above puts a row's own foreground colour into Text, so this copy has to
        // come after it; a selected row then keeps its colour.
        option->palette.setColor(QPalette::HighlightedText, option->palette.color(QPalette::Text));
        option->font.setBold(option->state.testFlag(QStyle::State_Selected));
    }
};

bool IsOnQuestionPath(SpecialNode highlight) {
    return highlight == SpecialNode::ViewedPath || highlight == SpecialNode::OtherPath;
}

}  // namespace

void CategoryList::SetRowColors(const QColor& ground, const QColor& chosen, const QColor& chosenText) {
    ground_ = ground;
    chosen_ = chosen;
    chosenText_ = chosenText;
    ApplyRowColors();
}

void CategoryList::ApplyRowColors() {
    QPalette colors = palette();
    colors.setColor(QPalette::Base, ground_);
    colors.setColor(QPalette::Highlight, chosen_);
    colors.setColor(QPalette::HighlightedText, chosenText_);
    setPalette(colors);
    viewport()->update();
}

// Before SetRowColors has supplied a valid colour, the palette is left alone. The comparison
// restores the colours only where they were replaced, which also stops setPalette from setting off
// an endless round of style events.
void CategoryList::changeEvent(QEvent* event) {
    QTreeView::changeEvent(event);
    // A style sheet of a window around the list sets its palette anew as it polishes it.
    if (event->type() == QEvent::StyleChange && chosen_.isValid() && palette().color(QPalette::Highlight) != chosen_)
        ApplyRowColors();
}

CategoryList::CategoryList(CategoryModel& model, QWidget* parent) : QTreeView(parent), model_(model) {
    setObjectName(u"tlstStandards"_qs);
    setAccessibleName(u"Categories"_qs);
    setModel(&model);
    setItemDelegate(new CategoryDelegate(this));
    setHeaderHidden(true);
    // The view measures one row and uses its height for all, so the delegate must not give rows
    // different heights.
    setUniformRowHeights(true);
    // The view's own editors stay off, because names are edited in CategoryEditor's box.
    setEditTriggers(NoEditTriggers);
    setIconSize(kBookPictureSize);
    setIndentation(model.Options().NarrowTree ? kNarrowIndentation : kIndentation);
    // With tracking on, moves arrive without a pressed button too, so MouseUsed also reports mere
    // hovering.
    setMouseTracking(true);

    // RunCommand keeps a failure while rows are listed from travelling through Qt's signal
    // delivery.
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& row) { RunCommand([&] { OnExpanded(row); }); });
    connect(this, &QTreeView::collapsed, this, &CategoryList::OnCollapsed);
}

void CategoryList::OnExpanded(const QModelIndex& row) {
    model_.ListChildren(row);
    OpenHighlightedChildren(row);
}

// A shown root cannot stay closed: its children are dropped like those of other rows, then expand
// lists them again at once.
void CategoryList::OnCollapsed(const QModelIndex& row) {
    model_.DropChildren(row);
    if (IsShownRoot(row))
        expand(row);
}

// The walk goes down by way of signals: expand emits expanded, OnExpanded lists that child's rows
// and calls this method for them. A highlighted path 1, 5, 12 thus opens one level at a time, as
// far as the rows have children.
void CategoryList::OpenHighlightedChildren(const QModelIndex& parent) {
    for (int position = 0; position < model_.rowCount(parent); ++position) {
        const QModelIndex child = model_.index(position, 0, parent);
        if (model_.hasChildren(child) && (IsShownRoot(child) || IsOnQuestionPath(model_.HighlightOf(child))))
            expand(child);
    }
}

// Without DisplayRoot the first top row is an ordinary category, which may be closed and dragged
// like the others.
bool CategoryList::IsShownRoot(const QModelIndex& row) const {
    return model_.Options().DisplayRoot && row == model_.index(0, 0);
}

// Climbs from the current row to the top, so a row counts as holding itself. Callers that mean
// only the rows below it must rule that case out.
bool CategoryList::HoldsCurrentRow(const QModelIndex& row) const {
    for (QModelIndex inner = currentIndex(); inner.isValid(); inner = inner.parent()) {
        if (inner == row)
            return true;
    }
    return false;
}

// expand emits nothing for a branch that is already open, and the invisible top cannot be expanded
// at all; both are listed directly instead. Indexes below the parent are stale afterwards.
void CategoryList::ReExpand(const QModelIndex& parent) {
    if (parent.isValid() && !isExpanded(parent))
        expand(parent);
    else
        OnExpanded(parent);
}

// The path must be taken from the top down, because RowOf can find a step only once its parent has
// been listed. For the path 1, 5, 12 it opens 1, then 5, and returns the row of 12, which is not
// opened itself.
QModelIndex CategoryList::Reveal(int node) {
    for (const int step : GetNodePath(model_.Course(), {model_.Tree(), node})) {
        if (step != node)
            expand(model_.RowOf(step));
    }
    return model_.RowOf(node);
}

void CategoryList::FollowHighlights() {
    if (model_.Options().SuppressSpecialNodes)
        return;
    const QModelIndexList listed = model_.Rows();
    // Opening and closing branches adds and removes rows during the loop. Persistent copies follow
    // those changes, and rows that have gone turn invalid and are skipped.
    for (const QPersistentModelIndex& row : QList<QPersistentModelIndex>(listed.begin(), listed.end())) {
        if (!row.isValid() || !model_.hasChildren(row) || IsShownRoot(row))
            continue;
        const SpecialNode highlight = model_.HighlightOf(row);
        // Rows on a question path open; rows without a highlight close unless the current row lies
        // below them. With row 12 current under 5, row 5 stays open while 12 itself may close.
        // Rows with another highlight stay as they are.
        if (IsOnQuestionPath(highlight))
            expand(row);
        else if (highlight == SpecialNode::None && (row == currentIndex() || !HoldsCurrentRow(row)))
            collapse(row);
    }
}

// The current row is given up when top rows go or when it lies anywhere below the parent; a parent
// that is itself current stays so. clear() resets the current index along with the selection, and
// must run before the base method, which would otherwise choose a successor.
void CategoryList::rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) {
    // Left alone, the view would pick a neighbour that nobody chose.
    if (!parent.isValid() || (currentIndex() != parent && HoldsCurrentRow(parent)))
        selectionModel()->clear();
    QTreeView::rowsAboutToBeRemoved(parent, first, last);
}

// Collects rows that the Up and Down keys pass by; an invalid row empties the collection.
void CategoryList::StepOver(const QModelIndex& row) {
    if (row.isValid())
        steppedOver_ << row;
    else
        steppedOver_.clear();
}

// Goes on in the same direction until a row is not stepped over. If there is none up to the edge,
// the result is invalid and the view keeps its current row. Other cursor actions, such as Home,
// may still land on a stepped-over row.
QModelIndex CategoryList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    QModelIndex row = QTreeView::moveCursor(action, modifiers);
    while ((action == MoveUp || action == MoveDown) && row.isValid() && steppedOver_.contains(row))
        row = action == MoveUp ? indexAbove(row) : indexBelow(row);
    return row;
}

void CategoryList::focusInEvent(QFocusEvent* event) {
    // The view's own handler would make the first row current without choosing it.
    QAbstractScrollArea::focusInEvent(event);
    // The dashed frame of paintEvent depends on the focus, so gaining or losing it needs a full
    // repaint.
    viewport()->update();
}

void CategoryList::focusOutEvent(QFocusEvent* event) {
    QTreeView::focusOutEvent(event);
    viewport()->update();
}

void CategoryList::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    // The view paints again only the rows that changed, and the focus frame may have stood around the whole tree.
    viewport()->update();
}

// A picture 20 wide takes 20 + 2 * 3 = 26 pixels at the row's left end. Where selecting is not
// allowed the width is 0, so no click hits the picture and TextRect covers the whole row.
QRect CategoryList::PictureRect(const QModelIndex& row) const {
    QRect rect = visualRect(row);
    // The book's picture grows with the text on a large screen.
    rect.setWidth(model_.Options().SelectAllowed ? iconSize().width() + 2 * kPictureMargin : 0);
    return rect;
}

QRect CategoryList::TextRect(const QModelIndex& row) const {
    return visualRect(row).adjusted(PictureRect(row).width(), 0, 0, 0);
}

// The arrow fills the last indentation step before the row's content. With a row starting at 60
// and an indentation of 20, the positions 40 to 59 hit it (gaps 20 to 1), which is the strip that
// drawBranches paints.
bool CategoryList::IsOnBranch(const QModelIndex& row, QPoint position) const {
    const int gap = visualRect(row).left() - position.x();
    return model_.hasChildren(row) && !IsShownRoot(row) && gap > 0 && gap <= indentation();
}

void CategoryList::keyPressEvent(QKeyEvent* event) {
    RunCommand([&] {
        // Left and Right only close and open the current row. They never reach the view, which
        // would also move to a parent or child, and they send no KeyPressed.
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
            if (currentIndex().isValid() && model_.hasChildren(currentIndex()) && !IsShownRoot(currentIndex()))
                setExpanded(currentIndex(), event->key() == Qt::Key_Right);
            return;
        }
        if (!HandleCommandKey(*event)) {
            const QPersistentModelIndex before = currentIndex();
            // The view's asterisk opens a whole subtree before its rows exist.
            if (event->key() != Qt::Key_Asterisk)
                QTreeView::keyPressEvent(event);
            if (currentIndex().isValid() && currentIndex() != before) {
                // The selection follows the current row whatever modifiers the key had, and
                // RowChosen is sent as for a click.
                selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
                emit RowChosen();
            }
        }
        emit KeyPressed(*event);
    });
}

// The order of the tests decides what Space does. Where only selecting is allowed it acts like a
// press on the picture; where editing is allowed too, plain Space renames and Space with a
// modifier presses the picture. Escape counts as a command only during a drag. True keeps the key
// from the view's own handler.
bool CategoryList::HandleCommandKey(const QKeyEvent& event) {
    const FamilyTreeOptions& options = model_.Options();
    const int key = event.key();
    const bool space = key == Qt::Key_Space;
    if (key == Qt::Key_Escape && draggedNode_ != 0)
        EndDrag();
    else if (options.SelectAllowed && (key == Qt::Key_Insert || (space && (!options.EditAllowed || event.modifiers()))))
        emit PicturePressed();
    else if (options.EditAllowed && (key == Qt::Key_F2 || space))
        emit RenameRequested();
    else if (options.EditAllowed && key == Qt::Key_Delete)
        emit DeleteRequested();
    else
        return false;
    return true;
}

void CategoryList::mousePressEvent(QMouseEvent* event) {
    RunCommand([&] {
        // Cleared first, so that a press on empty space or on an arrow leaves nothing behind for a
        // drag or a double click.
        press_ = {};
        emit MouseUsed(*event);
        const QPoint position = event->position().toPoint();
        const QModelIndex row = indexAt(position);
        if (!row.isValid())
            return;
        if (IsOnBranch(row, position))
            return PressBranch(row);

        const bool left = event->button() == Qt::LeftButton;
        const bool onPicture = left && PictureRect(row).contains(position);
        // Recorded before any signal below, because their receivers may open or close branches and
        // WasExpanded must hold the state from before the click.
        press_ = {position, row, onPicture, isExpanded(row), left};
        selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
        emit RowPressed(model_.NodeOf(row), event->button());
        // A press on the picture makes the row current but does not send RowChosen.
        if (onPicture)
            emit PicturePressed();
        else
            emit RowChosen();
    });
}

void CategoryList::PressBranch(const QPersistentModelIndex& row) {
    const int node = model_.NodeOf(row);
    const bool open = !isExpanded(row);
    // Closing a branch drops its rows, and with them a current row inside it. The branch's own row
    // is therefore chosen first: with row 12 current, closing 5 above it makes 5 current.
    if (!open && row != currentIndex() && HoldsCurrentRow(row)) {
        setCurrentIndex(row);
        emit RowChosen();
    }
    emit BranchPressed(node);
    setExpanded(row, open);
}

void CategoryList::mouseDoubleClickEvent(QMouseEvent* event) {
    // The first click may have opened and closed branches, so the row is the one it hit, not the one now there.
    if (!press_.Row.isValid() || press_.Row != currentIndex())
        return mousePressEvent(event);

    RunCommand([&] {
        // Taking the press out of press_ makes a third quick click count as a fresh press, and no
        // drag can start from this one.
        const Press first = std::exchange(press_, {});
        if (first.OnPicture)
            emit PicturePressed();
        // PicturePressed may have removed the row, so it is tested again. The branch is set to the
        // opposite of its state before the first click, whatever that click did to it since.
        if (first.Row.isValid() && model_.hasChildren(first.Row) && !IsShownRoot(first.Row))
            setExpanded(first.Row, !first.WasExpanded);
        if (first.OnPicture)
            emit PictureDoubleClicked();
        else
            emit RowDoubleClicked();
    });
}

void CategoryList::mouseMoveEvent(QMouseEvent* event) {
    RunCommand([&] {
        const QPoint travel = event->position().toPoint() - press_.Position;
        // More than 2 pixels along either axis begins a drag: (2, 2) does not, (3, 0) does.
        // MayDrag is used up at that moment, so a key pressed later in the same movement starts
        // nothing.
        if (press_.MayDrag && std::max(std::abs(travel.x()), std::abs(travel.y())) > kDragDistance) {
            press_.MayDrag = false;
            // A key must be held, so that a slip of the hand cannot rearrange the tree.
            if (model_.Options().EditAllowed && event->buttons() == Qt::LeftButton && event->modifiers() &&
                model_.KindOf(press_.Row) == CategoryModel::RowKind::Category && model_.NodeOf(press_.Row) != kRootNode)
                draggedNode_ = model_.NodeOf(press_.Row);
        }
        if (draggedNode_ != 0)
            TrackDrag(*event);
        emit MouseUsed(*event);
    });
}

void CategoryList::TrackDrag(const QMouseEvent& event) {
    const QPoint position = event.position().toPoint();
    const QModelIndex row = viewport()->rect().contains(position) ? indexAt(position) : QModelIndex();
    // Ctrl alone drops beside the row under the pointer, that is under its parent; otherwise the
    // row itself becomes the parent. Over row 7 below 5, Ctrl gives 5 and Shift gives 7. The keys
    // are read on every move, so the choice can change during the drag.
    const bool asSibling = event.modifiers() == Qt::ControlModifier;
    const int parent = asSibling ? model_.ParentKeyOf(row).Node : model_.NodeOf(row);
    const bool allowed = row.isValid() && CanSetNodeParent(model_.Course(), {model_.Tree(), draggedNode_}, parent);

    dropParent_ = allowed ? parent : 0;
    viewport()->setCursor(allowed ? Qt::DragMoveCursor : Qt::ForbiddenCursor);
    viewport()->update();
}

void CategoryList::EndDrag() {
    draggedNode_ = 0;
    dropParent_ = 0;
    viewport()->unsetCursor();
    viewport()->update();
}

void CategoryList::mouseReleaseEvent(QMouseEvent* event) {
    RunCommand([&] {
        press_.MayDrag = false;
        if (const int node = draggedNode_; node != 0) {
            // Tracked once more, so that the position and keys at the release decide and not those
            // of the last move.
            TrackDrag(*event);
            // Copied because EndDrag resets it. The drag ends before Dropped is sent, so a
            // receiver that lists the tree again finds none in progress.
            const int parent = dropParent_;
            EndDrag();
            if (parent != 0)
                emit Dropped(node, parent);
        }
        emit MouseUsed(*event);
    });
}

void CategoryList::paintEvent(QPaintEvent* event) {
    QTreeView::paintEvent(event);
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    if (dropParent_ != 0) {
        const QModelIndex target = model_.RowOf(dropParent_);
        painter.setPen(QPen(Theme::Accent, 2));
        // The inset keeps the 2-pixel pen inside the viewport. A target without a row of its own
        // is shown by a frame around the whole tree.
        painter.drawRoundedRect((target.isValid() ? visualRect(target) : viewport()->rect()).adjusted(1, 1, -1, -1), 4,
                                4);
        return;
    }
    // The chosen row is drawn pale whether the tree has the keyboard or not: a frame tells the teacher at the
    // keyboard that it has, around the current row, or around the whole tree while no row is current yet.
    if (!hasFocus())
        return;
    const QModelIndex current = currentIndex();
    const QRect row = current.isValid() ? visualRect(current) : QRect();
    const QRect frame = row.isValid() ? QRect(0, row.top(), viewport()->width(), row.height()) : viewport()->rect();
    painter.setPen(QPen(Theme::Accent, 1, Qt::DashLine));
    // Half a pixel inwards puts the 1-pixel pen on whole pixels, so the line is sharp and no edge
    // is cut off.
    painter.drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

void CategoryList::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& row) const {
    if (!model_.hasChildren(row) || IsShownRoot(row))
        return;
    // Never drawn as selected: the style would make the arrow light, and the current row here is pale too.
    QStyleOption arrow;
    arrow.initFrom(this);
    // rect spans the whole indentation, and only its last step gets the arrow: with a right edge
    // of 59 and an indentation of 20 it starts at 59 + 1 - 20 = 40.
    arrow.rect = QRect(rect.right() + 1 - indentation(), rect.top(), indentation(), rect.height());
    arrow.state = QStyle::State_Enabled | QStyle::State_Children;
    arrow.state.setFlag(QStyle::State_Open, isExpanded(row));
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &arrow, painter, this);
}

bool CategoryList::viewportEvent(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QTreeView::viewportEvent(event);

    RunCommand([&] {
        const auto& help = static_cast<const QHelpEvent&>(*event);
        const QModelIndex row = indexAt(help.pos());
        const QString text = GetStandardDescription(model_.Course(), model_.KeyOf(row)).remove(u'*');
        // Only rich text wraps, and a standard may run to several sentences.
        const QString tip = text.isEmpty() ? text : u"<p>%1</p>"_qs.arg(text.toHtmlEscaped());
        // An empty text makes QToolTip hide the tip that is showing. The rectangle makes it vanish
        // once the pointer leaves the row.
        QToolTip::showText(help.globalPos(), tip, viewport(), visualRect(row));
    });
    return true;
}
