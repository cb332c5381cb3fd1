#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QRegularExpression;
class QRegularExpressionMatch;

inline constexpr double kTwipsPerScreenPixel = 15;

enum class Baseline { Normal, Raised, Lowered };

/// Lengths are twips.
struct ParagraphStyle {
    int LeftIndent = 0;
    int RightIndent = 0;
    int FirstLineIndent = 0;  ///< Relative to LeftIndent; negative for a hanging label.
    bool Centred = false;

    bool operator==(const ParagraphStyle&) const = default;
};

struct InlinePicture {
    QImage Pixels{};
    QSizeF Size{};  ///< As shown, in pixels of 1/96 inch.
};

struct TextStyle {
    QString Font{};  ///< The configured name, whatever draws it. Empty for the base font of whoever shows the text.
    int Size = 0;    ///< Points on the normal baseline. 0 for the base size.
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    Baseline Position = Baseline::Normal;
    int Mark = 0;  ///< A number by which the text is found again, such as that of an answer.
    /// A paragraph is laid out by the first of its characters that asks for anything.
    ParagraphStyle Paragraph{};
    std::shared_ptr<const InlinePicture> Picture{};  ///< On RichText::kPictureCharacter only.

    bool operator==(const TextStyle&) const = default;
};

/// Formatted text as a plain value: what markup, RTF and text documents are converted to and from. Text in a sign
/// font holds that font's codes (see font_maps.h).
class RichText {
public:
    static constexpr QChar kParagraphBreak = u'\n';
    static constexpr QChar kLineBreak = QChar::LineSeparator;
    static constexpr QChar kPageBreak = u'\f';
    static constexpr QChar kPictureCharacter = QChar::ObjectReplacementCharacter;

    /// A stretch of one style.
    struct Run {
        QString Text;
        TextStyle Style;
    };

    RichText() = default;
    explicit RichText(QStringView text, const TextStyle& style = {}) { Append(text, style); }

    const QString& Text() const { return text_; }
    /// Text as a reader sees it: signs in place of their codes.
    QString ShownText() const;
    qsizetype Length() const { return text_.size(); }
    bool IsEmpty() const { return text_.isEmpty(); }
    bool IsBlank() const { return QStringView(text_).trimmed().isEmpty(); }
    const TextStyle& StyleAt(qsizetype position) const { return styles_.at(static_cast<size_t>(position)); }

    std::vector<Run> Runs() const;
    /// The text between its paragraph breaks; always at least one.
    std::vector<RichText> Paragraphs() const;
    /// The layout of this text taken as one paragraph.
    ParagraphStyle Layout() const;

    /// The characters from `start` up to `end`, both held to the text.
    RichText Slice(qsizetype start, qsizetype end) const;
    RichText Trimmed() const;
    /// The text with every match replaced. `replacement` is also given the style of the match's first character.
    RichText Replaced(
        const QRegularExpression& pattern,
        const std::function<RichText(const QRegularExpressionMatch&, const TextStyle&)>& replacement) const;

    RichText& Append(QStringView text, const TextStyle& style = {});
    RichText& Append(QChar character, const TextStyle& style = {}) { return Append({&character, 1}, style); }
    RichText& Append(const RichText& other);
    RichText& AppendPicture(const QImage& pixels, QSizeF size, TextStyle style = {});

    /// Applies `change` to the style of every character.
    RichText& Restyle(const std::function<void(TextStyle&)>& change);

    bool operator==(const RichText&) const = default;

private:
    QString text_;
    std::vector<TextStyle> styles_;
};

/// Joins lines that were broken by hand: a break becomes a blank, and a word hyphenated across it is made whole. A
/// line that starts with four blanks keeps its break, and with `keepDoubled` so do all of a run but the last. White
/// space at the end is dropped.
RichText RemoveLineBreaks(const RichText& text, bool keepDoubled);
