#pragma once

#include <QString>

#include "database/database_settings.h"

/// Rebuilds a table from whatever whole rows its data file holds, with their memos and fresh tags. Copies of the old
/// files are kept until the new ones are in place. Throws DatabaseError, leaving the files as they were.
void RepairTable(const QString& folder, const QString& name, const DatabaseSettings& settings);

/// Puts the old files back if a repair of the table was cut off while it was replacing them.
void UndoInterruptedRepair(const QString& folder, const QString& name);

/// Puts copies of the table's files in `sourceFolder` in the place of those in `folder`, as a repair does: all of them
/// or, once UndoInterruptedRepair has run, none. Throws a Failure.
void ReplaceTableFiles(const QString& folder, const QString& name, const QString& sourceFolder);
