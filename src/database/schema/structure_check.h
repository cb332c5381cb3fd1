#pragma once

#include <string>

#include "database/schema/table_definition.h"
#include "platform/dbf/table.h"

/// Whether the table has exactly the definition's fields, in any order, and at least its tags. An integer field passes
/// for a numeric one and a binary memo for a memo. A retired definition has no structure to differ from.
bool TableMatchesDefinition(const dbf::Table& table, const TableDefinition& definition);

/// The row's key in the definition's key tag, padding included. `fallback` when the definition has no key tag; empty
/// when the row lacks a field of the key.
std::string KeyTextOfRecord(const TableDefinition& definition, const dbf::Row& row, const std::string& fallback = {});

/// The definition as the table engine takes it.
std::vector<dbf::FieldDefinition> EngineFields(const TableDefinition& definition);
std::vector<dbf::TagDefinition> EngineTags(const TableDefinition& definition);
/// Only the tags that can be built over these fields, which may be those of an older edition.
std::vector<dbf::TagDefinition> EngineTags(const TableDefinition& definition,
                                           const std::vector<dbf::FieldDefinition>& fields);
