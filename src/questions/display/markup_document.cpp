#include "questions/display/markup_document.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QTextBlock>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "platform/richtext/text_document.h"

namespace {

/// Pixels kept free around the text, on each side.
constexpr int kMargin = 4;

BaseFont BaseFontOf(const DisplayOptions& options, int size) {
    return {.Name = options.Fonts.Name(FontSlots::kPrimary), .Size = size};
}

/// Holds every font that a fitted text was laid out in, so that it stays loaded. The painter's cache lets go of a font
/// that nothing holds within seconds, and loading it again, at each size that fitting tries, cost as much as laying
/// the text out. Fonts differ in size and family, from question to question, so it holds a few hundred at most.
void KeepFontsOf(const QTextDocument& document) {
    static QHash<QString, QFont> kept;
    const auto keep = [](const QFont& font) {
        QString key = font.key();
        if (kept.contains(key))
            return;
        if (kept.size() >= 1000)
            kept.clear();
        (void)QFontMetricsF(font).height();
        kept.insert(std::move(key), font);
    };
    const QFont base = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            QFont font = format.font().resolve(base);
            keep(font);
            // Raised and lowered letters are laid out in two thirds of the size, as Qt shrinks them.
            const QTextCharFormat::VerticalAlignment position = format.verticalAlignment();
            if ((position == QTextCharFormat::AlignSuperScript || position == QTextCharFormat::AlignSubScript) &&
                font.pointSize() > 0) {
                font.setPointSize(font.pointSize() * 2 / 3);
                keep(font);
            }
        }
    }
}

}  // namespace

void DisplayMarkup(QTextDocument& document, const QString& markup, const DisplayOptions& options) {
    SetRichText(document, DisplayTextFromMarkup(markup, options), BaseFontOf(options, options.Size));
}

PictureLoader RememberingPictures(const PictureLoader& loader) {
    if (!loader)
        return {};
    auto loaded = std::make_shared<QHash<int, QImage>>();
    return [loader, loaded](int number) {
        if (const auto known = loaded->constFind(number); known != loaded->cend())
            return *known;
        return *loaded->insert(number, loader(number));
    };
}

SizedMarkup::SizedMarkup(QString markup, DisplayOptions options)
    : markup_(std::move(markup)), options_(std::move(options)) {
    options_.Pictures = RememberingPictures(options_.Pictures);
}

bool SizedMarkup::Show(QTextDocument& document, int size) {
    auto text = sizes_.find(size);
    const bool first = text == sizes_.end();
    if (first) {
        // Only the labels of answers depend on the size: they are measured in the font of the size.
        DisplayOptions options = options_;
        options.Size = size;
        text = sizes_.emplace(size, DisplayTextFromMarkup(markup_, options)).first;
    }
    SetRichText(document, text->second, BaseFontOf(options_, size));
    return first;
}

