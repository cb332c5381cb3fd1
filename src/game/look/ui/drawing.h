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
/// on `ground`, the colour that carries its meaning is kept and the text takes an outline in black or white, whichever
/// stands further apart from both the text's colour and the ground. A colour reads when it stands `leastContrast` apart
/// from the ground.
void DrawReadableText(QPainter& painter, const QRect& box, int alignment, const QString& text, const QColor& color,
                      const QColor& ground, double leastContrast = kReadableContrast);

/// The size that text of a font size of 0 takes in a box of this width: 4, 6, 8 and so on until it reaches 0.8 of it.
[[nodiscard]] int GrownFontSize(const QPainter& painter, const QString& text, int boxWidth);
