#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

/// Where a top-level window stands on the screen: its inside, and the frame that a window manager drew around it.
struct WindowOnScreen {
    QRect Inner;
    QMargins Frame;

    [[nodiscard]] QRect Outer() const { return Inner.marginsAdded(Frame); }
};

/// Where `window` stands at this moment, as the X server has it. Qt keeps its own account from the replies that have
/// come in, and while a busy window manager still frames and places a window just shown, that account may lag behind,
/// or join a size asked for to a place the manager chose, with no event when it catches up. Off X, on a scaled screen,
/// or before the window shows on the screen, it is Qt's account.
[[nodiscard]] WindowOnScreen WhereWindowStands(const QWidget& window);

/// Has Qt's own account of `window` catch up with `where` it stands. Qt asks the window manager for nothing when its
/// account has a window where it is sent already: a move or a resize asked for after this goes out all the same.
void CatchUpWith(QWidget& window, const WindowOnScreen& where);
