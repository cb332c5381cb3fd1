/*
 * Cuts markup into text runs, known tags, arrows and line breaks, for the editors and for the
 * display. Both entry points call Tokens, which asks LeadingToken at each position whether
 * something other than text starts there. The sources of the tokens, put together, give the input
 * again, so a caller can copy through what it does not handle.
 */
#include "questions/markup/markup_tokens.h"

#include <optional>

namespace {

struct KnownTag {
    MarkupToken Token;
    bool EditorOnly = false;
};

using enum MarkupTag;

// Each entry ends with ">", so none is the start of another and their order does not matter. An
// entry without a number has the value 0, which marks the closing one of a pair. Arrows and line
// breaks are found by character and need no entry.
constexpr KnownTag kTags[] = {
    {{Bold, u"<b>", 1}},
    {{Bold, u"</b>"}},
    {{Italic, u"<i>", 1}},
    {{Italic, u"</i>"}},
    {{Underline, u"<u>", 1}},
    {{Underline, u"</u>"}},
    {{Superscript, u"<sup>", 1}},
    {{Superscript, u"</sup>"}},
    {{Subscript, u"<sub>", 1}},
    {{Subscript, u"</sub>"}},
    {{Font, u"<f0>", 0}},
    {{Font, u"<f1>", 1}},
    {{Font, u"<f2>", 2}},
    {{Font, u"<f3>", 3}, true},
    {{Font, u"<f4>", 4}, true},
    {{FontEnd, u"</f0>", 0}},
    {{FontEnd, u"</f1>", 1}},
    {{FontEnd, u"</f2>", 2}},
    {{Paragraph, u"<par>"}},
    {{Plain, u"<plain>"}},
    {{Answer, u"<answer1>", 1}},
    {{Answer, u"<answer2>", 2}},
    {{Answer, u"<answer3>", 3}},
    {{Answer, u"<answer4>", 4}},
    {{Answer, u"<answer5>", 5}},
    {{Indent, u"<indent>", kShortIndent}},
    {{Indent, u"<indent10>", kLongIndent}},
    {{Indent, u"<indentnum>", kNumberedIndent}, true},
    {{Indent, u"</indent>"}},
    {{Center, u"<center>", 1}},
    {{Center, u"</center>"}},
    {{Fraction, u"<frac>", 1}},
    {{Fraction, u"</frac>"}},
    {{Keep, u"<keep>", 1}},
    {{Keep, u"</keep>"}},
    {{Square, u"<square>"}},
    {{Invisible, u"<1column>"}},
    {{Invisible, u"<box>"}},
    {{Invisible, u"<box2>"}},
    {{Invisible, u"</box>"}},
    {{Invisible, u"<page>"}},
    {{Invisible, u"<subtitle>"}},
    {{Invisible, u"<AnswerValue>"}},
    {{Invisible, u"</AnswerValue>"}},
};

// Reads the first character unchecked, so the text must not be empty; the loop condition in Tokens
// sees to that.
std::optional<MarkupToken> LeadingToken(QStringView text, Qt::CaseSensitivity tagCase, bool forEditor) {
    if (IsArrowCharacter(text[0]))
        return MarkupToken{Arrow, text.first(1)};
    if (text[0] == u'\r' || text[0] == u'\n')
        return MarkupToken{LineBreak, text.first(text.startsWith(u"\r\n") ? 2 : 1)};
    if (text[0] != u'<')
        return std::nullopt;
    for (const auto& [token, editorOnly] : kTags) {
        // The source is taken from the text and not from the table, so "<B>" keeps its capital
        // when case is ignored.
        if ((forEditor || !editorOnly) && text.startsWith(token.Source, tagCase))
            return MarkupToken{token.Tag, text.first(token.Source.size()), token.Value};
    }
    return std::nullopt;
}

std::vector<MarkupToken> Tokens(QStringView markup, Qt::CaseSensitivity tagCase, bool forEditor) {
    std::vector<MarkupToken> tokens;
    qsizetype textLength = 0;
    while (textLength < markup.size()) {
        const std::optional<MarkupToken> token = LeadingToken(markup.sliced(textLength), tagCase, forEditor);
        if (!token) {
            // An unknown tag or a lone "<" gets here too and just lengthens the text run.
            ++textLength;
            continue;
        }
        // In "ab<b>c", textLength is 2 at the tag: "ab" and the tag are stored, and the count
        // starts again at "c".
        if (textLength > 0)
            tokens.push_back({Text, markup.first(textLength)});
        tokens.push_back(*token);
        markup = markup.sliced(textLength + token->Source.size());
        textLength = 0;
    }
    if (!markup.isEmpty())
        tokens.push_back({Text, markup});
    return tokens;
}

}  // namespace

std::vector<MarkupToken> EditorTokens(QStringView markup) {
    return Tokens(markup, Qt::CaseSensitive, true);
}

std::vector<MarkupToken> DisplayTokens(QStringView markup, Qt::CaseSensitivity tagCase) {
    return Tokens(markup, tagCase, false);
}
