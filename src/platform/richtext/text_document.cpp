/*
 * Carries styled text into a QTextDocument and back without loss of what the configured style
 * said. The look of a character format is derived from the style, so the style itself is stored
 * beside it in custom properties, and reading back uses those. Text goes in run by run, then
 * paragraph layout is set on the finished blocks; it comes out block by block and fragment by
 * fragment. One character stays one character throughout, which keeps positions equal on both
 * sides. HTML is read through a temporary document and the same style reader.
 */
#include "platform/richtext/text_document.h"

#include <QTextBlock>
#include <QTextList>
#include <QUrl>

#include "platform/fonts/font_maps.h"

namespace {

/// What a format remembers beyond its look.
enum Property { kFontName = QTextFormat::UserProperty, kSize, kBaseline, kMark, kStoredCode };

/// The height of a line of type, in ems.
constexpr double kLineHeight = 1.15;

// For 12 points this gives 8 by two thirds and 9 by three points less. The floor of 1 keeps tiny
// sizes valid.
int ScriptSizeOf(int size, BaseFont::ScriptSize rule) {
    return std::max(1, rule == BaseFont::ScriptSize::TwoThirds ? 2 * size / 3 : size - 3);
}

// The document finds the pixels by this name, and so does AppendFragment when it reads the picture
// back. Copies of one image share a cache key and thus a single resource.
QTextImageFormat ImageFormatOf(const InlinePicture& picture, QTextDocument& document) {
    const QString name = u"picture:%1"_qs.arg(picture.Pixels.cacheKey());
    document.addResource(QTextDocument::ImageResource, QUrl(name), picture.Pixels);
    QTextImageFormat format;
    format.setName(name);
    format.setWidth(picture.Size.width());
    format.setHeight(picture.Size.height());
    return format;
}

/// Two codes may draw the same sign, so each sign remembers its own.
void InsertSigns(QTextCursor& cursor, const RichText::Run& run, QTextCharFormat format) {
    for (const QChar code : run.Text) {
        // Neighbouring signs with different codes get different formats and so land in different
        // fragments. That lets AppendSigns take one code for a whole fragment.
        format.setProperty(kStoredCode, code);
        cursor.insertText(DrawnCharacter(run.Style.Font, code), format);
    }
}

void InsertRun(QTextCursor& cursor, RichText::Run run, const BaseFont& base) {
    // A document starts a new block only at a paragraph break. A page break is therefore read back
    // as a paragraph break, with positions unchanged.
    run.Text.replace(RichText::kPageBreak, RichText::kParagraphBreak);
    const QTextCharFormat format = CharFormatOf(run.Style, base);
    if (run.Style.Picture) {
        QTextImageFormat image = ImageFormatOf(*run.Style.Picture, *cursor.document());
        // Adds the custom properties to the picture, so that its style and mark can be read back
        // too.
        image.merge(format);
        cursor.insertText(run.Text, image);
    } else if (IsSignFont(run.Style.Font)) {
        InsertSigns(cursor, run, format);
    } else {
        cursor.insertText(run.Text, format);
    }
}

// The reverse of BlockFormatOf. Rounding brings back the whole twips after the division there.
ParagraphStyle ParagraphStyleOf(const QTextBlockFormat& format) {
    return {.LeftIndent = qRound(format.leftMargin() * kTwipsPerScreenPixel),
            .RightIndent = qRound(format.rightMargin() * kTwipsPerScreenPixel),
            .FirstLineIndent = qRound(format.textIndent() * kTwipsPerScreenPixel),
            .Centred = format.alignment().testFlag(Qt::AlignHCenter)};
}

/// A character that the sign font cannot draw was typed or pasted, and falls back to the base font.
void AppendSigns(RichText& text, const QString& drawn, const TextStyle& style, QChar rememberedCode) {
    TextStyle plain = style;
    plain.Font.clear();
    for (const QChar sign : drawn) {
        // The remembered code wins when it draws this very sign, since a lookup by sign could
        // return another code that looks the same. Text typed next to a sign inherits its format,
        // so the code may belong to a different character and has to be compared first.
        const std::optional<QChar> code =
            DrawnCharacter(style.Font, rememberedCode) == sign ? rememberedCode : StoredCharacter(style.Font, sign);
        text.Append(code.value_or(sign), code ? style : plain);
    }
}

void AppendFragment(RichText& text, const QTextFragment& fragment, const QTextBlock& block) {
    const QTextCharFormat format = fragment.charFormat();
    TextStyle style = StyleOf(format);
    style.Paragraph = ParagraphStyleOf(block.blockFormat());
    if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        // Equal pictures side by side form one fragment, whose length is their number.
        const auto pixels = block.document()->resource(QTextDocument::ImageResource, image.name()).value<QImage>();
        for (int count = 0; count < fragment.length(); ++count)
            text.AppendPicture(pixels, {image.width(), image.height()}, style);
    } else if (IsSignFont(style.Font)) {
        AppendSigns(text, fragment.text(), style, format.property(kStoredCode).toChar());
    } else {
        text.Append(fragment.text(), style);
    }
}

}  // namespace

