/*
 * Holds back the writes to several tables, one batch for each, until they are committed in turn or
 * dropped. Open enters a table in pending_ with its batch, and Replace goes through Open, so a
 * table to be replaced waits in the same list. Commit checks that list, commits the batches, and
 * only then has the undo swap files.
 */
#include "database/pending_writes.h"

#include <algorithm>

#include "database/import_undo.h"
#include "database/table_files.h"
#include "platform/system/failure.h"

dbf::Table& PendingWrites::Open(const DatabaseFolder& folder, const QString& name) {
    dbf::Table& table = folder.OpenTable(name);
    // Tables are matched by address, so opening one again keeps its first batch and its place in
    // the commit order.
    if (std::ranges::find(pending_, &table, &Pending::Table) == pending_.end())
        pending_.push_back({&folder, &table, table.BeginBatch(), {}});
    return table;
}

bool PendingWrites::HasWrites(const dbf::Table& table) const {
    const auto found = std::ranges::find(pending_, &table, &Pending::Table);
    return found != pending_.end() && found->Writes->HasWrites();
}

void PendingWrites::Replace(const DatabaseFolder& folder, const QString& name, const dbf::Table& source) {
    dbf::Table& table = Open(folder, name);
    // Open has just made sure of the entry, so the search finds it. A second call for the same
    // table overrides the first source.
    std::ranges::find(pending_, &table, &Pending::Table)->Replacement = FromEnginePath(source.Path());
}

void PendingWrites::Commit(ImportUndo* undo) {
    std::vector<const DatabaseFolder*> replaced;
    // All entries are checked before the first commit, so a refused replacement leaves every table
    // unwritten.
    for (const Pending& pending : pending_) {
        if (pending.Replacement.isEmpty())
            continue;
        // Such a write would be lost under the other table's files.
        if (!undo || pending.Writes->HasWrites())
            throw Failure(u"The table %1 cannot be replaced."_qs.arg(FromEnginePath(pending.Table->Path())));
        if (std::ranges::find(replaced, pending.Folder) == replaced.end())
            replaced.push_back(pending.Folder);
    }
    for (Pending& pending : pending_)
        pending.Writes->Commit();
    // Past this point `undo` is not null, as a replacement without one has thrown above.
    if (replaced.empty())
        return;
    // Each replaced table is still locked against other writers, who afterwards find its files changed as by a commit.
    for (const Pending& pending : pending_) {
        if (!pending.Replacement.isEmpty())
            undo->ReplaceTable(FromEnginePath(pending.Table->Path()), pending.Replacement);
    }
    // The entries hold pointers to the tables and their batches, so they go before the folders
    // close those tables.
    pending_.clear();
    // Opened afresh when next used, the tables read the new files from the start.
    for (const DatabaseFolder* folder : replaced)
        folder->CloseTables();
}

void PendingWrites::CommitKeepingEach(ImportUndo& undo) {
    for (Pending& pending : pending_) {
        if (!pending.Replacement.isEmpty())
            throw Failure(u"The table %1 cannot be replaced."_qs.arg(FromEnginePath(pending.Table->Path())));
        const QString dataFile = FromEnginePath(pending.Table->Path());
        pending.Writes->Commit([&](std::string_view kept) { undo.KeepCommit(dataFile, kept); });
    }
}

void PendingWrites::Abandon() {
    pending_.clear();
}

QStringList PendingWrites::Tables() const {
    QStringList paths;
    for (const Pending& pending : pending_) {
        if (!pending.Replacement.isEmpty() || pending.Writes->HasWrites())
            paths << FromEnginePath(pending.Table->Path());
    }
    return paths;
}
