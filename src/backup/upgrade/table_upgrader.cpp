/*
 * Rebuilds tables as drafts in a scratch folder and puts each finished draft in the place of the
 * real table, in the same folder or in another. MoveUsers records in `newOwners_` which user ids
 * changed, and later calls translate owners with it, so it has to run before tables with owners
 * are upgraded or moved. An unreadable source becomes an entry in `problems_` and is skipped,
 * while a failed write ends the call. Sources copied elsewhere are only listed in `moved_`, with
 * whether all their rows found a place; deleting them is left to the caller.
 */
#include "backup/upgrade/table_upgrader.h"

#include <ranges>

#include "backup/upgrade/moved_pictures.h"
#include "common/debug_log.h"
#include "common/installation.h"
#include "common/wording.h"
#include "database/accounts.h"
#include "database/repair/table_repair.h"
#include "database/schema/structure_check.h"
#include "database/table_files.h"
#include "database/table_opener.h"
#include "platform/system/file_layer.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

namespace {

const QString kUsers = u"users"_qs;

void LogError(const QString& path) {
    WriteDebugLog(u"HENNSVIK ERROR: "_qs + path);
}

/// Runs `write`, and names the table in any failure.
template <class Write>
void Writing(const TableAddress& table, Write&& write) {
    try {
        write();
    } catch (const std::runtime_error& error) {
        LogError(table.Path());
        throw Failure(u"The table %1 could not be upgraded.\n\n%2"_qs.arg(table.Path(), MessageOf(error)));
    }
}

bool HasRows(const dbf::Table& table) {
    return table.NewCursor().Top();
}

// Opens the table without any attempt at repair, and closes it again before returning, so that
// Tidy can delete it.
bool IsReadableTable(const TableAddress& table) {
    try {
        dbf::Table::Open(EnginePath(table.Path()), {.Mode = dbf::Access::ReadOnly, .Files = &SuiteFiles()});
        return true;
    } catch (const dbf::Error&) {
        return false;
    }
}

void RenameTable(const TableAddress& from, const TableAddress& to) {
    if (to.Exists())
        to.KeepAsBackup();
    // Commits that only the journal holds would be dropped by a journal that a cut-off renaming left behind.
    SettleJournal(from.Folder, from.Name);
    // The data file comes first in the list and goes last, so that a renaming that was cut off is taken up again.
    const QStringList files = TableFiles(from.Folder, from.Name);
    for (const QString& file : files | std::views::reverse)
        MoveFileReplacing(file, ResolvePath(to.Folder, to.Name + file.right(4).toLower()));
}

}  // namespace

TableUpgrader::TableUpgrader(const Installation& installation, DatabaseSettings settings,
                             const UpgradeObserver& observer, UpgradeJournal* journal)
    : installation_(installation), settings_(std::move(settings)), observer_(observer), journal_(journal) {}

void TableUpgrader::Tidy(const QString& folder, const TableDefinition& definition) const {
    const TableAddress table{folder, definition.FileName};
    UndoInterruptedRepair(folder, table.Name);
    // Other files bear the names of retired tables, such as the status file of a backup.
    if (definition.Retired && IsReadableTable(table))
        table.Delete();
    if (const TableAddress old{folder, definition.OldName}; !old.Name.isEmpty() && old.Exists())
        RenameTable(old, table);
}

void TableUpgrader::UpgradeInPlace(const TableAddress& table, const QString& deliveredFolder) {
    std::optional<dbf::Table> rows = Open(table);
    if (!rows)
        return;
    const std::optional<dbf::Table> delivered = Open({deliveredFolder, table.Name});
    const UserIdMap& owners = NewOwnersIn(table);
    // New ids matter only to a table that has a `user_id` column and at least one row. Without
    // such a change or a delivery, a table of the current structure is left untouched.
    const bool ownersChange = !owners.empty() && rows->FindField("user_id") && HasRows(*rows);
    if (!delivered && !ownersChange && TableMatchesDefinition(*rows, *FindTableDefinition(table.Name)))
        return;

    Writing(table, [&] {
        // The order decides who wins a shared key, since AddRows leaves out a row whose key an
        // earlier table brought. If the delivery and the table both have key 7, the delivered row
        // stays. Default rows only fill what is still missing.
        TableDraft draft = NewDraft(table);
        if (delivered)
            draft.AddRows(*delivered);
        KeepDisplacedRows(table, draft.AddRows(*rows, owners).Displaced);
        draft.AddDefaultRows();
        rows.reset();
        Replace(table, draft, table.Folder);
    });
}

void TableUpgrader::MoveUsers(const QString& folder, int areaId) {
    const TableAddress source{folder, kUsers};
    const TableAddress target{installation_.BrandFolder(), kUsers};
    const std::optional<dbf::Table> users = Open(source);
    if (!users)
        return;

    Writing(target, [&] {
        UndoInterruptedRepair(target.Folder, target.Name);
        TableDraft draft = NewDraft(target);
        // A brand without users starts from this folder's table as it is, ids included. MergeUsers
        // then finds the names present and maps id 5 to 5, a pair that is dropped below. With an
        // existing target, user 5 may be found there as 2, and the pair 5 to 2 is kept.
        draft.AddRows(target.Exists() ? OpenOrRepairTable(target.Folder, target.Name, settings_) : *users);
        draft.AddDefaultRows();
        UserIdMap ids = draft.MergeUsers(*users);
        Replace(target, draft, folder);

        // Accounts works on the target folder, so the merged users must be in place first. A
        // negative area grants nothing, and administrators are passed over.
        const Accounts accounts(target.Folder, settings_);
        for (const UserId user : ids | std::views::values) {
            if (areaId >= 0 && !accounts.IsAdministrator(user))
                accounts.GrantArea(user, areaId);
        }
        std::erase_if(ids, [](const auto& change) { return change.first == change.second; });
        newOwners_.emplace_back(folder, std::move(ids));
    });
    moved_.push_back({source, true});
}

