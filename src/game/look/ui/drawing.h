#pragma once

#include <QColor>
#include <QRect>

#include "platform/widgets/theme.h"

class QPainter;

// The game's drawn shapes: outlines in the border colour, their curved edges in the colour half-way between border
// and fill.

void DrawRoundedRect(QPainter& painter, QPoint topLeft, QPoint bottomRight, int radius, const QColor& border,
                     const QColor& fill);

/// Centres the text in the box. A font size of 0 grows the text by 2 points from 4 until it is as wide as 0.8 of
/// the box.
void DrawCenteredText(QPainter& painter, const QString& text, const QRect& box, const QColor& color, int fontSize);

/// A circle of radius `radius` whose bounding square starts at `topLeft`, with the text centred in the square that
/// fits inside it.
void DrawCircleWithText(QPainter& painter, const QString& text, QPoint topLeft, int radius, const QColor& border,
                        const QColor& fill, int fontSize, const QColor& textColor);

/// One line of text in the painter's font, placed in `box` by `alignment`, in `color`. Where that colour does not read
/// on `ground` (they stand less than `leastContrast` apart), the colour that carries its meaning is kept and the text
/// stands on a plate of PlateBehind(color), cut to the box.
void DrawReadableText(QPainter& painter, const QRect& box, int alignment, const QString& text, const QColor& color,
                      const QColor& ground, double leastContrast = kReadableContrast);

/// The text placed in `box` by `flags` (which may wrap it), in `color`, laid on a halo of HaloBehind(color, ground)
/// that follows its letters. For a colour that must read on a ground it does not, where a plate would look like a mark
/// set on one of several items standing in a row.
void DrawHaloedText(QPainter& painter, const QRect& box, int flags, const QString& text, const QColor& color,
                    const QColor& ground);

/// Black or white, whichever outlines letters of `text` on `ground` better: the letters stand apart from it, and it
/// stands apart from the ground, since a halo that the ground swallows outlines nothing (a black one on navy).
[[nodiscard]] QColor HaloBehind(const QColor& text, const QColor& ground);

/// Black or white, whichever a text of this colour reads better on; either gives any colour at least 4.58 to 1.
[[nodiscard]] QColor PlateBehind(const QColor& text);

/// The contrast a text in `text` shows as DrawReadableText draws it on `ground`: with its ground where that reads at
/// `leastContrast`, else with its plate.
[[nodiscard]] double ShownContrast(const QColor& text, const QColor& ground, double leastContrast = kReadableContrast);

/// The size that text of a font size of 0 takes in a box of this width: 4, 6, 8 and so on until it reaches 0.8 of it.
[[nodiscard]] int GrownFontSize(const QPainter& painter, const QString& text, int boxWidth);
