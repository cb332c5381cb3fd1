/*
 * Turns question markup into plain text, or into markup with something added or taken out. Some
 * functions walk over the tokens of DisplayTokens and choose for each kind of token what goes into
 * the result; the others search the string for exact tags. MarkupToListText does the most: it
 * first has SlashFractionTags rewrite the fractions, then carries the font and the raised or
 * lowered state from token to token. Apart from constants, nothing is kept between calls.
 */
#include "questions/markup/markup_text.h"

#include <QRegularExpression>

#include "platform/fonts/font_maps.h"
#include "questions/markup/font_slots.h"
#include "questions/markup/markup_tokens.h"

namespace {

/// The longest gap between the end of an underlined numerator and the end of its line.
constexpr qsizetype kLongestFractionGap = 8;

// Characters 173 and 175 count as arrows too but have no spelling, so they add nothing to the list
// text.
QString SpeltArrow(QChar arrow) {
    switch (arrow.unicode()) {
        case 171: return u"<->"_qs;
        case 172: return u"<-"_qs;
        case 174: return u"->"_qs;
        default: return {};
    }
}

// The slot that holds behind the token. A closing tag does not return to the slot before it: </f0>
// leads to the secondary font, </f1> and </f2> to the primary one. An arrow resets the slot too,
// so the text after it is drawn in the primary font.
int FontSlotAfter(const MarkupToken& token, int slot) {
    switch (token.Tag) {
        case MarkupTag::Font: return token.Value;
        case MarkupTag::FontEnd: return token.Value == 0 ? FontSlots::kSecondary : FontSlots::kPrimary;
        case MarkupTag::Arrow:
        case MarkupTag::Plain: return FontSlots::kPrimary;
        default: return slot;
    }
}

// An empty text passes, and a line break does not.
bool HoldsOnlyBlanksAndTags(const QString& text) {
    static const QRegularExpression blanksAndTags(uR"(\A( |</?[A-Za-z0-9-]+>)*\z)"_qs);
    return blanksAndTags.match(text).hasMatch();
}

}  // namespace

std::optional<TagRegion> FindTagRegion(const QString& text, const QString& tag, qsizetype from) {
    const QString opening = u"<%1>"_qs.arg(tag);
    const QString closing = u"</%1>"_qs.arg(tag);
    const qsizetype start = text.indexOf(opening, from);
    const qsizetype inner = start + opening.size();
    // The closing tag is sought behind the opening one, so a stray one further ahead is passed
    // over. In "a<b>x</b>" with the tag "b", start is 1, inner 4 and end 5, which gives "x" and an
    // End of 9.
    const qsizetype end = start < 0 ? -1 : text.indexOf(closing, inner);
    if (end < 0)
        return std::nullopt;
    return TagRegion{text.mid(inner, end - inner), start, end + closing.size()};
}

namespace {

/// The run in Unicode's raised or lowered characters; nothing when one of its characters has none.
std::optional<QString> ScriptCharacters(QStringView run, bool raised) {
    // The three strings run in parallel: the place of a character here is the place of its raised
    // and lowered forms below, so they must be changed together.
    static const QString plain = u"0123456789+-=()"_qs;
    static const QString up =
        u"\u2070\u00B9\u00B2\u00B3\u2074\u2075\u2076\u2077\u2078\u2079\u207A\u207B\u207C\u207D\u207E"_qs;
    static const QString down =
        u"\u2080\u2081\u2082\u2083\u2084\u2085\u2086\u2087\u2088\u2089\u208A\u208B\u208C\u208D\u208E"_qs;
    QString written;
    for (const QChar c : run) {
        const qsizetype at = plain.indexOf(c);
        if (at < 0)
            return std::nullopt;
        written += (raised ? up : down)[at];
    }
    return written;
}

}  // namespace

QString MarkupToListText(QStringView markup, ListScripts scripts) {
    static const FontSlots fonts;
    // The display takes these for text, though the editor writes them as tags.
    static const QRegularExpression furtherFonts(u"<f[34]>"_qs);
    // What the teacher reads aloud is listed as words, without the tags that mark it.
    const QString slashed = SlashFractionTags(markup)
                                .remove(u"<indentnum>"_qs, Qt::CaseInsensitive)
                                .remove(u"<speak>"_qs, Qt::CaseInsensitive)
                                .replace(u"</speak>"_qs, u" "_qs, Qt::CaseInsensitive)
                                .replace(furtherFonts, u"<f0>"_qs);
    QString text;
    bool broken = false;
    bool raised = false;
    bool lowered = false;
    int slot = FontSlots::kPrimary;
    // The tokens view `slashed`, so it must stay unchanged while they are in use.
    for (const MarkupToken& token : DisplayTokens(slashed)) {
        slot = FontSlotAfter(token, slot);
        broken = broken || token.Tag == MarkupTag::LineBreak || token.Tag == MarkupTag::Paragraph;
        if (token.Tag == MarkupTag::Superscript)
            raised = token.Value != 0;
        if (token.Tag == MarkupTag::Subscript)
            lowered = token.Value != 0;
        if (token.Tag != MarkupTag::Text && token.Tag != MarkupTag::Arrow)
            continue;
        // A break is only remembered until more text comes, so several in a row give one blank,
        // and those at the start or end give none.
        if (std::exchange(broken, false) && !text.isEmpty() && !text.endsWith(u' '))
            text += u' ';
        if (token.Tag == MarkupTag::Arrow) {
            text += SpeltArrow(token.Source[0]);
            continue;
        }
        const QString drawn = DrawnText(fonts.Name(slot), token.Source.toString());
        // All or nothing for each run: a raised "2" is converted, while a raised "2n" stays on the
        // line as a whole. So does a run that is raised and lowered at once.
        const std::optional<QString> script =
            scripts == ListScripts::Raised && raised != lowered ? ScriptCharacters(drawn, raised) : std::nullopt;
        text += script.value_or(drawn);
    }
    return text;
}

