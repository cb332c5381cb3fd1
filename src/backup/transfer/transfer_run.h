#pragma once

#include <optional>

#include "backup/transfer/transfer_plan.h"

class Clock;

/// A job that was carried out.
struct TransferResult {
    TransferPlan Plan;
    /// What was left out although it was chosen, in sentences for the teacher.
    QStringList Shortfalls;
    /// What the teacher should know of what was written, in sentences.
    QStringList Notes;
};

/// Plans the job, lets the teacher confirm it where that is due, and writes it. Answers nothing when it was
/// declined. The whole source is read before the first change reaches the destination. Throws a Failure.
std::optional<TransferResult> RunTransferJob(const TransferJob& job, const Clock& clock);
