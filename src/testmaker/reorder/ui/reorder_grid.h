#pragma once

#include <QTableView>
#include <QTimer>

#include <optional>

class ReorderModel;

/// The grid of the Reorder Suite, in which a row can be dragged onto another. It moves nothing itself. Esc, or letting
/// go beside the grid, gives a drag up.
class ReorderGrid : public QTableView {
    Q_OBJECT

public:
    explicit ReorderGrid(ReorderModel* rows);

    /// -1 while there are no rows.
    int CurrentRow() const { return currentIndex().row(); }
    /// Held to the rows that exist.
    void SetCurrentRow(int row);

signals:
    void RowDropped(int source, int target);
    /// For the current row; `position` is on the screen.
    void RowMenuRequested(const QPoint& position);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Drag {
        int Source = 0;
        QPoint Start;
        QPoint Pointer;
        bool Begun = false;  ///< The pointer has gone too far for a click.
    };

    /// -1 when letting go now would drop nothing.
    int DropTarget() const;
    /// Gives the description and the question their shares of the width, as far as the answers' titles leave room.
    void FitTextColumns();
    void ScrollTowardsPointer();
    void EndDrag();
    QRect RowRect(int row) const;

    std::optional<Drag> drag_;
    QTimer scrolling_;
};
