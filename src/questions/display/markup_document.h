#pragma once

#include <QSizeF>
#include <QTextDocument>

#include "questions/markup/display_markup.h"

// Markup laid out in a document, which need not belong to any window.

/// Replaces the document's content. Answer n is found with FindMark(document, n).
void DisplayMarkup(QTextDocument& document, const QString& markup, const DisplayOptions& options = {});

/// The largest size from `minSize` to `maxSize` at which the text fits an area of pixels, or 0 when none does. The
/// document is left at that size, or at `minSize`. The size in `options` is not used.
int FitFontSize(QTextDocument& document, const QString& markup, DisplayOptions options, QSizeF area, int minSize,
                int maxSize);

/// FitFontSize from the size in `options` up, which is also the answer when the text does not fit.
int ShrinkMarkupToFit(QTextDocument& document, const QString& markup, const DisplayOptions& options, QSizeF area,
                      int maxSize);
