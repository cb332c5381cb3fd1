#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/dbf/cursor.h"
#include "platform/dbf/definition.h"
#include "platform/dbf/error.h"
#include "platform/dbf/lock.h"
#include "platform/dbf/options.h"
#include "platform/dbf/record.h"

namespace dbf {

enum class [[nodiscard]] WriteResult{
    Done,
    DuplicateKey,  ///< Refused by a tag with Uniqueness::Refuse. Nothing changed, and an open batch goes on.
};

/// An open FoxPro table: a `.dbf` data file with its `.cdx` index and `.fpt` memos. A handle: copies share the open
/// files, which close when the last copy, cursor, lock and batch is gone. For one thread at a time.
///
/// Every write is all-or-nothing and takes the locks it needs by itself. Outside a Batch it is committed when it
/// returns; there is nothing to flush or close. Failures throw `dbf::Error` and leave the table as it was.
/// A table open for writing keeps its latest commits in a `.jnl` file beside it, from which the next reader finishes
/// a commit that was cut off (docs/table-files.md). A table on a network share is refused with InputOutput, whether
/// opened, created or copied there: locks there do not keep programs on several computers apart.
class Table {
public:
    /// `path` names the data file. Throws AlreadyExists rather than replace a table.
    static Table Create(const std::filesystem::path& path, const std::vector<FieldDefinition>& fields,
                        const std::vector<TagDefinition>& tags, const Options& options = {});
    /// Reads only the headers. The names of the three files may be in any letter case. An index that is missing, stale
    /// or damaged is rebuilt, here or whenever that comes to light; damaged data or memos throw Damaged.
    static Table Open(const std::filesystem::path& path, const Options& options = {});

    /// The data file, spelt as it is on disk.
    const std::filesystem::path& Path() const;
    const std::vector<FieldDefinition>& Fields() const;
    std::optional<int> FindField(std::string_view name) const;
    /// In order of creation.
    std::vector<TagDefinition> Tags() const;
    bool HasTag(std::string_view name) const;
    /// Includes the rows marked deleted.
    int RecordCount() const;

    /// A cursor in the order of `tag`, or in record order when that is empty. Throws NoSuchTag.
    Cursor NewCursor(std::string_view tag = {}, DeletedRows deleted = DeletedRows::Skip) const;
    /// Every row in that order.
    RowRange Rows(std::string_view tag = {}, DeletedRows deleted = DeletedRows::Skip) const;
    /// The rows, not deleted, whose key starts with `key`.
    RowRange Matching(std::string_view tag, const Key& key) const;
    /// The first row, not deleted, with exactly that key (see `Cursor::SeekExact`).
    std::optional<Record> Find(std::string_view tag, const Key& key) const;
    /// Throws NoSuchRecord.
    Record Read(RecordNumber number) const;
    /// Reads the row into `record`, which then holds what Read would give, using the memory that it holds already:
    /// for work that reads many rows one after the other. A record of another table is made anew.
    void Read(RecordNumber number, Record& record) const;

    /// A blank row to fill and append.
    Record NewRecord() const;
    /// Adds the record as a new row and gives it its number. It may come from any table with the same fields.
    WriteResult Append(Record& record);
    WriteResult Append(Record&& record) { return Append(record); }
    /// Writes the fields that were set since `record` was read; the others keep what the table holds now. The row is
    /// found again if a pack has renumbered it; Conflict if it is gone.
    WriteResult Update(Record& record);
    WriteResult Update(Record&& record) { return Update(record); }
    /// Marks the row of a cursor or record deleted. It stays in the file and the tags until Pack.
    void Delete(const Row& row);
    WriteResult Recall(const Row& row);

    /// Removes the deleted rows and unused memos, which renumbers the rest. Rewrites the files: call it once after
    /// many deletions, not after each.
    void Pack();
    /// Builds every tag afresh from the rows.
    void Reindex();
    /// Replaces the table's tags by these.
    void Reindex(const std::vector<TagDefinition>& tags);
    /// Reads everything. Throws Damaged for a bad row or memo; returns whether the tags agreed with the rows.
    [[nodiscard]] bool Verify() const;
    /// How often this opening has had to rebuild the index unasked.
    int IndexRepairs() const;
    /// A number that changes whenever the rows or tags of this opening may have, by this process or another: what was
    /// read at one revision still holds while the revision stays the same.
    std::uint64_t Revision() const;

    /// Throws Locked if the file lock is not to be had.
    Batch BeginBatch();
    /// Puts all that is committed on the disk, in the data, memo and index files. Needed only with
    /// Durability::Deferred. Not during a batch.
    void Sync();
    /// Brings the data, memo and index files up to date with every commit and syncs them, so that they can be copied
    /// or moved without the journal, which it removes if no other opening may still write. Throws if any of that
    /// fails. For a table opened for writing, and not during a batch.
    void Checkpoint();

    /// Takes back one commit of the table at `path`, with what Batch::Commit handed over for it, where the table is as
    /// that commit left it or as it found it. The files first take every commit that the journal holds, and the journal
    /// goes; the old bytes are then put back through a journal of their own, so that an opening after a death on the
    /// way finishes the work. Throws Locked, having changed nothing, while another opening may write to the table;
    /// otherwise as Open and Checkpoint do.
    static void TakeBack(const std::filesystem::path& path, std::string_view undo, const Options& options = {});

    /// Writes the table as last committed, memos and index included, as a new table at `path` (its data file), which
    /// is renamed into place last and whole. Works on a table open for reading only; not during a batch. Throws
    /// AlreadyExists rather than replace a table.
    void CopyTo(const std::filesystem::path& path, const Options& options = {}) const;

    /// Keeps others from changing the row, and from packing. Read the row after locking it.
    /// Nothing if the lock was still someone else's after `Options::LockWait`.
    [[nodiscard]] std::optional<Lock> LockRecord(RecordNumber number);
    /// Keeps others from writing at all; they can still read. Nothing after waiting in vain.
    [[nodiscard]] std::optional<Lock> LockFile();
    /// Makes the commits of others wait, so that the files hold still: for copying them, or for a long read, which
    /// also runs faster. Works on a read-only table. Throws Locked.
    Lock Freeze() const;

private:
    explicit Table(std::shared_ptr<Store> store) : store_(std::move(store)) {}

    std::shared_ptr<Store> store_;
};

}  // namespace dbf
