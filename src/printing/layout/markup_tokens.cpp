/*
 * Splits markup into tokens of text, tags and line ends. One scan tries to read a mark at each
 * position and gathers what lies between marks as text. Two passes then rearrange the tokens: the
 * first evens out emphasis in centred runs, the second moves block ends in front of line ends.
 * Tokens view the markup without copying it, so it must outlive them.
 */
#include "printing/layout/markup_tokens.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace {

using enum PrintCode;

// An empty code means that the tag is taken out of the text but gives no token, as with "</num>"
// and "<1column>".
struct Tag {
    QStringView Name;
    std::optional<PrintCode> Opening;
    std::optional<PrintCode> Closing = {};
};

constexpr Tag kTags[] = {
    {u"b", BoldOn, BoldOff},
    {u"i", ItalicOn, ItalicOff},
    {u"u", UnderlineOn, UnderlineOff},
    {u"sup", SuperscriptOn, SuperscriptOff},
    {u"sub", SubscriptOn, SubscriptOff},
    {u"frac", FractionOn, FractionOff},
    // Slots 0 and 1 are switched to, not nested: only the other one ends them.
    {u"f0", Font0, Font0},
    {u"f1", Font1, Font1},
    {u"f2", Font2, FontOff},
    {u"f3", Font3, FontOff},
    {u"f4", Font4, FontOff},
    {u"image", InlinePicture},
    {u"image-l", LeftPicture},
    {u"image-c", CenterPicture},
    {u"image-r", RightPicture},
    {u"speak", SpeakOn, SpeakOff},
    {u"keep", KeepOn, KeepOff},
    {u"center", CenterOn, CenterOff},
    {u"indent", Indent, IndentOff},
    {u"indent10", WideIndent, IndentOff},
    {u"indentnum", NumberedPassage, IndentOff},
    {u"box", Box, BoxOff},
    {u"box2", DoubleBox, BoxOff},
    {u"num", NumberedBlank},
    {u"square", Square},
    {u"halfcr", HalfLine},
    {u"page", NewPage},
    {u"subtitle", Subtitle},
    {u"dbqdocnum", DocumentLetter},
    {u"1column", std::nullopt},
};
// The length of "</indentnum>" and "</dbqdocnum>", 2 + 9 + 1. A longer name in the table needs a
// larger number here, or its closing tag would print as text.
constexpr qsizetype kLongestTag = 12;

constexpr std::array<std::pair<PrintCode, PrintCode>, 3> kEmphases = {
    {{BoldOn, BoldOff}, {ItalicOn, ItalicOff}, {UnderlineOn, UnderlineOff}}};

/// Something that is not text: how long it is and what it gives.
struct Mark {
    qsizetype Length = 0;
    std::optional<PrintToken> Token = {};
};

bool IsPicture(PrintCode code) {
    return code == InlinePicture || code == LeftPicture || code == CenterPicture || code == RightPicture;
}

bool IsEmphasis(const PrintToken& token) {
    return std::ranges::any_of(
        kEmphases, [&](const auto& codes) { return token.Code == codes.first || token.Code == codes.second; });
}

std::optional<Mark> ReadTag(QStringView text) {
    // A generated question's picture, named in the tag itself: the whole tag is its name.
    if (text.startsWith(u"<img")) {
        // If no "/>" follows, the table below does not know the tag either, and it prints as text.
        if (const qsizetype end = text.indexOf(u"/>"); end > 0)
            return Mark{end + 2, PrintToken{InlinePicture, text.first(end + 2)}};
    }
    // Zero if no bracket closes within reach. The check turns that away along with "<>", and
    // leaves enough characters for the slices below: "</b>" has length 4, and its first 3
    // characters without the leading 2 give "b".
    const qsizetype length = text.left(kLongestTag).indexOf(u'>') + 1;
    if (length < 3)
        return std::nullopt;
    const bool closing = text[1] == u'/';
    const auto* tag = std::ranges::find(kTags, text.first(length - 1).sliced(closing ? 2 : 1), &Tag::Name);
    if (tag == std::end(kTags))
        return std::nullopt;

    const std::optional<PrintCode> code = closing ? tag->Closing : tag->Opening;
    if (!code)
        return Mark{length};
    if (!IsPicture(*code))
        return Mark{length, PrintToken{*code}};
    // The name runs to the next "<", or to the end if there is none. In "<image>map.png</image>"
    // this mark takes 7 + 7 = 14 characters, and the closing tag then vanishes without a token.
    const QStringView name = text.sliced(length).left(text.sliced(length).indexOf(u'<'));
    return Mark{length + name.size(), PrintToken{*code, name.trimmed()}};
}

