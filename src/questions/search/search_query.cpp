/*
 * Turns typed text into search terms, matches those terms against a text, and puts a query into
 * words. ParseSearchString makes the term lists that QuickQuery places in a SearchQuery. A
 * TermMatcher prepares its terms once and can then test many texts, which it pads and folds to
 * lower case under the same options as the terms.
 */
#include "questions/search/search_query.h"

#include <QStringBuilder>

#include <algorithm>

namespace {

QString ListOfTerms(const QStringList& terms, const SearchOptions& options) {
    QStringList quoted;
    for (const QString& term : terms)
        quoted << u'"' + (options.CaseSensitive ? term : term.toLower()).trimmed() + u'"';

    // The list must hold a term, which DescribeTerms checks before calling. Three terms read
    // "cell", "wall" or "root".
    const QString last = quoted.takeLast();
    if (quoted.isEmpty())
        return last;
    return quoted.join(u", ") + (options.MatchAll ? u" and "_qs : u" or "_qs) + last;
}

/// QString::toLower allows for letters that change their length, and is too slow for a whole bank.
void MakeLowerCase(QString& text) {
    for (QChar& character : text) {
        if (character > u'z' || character.isUpper())
            character = character.toLower();
    }
}

QString Containing(const QStringList& terms) {
    return terms.size() == 1 ? u" containing the term "_qs : u" containing the terms "_qs;
}

}  // namespace

QStringList ParseSearchString(const QString& text) {
    QStringList terms;
    qsizetype start = 0;
    while (start < text.size()) {
        if (text[start] == u' ') {
            ++start;
            continue;
        }
        const bool quoted = text[start] == u'"';
        if (quoted)
            ++start;
        // For a "b c" d the terms are a, then b c from index 3 up to the closing quote at 6, then
        // d. A quote inside a word opens nothing.
        qsizetype end = text.indexOf(quoted ? u'"' : u' ', start);
        if (end < 0)
            end = text.size();
        // Only a quoted term can be empty here, as an unquoted one starts at a character other
        // than a blank.
        if (end == start)
            break;
        terms << text.mid(start, end - start);
        start = end + 1;
    }
    return terms;
}

SearchQuery QuickQuery(const QString& text, int tree, bool answersToo, int node) {
    SearchQuery query;
    query.StemTerms = ParseSearchString(text);
    if (answersToo)
        query.AnswerTerms = query.StemTerms;
    // Without answers this must be false: the empty answer list matches any text, so either list
    // being enough would let every question through.
    query.StemOrAnswers = answersToo;
    query.Tree = tree;
    query.Node = node;
    return query;
}

TermMatcher::TermMatcher(const QStringList& terms, const SearchOptions& options) : options_(options) {
    for (const QString& term : terms) {
        const QString needle = options.CaseSensitive ? term : term.toLower();
        // The blanks around the needle make it a whole word: " cell " occurs in " plant cell wall
        // " but not in " cells ".
        needles_ << QStringMatcher(options.WholeWords ? u' ' + needle + u' ' : needle);
    }
}

bool TermMatcher::Matches(const QString& text) const {
    // Needed because any_of over no needles would be false.
    if (needles_.isEmpty())
        return true;
    // The outer blanks let the first and last words of the text match as whole words.
    QString padded = u' ' % text % u' ';
    if (!options_.CaseSensitive)
        MakeLowerCase(padded);

    const auto occurs = [&](const QStringMatcher& needle) { return needle.indexIn(padded) >= 0; };
    return options_.MatchAll ? std::ranges::all_of(needles_, occurs) : std::ranges::any_of(needles_, occurs);
}

QString DescribeTerms(const SearchQuery& query) {
    QString text;
    if (!query.StemTerms.isEmpty()) {
        text += Containing(query.StemTerms) + ListOfTerms(query.StemTerms, query.Options);
        text += query.StemTerms.size() == 1 ? u" in the question text"_qs : u" in the question stem"_qs;
    }
    if (!query.AnswerTerms.isEmpty()) {
        // Stem term "cell" with answer terms "wall" and "root" gives: containing the term "cell"
        // in the question text, and "wall" or "root" in the answers.
        if (query.StemTerms.isEmpty())
            text += Containing(query.AnswerTerms);
        else
            text += query.AnswerTerms.size() == 1 ? u" and "_qs : u", and "_qs;
        text += ListOfTerms(query.AnswerTerms, query.Options) + u" in the answers"_qs;
    }
    return text + u'.';
}
