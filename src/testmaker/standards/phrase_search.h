#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "database/ids.h"
#include "testmaker/standards/state_numbers.h"

class OpenCourse;

/// The pieces of a pattern between commas, trimmed, without line breaks; blank pieces are dropped. A pattern is text
/// to look for and nothing else.
[[nodiscard]] QStringList SplitPhrases(const QString& pattern);

/// Whether the phrase occurs in the text, without regard to case or outer blanks. A whole word must have no ASCII
/// letter on either side; any occurrence that does counts.
[[nodiscard]] bool IsWithin(const QString& phrase, const QString& text, bool wholeWord);

enum class MappingFilter { Mapped, NotMapped, All, NotMappedToMasterNode };

struct StandardSearch {
    QString Pattern;
    bool AllPhrases = true;  ///< "AND Search"; otherwise "OR Search".
    bool WholeWords = false;
    bool LowestOnly = false;
    bool IncludeFinished = false;
    /// Mapped standards only, finished ones included, whatever the filter.
    bool CompleteOnly = false;
    MappingFilter Filter = MappingFilter::All;
    int MasterNode = 0;         ///< For NotMappedToMasterNode.
    QString State = u"ALL"_qs;  ///< A state label, or "ALL" for every state but "1M".
};

/// One row of the results: a state standard with its state's label and its own numbered text in lower case.
struct FoundStandard {
    StandardKey Key;
    QString StateLabel;
    QString Text;
    std::optional<bool> Finished;  ///< Only when finished standards are included.

    bool operator==(const FoundStandard&) const = default;
};

/// Every standard of the course that matches, grouped by state label and ordered by node within a state.
[[nodiscard]] std::vector<FoundStandard> SearchStandards(const OpenCourse& course, const StateNumbers& states,
                                                         const StandardSearch& search);

/// Sorts rows by state label, then by node number.
void SortByStateAndNode(std::vector<FoundStandard>& rows);
