#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QString>
#include <QStringView>

#include <array>
#include <unordered_map>
#include <vector>

inline constexpr int kTwipsPerInch = 1440;
inline constexpr int kTwipsPerPoint = 20;

/// A font as a document names it. The family is a stored name ("Arial", "Symbol"); FontFace finds the installed one.
struct PageFont {
    QString Family = u"Arial"_qs;
    double Size = 10;  ///< Points.
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;

    bool operator==(const PageFont&) const = default;
};

/// The metrics of a PageFont in twips. They depend on no device, so screen, printer and PDF agree on every line.
/// There is one face for each distinct font, kept for the life of the process. For the window thread only.
class FontFace {
public:
    [[nodiscard]] static const FontFace& Of(const PageFont& font);

    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    [[nodiscard]] const PageFont& Font() const { return font_; }
    /// From the top of a line to its baseline.
    [[nodiscard]] int Ascent() const { return ascent_; }
    /// From the top of a line to the top of the next, at single spacing.
    [[nodiscard]] int Height() const { return height_; }

    /// Widths add up: there is no kerning and there are no ligatures.
    [[nodiscard]] double Width(QStringView line) const;
    /// How many leading characters fit into the width; at least one of a text that is not empty.
    [[nodiscard]] qsizetype FittingLength(QStringView line, double width) const;

    /// The font to paint with where one unit is a twip, and the characters to paint for a text: a symbol font's
    /// 8-bit codes become the signs they stand for.
    [[nodiscard]] const QFont& PaintFont() const { return paintFont_; }
    [[nodiscard]] QString PaintText(QStringView text) const;

    /// The glyphs that painting a text with PaintFont draws, placed from the origin of its baseline. A text is shaped
    /// the first time only, so every version of a test and every test that the process prints shares the work.
    [[nodiscard]] const std::vector<QGlyphRun>& Glyphs(const QString& text) const;
    /// The same glyphs shaped afresh and kept nowhere, for a caller that keeps what it makes of them.
    [[nodiscard]] std::vector<QGlyphRun> ShapedGlyphs(const QString& text) const;

private:
    explicit FontFace(const PageFont& font);
    [[nodiscard]] double Advance(char32_t character) const;

    PageFont font_;
    QFont paintFont_;
    int ascent_ = 0;
    int height_ = 0;
    mutable std::array<double, 256> latinAdvances_{};
    mutable std::unordered_map<char32_t, double> otherAdvances_;
    mutable QHash<QString, std::vector<QGlyphRun>> glyphs_;
};