QTextCharFormat CharFormatOf(const TextStyle& style, const BaseFont& base) {
    QTextCharFormat format;
    format.setProperty(kFontName, style.Font);
    format.setProperty(kSize, style.Size);
    format.setProperty(kBaseline, static_cast<int>(style.Position));
    format.setProperty(kMark, style.Mark);
    format.setFontFamilies(DrawingFamilies(style.Font.isEmpty() ? base.Name : style.Font));
    format.setFontWeight(style.Bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(style.Italic);
    format.setFontUnderline(style.Underline);

    const int size = std::max(1, style.Size > 0 ? style.Size : base.Size);
    // The smaller size is for display only; kSize keeps the full one.
    const int shownSize = style.Position == Baseline::Normal ? size : ScriptSizeOf(size, base.Scripts);
    const int rise = style.Position == Baseline::Raised    ? size / 3
                     : style.Position == Baseline::Lowered ? -size / 6
                                                           : 0;
    format.setFontPointSize(shownSize);
    // The offset is a percentage of the line height of the shown size. Raised 12-point text under
    // the two-thirds rule rises 4 points at 8 points shown: 100 * 4 / (1.15 * 8) is about 43.5.
    format.setBaselineOffset(100 * rise / (kLineHeight * shownSize));
    return format;
}

QTextBlockFormat BlockFormatOf(const ParagraphStyle& style) {
    QTextBlockFormat format;
    format.setLeftMargin(style.LeftIndent / kTwipsPerScreenPixel);
    format.setRightMargin(style.RightIndent / kTwipsPerScreenPixel);
    format.setTextIndent(style.FirstLineIndent / kTwipsPerScreenPixel);
    format.setAlignment(style.Centred ? Qt::AlignHCenter : Qt::AlignLeft);
    return format;
}

// A format that was not made by CharFormatOf lacks the custom properties, so its font reads as
// empty and its size as 0, which means the base font.
TextStyle StyleOf(const QTextCharFormat& format) {
    TextStyle style{.Font = format.stringProperty(kFontName),
                    .Size = format.intProperty(kSize),
                    .Bold = format.fontWeight() >= QFont::DemiBold,
                    .Italic = format.fontItalic(),
                    .Underline = format.fontUnderline(),
                    .Position = static_cast<Baseline>(format.intProperty(kBaseline)),
                    .Mark = format.intProperty(kMark)};
    // CharFormatOf raises and lowers by an offset. A vertical alignment comes from elsewhere, such
    // as sup and sub in HTML.
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        style.Position = Baseline::Raised;
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        style.Position = Baseline::Lowered;
    return style;
}

void SetRichText(QTextDocument& document, const RichText& text, const BaseFont& base) {
    const bool undoable = document.isUndoRedoEnabled();
    // Switching undo off also clears the history, so the user cannot step back into the former
    // content.
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    cursor.removeSelectedText();
    // Gives the first block the base format even when the text is empty and no run brings one.
    cursor.setBlockCharFormat(CharFormatOf({}, base));
    QFont font = DrawingFont(base.Name);
    font.setPointSize(std::max(1, base.Size));
    document.setDefaultFont(font);

    InsertRichText(cursor, text, base);
    qsizetype start = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // Blocks exist only once the text is in, so layout comes last. The length of a block
        // counts its break, which the slice leaves out: "ab", a break and "cd" give the slices 0
        // to 2 and 3 to 5.
        QTextCursor(block).setBlockFormat(BlockFormatOf(text.Slice(start, start + block.length() - 1).Layout()));
        start += block.length();
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undoable);
}

void InsertRichText(QTextCursor& cursor, const RichText& text, const BaseFont& base) {
    // Deleting the selection and inserting the runs become a single undo step. Inside SetRichText
    // this nests in the outer edit block.
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    for (const RichText::Run& run : text.Runs())
        InsertRun(cursor, run, base);
    cursor.endEditBlock();
}

RichText RichTextOf(const QTextDocument& document) {
    RichText text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A document keeps the style of a paragraph break with the paragraph that follows it.
        if (block != document.begin())
            text.Append(RichText::kParagraphBreak, StyleOf(block.charFormat()));
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            AppendFragment(text, fragment.fragment(), block);
    }
    return text;
}

RichText ReadHtml(const QString& html) {
    QTextDocument document;
    document.setHtml(html);
    RichText text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin())
            text.Append(RichText::kParagraphBreak);
        // A list label is no part of the block's text, so it is written out before it, followed by
        // a blank. Items with an empty label get nothing.
        if (const QTextList* list = block.textList(); list && !list->itemText(block).isEmpty())
            text.Append(QString(list->itemText(block) + u' '));
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            const QTextFragment fragment = part.fragment();
            // Only character styles are taken over; the layout of the blocks is not read.
            text.Append(fragment.text().remove(RichText::kPictureCharacter), StyleOf(fragment.charFormat()));
        }
    }
    return text;
}

// A fragment has one format throughout, so its start is the first character with the mark. Text
// without a mark reads as 0, so searching for 0 finds the first unmarked text.
int FindMark(const QTextDocument& document, int mark) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto part = block.begin(); !part.atEnd(); ++part) {
            if (part.fragment().charFormat().intProperty(kMark) == mark)
                return part.fragment().position();
        }
    }
    return -1;
}
