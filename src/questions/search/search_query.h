#pragma once

#include <QStringList>
#include <QStringMatcher>

/// The defaults are those of the search dialog, and what every quick search uses.
struct SearchOptions {
    bool MatchAll = false;  ///< Every term must occur, not just one.
    bool CaseSensitive = false;
    bool WholeWords = true;  ///< A term must stand between blanks: "cell," is not the word "cell".
    bool CorrectAnswerOnly = false;
};

/// What to look for. A list without terms restricts nothing.
struct SearchQuery {
    QStringList StemTerms;  ///< Looked for in the question's text and its description.
    QStringList AnswerTerms;
    SearchOptions Options;
    bool StemOrAnswers = false;  ///< One of the two lists is enough; otherwise both must be satisfied.
    int Tree = 0;                ///< Only questions classified in this tree; 0 or less for the whole course.
    int Node = 0;                ///< With a tree, only those at or under this node of it; 0 for the whole tree.
};

/// Splits what was typed at blanks; words between double quotes stay together. An unclosed quote takes the rest, and
/// an empty pair of quotes ends the list.
[[nodiscard]] QStringList ParseSearchString(const QString& text);

/// The query of a one-line search box.
[[nodiscard]] SearchQuery QuickQuery(const QString& text, int tree, bool answersToo, int node = 0);

/// Looks for a list of terms in a text without markup.
class TermMatcher {
public:
    TermMatcher(const QStringList& terms, const SearchOptions& options);

    /// Whether any term (with `MatchAll`, each term) occurs in the text. True when there are no terms.
    [[nodiscard]] bool Matches(const QString& text) const;

private:
    QList<QStringMatcher> needles_;
    SearchOptions options_;
};

/// The end of a sentence about a search, from the blank on: ` containing the term "cell" in the question text.`
[[nodiscard]] QString DescribeTerms(const SearchQuery& query);
