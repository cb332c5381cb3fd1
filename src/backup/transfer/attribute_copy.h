#pragma once

#include "backup/transfer/pending_writes.h"
#include "backup/transfer/transfer_plan.h"

/// Gives the rows that were written the attributes that they have in the source, and the destination any definitions
/// that it lacks to read them.
void CopyAttributes(const TransferJob& job, const std::map<TableCode, IdMap>& written, PendingWrites& writes);
