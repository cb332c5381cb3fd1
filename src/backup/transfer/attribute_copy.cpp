/*
 * Copies attributes in two passes. The first moves the values of the rows that were written,
 * giving each its owner's new id, and collects the attribute keys it meets. The second copies the
 * definitions of just those keys, so it has to come after all three value tables are done.
 */
#include "backup/transfer/attribute_copy.h"

#include <set>

namespace {

// The owner's id in the destination, found through the table name and row id that the value
// carries. Nothing when the name is not that of a transfer table or the row was not written; such
// a value is left behind.
std::optional<int> NewOwnerOf(const dbf::Row& value, const std::map<TableCode, IdMap>& written) {
    const TransferTable* table = FindTransferTable(TextIn(value, "table_name"));
    if (!table || !written.contains(table->Code))
        return std::nullopt;
    const IdMap& rows = written.at(table->Code);
    const auto row = rows.find(IdIn(value, "table_id"));
    return row == rows.end() ? std::nullopt : std::optional(row->second);
}

void CopyDefinitions(const TransferJob& job, const QString& name, const std::set<std::string>& keys,
                     PendingWrites& writes) {
    const dbf::Table* source = FindStoredTable(job.Source.Tables, name);
    if (!source)
        return;
    for (const dbf::Cursor& definition : source->Rows()) {
        if (!keys.contains(definition.Text("attr_key")))
            continue;
        // Opened inside the loop, so a table with nothing to copy is not opened for writing.
        dbf::Table& destination = writes.Open(job.Destination.Tables, name);
        // The table refuses a definition that it holds already.
        std::ignore = destination.Append(destination.NewRecord().CopyFrom(definition));
    }
}

}  // namespace

void CopyAttributes(const TransferJob& job, const std::map<TableCode, IdMap>& written, PendingWrites& writes) {
    std::set<std::string> keys;
    for (const QString& name : {u"charattributes"_qs, u"enumattributes"_qs, u"memoattributes"_qs}) {
        const dbf::Table* source = FindStoredTable(job.Source.Tables, name);
        if (!source)
            continue;
        for (const dbf::Cursor& value : source->Rows()) {
            const std::optional<int> owner = NewOwnerOf(value, written);
            if (!owner)
                continue;
            dbf::Table& destination = writes.Open(job.Destination.Tables, name);
            dbf::Record moved = destination.NewRecord();
            moved.CopyFrom(value).SetText("table_id", std::to_string(*owner));
            // Lower case, as the attribute lookup in existing_records.cpp builds its key.
            moved.SetText("table_name", TextIn(value, "table_name").toLower().toStdString());
            // The key is worked out only after both owner fields are set, so that it names the new
            // owner. For a row 12 written as 40, it is the attribute of row 40 that is looked for.
            dbf::Record row =
                RowToWrite(destination, "PRIMARYKEY", moved.Evaluate("table_name+table_id+attr_key"), moved);
            StoreRow(destination, row);
            keys.insert(value.Text("attr_key"));
        }
    }
    CopyDefinitions(job, u"attributes"_qs, keys, writes);
    CopyDefinitions(job, u"enumvalues"_qs, keys, writes);
}
