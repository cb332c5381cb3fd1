#pragma once

#include <vector>

#include "database/database_folder.h"
#include "platform/dbf/table.h"

/// Changes to several tables that wait in memory, under the tables' locks. Destroyed without Commit, it undoes them.
class PendingWrites {
public:
    /// The table, created if need be. From now on all writes to it wait, those through typed rows too.
    dbf::Table& Open(const DatabaseFolder& folder, const QString& name);

    /// Commits table by table, in the order in which they were first opened.
    void Commit();
    /// Drops what waits, so that the tables can be closed.
    void Abandon();
    /// The data files of the tables that are written.
    QStringList Tables() const;

private:
    std::vector<dbf::Table*> tables_;
    std::vector<dbf::Batch> batches_;
};

/// The destination's row with that key, or a new one, holding the values of `source`.
dbf::Record RowToWrite(const dbf::Table& destination, const char* tag, const std::string& key, const dbf::Row& source);

/// Appends a new row and updates any other. Throws when the table refuses it.
void StoreRow(dbf::Table& table, dbf::Record& row);
