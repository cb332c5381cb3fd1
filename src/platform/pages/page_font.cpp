/*
 * Turns a font description into a shared face that measures text and shapes it into glyphs. Widths
 * are sums of single advances, each measured once and then remembered; shaped glyphs are
 * remembered per text. Measuring and shaping both go through PaintText, so the widths belong to
 * the characters that are painted. The const methods fill these caches without a lock.
 */
#include "platform/pages/page_font.h"

#include <QFontMetricsF>
#include <QTextLayout>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>

#include "platform/fonts/font_maps.h"
#include "platform/system/numbers.h"

namespace {

// Marks a slot not yet filled, so that a character with a true width of zero is not measured
// again.
constexpr double kNotMeasured = -1;

/// Reads the character at `index` and moves past it.
char32_t NextCharacter(QStringView text, qsizetype& index) {
    // The index must lie inside the text. A surrogate without its partner comes back alone, so the
    // index still advances.
    const QChar first = text[index++];
    if (first.isHighSurrogate() && index < text.size() && text[index].isLowSurrogate())
        return QChar::surrogateToUcs4(first, text[index++]);
    return first.unicode();
}

}  // namespace

const FontFace& FontFace::Of(const PageFont& font) {
    using Key = std::tuple<double, bool, bool, bool, QString>;
    // Never destroyed: a QFont must not be released after the application object has gone.
    static auto& faces = *new std::map<Key, std::unique_ptr<FontFace>>;
    // Runs of calls for one font skip building a key and searching the map. The pointer stays good
    // because faces are never removed.
    static const FontFace* latest = nullptr;
    if (latest && latest->font_ == font)
        return *latest;

    auto& face = faces[{font.Size, font.Bold, font.Italic, font.Underline, font.Family}];
    if (!face)
        face.reset(new FontFace(font));
    latest = face.get();
    return *face;
}

// font_ keeps the size as asked, so the comparison in Of() still matches, while the painted size
// is held to 1 to 400 points: 10 points become 200 pixels.
FontFace::FontFace(const PageFont& font) : font_(font), paintFont_(DrawingFont(font.Family)) {
    // At one pixel to the twip and without hinting, the metrics are those of the outlines on any device.
    paintFont_.setPixelSize(RoundHalfToEven(std::clamp(font.Size, 1.0, 400.0) * kTwipsPerPoint));
    paintFont_.setBold(font.Bold);
    paintFont_.setItalic(font.Italic);
    paintFont_.setHintingPreference(QFont::PreferNoHinting);
    paintFont_.setKerning(false);
    paintFont_.setStyleStrategy(QFont::PreferNoShaping);

    const QFontMetricsF metrics(paintFont_);
    ascent_ = RoundHalfToEven(metrics.ascent());
    // The sum is rounded, not its parts: 181.4 + 42.4 gives 224, not 181 + 42 = 223.
    height_ = RoundHalfToEven(metrics.ascent() + metrics.descent() + std::max(metrics.leading(), 0.0));
    latinAdvances_.fill(kNotMeasured);
}

double FontFace::Advance(char32_t character) const {
    double& advance = character < latinAdvances_.size()
                          ? latinAdvances_[character]
                          : otherAdvances_.try_emplace(character, kNotMeasured).first->second;
    if (advance == kNotMeasured)
        advance = QFontMetricsF(paintFont_).horizontalAdvance(PaintText(QString::fromUcs4(&character, 1)));
    return advance;
}

double FontFace::Width(QStringView line) const {
    double width = 0;
    for (qsizetype index = 0; index < line.size();)
        width += Advance(NextCharacter(line, index));
    return width;
}

// With advances of 100 and a width of 250, the third character leaves -50 and the result is 2. The
// count is in QChars, so a surrogate pair counts as two and is never split.
qsizetype FontFace::FittingLength(QStringView line, double width) const {
    qsizetype length = 0;
    for (qsizetype index = 0; index < line.size(); length = index) {
        width -= Advance(NextCharacter(line, index));
        if (width < 0 && length > 0)
            break;
    }
    return length;
}

const std::vector<QGlyphRun>& FontFace::Glyphs(const QString& text) const {
    // A bound on what a face keeps, far above the words of any test.
    constexpr qsizetype kMostTexts = 50'000;
    if (const auto found = glyphs_.constFind(text); found != glyphs_.cend())
        return *found;
    // Everything goes at once, so a reference returned earlier must not be kept across a call with
    // another text.
    if (glyphs_.size() >= kMostTexts)
        glyphs_.clear();
    return *glyphs_.insert(text, ShapedGlyphs(text));
}

std::vector<QGlyphRun> FontFace::ShapedGlyphs(const QString& text) const {
    QTextLayout layout(PaintText(text), paintFont_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    std::vector<QGlyphRun> runs;
    for (QGlyphRun run : layout.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        // The layout counts from the top of the line; taking off the ascent puts the baseline at
        // zero.
        for (QPointF& position : positions)
            position.ry() -= line.ascent();
        run.setPositions(positions);
        runs.push_back(std::move(run));
    }
    return runs;
}

QString FontFace::PaintText(QStringView text) const {
    return DrawnText(font_.Family, text.toString());
}