QString ShortenedListText(const QString& text, int limit) {
    return text.size() <= limit ? text : text.left(limit) + u"..."_qs;
}

QString StripQuestionMarkup(QStringView markup) {
    QString text;
    // Tags must match in exact case here, so <B> stays as text. "x<b>{2}" first becomes "x {2}",
    // and then the braces turn into blanks as well.
    for (const MarkupToken& token : DisplayTokens(markup, Qt::CaseSensitive))
        text += token.Tag == MarkupTag::Text ? token.Source : u" ";
    return text.replace(u'\\', u' ').replace(u'{', u' ').replace(u'}', u' ');
}

QString RemoveMarkupTags(QStringView markup) {
    QString text;
    for (const MarkupToken& token : DisplayTokens(markup, Qt::CaseSensitive)) {
        // <par> goes like the other tags and leaves no break, so "a<par>b" becomes "ab".
        if (token.Tag == MarkupTag::Text || token.Tag == MarkupTag::Arrow || token.Tag == MarkupTag::LineBreak)
            text += token.Source;
    }
    return text;
}

QString RemoveSpeakRegions(QString markup) {
    while (const std::optional<TagRegion> region = FindTagRegion(markup, u"speak"_qs))
        markup.remove(region->Start, region->End - region->Start);
    // With no <speak> left, indexOf gives -1, for which left returns the whole string.
    return markup.left(markup.indexOf(u"<speak>"));
}

// Each <f0>, <f1>, <f2> and arrow gets a <b> behind it, so that bold holds even where such a
// change ends it: "a<f2>b</b>" becomes "<b>a<f2><b>b".
QString BoldThroughout(QString markup) {
    static const QRegularExpression fontChange(u"(<f[012]>|[\\xAB-\\xAF])"_qs);
    return u"<b>"_qs + markup.remove(u"</b>"_qs).replace(fontChange, u"\\1<b>"_qs);
}

QString SlashStackedFractions(QString markup) {
    const QString underline = u"<u>"_qs;
    const QString underlineEnd = u"</u>"_qs;
    const QString lineEnd = u"\r\n"_qs;
    // A raised part directly before a lowered one counts as a fraction everywhere here, not just
    // inside <frac>.
    markup.replace(u"</sup><sub>"_qs, u"</sup>/<sub>"_qs);
    for (qsizetype start = markup.indexOf(underline); start >= 0; start = markup.indexOf(underline, start + 1)) {
        const qsizetype closing = markup.indexOf(underlineEnd, start);
        const qsizetype lineBreak = markup.indexOf(lineEnd, start);
        if (closing < 0 || lineBreak < 0)
            break;
        // The underline may end before or after the line break, and the gap is what lies between
        // the two. In "<u>1</u> \r\n2", closing is 4 and lineBreak 9, so the gap is the blank at
        // 8, bar is 4 and barLength 7. Those seven characters become a slash, and without the <u>
        // this leaves "1/2".
        const qsizetype gapStart = std::min(closing + underlineEnd.size(), lineBreak + lineEnd.size());
        QString gap = markup.mid(gapStart, std::max(closing, lineBreak) - gapStart);
        const qsizetype barLength = underlineEnd.size() + gap.size() + lineEnd.size();
        const qsizetype bar = std::min(closing, lineBreak);
        // The last test asks for something behind the bar that can be the denominator. Tags in the
        // gap are kept, in front of the slash. barLength has to be taken before the gap loses its
        // blanks.
        if (gap.size() <= kLongestFractionGap && HoldsOnlyBlanksAndTags(gap) && bar + barLength < markup.size())
            markup.replace(bar, barLength, gap.remove(u' ') + u'/').remove(start, underline.size());
    }
    return markup;
}

QString SlashFractionTags(QStringView markup) {
    QString slashed;
    bool inFraction = false;
    bool numeratorEnded = false;
    for (const MarkupToken& token : DisplayTokens(markup)) {
        const bool opens = token.Value != 0;
        if (token.Tag == MarkupTag::Fraction)
            inFraction = opens;
        if (inFraction && numeratorEnded && token.Tag == MarkupTag::Subscript && opens)
            slashed += u'/';
        slashed += token.Source;
        // Set at the end of the round, so the test above sees only the token directly before:
        // anything between </sup> and <sub>, even a blank, means no slash.
        numeratorEnded = token.Tag == MarkupTag::Superscript && !opens;
    }
    return slashed;
}
