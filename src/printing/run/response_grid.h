#pragma once

#include <QSize>

class PageCanvas;

/// In twips.
[[nodiscard]] QSize NumResponseGridSize();

/// Draws the grid in which a student writes a number and fills in its bubbles, from the canvas's position, and goes to
/// the start of the line below it. The caller makes room first, so that the question's number stays beside it.
void PrintNumResponseGrid(PageCanvas& canvas);
