#pragma once

#include <QDateTime>

#include "backup/transfer/transfer_plan.h"

/// The names of what the import will write are the source's, since the rows are not in the destination yet.
ImportPreview PreviewOf(const TransferJob& job, const TransferPlan& plan);

/// Adds an entry to importlog.txt in the destination's folder: who imported which questions, descriptions and pictures,
/// and their new ids. Throws a Failure.
void AppendImportLog(const QString& folder, const QDateTime& time, const QString& importer, const TransferPlan& plan,
                     const IdMap& pictures);
