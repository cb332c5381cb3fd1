/*
 * Turns a Ctrl press, the moves after it and the release on a table's viewport into a row drag.
 * The event filter gives a press to Begin, and while source_ holds a row it gives moves to Track
 * and the release to End. With source_ at -1 no drag is running, and moves and releases pass on to
 * the view.
 */
#include "testmaker/selection/ui/row_dragging.h"

#include <QMouseEvent>
#include <QTableView>

#include "platform/widgets/commands.h"
#include "platform/widgets/theme.h"

RowDragging::RowDragging(QTableView* view, Rules rules)
    : QObject(view), view_(view), rules_(std::move(rules)), line_(new QWidget(view->viewport())) {
    line_->setPalette(QPalette(Theme::Accent, Theme::Accent));
    line_->setAutoFillBackground(true);
    // The line lies under the pointer during a drag and must not catch the mouse events meant for
    // the viewport.
    line_->setAttribute(Qt::WA_TransparentForMouseEvents);
    line_->hide();
    view->viewport()->installEventFilter(this);
}

bool RowDragging::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress)
        return Begin(*static_cast<QMouseEvent*>(event));
    if (source_ < 0)
        return false;
    if (event->type() == QEvent::MouseMove)
        Track(static_cast<QMouseEvent*>(event)->pos());
    else if (event->type() == QEvent::MouseButtonRelease)
        End(*static_cast<QMouseEvent*>(event));
    else
        return false;
    return true;
}

int RowDragging::TargetAt(QPoint point) const {
    const int row = view_->rowAt(point.y());
    if (row >= 0)
        return row;
    // Above the rows counts as the first row and below them as the last.
    return point.y() < 0 ? 0 : view_->model()->rowCount() - 1;
}

bool RowDragging::Begin(const QMouseEvent& press) {
    const QModelIndex row = view_->indexAt(press.pos());
    if (press.button() != Qt::LeftButton || press.modifiers() != Qt::ControlModifier || !row.isValid())
        return false;
    // Passed on, a Ctrl click would take the highlight off the current row.
    view_->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (rules_.MayDrag(row.row())) {
        source_ = row.row();
        view_->viewport()->setCursor(Qt::ClosedHandCursor);
    }
    // The press is swallowed even if the row may not be dragged, since it has already made the row
    // current.
    return true;
}

void RowDragging::Track(QPoint point) {
    const int target = TargetAt(point);
    // Scrolling comes first, because the position read below is relative to what is in view.
    view_->scrollTo(view_->model()->index(target, std::max(view_->columnAt(0), 0)));
    // For a target at y 60 and 20 high, a drop that lands above gives edge 60 and a line from y
    // 58; one that lands below gives edge 80 and a line from y 78.
    const int edge =
        view_->rowViewportPosition(target) + (rules_.LandsAbove(source_, target) ? 0 : view_->rowHeight(target));
    line_->setGeometry(0, std::max(edge - 2, 0), view_->viewport()->width(), 3);
    line_->setVisible(target != source_);
}

void RowDragging::End(const QMouseEvent& release) {
    // The drag is over before Drop runs, so events that arrive meanwhile find no source row.
    const int source = std::exchange(source_, -1);
    line_->hide();
    view_->viewport()->unsetCursor();
    const int target = TargetAt(release.pos());
    // Letting go of Ctrl before the button, or releasing outside the view, cancels the move. The
    // position is relative to the viewport and has to be mapped to the view before the comparison.
    if (target != source && release.modifiers() == Qt::ControlModifier &&
        view_->rect().contains(view_->viewport()->mapToParent(release.pos())))
        RunCommand([&] { rules_.Drop(source, target); });
}
