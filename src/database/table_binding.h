#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "database/database_error.h"
#include "database/database_settings.h"
#include "database/row_codec.h"
#include "database/schema/key_expression.h"

/// What a table that lacks a field or tag which the program needs is told: the databases are older than the program.
/// `kind` is "field" or "tag"; `details`, such as the table's file and fields, is for the support person.
[[nodiscard]] DatabaseError OutdatedTableError(const QString& supportContact, const QString& table, QStringView kind,
                                               const QString& name, const QString& details = {});

/// A row type joined to an open table. It is the schema guard: a field or tag that the code asks for and the table
/// lacks throws a DatabaseError of kind Outdated. Errors of the engine pass through.
class TableBinding {
public:
    TableBinding(dbf::Table table, const RowType& type, const DatabaseSettings& settings);

    dbf::Table& Engine() { return table_; }

    /// The text to seek in the tag. Throws when the table lacks the tag.
    std::string KeyText(const char* tag, const TableKey& key);

    RowPlace Decode(const dbf::Row& stored, void* row) const;
    void Encode(void* row, dbf::Record& stored) const { codec_.Encode(row, stored); }
    RowPlace PlaceOf(const dbf::Row& stored) const;

    /// The live row that was read from `place`, wherever a pack has moved it; for rows with ids, the one with `id`.
    std::optional<dbf::Cursor> Locate(RowPlace place, int id);

private:
    const std::vector<KeyTerm>& TermsOf(const char* tag);
    std::string TermText(const KeyTerm& term, const TableKey::Part& part) const;
    std::vector<int> IdentifyingFields() const;
    [[noreturn]] void ReportOutdated(QStringView kind, const char* name, const QString& details = {}) const;

    dbf::Table table_;
    const RowType& type_;
    QString supportContact_;
    RowCodec codec_;
    std::vector<int> identifyingFields_;
    std::map<std::string, std::vector<KeyTerm>, std::less<>> terms_;
};
