#pragma once

#include <QTemporaryDir>

#include <functional>
#include <map>
#include <set>

#include "backup/upgrade/table_address.h"
#include "database/database_settings.h"
#include "database/ids.h"
#include "database/schema/table_definition.h"
#include "platform/dbf/table.h"

/// The id that each user of an old users table has now.
using UserIdMap = std::map<UserId, UserId>;

using RowFilter = std::function<bool(const dbf::Row&)>;

/// A table of the current structure that is put together in a scratch folder, from tables of any older structure, and
/// then takes the place of a real one in a single step. Failures throw.
class TableDraft {
public:
    /// `working` is called for every row.
    TableDraft(const TableDefinition& definition, const Installation& installation, const DatabaseSettings& settings,
               std::function<void()> working);

    struct Intake {
        int Added = 0;
        /// Rows that were wanted and whose key a different row has. Published rows that a delivery corrects do not
        /// count.
        int Displaced = 0;
    };

    /// Adds the live rows that are wanted, except those whose keys a table added earlier has too. A print scheme whose
    /// id another scheme has gets a new one.
    Intake AddRows(const dbf::Table& source, const UserIdMap& owners = {}, const RowFilter& wanted = {});

    /// For the users table: adds the users whose names are new, under new ids. Answers every user's id in the draft.
    UserIdMap MergeUsers(const dbf::Table& source);

    /// Adds those rows of a blank database's table that are missing.
    void AddDefaultRows();

    QString DataFile() const;
    void Replace(const TableAddress& target) const;

private:
    dbf::Record Convert(const dbf::Table& source, const dbf::Row& row, const UserIdMap& owners) const;
    std::string IdentityOf(const dbf::Row& row) const;
    size_t DigestOf(const dbf::Row& row) const;
    bool IsTeachersRow(const dbf::Row& row) const;
    std::string NameOf(const dbf::Row& row) const;
    bool HasRowNamedLike(const dbf::Row& row) const;
    int NextFreeId(IdRange range) const;

    const TableDefinition& definition_;
    const Installation& installation_;
    DatabaseSettings settings_;
    std::function<void()> working_;
    QTemporaryDir scratch_;
    dbf::Table table_;
    std::set<std::string> identities_;
    std::set<size_t> digests_;
};
