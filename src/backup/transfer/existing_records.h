#pragma once

#include <map>

#include "backup/transfer/transfer_plan.h"

// Records of the source that the destination has already, under whatever id.

/// The selected questions whose text, answers, key, passage and pictures are those of a question of the destination.
/// Of several, the one with the same id wins, or else the last.
IdMap MatchExistingQuestions(const TransferJob& job);

/// Whether the destination's question with this id is the source's: the same text, answers, key, passage and pictures.
bool HoldsSameQuestion(const TransferJob& job, int id);

/// The reference table with the same title and picture.
std::optional<int> MatchReferenceTable(const TransferJob& job, int id);

/// For the shared scheme, the destination's; for a named one, its owner's with the same name and options. An exam's
/// private scheme matches none.
std::optional<int> MatchPrintScheme(const TransferJob& job, const OwnerMap& owners, int id);

/// Whether the destination's row with this id holds what the source's holds, field for field, so that copying it over
/// would change nothing. False when either side lacks the row, or the two tables have other fields.
bool HoldsSameRow(const TransferJob& job, TableCode table, int id);

/// Tells whether the destination holds a record as the source does together with every row that hangs from it, so
/// that writing it over would change nothing: an exam with its questions and its private print scheme, a class with its
/// students, a session with the questions it asked, their answers and its running activity, and each of these and a
/// saved activity with its attributes. Only the rows below a record whose own row is alike are read.
class SameRecords {
public:
    explicit SameRecords(const TransferJob& job) : job_(job) {}

    bool Hold(TableCode table, int id);
    /// The print scheme that belongs to the source's exam alone; 0 for a shared or named one.
    int PrivateSchemeOf(int exam) const;

private:
    bool HoldSameAttributes(TableCode table, int id) const;
    bool HoldSameSessionActivity(int session);

    const TransferJob& job_;
    /// The saved activities that run sessions, by name, of the source and of the destination. Read once, when needed.
    std::optional<std::pair<std::map<QString, std::vector<int>>, std::map<QString, std::vector<int>>>>
        sessionActivities_;
};
