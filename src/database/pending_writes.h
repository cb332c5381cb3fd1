#pragma once

#include <optional>
#include <vector>

#include "database/database_folder.h"
#include "platform/dbf/table.h"

class ImportUndo;

/// Changes to several tables that wait in memory, under the tables' locks. Destroyed without Commit, it undoes them.
/// A table may instead be replaced whole by another whose files hold what it is to hold.
class PendingWrites {
public:
    /// The table, created if need be. From now on all writes to it wait, those through typed rows too.
    dbf::Table& Open(const DatabaseFolder& folder, const QString& name);
    /// Whether anything was written to the table since it was opened here.
    bool HasWrites(const dbf::Table& table) const;
    /// Puts the files of `source` in the place of those of the folder's table of that name at Commit. Until then that
    /// table stays locked against other writers, and must not be written to. `source` must hold still until then.
    void Replace(const DatabaseFolder& folder, const QString& name, const dbf::Table& source);

    /// Commits table by table, in the order in which they were first opened, and then has `undo` write the files of
    /// each replacing table over those of the table it replaces, in the same order. `undo` must have kept the tables
    /// and be sealed. Afterwards the folders of replaced tables have closed their tables.
    void Commit(ImportUndo* undo = nullptr);
    /// Commits table by table, in the order in which they were first opened, each after `undo` has kept what takes
    /// that commit back (ImportUndo::KeepCommit). `undo` must be sealed, and no table replaced.
    void CommitKeepingEach(ImportUndo& undo);
    /// Drops what waits, so that the tables can be closed.
    void Abandon();
    /// The data files of the tables that hold writes so far, and of those to be replaced; Commit leaves the others as
    /// they are.
    QStringList Tables() const;

private:
    struct Pending {
        const DatabaseFolder* Folder;
        dbf::Table* Table;
        std::optional<dbf::Batch> Writes;
        /// The data file of the table that takes its place, if one does.
        QString Replacement;
    };

    std::vector<Pending> pending_;
};
