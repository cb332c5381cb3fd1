/*
 * Searches the course's standards for phrases and narrows the hits by mapping, finished mark,
 * position in the tree and state. SearchStandards splits the pattern once, scores the text of each
 * standard, and puts only those that score above 0 through PassesFilter, which looks up their
 * mappings in a StandardMap. The rows that remain are ordered by state label, node and tree.
 */
#include "testmaker/standards/phrase_search.h"

#include <algorithm>

#include "database/open_course.h"
#include "database/rows/tree_rows.h"
#include "testmaker/standards/standard_map.h"
#include "trees/node_labels.h"
#include "trees/tree_nodes.h"

namespace {

bool IsAsciiLetter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

/// How many of the phrases the text holds; 0 when it does not match at all.
int Score(const QStringList& phrases, const QString& text, const StandardSearch& search) {
    // A pattern without phrases matches every standard, so the filters alone decide.
    if (phrases.isEmpty())
        return 1;
    const int found = int(std::ranges::count_if(
        phrases, [&](const QString& phrase) { return IsWithin(phrase, text, search.WholeWords); }));
    // With three phrases of which two are found, an AND search scores 0 and an OR search scores 2.
    if (search.AllPhrases)
        return found == phrases.size() ? 1 : 0;
    return found;
}

bool PassesFilter(const StandardMap& map, const FoundStandard& row, const OpenCourse& course,
                  const StandardSearch& search) {
    if (!search.IncludeFinished && !search.CompleteOnly && map.IsFinished(row.Key))
        return false;
    // CompleteOnly overrides the chosen filter, and it also lifts the finished check above.
    const MappingFilter filter = search.CompleteOnly ? MappingFilter::Mapped : search.Filter;
    switch (filter) {
        case MappingFilter::Mapped:
            if (!map.HasMappings(row.Key))
                return false;
            break;
        case MappingFilter::NotMapped:
            if (map.HasMappings(row.Key))
                return false;
            break;
        case MappingFilter::All: break;
        // A standard with no mappings at all passes here too, since it is not mapped to the master
        // node either.
        case MappingFilter::NotMappedToMasterNode:
            if (map.IsMappedTo(row.Key, search.MasterNode))
                return false;
            break;
    }
    if (search.LowestOnly && HasChildNodes(course, row.Key))
        return false;
    // "1M" is hidden under "ALL" and shows only when State names it.
    if (search.State == u"ALL"_qs ? row.StateLabel == u"1M"_qs : row.StateLabel != search.State)
        return false;
    return true;
}

}  // namespace

QStringList SplitPhrases(const QString& pattern) {
    QStringList phrases;
    for (const QString& piece : pattern.split(u',')) {
        // A line break inside a phrase vanishes without leaving a blank, so "area, ,a\r\nb" gives
        // "area" and "ab".
        const QString phrase = piece.trimmed().remove(u"\r\n"_qs);
        if (!phrase.trimmed().isEmpty())
            phrases.push_back(phrase);
    }
    return phrases;
}

bool IsWithin(const QString& phrase, const QString& text, bool wholeWord) {
    const QString sought = phrase.trimmed().toLower();
    const QString within = text.trimmed().toLower();
    // Each occurrence is tried until one fits. As a whole word, "art" in "part art" fails at 1,
    // after the "p", and is accepted at 5.
    for (qsizetype at = within.indexOf(sought); at >= 0; at = within.indexOf(sought, at + 1)) {
        if (!wholeWord)
            return true;
        const qsizetype after = at + sought.size();
        const bool startsWord = at == 0 || !IsAsciiLetter(within[at - 1]);
        // Digits and accented letters are not ASCII letters, so "area" counts as a whole word in
        // "area2".
        const bool endsWord = after >= within.size() || !IsAsciiLetter(within[after]);
        if (startsWord && endsWord)
            return true;
        // An empty phrase is found at every position, so one try is enough.
        if (sought.isEmpty())
            break;
    }
    return false;
}

std::vector<FoundStandard> SearchStandards(const OpenCourse& course, const StateNumbers& states,
                                           const StandardSearch& search) {
    const QStringList phrases = SplitPhrases(search.Pattern);
    const StandardMap map(course);
    struct Scored {
        FoundStandard Row;
        int Score;
    };
    std::vector<Scored> scored;
    for (const StandardRow& node : course.Standards().Rows()) {
        const QString text = StandardsText(course, {node.Key}, true).trimmed().toLower();
        const int score = Score(phrases, text, search);
        if (score > 0)
            scored.push_back({{.Key = node.Key, .StateLabel = states.LabelOf(node.Key.Tree), .Text = text}, score});
    }
    std::ranges::stable_sort(scored, std::greater{}, &Scored::Score);
    std::vector<FoundStandard> rows;
    for (Scored& entry : scored) {
        if (!PassesFilter(map, entry.Row, course, search))
            continue;
        // Finished stays unset when finished standards are left out, since every row would say the
        // same.
        if (search.IncludeFinished || search.CompleteOnly)
            entry.Row.Finished = map.IsFinished(entry.Row.Key);
        rows.push_back(std::move(entry.Row));
    }
    SortByStateAndNode(rows);
    return rows;
}

void SortByStateAndNode(std::vector<FoundStandard>& rows) {
    std::ranges::stable_sort(rows, [](const FoundStandard& a, const FoundStandard& b) {
        // The tree comes last, to give rows of equal label and node a fixed order.
        return std::tie(a.StateLabel, a.Key.Node, a.Key.Tree) < std::tie(b.StateLabel, b.Key.Node, b.Key.Tree);
    });
}
