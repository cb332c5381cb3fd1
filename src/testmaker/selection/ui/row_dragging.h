#pragma once

#include <QObject>

#include <functional>

class QMouseEvent;
class QTableView;

/// Lets the teacher drag a row onto another with Ctrl held. It moves nothing itself, and belongs to the view.
class RowDragging : public QObject {
public:
    struct Rules {
        std::function<bool(int row)> MayDrag;
        /// Whether a drop on `target` would land above it, and not below. For the line that shows the place.
        std::function<bool(int source, int target)> LandsAbove;
        /// A drop below the last row counts as one on it.
        std::function<void(int source, int target)> Drop;
    };

    RowDragging(QTableView* view, Rules rules);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] int TargetAt(QPoint point) const;
    bool Begin(const QMouseEvent& press);
    void Track(QPoint point);
    void End(const QMouseEvent& release);

    QTableView* view_;
    Rules rules_;
    QWidget* line_;
    int source_ = -1;
};
