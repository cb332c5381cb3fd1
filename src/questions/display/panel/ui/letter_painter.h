#pragma once

#include <QHash>
#include <QPainterPath>
#include <QPair>
#include <QRawFont>

class QGlyphRun;
class QPainter;
class QPointF;
class QRectF;

/// Draws runs of letters for a picture of text that is drawn again and again, with the pixels that
/// QPainter::drawGlyphRun gives, at less cost. Qt fills the outlines of letters larger than 64 pixels, and makes the
/// shape of a run in bands of rows, going over the whole run again for each band; it also takes each letter's outline
/// from the font anew each time, which costs about as much as filling it. Here each letter is drawn by itself, or
/// together with those whose boxes come within a pixel of its own (Qt fills a run as one shape, and letters drawn
/// apart would cover the pixels of their common edge twice), and the outlines are kept, for each font and letter, from
/// the first time they are drawn. Letters of 64 pixels and less, which Qt draws from pictures it keeps itself, and
/// letters without an outline (of a coloured or bitmap font) are drawn by Qt. Only for letters in one solid colour (the
/// painter's pen), smoothed, with no lines of their own; the painter may be moved and scaled, not turned.
class LetterPainter {
public:
    /// Draws the letters of `run` placed from `origin`, as `painter.drawGlyphRun(origin, run)` does, but for letters
    /// that stand wholly outside `area` (in the painter's coordinates), which are passed over.
    void Draw(QPainter& painter, const QGlyphRun& run, QPointF origin, const QRectF& area);
    /// How many outlines are kept; the oldest are let go once a program has shown many sizes and fonts.
    [[nodiscard]] qsizetype Kept() const { return outlines_.size(); }

private:
    const QPainterPath& Outline(const QRawFont& font, quint32 glyph);

    QHash<QPair<QRawFont, quint32>, QPainterPath> outlines_;
};
