#pragma once

#include "backup/transfer/pending_writes.h"
#include "backup/transfer/transfer_plan.h"

/// The key that each selected tree node will have. A node never changes its tree.
std::map<StandardKey, StandardKey> MapNodes(const TransferJob& job);

/// Writes the planned nodes and their full texts. A published node that the destination has stays as it is.
void CopyNodes(const TransferJob& job, const TransferPlan& plan, PendingWrites& writes);

/// Files the copied questions under their nodes, where they are not filed already. A migration files them under a
/// teacher's category only where the target holds it as the source does.
void CopyClassifications(const TransferJob& job, const TransferPlan& plan, PendingWrites& writes);
