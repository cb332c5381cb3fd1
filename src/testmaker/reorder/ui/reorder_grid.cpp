/*
 * Shows the exam's rows and handles dragging one row onto another with its own mouse code instead
 * of Qt's drag and drop. A press records a Drag, a long enough move begins it, and the release
 * turns the pointer into a target row and emits RowDropped; the model is not touched. While a drag
 * is under way, a timer scrolls near the edges and paintEvent frames the target. Painting and
 * release both ask DropTarget, so the framed row is the one that is dropped on. The columns are
 * refitted whenever the width or a leading column changes.
 */
#include "testmaker/reorder/ui/reorder_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "platform/widgets/controls.h"
#include "platform/widgets/theme.h"
#include "testmaker/reorder/ui/reorder_model.h"

namespace {

constexpr std::chrono::milliseconds kScrollInterval{60};

}  // namespace

ReorderGrid::ReorderGrid(ReorderModel* rows) {
    setObjectName(u"tgQuestions"_qs);
    setAccessibleName(u"The exam in order"_qs);
    setModel(rows);
    StyleAsList(this);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setSectionsClickable(false);
    // The answers share the width left; a last section stretched on its own would keep a width of its own too.
    horizontalHeader()->setStretchLastSection(false);
    for (int column = 0; column < ReorderModel::kColumnCount; ++column) {
        if (column < ReorderModel::kDescriptionColumn)
            horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        else if (column >= ReorderModel::kFirstAnswerColumn)
            horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    }
    // Only the visible rows are measured for the columns that fit their contents, which keeps long
    // exams quick. Their widths can therefore change while scrolling.
    horizontalHeader()->setResizeContentsPrecision(0);
    horizontalHeader()->setMinimumSectionSize(fontMetrics().horizontalAdvance(u"00000"_qs));
    // A longer label or number takes its room from the description and the question, not from the answers.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column) {
        if (column < ReorderModel::kDescriptionColumn)
            FitTextColumns();
    });

    scrolling_.setInterval(kScrollInterval);
    connect(&scrolling_, &QTimer::timeout, this, &ReorderGrid::ScrollTowardsPointer);
}

void ReorderGrid::SetCurrentRow(int row) {
    // With five rows, 9 becomes 4 and -3 becomes 0. Without rows the result is -1, an invalid
    // index. std::clamp would not do here, as its upper bound may not lie below the lower one.
    setCurrentIndex(model()->index(std::min(std::max(row, 0), model()->rowCount() - 1), 0));
    scrollTo(currentIndex());
}

void ReorderGrid::mousePressEvent(QMouseEvent* event) {
    // Pressing another button during a drag gives the drag up.
    EndDrag();
    const int row = rowAt(event->pos().y());
    if (row < 0)
        return;
    SetCurrentRow(row);
    if (event->button() == Qt::LeftButton) {
        // Only a candidate so far: until Begun is set, DropTarget gives -1 and a release is a
        // plain click.
        drag_ = Drag{.Source = row, .Start = event->pos(), .Pointer = event->pos()};
        // Lets the view recognise a double click. With a modifier it would take the selection off the row.
        if (event->modifiers() == Qt::NoModifier)
            QTableView::mousePressEvent(event);
    }
}

void ReorderGrid::mouseMoveEvent(QMouseEvent* event) {
    if (!drag_)
        return;
    drag_->Pointer = event->pos();
    // The distance is the sum of both directions: a move of 4 across and 7 down counts as 11. Once
    // begun, the drag stays so even if the pointer returns to its start.
    if (!drag_->Begun && (drag_->Pointer - drag_->Start).manhattanLength() >= QApplication::startDragDistance()) {
        drag_->Begun = true;
        viewport()->setCursor(Qt::ClosedHandCursor);
        scrolling_.start();
    }
    viewport()->update();
}

void ReorderGrid::mouseReleaseEvent(QMouseEvent* event) {
    if (!drag_)
        return;
    drag_->Pointer = event->pos();
    // Source and target are read before EndDrag clears the drag. The signal comes last, so a
    // receiver that opens a dialog or reloads the rows finds no drag and no running timer.
    const int source = drag_->Source;
    const int target = DropTarget();
    EndDrag();
    if (target >= 0)
        emit RowDropped(source, target);
}

