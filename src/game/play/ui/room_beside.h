#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <utility>

class QWidget;

/// Keeps a game screen's play clear of a window that stands over it, such as the on-screen remote: it follows the
/// window and has the screen laid out again whenever the window moves, changes size, shows or hides.
class RoomBeside : public QObject {
public:
    /// `layOut` lays `screen` out again; both must outlive this.
    RoomBeside(QWidget& screen, std::function<void()> layOut);

    /// The window to keep clear of; null for none.
    void Follow(QWidget* window);
    /// The left edge and the width of the part of `area`, in the screen's coordinates, that the window leaves free: the
    /// side with more room, while that is half of `area` or more. All of `area` when the window is not over it, or
    /// would leave too little beside it.
    [[nodiscard]] std::pair<int, int> Free(const QRect& area) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& screen_;
    std::function<void()> layOut_;
    QPointer<QWidget> window_;
};
