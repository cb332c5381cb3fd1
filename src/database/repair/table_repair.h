#pragma once

#include <QString>

#include "database/database_settings.h"

/// Rebuilds a table from whatever whole rows its data file holds, with their memos and fresh tags. Copies of the old
/// files are kept until the new ones are in place. Throws DatabaseError, leaving the files as they were.
void RepairTable(const QString& folder, const QString& name, const DatabaseSettings& settings);

/// Puts the old files back if a repair of the table was cut off while it was replacing them.
void UndoInterruptedRepair(const QString& folder, const QString& name);
