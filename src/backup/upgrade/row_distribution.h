#pragma once

#include <map>
#include <set>

#include "backup/upgrade/table_address.h"
#include "backup/upgrade/table_draft.h"

/// Shares out the rows of one folder's tables among courses. Classes and sessions name their course; students, session
/// questions and results follow the row they belong to, so the tables must be moved in that order.
class RowDistribution {
public:
    /// Whether a class or session with that `course` number belongs in that folder.
    using CourseTest = std::function<bool(int courseNumber, const QString& destination)>;

    /// Without a test every row belongs in every destination.
    explicit RowDistribution(CourseTest isCourse = {}) : isCourse_(std::move(isCourse)) {}

    bool BelongsIn(const TableAddress& destination, const dbf::Row& row) const;

    /// Tells that the row is now in the destination, so that the rows that belong to it follow.
    void NoteArrival(const TableAddress& destination, const dbf::Row& row);

private:
    CourseTest isCourse_;
    /// The ids that have arrived, by destination folder and id field.
    std::map<std::pair<QString, std::string>, std::set<std::int64_t>> arrived_;
};

/// Gives the destination the attributes of the table's `wanted` rows. Doing so twice changes nothing. Throws.
void CopyAttributesOf(const TableAddress& source, const dbf::Table& rows, const RowFilter& wanted,
                      const QString& destination, const DatabaseSettings& settings);
