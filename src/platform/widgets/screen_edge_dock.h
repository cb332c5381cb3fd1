#pragma once

class QRect;
class QScreen;
class QWidget;

/// Docks a bar along the bottom of its screen's usable area, full width, at the height it has, above all other
/// windows. On X11 the window manager is told to keep other windows, maximised ones too, out of that strip
/// (`_NET_WM_STRUT_PARTIAL`); elsewhere, and without a window manager, the bar is only placed there.
void DockAtBottom(QWidget& bar);

/// Gives the strip back and takes the bar out of the topmost level. Harmless for a bar that was never docked.
void Undock(QWidget& bar);

/// The usable area of `screen` less the strips of the bars docked there, which no window manager may have taken out
/// of it yet, or none does.
[[nodiscard]] QRect AreaFreeOfDockedBars(const QScreen& screen);

/// The usable area of the window's screen above a bar of `barHeight` docked at the bottom, whether or not the window
/// manager has taken the bar's strip out of the usable area yet.
[[nodiscard]] QRect AreaAboveBar(const QWidget& window, int barHeight);

/// Shows a window over the whole usable area above a bar of `barHeight` docked at the bottom, placing it there
/// itself, so that it fits also where no window manager keeps the strip free. Without a bar (0) it is maximised.
void ShowMaximisedAboveBar(QWidget& window, int barHeight);
