/*
 * Finds, compares and stores the destination rows that a copy writes, and copies a table's files
 * whole where that can replace writing rows. A record carries its own number from lookup to
 * storing, and that number decides between appending and updating. RowsInPlace does the lookups
 * for many keys up front, while RowToWrite and StoreRow handle one row at a time.
 */
#include "backup/transfer/pending_writes.h"

#include <algorithm>
#include <array>

#include "backup/transfer/transfer_tables.h"
#include "database/engine_errors.h"
#include "database/import_undo.h"
#include "database/schema/structure_check.h"
#include "database/table_files.h"
#include "platform/system/file_layer.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

RowsInPlace::RowsInPlace(dbf::Table& destination, const char* tag, const std::vector<std::string>& keys)
    : table_(destination) {
    // With no rows to find, numbers_ stays empty and RowToWrite starts each key as a new record.
    if (destination.RecordCount() == 0)
        return;
    numbers_.reserve(keys.size());
    StoredRows rows(destination, tag, true);
    for (const std::string& key : keys) {
        if (const dbf::Cursor* row = rows.Find(key))
            numbers_.emplace(key, row->Number());
    }
}

dbf::Record RowsInPlace::RowToWrite(const std::string& key, const dbf::Row& source) const {
    const auto found = numbers_.find(key);
    if (found == numbers_.end())
        return std::move(table_.NewRecord().CopyFrom(source));
    // Only what differs is set, so that a row that changes in one field is written in that field alone.
    dbf::Record row = table_.Read(found->second);
    row.CopyChangesFrom(source);
    return row;
}

void RowsInPlace::Store(const std::string& key, dbf::Record& row) {
    // A row restored over itself is left alone.
    if (!row.IsChanged())
        return;
    StoreRow(table_, row);
    // A later RowToWrite with this key then reads the row just appended instead of making a second
    // one. For an updated row the entry exists already, and emplace leaves it.
    numbers_.emplace(key, row.Number());
}

bool IsLaidOutAsNew(const dbf::Table& table, const QString& name) {
    const TableDefinition* definition = FindTableDefinition(name);
    if (!definition)
        return false;
    // Field names are compared without regard to case, but type, width and decimals must match
    // exactly.
    const auto same = [](const dbf::FieldDefinition& a, const dbf::FieldDefinition& b) {
        return QString::fromStdString(a.Name).compare(QString::fromStdString(b.Name), Qt::CaseInsensitive) == 0 &&
               a.Type == b.Type && a.Width == b.Width && a.Decimals == b.Decimals;
    };
    return std::ranges::equal(table.Fields(), EngineFields(*definition), same) &&
           table.Tags() == EngineTags(*definition);
}

bool HoldsSameCommit(const dbf::Table& one, const dbf::Table& other) {
    constexpr std::size_t kHead = 32;
    const auto head = [](const dbf::Table& table) {
        std::array<char, kHead> bytes{};
        const std::size_t read =
            TranslatingErrors([&] { return SuiteFiles().Open(table.Path(), dbf::OpenMode::Read)->Read(0, bytes); });
        // A file shorter than 32 bytes has no head to compare, and the check on first below makes
        // two such files count as different.
        return read == kHead ? std::optional(bytes) : std::nullopt;
    };
    const auto first = head(one);
    return first && first == head(other);
}

bool HoldSameMemos(const dbf::Table& one, const dbf::Table& other) {
    const auto memos = [](const dbf::Table& table) {
        // Cutting four characters takes off the extension, so a path ending in exams.dbf leads to
        // exams.fpt. Both memo files are read whole.
        return TryReadFileBytes(ResolvePath(FromEnginePath(table.Path()).chopped(4) + u".fpt"_qs));
    };
    return memos(one) == memos(other);
}

bool StandsWithoutJournal(const dbf::Table& table) {
    return !PathExists(ResolvePath(FromEnginePath(table.Path()).chopped(4) + u".jnl"_qs));
}

void CopyTableAsFiles(const dbf::Table& table, const DatabaseFolder& folder, const QString& name) {
    dbf::Options options = folder.Options().Engine;
    // The copy needs a file layer to write through, so the suite's own stands in when the folder's
    // options name none.
    if (!options.Files)
        options.Files = &SuiteFiles();
    // Named as a table made from its definition would be.
    const TableDefinition* definition = FindTableDefinition(name);
    const QString fileName = definition ? definition->FileName : name;
    TranslatingErrors([&] { table.CopyTo(EnginePath(TableFilePath(folder.Folder(), fileName)), options); });
}

dbf::Record RowToWrite(const dbf::Table& destination, const char* tag, const std::string& key, const dbf::Row& source) {
    std::optional<dbf::Record> existing = destination.Find(tag, key);
    dbf::Record row = existing ? std::move(*existing) : destination.NewRecord();
    // The source's id fields come along too, so a caller that renumbers must set them afterwards,
    // as CopyNodes does. The record number stays that of the destination's row.
    row.CopyFrom(source);
    return row;
}

void StoreRow(dbf::Table& table, dbf::Record& row) {
    // Number 0 marks a record that is not in the table yet. Any result but Done ends in a Failure,
    // so a refused row cannot go unnoticed.
    if ((row.Number() == 0 ? table.Append(row) : table.Update(row)) != dbf::WriteResult::Done)
        throw Failure(u"The table %1 refused a row, because it holds one with the same key."_qs.arg(
            FromEnginePath(table.Path())));
}