int MeasureFontSize(const QTextDocument& document, SizedMarkup& markup, QSizeF area, int minSize, int maxSize, int hint,
                    MeasuredText* measured, QTextDocument* showIn) {
    // Sizes are tried in a document of their own: a text editor that holds `document` gives it its own width, which
    // may be that of an earlier question or none at all, whenever it hears of new content, even while it is measured.
    QTextDocument scratch;
    // A size fits only where every word fits its line: the text is broken inside a word only where even the least
    // size leaves a word wider than the line, as the document itself then does. Sizes are tried with that breaking
    // left off, so that a word too wide shows as a line too long.
    QTextOption wrapping = document.defaultTextOption();
    const bool wordsWhole = wrapping.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere ||
                            wrapping.wrapMode() == QTextOption::WordWrap;
    if (wordsWhole)
        wrapping.setWrapMode(QTextOption::WordWrap);
    scratch.setDefaultTextOption(wrapping);
    scratch.setUseDesignMetrics(document.useDesignMetrics());
    scratch.setIndentWidth(document.indentWidth());
    scratch.setDocumentMargin(kMargin);
    // The width first, so that each size is laid out once, as its text goes in, and not again for a width.
    scratch.setTextWidth(area.width());
    int shown = 0;
    double shownHeight = 0;
    bool shownWordsFit = true;
    const auto show = [&](int size) {
        if (size == shown)
            return;
        // The fonts of a size are kept once, when the text is first shown at it.
        if (markup.Show(scratch, size))
            KeepFontsOf(scratch);
        shownHeight = scratch.size().height();
        // A word too wide for its line widens the text past the area.
        shownWordsFit = !wordsWhole || scratch.idealWidth() <= area.width();
        shown = size;
    };

    // Whether the text fits grows no better with the size, so the answer lies between the largest size known to fit
    // and the smallest known not to. Each size costs a layout, and the first use of a size costs a font as well: the
    // next size is guessed from the height, as wrapped text grows about with the square of its size, and halving the
    // bracket takes over whenever a guess did not halve it.
    int fits = minSize - 1;
    int fails = std::max(minSize, maxSize) + 1;
    int size = std::clamp(hint > 0 ? hint : fails - 1, minSize, fails - 1);
    bool guessed = false;
    while (fits + 1 < fails) {
        const int before = fails - fits;
        show(size);
        (shownHeight <= area.height() && shownWordsFit ? fits : fails) = size;
        if (fits + 1 >= fails)
            break;
        guessed = !(guessed && 2 * (fails - fits) > before) && shownHeight > 0;
        const int next =
            guessed ? static_cast<int>(std::floor(size * std::sqrt(std::max(area.height(), 0.0) / shownHeight)))
                    : fits + (fails - fits) / 2;
        size = std::clamp(next, fits + 1, fails - 1);
    }
    const int answer = fits >= minSize ? fits : minSize;
    if (wordsWhole && fits < minSize) {
        // Nothing fits: measured as the document shows it, breaking the words too wide for a line.
        scratch.setDefaultTextOption(document.defaultTextOption());
        shown = 0;
    }
    show(answer);
    if (measured) {
        *measured = {.Height = shownHeight, .IdealWidth = scratch.idealWidth()};
        const QTextBlock last = scratch.lastBlock();
        if (const QTextLayout* layout = last.layout(); layout && layout->lineCount() > 0) {
            const QTextLine line = layout->lineAt(layout->lineCount() - 1);
            measured->LastLineRight =
                scratch.documentLayout()->blockBoundingRect(last).left() + line.x() + line.naturalTextWidth();
        }
    }
    if (showIn)
        ShowFittedText(*showIn, markup, answer, area);
    return fits >= minSize ? fits : 0;
}

void ShowFittedText(QTextDocument& document, SizedMarkup& markup, int size, QSizeF area) {
    markup.Show(document, size);
    document.setDocumentMargin(kMargin);
    document.setTextWidth(area.width());
}

int FitFontSize(QTextDocument& document, SizedMarkup& markup, QSizeF area, int minSize, int maxSize, int hint,
                MeasuredText* measured) {
    return MeasureFontSize(document, markup, area, minSize, maxSize, hint, measured, &document);
}

namespace {

// Letters of each kind that questions show, one kind at a time: plain, bold, italic, bold italic, raised and lowered,
// the second and the sign fonts, and an answer's label, which is measured in a font of its own.
const std::array<QStringView, 8> kFontKinds{
    u"Ab",         u"<b>Ab</b>",  u"<i>Ab</i>",  u"<b><i>Ab</i></b>", u"x<sup>2</sup><sub>2</sub>",
    u"<f1>Ab<f0>", u"<f2>ab<f0>", u"<answer1>Ab"};

}  // namespace

int FontKindsToWarm() {
    return static_cast<int>(kFontKinds.size());
}

void WarmFonts(const DisplayOptions& options, int size, int kind) {
    if (kind < 0 || kind >= FontKindsToWarm())
        return;
    DisplayOptions sized = options;
    sized.Size = size;
    sized.Pictures = {};
    QTextDocument scratch;
    scratch.setDocumentMargin(kMargin);
    SetRichText(scratch, DisplayTextFromMarkup(kFontKinds.at(static_cast<size_t>(kind)), sized),
                BaseFontOf(options, size));
    (void)scratch.size();
    KeepFontsOf(scratch);
}

int FitFontSize(QTextDocument& document, const QString& markup, DisplayOptions options, QSizeF area, int minSize,
                int maxSize) {
    SizedMarkup sized(markup, std::move(options));
    return FitFontSize(document, sized, area, minSize, maxSize, 0, nullptr);
}

int ShrinkMarkupToFit(QTextDocument& document, const QString& markup, const DisplayOptions& options, QSizeF area,
                      int maxSize) {
    return std::max(options.Size, FitFontSize(document, markup, options, area, options.Size, maxSize));
}
