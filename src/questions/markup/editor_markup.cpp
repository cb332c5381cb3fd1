/*
 * Converts between stored markup and the text of an editor, both ways. EditorTextFromMarkup reads
 * tokens into styled text, leaving indent tags visible as markers in capitals, and then sets the
 * paragraph indents from those markers. MarkupFromEditorText goes back, writing tags where the
 * style changes from one character to the next. StorableText reduces rich text to the fonts of the
 * slots and to characters that can be stored with them.
 */
#include "questions/markup/editor_markup.h"

#include "platform/fonts/font_maps.h"
#include "platform/system/text_encoding.h"
#include "questions/markup/markup_tokens.h"

namespace {

// Only the ends of the tags, so that one entry covers the opening and the closing form.
const QStringList kIndentMarkerEnds = {u"INDENTNUM>"_qs, u"INDENT10>"_qs, u"INDENT>"_qs};

QString FontOfSlot(const FontSlots& fonts, int slot) {
    // A negative slot, for a font that has none, also gives the empty name of the primary font.
    return slot <= FontSlots::kPrimary ? QString() : fonts.Name(slot);
}

ParagraphStyle IndentedBy(int twips) {
    return {.LeftIndent = twips, .RightIndent = twips};
}

QString WithIndentTags(QString text) {
    for (const QString& marker : kIndentMarkerEnds)
        text.replace(marker, marker.toLower());
    return text;
}

class EditorReader {
public:
    explicit EditorReader(const EditorSettings& settings) : settings_(settings) {}

    RichText Read(QStringView markup) {
        for (const MarkupToken& token : EditorTokens(markup))
            Handle(token);
        return std::move(text_);
    }

private:
    void Handle(const MarkupToken& token) {
        const bool opens = token.Value != 0;
        switch (token.Tag) {
            case MarkupTag::Bold: style_.Bold = opens; break;
            case MarkupTag::Italic: style_.Italic = opens; break;
            case MarkupTag::Underline: style_.Underline = opens; break;
            // Two flags rather than one position: a subscript inside a superscript wins in Append,
            // and its end brings the superscript back.
            case MarkupTag::Superscript: raised_ = opens; break;
            case MarkupTag::Subscript: lowered_ = opens; break;
            case MarkupTag::Font: style_.Font = FontOfSlot(settings_.Fonts, token.Value); break;
            case MarkupTag::Indent: Append(token.Source.toString().toUpper()); break;
            case MarkupTag::LineBreak: Append(u"\n"); break;
            case MarkupTag::Arrow: AppendArrow(token.Source); break;
            // Text, and tags that set no style in the editor, go in as they stand, so that writing
            // the markup back keeps them.
            default: Append(token.Source);
        }
    }

    void Append(QStringView characters) {
        style_.Position = lowered_ ? Baseline::Lowered : raised_ ? Baseline::Raised : Baseline::Normal;
        text_.Append(characters, style_);
    }

    void AppendArrow(QStringView arrow) {
        if (!settings_.ConvertArrows)
            return Append(arrow);
        // An arrow is shown in the symbol font and leaves the primary font behind it, which
        // FontTags allows for when writing.
        style_.Font = FontOfSlot(settings_.Fonts, FontSlots::kSymbol);
        Append(arrow);
        style_.Font.clear();
    }

