#pragma once

#include <QSizeF>
#include <QTextDocument>

#include <map>

#include "questions/markup/display_markup.h"

// Markup laid out in a document, which need not belong to any window.

/// Replaces the document's content. Answer n is found with FindMark(document, n).
void DisplayMarkup(QTextDocument& document, const QString& markup, const DisplayOptions& options = {});

/// A loader that decodes each picture once, however often it is asked for it.
PictureLoader RememberingPictures(const PictureLoader& loader);

/// One markup text, converted once for each size that it is shown at, so that trying sizes and column widths lays it
/// out again without reading it again.
class SizedMarkup {
public:
    /// The size in `options` is not used; its pictures are read once.
    SizedMarkup(QString markup, DisplayOptions options);

    /// Replaces the document's content by the text at that size, as DisplayMarkup does; true when it is the first
    /// time the text is shown at that size.
    bool Show(QTextDocument& document, int size);

private:
    QString markup_;
    DisplayOptions options_;
    std::map<int, RichText> sizes_;
};

/// The largest size from `minSize` to `maxSize` at which the text fits an area of pixels, or 0 when none does. The
/// document is left at that size, or at `minSize`. The size in `options` is not used.
int FitFontSize(QTextDocument& document, const QString& markup, DisplayOptions options, QSizeF area, int minSize,
                int maxSize);
/// What the text needs at the size that FitFontSize chose, in pixels, measured at the area's width.
struct MeasuredText {
    double Height = 0;
    double IdealWidth = 0;
    double LastLineRight = 0;  ///< Where the letters of the text's last line end, from the document's left edge.
};

/// As above, for markup that may be fitted more than once. `hint`, if above 0, is a size likely to be close, such as
/// the one that the last text got: trying it first saves layouts. Whatever the hint, the answer is the same. The sizes
/// are measured apart from `document`, so that a text editor that holds it cannot change its width meanwhile.
int FitFontSize(QTextDocument& document, SizedMarkup& markup, QSizeF area, int minSize, int maxSize, int hint,
                MeasuredText* measured = nullptr);
/// As above, but only measures, in the text options of `document`, and leaves it as it was; with `showIn` the text
/// is left there at the size found, as FitFontSize leaves it.
int MeasureFontSize(const QTextDocument& document, SizedMarkup& markup, QSizeF area, int minSize, int maxSize, int hint,
                    MeasuredText* measured, QTextDocument* showIn = nullptr);
/// Leaves the text in `document` at that size, laid out at the area's width, as FitFontSize leaves it.
void ShowFittedText(QTextDocument& document, SizedMarkup& markup, int size, QSizeF area);

/// Loads, and keeps loaded, the fonts in which a question at that size is laid out, one kind of letters at a time, from
/// 0 to FontKindsToWarm() - 1: the first use of a font costs as much as a layout, and fitting a question tries several
/// sizes. A screen that will fit questions warms the sizes it may try while it waits, a kind at a time, so that
/// showing a question does not pay for them.
int FontKindsToWarm();
void WarmFonts(const DisplayOptions& options, int size, int kind);

/// FitFontSize from the size in `options` up, which is also the answer when the text does not fit.
int ShrinkMarkupToFit(QTextDocument& document, const QString& markup, const DisplayOptions& options, QSizeF area,
                      int maxSize);
