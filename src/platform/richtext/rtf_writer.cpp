/*
 * Turns rich text into one RTF byte string, paragraph by paragraph and run by run. Each run
 * becomes a group in braces that states its full style, so nothing has to be switched off
 * afterwards. The run writer numbers fonts as it meets them, which is why the font table is built
 * after the last run although it stands before the text.
 */
#include "platform/richtext/rtf_writer.h"

#include <QStringList>

#include "platform/fonts/font_maps.h"
#include "platform/images/pictures.h"

namespace {

constexpr qsizetype kPictureBytesPerLine = 64;

// Adds no blank after the number, so what follows must not start with a digit. Callers go on with
// a backslash, a brace, a blank or a line break.
QByteArray ControlWord(const char* word, qsizetype number) {
    return '\\' + QByteArray(word) + QByteArray::number(number);
}

QByteArray Escaped(QChar character) {
    switch (character.unicode()) {
        case u'\\':
        case u'{':
        case u'}': return QByteArray("\\") + character.toLatin1();
        case u'\t': return "\\tab ";
        case RichText::kLineBreak.unicode(): return "\\line ";
        case RichText::kPageBreak.unicode(): return "\\page ";
    }
    // Tab and the break characters were dealt with above. Other control characters have no place
    // in the text and are left out.
    if (character.unicode() < 32)
        return {};
    if (character.unicode() < 127)
        return QByteArray(1, character.toLatin1());
    return ControlWord("u", static_cast<qint16>(character.unicode())) + "\\'3f";
}

QByteArray Escaped(const QString& text) {
    QByteArray escaped;
    for (const QChar character : text)
        escaped += Escaped(character);
    return escaped;
}

// The picw and pich words give the pixels of the image, the goal words the size at which it is
// shown, in twips. A picture that cannot be turned into PNG yields nothing and so drops out of the
// document.
QByteArray PictureGroup(const InlinePicture& picture) {
    const QByteArray png = PictureToBytes(picture.Pixels, u"png"_qs);
    if (png.isEmpty())
        return {};
    QByteArray group = "{\\pict\\pngblip" + ControlWord("picw", picture.Pixels.width()) +
                       ControlWord("pich", picture.Pixels.height()) +
                       ControlWord("picwgoal", qRound(picture.Size.width() * kTwipsPerScreenPixel)) +
                       ControlWord("pichgoal", qRound(picture.Size.height() * kTwipsPerScreenPixel));
    // A PNG of 100 bytes makes two lines, of 128 and 72 hex digits. The line break also separates
    // the first digits from the number of the last control word.
    for (qsizetype at = 0; at < png.size(); at += kPictureBytesPerLine)
        group += "\r\n" + png.mid(at, kPictureBytesPerLine).toHex();
    return group + '}';
}

// Starts with \pard so that no indent or alignment carries over from the paragraph before.
QByteArray ParagraphWords(const ParagraphStyle& style) {
    return "\\pard" + ControlWord("li", style.LeftIndent) + ControlWord("ri", style.RightIndent) +
           ControlWord("fi", style.FirstLineIndent) + (style.Centred ? "\\qc" : "\\ql");
}

/// Writes runs, and collects the fonts that they use.
class RunWriter {
public:
    RunWriter(const QString& baseFont, int baseSize) : fonts_{baseFont}, baseSize_(baseSize) {}

    QByteArray Group(const RichText::Run& run) {
        const TextStyle& style = run.Style;
        // A picture run holds one character for each copy of the picture.
        if (style.Picture)
            return PictureGroup(*style.Picture).repeated(run.Text.size());
        QByteArray words = ControlWord("f", FontNumber(style.Font));
        // RTF counts font sizes in half points, so 12 points are written as \fs24.
        words += ControlWord("fs", 2 * (style.Size > 0 ? style.Size : baseSize_));
        words += style.Bold ? "\\b" : "";
        words += style.Italic ? "\\i" : "";
        words += style.Underline ? "\\ul" : "";
        words += style.Position == Baseline::Raised ? "\\super" : "";
        words += style.Position == Baseline::Lowered ? "\\sub" : "";
        // The blank ends the last control word and is not shown.
        return '{' + words + ' ' + Escaped(DrawnText(style.Font, run.Text)) + '}';
    }

    QByteArray FontTable() const {
        QByteArray table = "{\\fonttbl";
        for (qsizetype number = 0; number < fonts_.size(); ++number)
            table += '{' + ControlWord("f", number) + "\\fnil\\fcharset0 " + Escaped(fonts_[number]) + ";}";
        return table + '}';
    }

private:
    // Number 0 is the base font, which \deff0 names as the default. It also serves sign fonts,
    // because DrawnText has replaced their codes by the characters they draw.
    qsizetype FontNumber(const QString& font) {
        if (font.isEmpty() || IsSignFont(font))
            return 0;
        if (!fonts_.contains(font))
            fonts_ << font;
        return fonts_.indexOf(font);
    }

    QStringList fonts_;
    int baseSize_;
};

}  // namespace

QByteArray WriteRtf(const RichText& text, const QString& baseFont, int baseSize) {
    RunWriter writer(baseFont, baseSize);
    QByteArrayList paragraphs;
    for (const RichText& paragraph : text.Paragraphs()) {
        paragraphs << ParagraphWords(paragraph.Layout());
        for (const RichText::Run& run : paragraph.Runs())
            paragraphs.last() += writer.Group(run);
    }
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1" + writer.FontTable() + ControlWord("fs", 2 * baseSize) + "\r\n" +
           paragraphs.join("\\par\r\n") + '}';
}
