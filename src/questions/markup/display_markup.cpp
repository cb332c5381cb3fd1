/*
 * Turns markup into rich text for the screen. DisplayTextFromMarkup lets DisplayReader walk
 * through the tokens, where tags change a running style and text is appended in the style of that
 * moment. Picture tags are then sought in the resulting text and replaced, first the numbered ones
 * and then, if there is a loader for them, the named ones. Last comes the split into paragraphs,
 * which works on the finished text.
 */
#include "questions/markup/display_markup.h"

#include <QFontMetricsF>
#include <QRegularExpression>

#include "platform/fonts/font_maps.h"
#include "platform/images/pictures.h"
#include "questions/markup/markup_text.h"
#include "questions/markup/markup_tokens.h"

namespace {

// Reads one markup text: Read moves the result out, so a reader serves once. It keeps a reference
// to the options, which must outlive it.
class DisplayReader {
public:
    explicit DisplayReader(const DisplayOptions& options) : options_(options) {}

    RichText Read(QStringView markup) {
        // The numbered passage's tag is no tag of the screen's, yet its name is no text for the class to read: the
        // passage shows as it would without it.
        const QString slashed = SlashFractionTags(markup).remove(u"<indentnum>"_qs, Qt::CaseInsensitive);
        for (const MarkupToken& token : DisplayTokens(slashed))
            Handle(token);
        return std::move(text_);
    }

private:
    void Handle(const MarkupToken& token) {
        const bool opens = token.Value != 0;
        switch (token.Tag) {
            case MarkupTag::Text: AppendText(token.Source); break;
            case MarkupTag::Arrow: AppendArrow(token.Source); break;
            case MarkupTag::LineBreak: text_.Append(RichText::kLineBreak, style_); break;
            case MarkupTag::Paragraph: text_.Append(RichText::kParagraphBreak, style_); break;
            case MarkupTag::Square: text_.Append(u'?', style_); break;
            case MarkupTag::Answer: BeginAnswer(token.Value); break;
            case MarkupTag::Plain: ResetStyle(); break;
            case MarkupTag::Font: SelectFont(token.Value); break;
            case MarkupTag::FontEnd: SelectFont(token.Value == 0 ? FontSlots::kSecondary : FontSlots::kPrimary); break;
            case MarkupTag::Bold: style_.Bold = opens; break;
            case MarkupTag::Italic: style_.Italic = opens; break;
            case MarkupTag::Underline: style_.Underline = opens; break;
            // Both tags set one position, so the later one wins and the end of either returns to
            // the normal baseline.
            case MarkupTag::Superscript: style_.Position = opens ? Baseline::Raised : Baseline::Normal; break;
            case MarkupTag::Subscript: style_.Position = opens ? Baseline::Lowered : Baseline::Normal; break;
            case MarkupTag::Center: style_.Paragraph.Centred = opens; break;
            case MarkupTag::Indent: Indent(token.Value); break;
            case MarkupTag::Keep: KeepTogether(opens, token.Source); break;
            case MarkupTag::Fraction:
            case MarkupTag::Invisible: break;
        }
    }

    void AppendText(QStringView characters) {
        // In a sign font the no-break space would be the code of a sign.
        TextStyle blank = style_;
        blank.Font.clear();
        for (const QChar character : characters) {
            // Spaces within a keep tag become no-break spaces, so that a line does not wrap there.
            if (keeping_ && character == u' ')
                text_.Append(QChar::Nbsp, blank);
            else
                text_.Append(character, style_);
        }
    }

    void AppendArrow(QStringView arrow) {
        SelectFont(FontSlots::kSymbol);
        text_.Append(arrow, style_);
        // Goes back to the primary font, whatever font stood before the arrow.
        SelectFont(FontSlots::kPrimary);
    }

    void SelectFont(int slot) { style_.Font = slot == FontSlots::kPrimary ? QString() : options_.Fonts.Name(slot); }

    void ResetStyle() {
        // Drops font, emphasis and baseline, yet the text still belongs to its answer and keeps
        // its indents.
        style_ = {.Mark = style_.Mark, .Paragraph = style_.Paragraph};
        style_.Paragraph.Centred = false;
    }

    void BeginAnswer(int number) {
        const QString label = AnswerLabel(number, options_.Labels);
        QFont font = DrawingFont(options_.Fonts.Name(FontSlots::kPrimary));
        font.setPointSize(std::max(1, options_.Size));
        const int width = qRound(QFontMetricsF(font).horizontalAdvance(label) * kTwipsPerScreenPixel);
        style_.Mark = number;
        // A label 300 twips wide gives a left indent of 300 and a first line of -300: the label
        // starts at 0 and wrapped lines at 300.
        style_.Paragraph.LeftIndent = width;
        style_.Paragraph.FirstLineIndent = -width;
        text_.Append(label, style_);
    }