    const EditorSettings& settings_;
    RichText text_;
    TextStyle style_;
    bool raised_ = false;
    bool lowered_ = false;
};

RichText WithIndents(const RichText& text) {
    RichText indented;
    qsizetype start = 0;
    for (const ParagraphStyle& layout : IndentsFromMarkers(text.Text())) {
        const qsizetype nextBreak = text.Text().indexOf(RichText::kParagraphBreak, start);
        const qsizetype end = nextBreak < 0 ? text.Length() : nextBreak + 1;
        indented.Append(text.Slice(start, end).Restyle([&](TextStyle& style) { style.Paragraph = layout; }));
        start = end;
    }
    return indented;
}

QString SwitchTag(QStringView name, bool was, bool is) {
    return was == is ? QString() : (is ? u"<%1>"_qs : u"</%1>"_qs).arg(name);
}

QString BaselineTags(Baseline was, Baseline is) {
    const QString superscript = SwitchTag(u"sup", was == Baseline::Raised, is == Baseline::Raised);
    const QString subscript = SwitchTag(u"sub", was == Baseline::Lowered, is == Baseline::Lowered);
    // The end tag goes before the start tag: from lowered to raised writes the end of sub and then
    // the start of sup.
    return was == Baseline::Lowered ? subscript + superscript : superscript + subscript;
}

QString EmphasisTags(const TextStyle& was, const TextStyle& is) {
    return SwitchTag(u"b", was.Bold, is.Bold) + SwitchTag(u"i", was.Italic, is.Italic) +
           SwitchTag(u"u", was.Underline, is.Underline);
}

int SlotOf(const TextStyle& style, const FontSlots& fonts) {
    return style.Font.isEmpty() ? FontSlots::kPrimary : fonts.SlotOf(style.Font);
}

/// A font tag ends the emphasis in print, so that is written again behind the tag. An arrow ends the font, so any but
/// the primary one is named again behind a row of arrows.
QString FontTags(const TextStyle& was, const TextStyle& is, bool behindArrows, const FontSlots& fonts) {
    const int slot = SlotOf(is, fonts);
    const bool continues = slot == SlotOf(was, fonts) && (!behindArrows || slot == FontSlots::kPrimary);
    // A font without a slot writes no tag. The emphasis is compared with a plain style, so that
    // each kind in force is opened anew.
    return slot < 0 || continues ? QString() : u"<f%1>"_qs.arg(slot) + EmphasisTags({}, is);
}

void AppendStorable(RichText& text, QChar character, TextStyle style, const FontSlots& fonts) {
    constexpr QChar kSoftHyphen = QChar::SoftHyphen;
    if (character == RichText::kLineBreak || character == RichText::kPageBreak || character == u'\v')
        character = RichText::kParagraphBreak;
    // In a sign font the code of the soft hyphen is a sign, so there it stays.
    if (character == RichText::kPictureCharacter || (character == kSoftHyphen && !IsSignFont(style.Font)))
        return;
    // "®" and "¬" share their codes with arrows, and would be shown and printed as those.
    const bool readsAsArrow = IsArrowCharacter(character) && !IsSignFont(style.Font);
    if (readsAsArrow || (character.unicode() > 0xFF && !CharactersOutsideWindows1252({&character, 1}).isEmpty())) {
        // The symbol font is tried before the secondary one. A character that neither stores under
        // another code is kept unchanged.
        for (const int slot : {FontSlots::kSymbol, FontSlots::kSecondary}) {
            const std::optional<QChar> code = StoredCharacter(fonts.Name(slot), character);
            if (code && code != character) {
                character = *code;
                style.Font = fonts.Name(slot);
                break;
            }
        }
    }
    text.Append(character, style);
}

}  // namespace

RichText EditorTextFromMarkup(QStringView markup, const EditorSettings& settings) {
    return WithIndents(EditorReader(settings).Read(markup));
}

QString MarkupFromEditorText(const RichText& text, const FontSlots& fonts) {
    QString markup;
    TextStyle previous;
    for (qsizetype at = 0; at < text.Length(); ++at) {
        const QChar character = text.Text()[at];
        // Skipped before the styles are compared, so the style of such a character writes no tags.
        if (character == u'\v' || character == RichText::kPictureCharacter)
            continue;
        const TextStyle& style = text.StyleAt(at);
        // Forces a look at the font although the style may be unchanged, as the arrows ended it in
        // the markup.
        const bool behindArrows = !markup.isEmpty() && IsArrowCharacter(markup.back()) && !IsArrowCharacter(character);
        if (style != previous || behindArrows) {
            markup += BaselineTags(previous.Position, style.Position) + EmphasisTags(previous, style) +
                      FontTags(previous, style, behindArrows, fonts);
            previous = style;
        }
        markup += character == RichText::kLineBreak ? RichText::kParagraphBreak : character;
    }
    // previous holds the style of the last character written, so a superscript or subscript still
    // open is closed here.
    return WithCrLf(WithIndentTags(markup + BaselineTags(previous.Position, Baseline::Normal)));
}

RichText StorableText(const RichText& text, const FontSlots& fonts) {
    RichText storable;
    for (const auto& [characters, style] : text.Runs()) {
        const TextStyle kept{.Font = FontOfSlot(fonts, fonts.SlotOf(style.Font)),
                             .Bold = style.Bold,
                             .Italic = style.Italic,
                             .Underline = style.Underline,
                             .Position = style.Position};
        // A run whose font is dropped goes through DrawnText with the old font's name, since that
        // name is lost afterwards.
        for (const QChar character : kept.Font.isEmpty() ? DrawnText(style.Font, characters) : characters)
            AppendStorable(storable, character, kept, fonts);
    }
    return storable;
}

std::vector<ParagraphStyle> IndentsFromMarkers(const QString& text) {
    const QString tagged = WithIndentTags(text);
    // One entry from the start, so an empty text has one line too.
    std::vector<ParagraphStyle> layouts(1);
    int indent = 0;
    for (const MarkupToken& token : EditorTokens(tagged)) {
        if (token.Tag == MarkupTag::Indent)
            indent = token.Value;
        if (layouts.back() == ParagraphStyle{})
            layouts.back() = IndentedBy(indent);
        if (token.Tag == MarkupTag::LineBreak)
            layouts.emplace_back();
    }
    return layouts;
}
