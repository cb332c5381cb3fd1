#pragma once

#include <QString>

#include "database/database_settings.h"
#include "platform/dbf/table.h"

/// Opens a table that exists. Unless the settings are read-only, a lost index is rebuilt from the schema and a damaged
/// table is repaired first. Throws DatabaseError.
dbf::Table OpenOrRepairTable(const QString& folder, const QString& name, const DatabaseSettings& settings);
