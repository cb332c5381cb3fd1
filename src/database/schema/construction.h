#pragma once

#include <QString>

#include "database/database_settings.h"
#include "database/schema/table_definition.h"

namespace dbf {
class Table;
}
class DatabaseFolder;

// Making tables and folders of tables. Failures throw. With DatabaseSettings::Deferred nothing is synced.

/// Creates the table in the folder, without any rows. It must not exist yet.
dbf::Table CreateTableFromDefinition(const QString& folder, const TableDefinition& definition,
                                     const dbf::Options& options = {});

/// Gives a table that was just created the rows that it starts with: two accounts for `users`, the default print scheme
/// for `printopt`, none for any other.
void AddDefaultRows(const DatabaseFolder& folder, const TableDefinition& definition);

/// Makes the folder hold one table of every definition that is not retired, with the default rows. Other files in it
/// are deleted; subfolders stay.
void BuildBlankDatabase(const QString& folder, const DatabaseSettings& settings);

/// Creates the folder, and those tables of a course or a management folder that it lacks, with their default rows.
void CreateMissingTables(const QString& folder, TableLocation location, const DatabaseSettings& settings);

/// The XML of the print scheme that every course starts with.
QString DefaultPrintSchemeXml();
