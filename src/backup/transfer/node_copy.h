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

/// The source ids of the copied questions, in the plan's order, that an import from another course files only under
/// categories that the destination does not have, nor gets from the import: they are filed so, as in their own course,
/// but stand in none of this course's categories. Empty for a backup and for an import from the same course.
std::vector<int> QuestionsFiledOnlyElsewhere(const TransferJob& job, const TransferPlan& plan);
