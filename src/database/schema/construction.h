#pragma once

#include <QString>

#include "database/schema/table_definition.h"
#include "platform/dbf/options.h"

namespace dbf {
class Table;
}

/// Creates the table in the folder, without any rows. It must not exist yet. Failures throw DatabaseError.
dbf::Table CreateTableFromDefinition(const QString& folder, const TableDefinition& definition,
                                     const dbf::Options& options = {});

/// The XML of the print scheme that every course starts with.
QString DefaultPrintSchemeXml();
