#pragma once

class QScreen;
class QWidget;

// The message and input boxes are designed for the teacher's desk. A program whose boxes are read from across the
// room, over pages that grow with the class's screen, has them grow with it too.

/// From now on every message and input box grows with the screen it stands on as a page that fills that screen
/// would; off, they keep their design size. A program sets it once at start-up.
void SetBoxesGrowWithScreen(bool grow);

/// The factor by which a box on `screen` grows: 1 unless boxes grow.
[[nodiscard]] double BoxGrowth(const QScreen* screen);

/// Grows a box that has been built: its text, which every control without a font of its own takes, and the margins
/// and spacing of its layouts. What the box measures itself it grows by `factor` on its own.
void GrowBox(QWidget& box, double factor);
