#include "backup/transfer/pending_writes.h"

#include <algorithm>

#include "database/table_files.h"

dbf::Table& PendingWrites::Open(const DatabaseFolder& folder, const QString& name) {
    dbf::Table& table = folder.OpenTable(name);
    if (std::ranges::find(tables_, &table) == tables_.end()) {
        batches_.push_back(table.BeginBatch());
        tables_.push_back(&table);
    }
    return table;
}

void PendingWrites::Commit() {
    for (dbf::Batch& batch : batches_)
        batch.Commit();
}

void PendingWrites::Abandon() {
    batches_.clear();
    tables_.clear();
}

QStringList PendingWrites::Tables() const {
    QStringList paths;
    for (const dbf::Table* table : tables_)
        paths << FromEnginePath(table->Path());
    return paths;
}

dbf::Record RowToWrite(const dbf::Table& destination, const char* tag, const std::string& key, const dbf::Row& source) {
    std::optional<dbf::Record> existing = destination.Find(tag, key);
    dbf::Record row = existing ? std::move(*existing) : destination.NewRecord();
    row.CopyFrom(source);
    return row;
}

void StoreRow(dbf::Table& table, dbf::Record& row) {
    if ((row.Number() == 0 ? table.Append(row) : table.Update(row)) != dbf::WriteResult::Done)
        throw Failure(u"The table %1 refused a row, because it holds one with the same key."_qs.arg(
            FromEnginePath(table.Path())));
}