void ReorderGrid::keyPressEvent(QKeyEvent* event) {
    // During a drag every key but Esc is swallowed, so the arrow keys cannot move the current row
    // away from the dragged one.
    if (!drag_)
        QTableView::keyPressEvent(event);
    else if (event->key() == Qt::Key_Escape)
        EndDrag();
}

void ReorderGrid::contextMenuEvent(QContextMenuEvent* event) {
    // A menu asked for by keyboard has no useful pointer position, so it opens at the middle of
    // the current row.
    if (event->reason() != QContextMenuEvent::Mouse) {
        emit RowMenuRequested(viewport()->mapToGlobal(RowRect(CurrentRow()).center()));
    } else if (const int row = rowAt(event->pos().y()); row >= 0) {
        // The row under the pointer is made current first, because the signal carries no row of
        // its own.
        SetCurrentRow(row);
        emit RowMenuRequested(event->globalPos());
    }
}

void ReorderGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    // Drawn after the cells so that the frame lies on top. It is inset by one pixel to keep the
    // pen, which is two wide, inside the row.
    if (const int target = DropTarget(); target >= 0) {
        QPainter painter(viewport());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Theme::Accent, 2));
        painter.drawRoundedRect(RowRect(target).adjusted(1, 1, -1, -1), 4, 4);
    }
}

void ReorderGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    FitTextColumns();
}

void ReorderGrid::FitTextColumns() {
    constexpr int kDescriptionShare = 18;
    constexpr int kQuestionShare = 28;
    const QHeaderView& header = *horizontalHeader();
    // Room is kept for the scroll bar, which comes and goes with the rows.
    int room = width() - 2 * frameWidth() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // The leading columns count with their real width. The answers count with what their titles
    // need, since they stretch and their real width only follows from the result here.
    for (int column = 0; column < ReorderModel::kColumnCount; ++column) {
        if (column < ReorderModel::kDescriptionColumn)
            room -= header.sectionSize(column);
        else if (column >= ReorderModel::kFirstAnswerColumn)
            room -= header.sectionSizeHint(column);
    }
    const auto share = [&](int percent) {
        // The smaller of two shares wins. At a width of 1000 with a room of 600, the columns get
        // their full 180 and 280; with a room of 230 they get 90 and 140, which use it up.
        return std::max(std::min(width() * percent / 100, room * percent / (kDescriptionShare + kQuestionShare)),
                        header.minimumSectionSize());
    };
    // These calls signal sectionResized as well, but the handler in the constructor ignores
    // columns from the description onwards, so this does not call itself again.
    setColumnWidth(ReorderModel::kDescriptionColumn, share(kDescriptionShare));
    setColumnWidth(ReorderModel::kQuestionColumn, share(kQuestionShare));
}

int ReorderGrid::DropTarget() const {
    // Leaving sideways cancels the target, while leaving above or below does not: the height is
    // held to the visible area, so that scrolling can go on out there.
    if (!drag_ || !drag_->Begun || drag_->Pointer.x() < 0 || drag_->Pointer.x() >= width())
        return -1;
    const int row = rowAt(std::clamp(drag_->Pointer.y(), 0, viewport()->height() - 1));
    // The blank space below the rows stands for the last row. Dropping a row on itself counts as
    // no drop.
    const int target = row < 0 ? model()->rowCount() - 1 : row;
    return target == drag_->Source ? -1 : target;
}

void ReorderGrid::ScrollTowardsPointer() {
    // The scrolling zones are half a row high at the top and bottom, and go on beyond the edges.
    // The timer runs only between the start of a drag and EndDrag, so drag_ is set here.
    const int edge = verticalHeader()->defaultSectionSize() / 2;
    if (drag_->Pointer.y() < edge)
        verticalScrollBar()->triggerAction(QScrollBar::SliderSingleStepSub);
    else if (drag_->Pointer.y() > viewport()->height() - edge)
        verticalScrollBar()->triggerAction(QScrollBar::SliderSingleStepAdd);
    // The rows move under a resting pointer, so the frame has to be drawn anew without a mouse
    // event.
    viewport()->update();
}

// Can be called without a drag, as every press does.
void ReorderGrid::EndDrag() {
    drag_.reset();
    scrolling_.stop();
    viewport()->unsetCursor();
    viewport()->update();
}

QRect ReorderGrid::RowRect(int row) const {
    return {0, rowViewportPosition(row), viewport()->width(), rowHeight(row)};
}
