#include "questions/display/panel/ui/letter_painter.h"

#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

/// The glyph runs of `text` in `font`, laid out on one line.
QList<QGlyphRun> RunsOf(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    (void)layout.createLine();
    layout.endLayout();
    return layout.glyphRuns();
}

QImage Drawn(const QList<QGlyphRun>& runs, qreal scale, QColor colour,
             const std::function<void(QPainter&, const QGlyphRun&)>& draw) {
    QImage picture(1400, 240, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.scale(scale, scale);
    painter.setPen(colour);
    for (const QGlyphRun& run : runs)
        draw(painter, run);
    return picture;
}

/// "alike" where `ours` has the pixels of `qts` but for a few shades on a few pixels, as Qt rounds the soft edges of
/// a long run of large letters, whose shape it makes in bands of rows, a little otherwise at a band's edge; else how
/// many pixels differ, and by how much at most.
std::string Difference(const QImage& ours, const QImage& qts) {
    int pixels = 0;
    int most = 0;
    for (int y = 0; y < ours.height(); ++y) {
        const auto* oursRow = reinterpret_cast<const QRgb*>(ours.constScanLine(y));
        const auto* qtsRow = reinterpret_cast<const QRgb*>(qts.constScanLine(y));
        for (int x = 0; x < ours.width(); ++x) {
            const QRgb p = oursRow[x];
            const QRgb q = qtsRow[x];
            const int by = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                     std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            pixels += by > 0;
            most = std::max(most, by);
        }
    }
    if (most <= 4 && pixels <= 64)
        return "alike";
    return std::to_string(pixels) + " pixels differ, by up to " + std::to_string(most);
}

// The letters are Qt's own, whether their outlines are filled (above 64 pixels of the device) or
// drawn from Qt's pictures, at a 64th of a pixel's places, where letters touch, on a scaled painter, and again from
// the outlines kept.
TEST(LetterPainterTest, DrawsTheLettersThatQtDraws) {
    struct Case {
        const char* family;
        int pixels;
        bool bold;
        bool italic;
        qreal scale;
    };
    const Case cases[] = {
        {"Liberation Sans", 131, false, false, 1}, {"Liberation Sans", 90, true, false, 1},
        {"Liberation Serif", 100, false, true, 1}, {"DejaVu Sans", 72, true, true, 1},
        {"Liberation Sans", 64, false, false, 1},  {"Liberation Sans", 65, false, false, 1},
        {"Liberation Sans", 40, false, false, 2},  {"Liberation Serif", 30, false, false, 1},
        {"OpenSymbol", 96, false, false, 1},
    };
    const QString text = u"Different effects: AVA Wa fly? 3\u00bd \u00e9 \u03b1\u03b2"_qs;
    const QPointF origin(10.0117, 60.0117);
    for (const Case& c : cases) {
        QFont font(QString::fromLatin1(c.family));
        font.setPixelSize(c.pixels);
        font.setBold(c.bold);
        font.setItalic(c.italic);
        const QList<QGlyphRun> runs = RunsOf(text, font);
        const std::string what =
            std::string(c.family) + " " + std::to_string(c.pixels) + " x" + std::to_string(c.scale);
        const QImage qts = Drawn(runs, c.scale, QColor(0x20, 0x40, 0xc0),
                                 [&](QPainter& painter, const QGlyphRun& run) { painter.drawGlyphRun(origin, run); });
        LetterPainter letters;
        const auto ours = [&](QPainter& painter, const QGlyphRun& run) {
            letters.Draw(painter, run, origin, QRectF(0, 0, 1400, 240));
        };
        EXPECT_EQ(Difference(Drawn(runs, c.scale, QColor(0x20, 0x40, 0xc0), ours), qts), "alike") << what;
        EXPECT_EQ(Difference(Drawn(runs, c.scale, QColor(0x20, 0x40, 0xc0), ours), qts), "alike") << what << ", kept";
        EXPECT_EQ(letters.Kept() > 0, c.pixels * c.scale > 64) << what;
    }
}

// Letters that stand wholly outside the area are not drawn; those in it are, as Qt draws them there.
TEST(LetterPainterTest, PassesOverLettersOutsideTheArea) {
    QFont font(u"Liberation Sans"_qs);
    font.setPixelSize(120);
    const QList<QGlyphRun> runs = RunsOf(u"Wide words, far apart"_qs, font);
    const QPointF origin(0, 20);
    const QRectF area(300, 0, 200, 240);
    const QImage qts = Drawn(runs, 1, Qt::black, [&](QPainter& painter, const QGlyphRun& run) {
        painter.setClipRect(area);
        painter.drawGlyphRun(origin, run);
    });
    LetterPainter letters;
    const QImage ours = Drawn(runs, 1, Qt::black, [&](QPainter& painter, const QGlyphRun& run) {
        painter.setClipRect(area);
        letters.Draw(painter, run, origin, area);
    });
    EXPECT_EQ(Difference(ours, qts), "alike");
    EXPECT_LT(letters.Kept(), runs.front().glyphIndexes().size());
}

}  // namespace
