#pragma once

#include <QColor>
#include <QPalette>
#include <QWidget>

#include "questions/display/panel/panel_layout.h"

// What the question panel's files share of how its parts are drawn: the layout's twips in the widgets' pixels, and
// the colour its parts are filled with.

/// Pixels of a length in twips.
inline double Pixels(double twips) {
    return twips / kTwipsPerPixel;
}

/// Fills `widget` with `color`, its text too where it shows text; a colour with no alpha leaves it unfilled, so that
/// what lies beneath shows through.
inline void SetBackground(QWidget& widget, const QColor& color) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    widget.setPalette(palette);
    widget.setAutoFillBackground(color.alpha() > 0);
}
