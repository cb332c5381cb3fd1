#pragma once

#include <QString>

#include "database/database_error.h"
#include "database/schema/table_definition.h"
#include "platform/dbf/options.h"

namespace dbf {
class Table;
}

/// Thrown when the table to be created exists already.
class TableExists : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

/// Creates the table in the folder, without any rows. It must not exist yet: then TableExists is thrown. Other failures
/// throw DatabaseError, and may leave an empty table behind.
dbf::Table CreateTableFromDefinition(const QString& folder, const TableDefinition& definition,
                                     const dbf::Options& options = {});

/// The XML of the print scheme that every course starts with.
QString DefaultPrintSchemeXml();
