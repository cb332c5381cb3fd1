#include "questions/display/panel/ui/letter_painter.h"

#include <QGlyphRun>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <cmath>

namespace {

/// Past this many outlines the whole store is let go: a few questions' letters at a few sizes are a few hundred.
constexpr qsizetype kMostOutlines = 4096;

/// The largest letters that Qt draws from pictures of its own rather than by filling their outlines, in pixels of
/// the device; its own setting for it is honoured.
int LargestCachedLetters() {
    static const int largest = [] {
        const int given = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
        return given > 0 ? given : 64;
    }();
    return largest;
}

/// Whether Qt fills the outlines of the letters of `font` drawn through `transform`.
bool FilledFromOutlines(const QRawFont& font, const QTransform& transform) {
    if (transform.type() > QTransform::TxScale)
        return false;
    const qreal size = font.pixelSize();
    const qreal largest = LargestCachedLetters();
    return size * size * std::abs(transform.determinant()) > largest * largest;
}

/// Where Qt places a letter: at a 64th of a pixel, as its text engine counts.
qreal OnQtsGrid(qreal value) {
    return static_cast<int>(value * 64) / 64.0;
}

}  // namespace

const QPainterPath& LetterPainter::Outline(const QRawFont& font, quint32 glyph) {
    const QPair<QRawFont, quint32> key(font, glyph);
    if (const auto kept = outlines_.constFind(key); kept != outlines_.cend())
        return *kept;
    if (outlines_.size() >= kMostOutlines)
        outlines_.clear();
    return *outlines_.insert(key, font.pathForGlyph(glyph));
}

void LetterPainter::Draw(QPainter& painter, const QGlyphRun& run, QPointF origin, const QRectF& area) {
    const QList<quint32> glyphs = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const QRawFont font = run.rawFont();
    const bool outlines = FilledFromOutlines(font, painter.transform());
    QGlyphRun group = run;
    QList<quint32> groupGlyphs;
    QList<QPointF> groupPositions;
    QRectF groupBox;
    const auto draw = [&] {
        // A group that stands wholly outside the area is passed over, where Qt would make its shape; its soft edges
        // may reach a pixel beyond its box.
        if (groupGlyphs.isEmpty() || !groupBox.adjusted(-1, -1, 1, 1).intersects(area)) {
            groupGlyphs.clear();
            groupPositions.clear();
            return;
        }
        QPainterPath shape;
        shape.setFillRule(Qt::WindingFill);
        for (qsizetype g = 0; outlines && g < groupGlyphs.size(); ++g) {
            const QPainterPath& outline = Outline(font, groupGlyphs[g]);
            // A letter with ink and no outline is of a font that Qt draws from pictures.
            if (outline.isEmpty() && !font.boundingRect(groupGlyphs[g]).isEmpty()) {
                shape.clear();
                break;
            }
            const QPointF at = origin + groupPositions[g];
            shape.addPath(outline.translated(OnQtsGrid(at.x()), OnQtsGrid(at.y())));
        }
        if (shape.isEmpty()) {
            group.setGlyphIndexes(groupGlyphs);
            group.setPositions(groupPositions);
            painter.drawGlyphRun(origin, group);
        } else {
            // Qt fills the outlines of text smoothed, whatever the painter's own smoothing.
            const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.fillPath(shape, painter.pen().brush());
            painter.setRenderHint(QPainter::Antialiasing, smooth);
        }
        groupGlyphs.clear();
        groupPositions.clear();
    };
    for (qsizetype g = 0; g < glyphs.size(); ++g) {
        const QRectF box = font.boundingRect(glyphs[g]).translated(origin + positions[g]);
        if (!groupGlyphs.isEmpty() && !groupBox.adjusted(-1, -1, 1, 1).intersects(box))
            draw();
        groupBox = groupGlyphs.isEmpty() ? box : groupBox.united(box);
        groupGlyphs.append(glyphs[g]);
        groupPositions.append(positions[g]);
    }
    draw();
}
