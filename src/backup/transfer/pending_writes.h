#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "database/pending_writes.h"
#include "platform/dbf/table.h"

/// The rows of one destination table that a copy will write over, all found by one tag before anything is written:
/// finding each in turn after appends would list the keys that those left waiting one at a time.
class RowsInPlace {
public:
    /// Looks up every key. The table must not be changed other than through Store while this is in use.
    RowsInPlace(dbf::Table& destination, const char* tag, const std::vector<std::string>& keys);

    /// The destination's row with that key, or a new one, holding the values of `source`.
    dbf::Record RowToWrite(const std::string& key, const dbf::Row& source) const;
    /// Appends a new row and updates one that changed, and remembers where a new one went. Throws when the table
    /// refuses it.
    void Store(const std::string& key, dbf::Record& row);

private:
    dbf::Table& table_;
    std::unordered_map<std::string, dbf::RecordNumber> numbers_;
};

/// Whether the table has the fields and tags of a new table of that name, in the same order, so that a copy of its
/// files can stand for one written row by row.
bool IsLaidOutAsNew(const dbf::Table& table, const QString& name);
/// Whether the data files of the two tables begin alike, so that the files hold the same commit: every commit changes
/// the head of the data file, and a copy of the files keeps it.
bool HoldsSameCommit(const dbf::Table& one, const dbf::Table& other);
/// Whether the memo files of the two tables, or their lack of one, are alike byte for byte. Another program can write
/// a memo without a commit of its table, which leaves the head of the data file as it was.
bool HoldSameMemos(const dbf::Table& one, const dbf::Table& other);
/// Whether the table's files hold all of its rows by themselves, with no journal beside them.
bool StandsWithoutJournal(const dbf::Table& table);
/// Copies the table's files, as last committed, into the folder under that name. Throws if the folder has the table.
void CopyTableAsFiles(const dbf::Table& table, const DatabaseFolder& folder, const QString& name);

/// The destination's row with that key, or a new one, holding the values of `source`.
dbf::Record RowToWrite(const dbf::Table& destination, const char* tag, const std::string& key, const dbf::Row& source);

/// Appends a new row and updates any other. Throws when the table refuses it.
void StoreRow(dbf::Table& table, dbf::Record& row);
