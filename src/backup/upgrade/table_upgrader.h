#pragma once

#include "backup/upgrade/row_distribution.h"
#include "backup/upgrade/table_draft.h"
#include "backup/upgrade/upgrade.h"
#include "backup/upgrade/upgrade_journal.h"

/// Upgrades single tables, where they are or into other folders. A table that cannot be read is left alone and named
/// in Problems; when one cannot be written the call throws a Failure, and the table is as it was.
class TableUpgrader {
public:
    /// Without a journal an interrupted upgrade cannot be taken up again, and nothing may be moved.
    TableUpgrader(const Installation& installation, DatabaseSettings settings, const UpgradeObserver& observer,
                  UpgradeJournal* journal = nullptr);

    /// Gives the table its present name if it is stored under its old one, and deletes it if it is retired.
    void Tidy(const QString& folder, const TableDefinition& definition) const;

    /// Rebuilds the table if its structure is old, its owners have new ids, or `deliveredFolder` has a copy of it.
    /// The rows of that copy replace those with the same keys.
    void UpgradeInPlace(const TableAddress& table, const QString& deliveredFolder = {});

    /// Merges a folder's users into the brand's, by name, and lets them open `areaId` (unless it is -1). From then on
    /// the rows of that folder and all below it get their owners' new ids.
    void MoveUsers(const QString& folder, int areaId);

    /// Copies each row to the destinations in which it belongs. Print schemes are merged; any other table is taken
    /// only by a destination whose own is empty. The source stays; see Moved.
    void Move(const TableAddress& source, const QStringList& destinations, RowDistribution& distribution,
              const QString& deliveredFolder = {});

    const std::vector<MovedTable>& Moved() const { return moved_; }
    const QStringList& Problems() const { return problems_; }
    void ReportProblem(const QString& path, const std::exception& error);

private:
    std::optional<dbf::Table> Open(const TableAddress& table);
    const UserIdMap& NewOwnersIn(const TableAddress& table) const;
    TableDraft NewDraft(const TableAddress& table) const;
    bool MoveInto(const TableAddress& target, const TableAddress& source, const dbf::Table& rows,
                  const RowFilter& wanted, const QString& deliveredFolder);
    void KeepDisplacedRows(const TableAddress& source, int count) const;
    void Replace(const TableAddress& target, const TableDraft& draft, const QString& sourceFolder) const;

    const Installation& installation_;
    DatabaseSettings settings_;
    const UpgradeObserver& observer_;
    UpgradeJournal* journal_;
    std::vector<std::pair<QString, UserIdMap>> newOwners_;  ///< By the folder that the users came from.
    std::vector<MovedTable> moved_;
    QStringList problems_;
};

/// The attribute tables have had one structure from the start.
bool IsAttributeTable(const QString& name);