    void Indent(int twips) {
        if (twips == 0) {
            text_.Append(RichText::kLineBreak, style_);
            style_.Paragraph.FirstLineIndent = 0;
        }
        // The left indent does not fall below the hang, so the first line cannot start left of the
        // margin: with a first line of -300, an indent of 180 becomes 300 and one of 720 stays.
        style_.Paragraph.LeftIndent = std::max(twips, -style_.Paragraph.FirstLineIndent);
        style_.Paragraph.RightIndent = twips;
    }

    void KeepTogether(bool keeping, QStringView tag) {
        keeping_ = keeping;
        if (options_.KeepTags)
            text_.Append(tag, style_);
    }

    const DisplayOptions& options_;
    RichText text_;
    TextStyle style_;
    bool keeping_ = false;
};

/// Indents and centring belong to paragraphs, so a line that differs in them from the one above becomes its own.
RichText WithOneLayoutPerParagraph(const RichText& text) {
    RichText result;
    ParagraphStyle above;
    qsizetype start = 0;
    // Runs one past the last character, so that the last line is handled like one that ends in a
    // break.
    for (qsizetype end = 0; end <= text.Length(); ++end) {
        if (end < text.Length() && text.Text()[end] != RichText::kLineBreak &&
            text.Text()[end] != RichText::kParagraphBreak)
            continue;
        // An empty line has no character of its own and takes its layout from the break that ends
        // it.
        const ParagraphStyle layout = text.Slice(start, std::max(end, start + 1)).Layout();
        // The break before a line is written only now that the line's layout is known: it stays
        // when both layouts agree and becomes a paragraph break otherwise.
        if (start > 0)
            result.Append(layout == above ? text.Text()[start - 1] : RichText::kParagraphBreak,
                          text.StyleAt(start - 1));
        result.Append(text.Slice(start, end));
        above = layout;
        start = end + 1;
    }
    return result;
}

}  // namespace

QString AnswerLabel(int number, DisplayLabelStyle style) {
    switch (style) {
        case DisplayLabelStyle::None: return {};
        case DisplayLabelStyle::Bracket: return u") "_qs;
        // Answer 1 gives A and answer 3 gives C.
        case DisplayLabelStyle::Letter: return QChar(u'A' + number - 1) + u") "_qs;
        default: return u"%1) "_qs.arg(number);
    }
}

RichText WithTaggedPictures(const RichText& text, const PictureLoader& pictures, double scale) {
    // The end tag must repeat the start tag's letter. Leading zeros are skipped and at most seven
    // digits taken, which fit an int: 007 gives 7.
    static const QRegularExpression tag(uR"(<(image-[lcr])>\s*0*([1-9]\d{0,6})\s*</\1>)"_qs);
    return text.Replaced(tag, [&](const QRegularExpressionMatch& match, const TextStyle& style) {
        QImage picture = pictures ? pictures(match.captured(2).toInt()) : QImage();
        if (picture.isNull())
            picture = NotFoundPicture();
        return RichText(u" ", style).AppendPicture(picture, QSizeF(picture.size()) * scale, style);
    });
}

QString ImageNameFromTag(QStringView tag) {
    const qsizetype word = tag.indexOf(u"name", 0, Qt::CaseInsensitive);
    if (word < 0)
        return {};
    const qsizetype last = tag.size() - 1;
    const qsizetype open = tag.indexOf(u'"', word + 4);
    if (open < 0 || open >= last)
        return {};
    const qsizetype close = tag.indexOf(u'"', open + 1);
    if (close < 0 || close >= last)
        return {};
    return tag.sliced(open + 1, close - open - 1).toString();
}

RichText WithGeneratorImages(const RichText& text, const NamedPictureLoader& images) {
    static const QRegularExpression tag(u"<img.*?/>"_qs, QRegularExpression::DotMatchesEverythingOption);
    return text.Replaced(tag, [&](const QRegularExpressionMatch& match, const TextStyle& style) {
        RichText replaced;
        // images must be set, as an empty std::function throws when called.
        if (const QImage picture = images(ImageNameFromTag(match.captured())); !picture.isNull()) {
            // At the size that its resolution gives it; a picture that names none has screen pixels.
            const double dotsPerInch = picture.dotsPerMeterX() * 0.0254;
            const double scale = dotsPerInch > 100 ? 96 / dotsPerInch : 1;
            replaced.AppendPicture(picture, QSizeF(picture.size()) * scale, style);
        }
        return replaced.Append(u' ', style);
    });
}

RichText DisplayTextFromMarkup(QStringView markup, const DisplayOptions& options) {
    RichText text = WithTaggedPictures(DisplayReader(options).Read(markup), options.Pictures, 0.5);
    if (options.GeneratorImages)
        text = WithGeneratorImages(text, options.GeneratorImages);
    return WithOneLayoutPerParagraph(text);
}
