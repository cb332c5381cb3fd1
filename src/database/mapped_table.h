#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "database/field_map.h"
#include "database/table_key.h"

namespace dbf {
class Batch;
class Table;
}  // namespace dbf
class DatabaseFolder;
class TableBinding;

/// What the untyped half of Table needs to know about a row type.
struct RowType {
    const char* TableName;
    void (*Map)(void* row, FieldMap& fields);
    /// Runs the map over a blank row.
    void (*Describe)(FieldMap& fields);
    /// The tag, named like its field, that holds the rows' ids; null when they have none.
    const char* IdTag;
};

enum class WalkOrder { Forward, Backward };

/// Tells whether a table may have changed between two looks, by this program or another: while it stays the same, what
/// was read from the table still holds. A closed and reopened table has a new one.
struct TableRevision {
    std::uint64_t Opening = 0;  ///< 0 while the table is absent.
    std::uint64_t Rows = 0;

    friend bool operator==(const TableRevision&, const TableRevision&) = default;
};

/// Makes the writes to one table, until Commit, a single change that is synced once, and keeps other programs from
/// writing meanwhile. Destroyed without Commit, it undoes them. Batches nest; the outermost Commit writes.
class [[nodiscard]] TableBatch {
public:
    explicit TableBatch(dbf::Table& table);
    TableBatch(TableBatch&&) noexcept;
    ~TableBatch();

    void Commit();

private:
    std::unique_ptr<dbf::Batch> batch_;
};

/// One pass over some rows of a table.
class RowWalk {
public:
    virtual ~RowWalk() = default;

    /// Moves to the next row, at first to the first. False when there is none.
    virtual bool Next() = 0;
    virtual RowPlace Read(void* row) = 0;
};

/// The untyped half of Table, which keeps the table engine out of everybody's includes. Use Table.
class MappedTable {
public:
    MappedTable(const DatabaseFolder& folder, const RowType& type) : folder_(folder), type_(type) {}

    /// A null tag walks the whole table in stored order.
    std::unique_ptr<RowWalk> Walk(const char* tag, const TableKey& key, WalkOrder order);
    RowPlace Append(void* row);
    RowPlace Update(RowPlace place, int id, void* row);
    void Delete(RowPlace place, int id);
    int DeleteMatching(const char* tag, const TableKey& key);
    int NextId(std::optional<IdRange> range);
    TableBatch BeginBatch();
    void Pack();
    bool Exists();
    bool HasField(const char* field);
    TableRevision Revision();
    /// Lets go of the files until the next use.
    void Close() { binding_.reset(); }

private:
    /// Null when the table is absent. Where the folder refuses opening for writing, as one made read-only, the table
    /// is opened for reading alone, so that what only reads still does.
    TableBinding* ForReading();
    /// Opens the table for writing, also when it was opened for reading alone: a write then fails with why, or works
    /// again once the folder may be written.
    TableBinding& ForWriting();
    void Bind(dbf::Table table, bool readingOnly);
    /// ForWriting for a change to the rows, which a course that was taken away no longer takes.
    TableBinding& ForChanging();

    const DatabaseFolder& folder_;
    const RowType& type_;
    std::shared_ptr<TableBinding> binding_;
    std::uint64_t opening_ = 0;
    /// The binding was opened for reading alone.
    bool readingOnly_ = false;
    /// Where the search for a gap in a full id range goes on.
    int lastGap_ = 0;
};
