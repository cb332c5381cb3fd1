/*
 * Watches a screen and the window standing over it through one event filter, and calls the layout
 * callback whenever the free room may have changed. Free then works out which side of the window
 * is left.
 */
#include "game/play/ui/room_beside.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

RoomBeside::RoomBeside(QWidget& screen, std::function<void()> layOut)
    : QObject(&screen), screen_(screen), layOut_(std::move(layOut)) {
    // A screen given its window before it shows makes its room once it shows: hidden, it has none to make.
    screen.installEventFilter(this);
}

void RoomBeside::Follow(QWidget* window) {
    // The old window is let go first, so its events no longer lay the screen out. A null window
    // still triggers a layout, in which Free gives the whole area back.
    if (window_)
        window_->removeEventFilter(this);
    window_ = window;
    if (window)
        window->installEventFilter(this);
    layOut_();
}

std::pair<int, int> RoomBeside::Free(const QRect& area) const {
    const std::pair whole(area.left(), area.width());
    if (!window_ || !window_->isVisible() || !screen_.isVisible())
        return whole;
    const QRect over(screen_.mapFromGlobal(window_->frameGeometry().topLeft()), window_->frameGeometry().size());
    if (!over.intersects(area))
        return whole;
    const int before = over.left() - area.left();
    const int after = area.right() - over.right();
    // In an area 0 to 999, a window from 600 to 899 leaves 600 before and 100 after, giving (0,
    // 600); one from 300 to 699 leaves 300 each side, under 500, so the whole area stands.
    if (std::max(before, after) < area.width() / 2)
        return whole;
    return before >= after ? std::pair(area.left(), before) : std::pair(over.right() + 1, after);
}

bool RoomBeside::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                               event->type() == QEvent::Show || event->type() == QEvent::Hide))
        layOut_();
    else if (watched == &screen_ && window_ && event->type() == QEvent::Show)
        layOut_();
    return QObject::eventFilter(watched, event);
}
