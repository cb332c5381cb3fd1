#pragma once

#include <optional>

#include "backup/transfer/transfer_plan.h"

class Clock;

/// Plans the job, lets the teacher confirm it where that is due, and writes it. Answers the plan that was carried out;
/// nothing when it was declined. The whole source is read before the first change reaches the destination.
/// Throws a Failure.
std::optional<TransferPlan> RunTransferJob(const TransferJob& job, const Clock& clock);
