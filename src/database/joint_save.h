#pragma once

#include <QStringList>

#include "database/pending_writes.h"

/// Writes to several tables of one course folder that stand together or not at all, after a failure and after a
/// death alike, as an import's do. From construction until Commit, every write to the named tables waits in memory
/// under the tables' locks, those through typed rows too. Commit commits one table after another, each once what takes
/// its commit back is kept aside (`ImportUndo::KeepCommit`), and then lets that go; a failure on the way puts every
/// table back as it was, and a death leaves what was kept for the next opening of the course, or the next such save, to
/// put back. Destroyed without Commit, nothing of it is written.
class JointSave {
public:
    /// Opens the tables, by file name, creating those that are missing, after putting back what an earlier save or
    /// import left kept in the course (closing the folder's tables for that). Throws DatabaseError, also with the
    /// course's own message once it was taken away (DatabaseFolder::TieTo), as Commit does then.
    JointSave(const DatabaseFolder& folder, const QStringList& tables);

    /// Throws DatabaseError, with the course as it was before: only a failure to put the tables back leaves it
    /// otherwise, and then says when that is done.
    void Commit();

private:
    void CommitKeepingTables();

    const DatabaseFolder& folder_;
    PendingWrites writes_;
};
