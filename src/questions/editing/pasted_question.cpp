/*
 * Cuts pasted text into a question by finding the answer labels first: what stands before them,
 * less its number, is description and question, and each answer runs from its label to the next.
 * Labels are gathered in one pass and sifted in a second, because a bare "A" can be judged only
 * once later labels are known. Bold type is read as the mark of the correct answer and then
 * removed.
 */
#include "questions/editing/pasted_question.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

namespace {

struct AnswerMarker {
    int Number;
    qsizetype Start;
    qsizetype End;
    bool Punctuated;
};

bool IsWhite(QChar character) {
    return QStringView(u" \r\n\t\v").contains(character);
}

// A character in neither list gives -1 + 1 = 0, which means no label; "C" and "3" both give 3.
int LabelNumber(QChar label) {
    return static_cast<int>(std::max(QStringView(u"ABCDE").indexOf(label), QStringView(u"12345").indexOf(label))) + 1;
}

std::optional<AnswerMarker> MatchAnswerMarker(const QString& text, qsizetype start) {
    const auto at = [&](qsizetype position) {
        return position >= 0 && position < text.size() ? text[position] : QChar();
    };
    // Outside the text the lambda gives a null character, which is not white, so a label at the
    // very first position does not count.
    if (!IsWhite(at(start - 1)))
        return std::nullopt;
    // A single space before the label is the weak case, as within a sentence: then "A)" or a bare
    // "A" does not count, but "A." does.
    const bool standsApart = at(start - 1) != u' ' || IsWhite(at(start - 2));
    const bool bracketed = at(start) == u'(';
    const qsizetype label = bracketed ? start + 1 : start;
    const int number = LabelNumber(bracketed ? at(label) : at(label).toUpper());
    const QChar follower = at(label + 1);
    const bool whiteFollows = IsWhite(at(label + 2));

    bool matches = false;
    if (QStringView(u".:-").contains(follower))
        matches = whiteFollows;
    else if (follower == u')')
        matches = whiteFollows && (standsApart || bracketed);
    else
        matches = standsApart && (follower == u' ' || (follower == u'\t' && !whiteFollows));
    if (number == 0 || !matches)
        return std::nullopt;
    // For "(B) two" on a new line the marker covers the three characters "(B)".
    return AnswerMarker{number, start, label + 2, !IsWhite(follower)};
}

std::vector<AnswerMarker> FindAnswerMarkers(const QString& text, qsizetype from) {
    std::vector<AnswerMarker> candidates;
    // Indexed by label number, 1 to 5. A 0 means none was found, as no marker can start at
    // position 0.
    std::array<qsizetype, 6> lastPunctuated{};
    for (qsizetype at = from; at < text.size(); ++at) {
        if (const std::optional<AnswerMarker> marker = MatchAnswerMarker(text, at)) {
            candidates.push_back(*marker);
            if (marker->Punctuated)
                lastPunctuated[static_cast<size_t>(marker->Number)] = at;
        }
    }

    std::vector<AnswerMarker> markers;
    for (const AnswerMarker& marker : candidates) {
        // "A ball falls" begins a sentence when a real "A." follows, and so does whatever comes first in an answer.
        const bool isWord = !marker.Punctuated && marker.Start < lastPunctuated[static_cast<size_t>(marker.Number)];
        const qsizetype answerStart = markers.empty() ? 0 : markers.back().End;
        // In "B.  A ball" only blanks lie between the two labels, so the "A" belongs to answer B.
        const bool opensAnswer =
            !markers.empty() && QStringView(text).mid(answerStart, marker.Start - answerStart).trimmed().isEmpty();
        if (!isWord && !opensAnswer)
            markers.push_back(marker);
    }
    return markers;
}

/// Behind the answer blank and the number that a test puts in front of a question.
qsizetype QuestionStart(const QString& text) {
    // Drops "12. " and, before a capital, "12 ", but leaves "12 cats" and "3.5 g" whole.
    static const QRegularExpression numbering(
        uR"(\A[\s_]*(?:[#(]?\d+(?:[.):-]+(?:\s+|(?=\p{Lu}))|\t\s*|\s+(?=\p{Lu}))[\s_]*)?)"_qs);
    return numbering.match(text).capturedLength();
}

RichText Cleaned(const RichText& part) {
    return RemoveLineBreaks(part.Trimmed(), false);
}

/// Punctuation and blanks are easily missed when an answer is made bold, so they do not count.
bool IsBold(const RichText& answer) {
    bool anyBold = false;
    for (qsizetype at = 0; at < answer.Length(); ++at) {
        const bool bold = answer.StyleAt(at).Bold;
        if (!bold && answer.Text()[at].isLetterOrNumber())
            return false;
        anyBold = anyBold || bold;
    }
    return anyBold;
}

}  // namespace

PastedQuestion SplitPastedQuestion(const RichText& text) {
    const qsizetype start = QuestionStart(text.Text());
    const std::vector<AnswerMarker> markers = FindAnswerMarkers(text.Text(), start);

    PastedQuestion question;
    const RichText head = text.Slice(start, markers.empty() ? text.Length() : markers.front().Start).Trimmed();
    const qsizetype blankLine = head.Text().indexOf(u"\n\n");
    question.Description = Cleaned(head.Slice(0, blankLine));
    question.Text = Cleaned(head.Slice(blankLine, head.Length()));

    for (size_t index = 0; index < markers.size(); ++index) {
        const AnswerMarker& marker = markers[index];
        RichText answer =
            Cleaned(text.Slice(marker.End, index + 1 < markers.size() ? markers[index + 1].Start : text.Length()));
        // Must come before the bold is taken off.
        if (IsBold(answer))
            question.Correct = marker.Number;
        answer.Restyle([](TextStyle& style) { style.Bold = false; });
        // Labels place the answers, so a missing letter leaves its slot empty and a repeated one
        // overwrites the earlier answer.
        question.Answers[static_cast<size_t>(marker.Number - 1)] = std::move(answer);
    }
    return question;
}
