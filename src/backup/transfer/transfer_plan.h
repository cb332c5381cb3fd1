#pragma once

#include <map>
#include <optional>
#include <vector>

#include "backup/transfer/owner_map.h"
#include "backup/transfer/transfer_job.h"
#include "database/quick_test_set.h"

/// Old id to new id.
using IdMap = std::map<int, int>;

/// The new id, or the old one when the map has none: a reference to a record outside the transfer stays as it is.
int MappedId(const IdMap& map, int id);

struct TablePlan {
    /// Also of the records that the destination has already, and that are not copied.
    IdMap NewIds;
    /// The old ids of the rows to write, in order.
    std::vector<int> Copied;
    /// The new ids that were handed out as unused.
    std::vector<int> MustBeFree;
};

/// The id that everything will have in the destination.
struct TransferPlan {
    std::map<TableCode, TablePlan> Tables;
    OwnerMap Owners;
    std::map<StandardKey, StandardKey> Nodes;
    /// For the exams that stay behind: the copied exam that takes over the questions written in them.
    IdMap HeirsOfExams;
    /// A set that the destination must be given first.
    std::optional<QuickTestSet> NewQuickTestSet;
    /// The destination's private print schemes of the exams written over, which no exam will name afterwards.
    std::vector<int> SchemesLeftBehind;

    const TablePlan& Of(TableCode table) const { return Tables.at(table); }
};

/// Decides every id, asking about conflicts on the way. Writes nothing. Throws a Failure when an id range is full.
TransferPlan PlanTransfer(const TransferJob& job);

/// Throws when the destination holds an id that the plan takes to be unused.
void CheckIdsAreFree(const TransferJob& job, const TransferPlan& plan, TableCode table);
