#pragma once

#include <QSize>

class QAbstractButton;
class QWidget;

// A page shown full screen to a class is designed at 800 by 600 and must read as well from the back of the room at
// 1920 by 1080. `ScaleWithSize` makes such a page grow with its size: whenever it is resized, its own font (and so
// every text without a size of its own, and the icons that the style sizes by their text), the spacing and margins of
// its layouts, its fixed spaces, the indentation of its trees, and each size given through the `SetScaled...` calls
// below are set to the page's factor. At 800 by 600 and below the factor is 1 and
// nothing changes. What fits its text to its place (a painted board, a list that shrinks its text to fit) reads
// `PageScaleOf` and fits within bounds grown by it, so that it grows in step with the rest.

/// The screen that pages are designed for.
inline constexpr QSize kPageDesignScreen{800, 600};

/// The factor for a page of `size`: the smaller of its width's share of the design's width and its height's of the
/// design's height, from 1 up to 1.8, the growth of the game screens at 1920 by 1080 over 800 by 600.
[[nodiscard]] double PageScaleFor(QSize size, QSize design = kPageDesignScreen);

/// Makes `page` grow with its size from now on. Call once, when the page is built; the page owns what it adds.
void ScaleWithSize(QWidget& page);

/// Makes a small window that stands over such a page, a menu or a list for the teacher, grow as a page that fills
/// `screen` would; call once, when it is built. Its own size does not change its factor. A window that needs a larger
/// screen than a page gives the screen it is designed for as `design`, and grows from there.
void ScaleForScreen(QWidget& window, QSize screen, QSize design = kPageDesignScreen);

/// As `ScaleForScreen`, for the screen that `over` stands on; the primary screen when it is null or on none.
void ScaleForScreenOf(QWidget& window, const QWidget* over);

/// The factor of the scaled page that holds `widget` (or is it), 1 when none does.
[[nodiscard]] double PageScaleOf(const QWidget& widget);

/// Makes every text under `window` that has a font of its own, such as a heading in bold, grow with its page as well.
/// Call once, after the window is built and before it is scaled.
void ScaleOwnFonts(QWidget& window);

/// Makes a dialog that is read from across the room, built at its design size, grow as a page that fills `screen`
/// would, its texts with fonts of their own and its buttons' pictures with it, and makes it as much larger, within
/// `room`, what the desktop leaves free of the screen, less a window's frame. Call when it is built, before it is
/// first shown; on a window that already scales, such as one kept and shown again, it changes nothing.
void GrowWithScreen(QWidget& window, QSize screen, QSize room);
/// As `GrowWithScreen`, for the screen that `over` stands on; the primary screen when it is null or on none.
void GrowWithScreenOf(QWidget& window, const QWidget* over);

/// Gives `widget` a text of `points` at the design size, grown with its page; its other font attributes stay.
void SetScaledFont(QWidget& widget, double points);
/// The least size at the design size; a side of 0 is left as it is.
void SetScaledMinimumSize(QWidget& widget, QSize size);
/// The largest size at the design size; a side of 0 is left as it is.
void SetScaledMaximumSize(QWidget& widget, QSize size);
/// A fixed size at the design size; a side of 0 is left free.
void SetScaledFixedSize(QWidget& widget, QSize size);
void SetScaledIconSize(QAbstractButton& button, QSize size);
