#pragma once

#include <QSize>

class QWidget;

/// From now on, a window that would be larger than the free part of its screen is made to fit it when it is shown, as
/// far as its smallest size allows, and is moved onto the screen. Its content scrolls where it has to. Under a window
/// manager the same is done again, once a showing, when the window's frame becomes known, so that the frame too stands
/// within the free part of the screen.
/// A dialog, or a window that another owns, that its own code has not placed opens in the middle of the window it opens
/// over (its owner's, else the active window; the screen's free part without one), and is placed again so each time it
/// shows and while its code sizes it; one that its code or the teacher has moved stays put. What opens from a tool
/// window or one that stays on top, such as a bar along the screen's edge, keeps its own place.
void FitWindowsToTheirScreens();

/// From its next show on, `window` keeps the size it shows at, once it has grown with its screen and been fitted to it,
/// so that the window manager offers no edge or handle to size it by: for a window whose content has one right size,
/// such as a menu of buttons. A layout's fixed size would do the same but is given up by a window that grows with its
/// screen.
void KeepSizeOnceShown(QWidget& window);

/// The least size to which code may size `window`, as to narrow it beside another: its minimum size, and for a window
/// that keeps its size once shown, the minimum it had before that; never less than its layout needs.
[[nodiscard]] QSize LeastSizeOf(const QWidget& window);

/// Sizes `window` to `size` within `LeastSizeOf`; a window that keeps its size once shown then keeps this one.
void ResizeWindow(QWidget& window, QSize size);
