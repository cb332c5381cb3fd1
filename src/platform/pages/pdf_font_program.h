#pragma once

#include <QByteArray>
#include <QRawFont>

#include <array>
#include <map>
#include <memory>
#include <vector>

/// An installed font, as a PDF embeds it. Metrics are in thousandths of an em, the unit of a PDF font's widths. A font
/// with TrueType outlines is cut down to the glyphs that a document uses; a subset keeps the font's own glyph numbers,
/// so that text can be written before it is known which glyphs those are. One with compact (CFF) outlines goes whole.
class PdfFontProgram {
public:
    /// Nothing when the font has neither kind of outlines or its tables do not hold together.
    [[nodiscard]] static std::unique_ptr<PdfFontProgram> Read(const QRawFont& font);

    [[nodiscard]] const QByteArray& PostScriptName() const { return postScriptName_; }
    /// Whether the outlines are compact ones, and the font file goes whole.
    [[nodiscard]] bool Compact() const { return compact_; }
    [[nodiscard]] int GlyphCount() const { return static_cast<int>(advances_.size()); }
    /// Rounded to a thousandth, as the PDF states it. Zero for a glyph that the font lacks.
    [[nodiscard]] double Advance(int glyph) const;

    /// Left, bottom, right, top.
    [[nodiscard]] const std::array<double, 4>& Box() const { return box_; }
    [[nodiscard]] double Ascent() const { return ascent_; }
    [[nodiscard]] double Descent() const { return descent_; }  ///< Below the baseline, so negative.
    [[nodiscard]] double ItalicAngle() const { return italicAngle_; }
    [[nodiscard]] bool FixedPitch() const { return fixedPitch_; }
    /// As the font itself says; a painter makes up what a font lacks.
    [[nodiscard]] bool Bold() const { return bold_; }
    [[nodiscard]] bool Italic() const { return italic_; }

    /// A font file that draws the used glyphs, and the parts of them that composite ones borrow. Every other glyph is
    /// left empty. Glyph 0 is always kept. `used` has one entry a glyph. A compact font's whole file.
    [[nodiscard]] QByteArray Subset(const std::vector<bool>& used) const;

private:
    PdfFontProgram() = default;
    [[nodiscard]] QByteArrayView Outline(int glyph) const;
    [[nodiscard]] static QByteArray FontFile(std::map<QByteArray, QByteArray> tables);

    std::map<QByteArray, QByteArray> tables_;  ///< Those that a subset copies, by tag.
    std::vector<quint32> locations_;           ///< Where each glyph begins in 'glyf', and where the last ends.
    std::vector<double> advances_;
    QByteArray postScriptName_;
    std::array<double, 4> box_{};
    double ascent_ = 0;
    double descent_ = 0;
    double italicAngle_ = 0;
    bool compact_ = false;
    bool fixedPitch_ = false;
    bool bold_ = false;
    bool italic_ = false;
};