// Expects at least one character. A carriage return with its line feed is one line end, and other
// control characters, such as tabs, are dropped.
std::optional<Mark> ReadMark(QStringView text) {
    if (text.front() == u'<')
        return ReadTag(text);
    if (text.front() == u'\r' || text.front() == u'\n')
        return Mark{text.startsWith(u"\r\n") ? 2 : 1, PrintToken{LineEnd}};
    if (text.front() < u' ')
        return Mark{1};
    return std::nullopt;
}

std::vector<PrintToken> ReadTokens(QStringView markup) {
    std::vector<PrintToken> tokens;
    qsizetype textStart = 0;
    const auto endText = [&](qsizetype end) {
        if (end > textStart)
            tokens.push_back({Text, markup.sliced(textStart, end - textStart)});
    };
    for (qsizetype index = 0; index < markup.size();) {
        const std::optional<Mark> mark = ReadMark(markup.sliced(index));
        if (!mark) {
            ++index;
            continue;
        }
        endText(index);
        if (mark->Token)
            tokens.push_back(*mark->Token);
        // A mark is at least one character long, so the scan keeps moving forward.
        index += mark->Length;
        textStart = index;
    }
    endText(markup.size());
    return tokens;
}

// Emphasis opened anywhere in a centred run holds for all of it: "<center>A <b>B</b></center>"
// gives bold on, centre on, A, B, bold off, centre off. Without a closing tag the run goes on to
// the end of the text.
std::vector<PrintToken> WithUniformCenteredRuns(const std::vector<PrintToken>& tokens) {
    std::vector<PrintToken> result;
    result.reserve(tokens.size());
    for (auto next = tokens.begin(); next != tokens.end();) {
        if (next->Code != CenterOn) {
            result.push_back(*next++);
            continue;
        }
        // Iterators rather than a subrange, which older compilers cannot take from this library.
        const auto isCode = [](PrintCode code) {
            return [code](const PrintToken& token) { return token.Code == code; };
        };
        const auto end = std::find_if(next, tokens.end(), isCode(CenterOff));
        const auto has = [&](PrintCode code) { return std::find_if(next, end, isCode(code)) != end; };
        for (const auto& [on, off] : kEmphases) {
            if (has(on))
                result.push_back({on});
        }
        std::remove_copy_if(next, end, std::back_inserter(result), IsEmphasis);
        for (const auto& [on, off] : kEmphases) {
            // Emphasis opened before the run and closed within it lasts until the run ends.
            if (has(on) || has(off))
                result.push_back({off});
        }
        // The closing token is not skipped: the next turn of the loop copies it.
        next = end;
    }
    return result;
}

// Line end, bold off, box off becomes box off, line end, bold off. Of two line ends before a block
// end, only the second is passed.
void CloseBlocksBeforeLineEnds(std::vector<PrintToken>& tokens) {
    for (auto token = tokens.begin(); token != tokens.end(); ++token) {
        while (token->Code == LineEnd) {
            const auto next = std::find_if_not(token + 1, tokens.end(), IsEmphasis);
            if (next == tokens.end() || (next->Code != BoxOff && next->Code != IndentOff && next->Code != CenterOff))
                break;
            // The rotation returns the new place of the line end, so the loop looks again and
            // draws further block ends in front of it, in their own order. The number of tokens
            // does not change, so the iterators stay valid.
            token = std::rotate(token, next, next + 1);
        }
    }
}

}  // namespace

std::vector<PrintToken> TokenizeForPrint(QStringView markup) {
    std::vector<PrintToken> tokens = WithUniformCenteredRuns(ReadTokens(markup));
    CloseBlocksBeforeLineEnds(tokens);
    return tokens;
}
