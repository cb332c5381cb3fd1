#pragma once

#include <QString>

#include "database/database_settings.h"
#include "database/schema/table_definition.h"

class DatabaseFolder;

// Filling folders with the tables that a new database has. Failures throw DatabaseError. With
// DatabaseSettings::Deferred nothing is synced.

/// Gives a table that was just created the rows that it starts with: two accounts for `users`, the default print scheme
/// for `printopt`, none for any other.
void AddDefaultRows(const DatabaseFolder& folder, const TableDefinition& definition);

/// Makes the folder hold one table of every definition that is not retired, with the default rows. Other files in it
/// are deleted; subfolders stay.
void BuildBlankDatabase(const QString& folder, const DatabaseSettings& settings);

/// Creates the folder, and those tables of a course or a management folder that it lacks, with their default rows.
void CreateMissingTables(const QString& folder, TableLocation location, const DatabaseSettings& settings);