void TableUpgrader::Move(const TableAddress& source, const QStringList& destinations, RowDistribution& distribution,
                         const QString& deliveredFolder) {
    const std::optional<dbf::Table> rows = destinations.isEmpty() ? std::nullopt : Open(source);
    if (!rows)
        return;
    // Starts with all rows and loses those that reach a destination. Of 10 rows with 9 placed, one
    // remains, and the source is listed as not wholly moved. An empty source counts as moved.
    std::set<dbf::RecordNumber> unplaced;
    for (const dbf::Cursor& row : rows->Rows())
        unplaced.insert(row.Number());

    for (const QString& destination : destinations) {
        const TableAddress target{destination, source.Name};
        const RowFilter wanted = [&](const dbf::Row& row) { return distribution.BelongsIn(target, row); };
        Writing(target, [&] {
            // A step that the journal has as done is not repeated, but the attributes, pictures
            // and arrivals below are, because they come after the recorded step. If the target
            // refuses the rows, they stay in `unplaced`.
            if (!journal_->IsDone(source.Folder, target) && !MoveInto(target, source, *rows, wanted, deliveredFolder))
                return;
            CopyAttributesOf(source, *rows, wanted, destination, settings_);
            if (source.Name == u"quests")
                CopyMovedPictures(source.Folder, destination, installation_.ArchivePassword());
            for (const dbf::Cursor& row : rows->Rows()) {
                if (!wanted(row))
                    continue;
                distribution.NoteArrival(target, row);
                unplaced.erase(row.Number());
            }
        });
    }
    moved_.push_back({source, unplaced.empty()});
}

void TableUpgrader::ReportProblem(const QString& path, const std::exception& error) {
    LogError(path);
    problems_ += MessageOf(error);
}

/// Nothing when the table is missing or cannot be read.
std::optional<dbf::Table> TableUpgrader::Open(const TableAddress& table) {
    // An empty folder is how callers say that there is no delivery; like a missing table, it is
    // not a problem.
    if (table.Folder.isEmpty() || !table.Exists())
        return std::nullopt;
    try {
        return OpenOrRepairTable(table.Folder, table.Name, settings_);
    } catch (const DatabaseError& error) {
        // A full disk or a lock passes: better to stop, and do everything in its order the next time.
        if (error.Reason() == DatabaseError::Kind::Failed)
            throw;
        ReportProblem(table.Path(), error);
        return std::nullopt;
    }
}

// Without a journal, ids stay as they are. A table that this upgrade has already written has the
// new ids: with 5 to 2 and 2 to 9, translating twice would turn user 5 into 9. The reference may
// point into `newOwners_`, so it must not be kept across a call of MoveUsers.
const UserIdMap& TableUpgrader::NewOwnersIn(const TableAddress& table) const {
    static const UserIdMap unchanged;
    if (!journal_ || journal_->WasWritten(table))
        return unchanged;
    for (const auto& [folder, owners] : newOwners_) {
        if (IsInsideFolder(table.Folder, folder))
            return owners;
    }
    return unchanged;
}

TableDraft TableUpgrader::NewDraft(const TableAddress& table) const {
    return TableDraft(*FindTableDefinition(table.Name), installation_, settings_, observer_.Working);
}

/// Whether the target has the wanted rows afterwards.
bool TableUpgrader::MoveInto(const TableAddress& target, const TableAddress& source, const dbf::Table& rows,
                             const RowFilter& wanted, const QString& deliveredFolder) {
    UndoInterruptedRepair(target.Folder, target.Name);
    std::optional<dbf::Table> present = Open(target);
    if (!present && target.Exists())
        return false;
    if (present && HasRows(*present) && target.Name != u"printopt")
        return false;

    TableDraft draft = NewDraft(target);
    if (present)
        draft.AddRows(*present, NewOwnersIn(target));
    if (const std::optional<dbf::Table> delivered = Open({deliveredFolder, source.Name}))
        draft.AddRows(*delivered);
    draft.AddDefaultRows();
    present.reset();
    // Only the source's rows count as added here: if there are none, the target is not written,
    // even when the delivery had rows for it.
    const TableDraft::Intake intake = draft.AddRows(rows, NewOwnersIn(source), wanted);
    KeepDisplacedRows(source, intake.Displaced);
    if (intake.Added > 0)
        Replace(target, draft, source.Folder);
    return true;
}

void TableUpgrader::KeepDisplacedRows(const TableAddress& source, int count) const {
    if (count == 0)
        return;
    // Has to happen while the table still has its old rows, so callers do it before Replace. The
    // copy also makes HoldsRows in upgrade.cpp keep a folder that would otherwise be removed.
    source.CopyAsBackup();
    observer_.Warn(
        u"%1 of the table %2 had to make way for others with the same ID#.  A copy of the table as it was has "
        "been kept, with \".bak\" added to its name."_qs.arg(FormatCountWithNoun(count, u"row"_qs, u"rows"_qs),
                                                             source.Path()));
}

void TableUpgrader::Replace(const TableAddress& target, const TableDraft& draft, const QString& sourceFolder) const {
    // The journal gets the swap as a callback, under the same source folder and target that Move
    // asks IsDone about.
    if (journal_)
        journal_->RecordStep(sourceFolder, target, draft.DataFile(), [&] { draft.Replace(target); });
    else
        draft.Replace(target);
}

bool IsAttributeTable(const QString& name) {
    return name.contains(u"attributes") || name == u"enumvalues";
}
