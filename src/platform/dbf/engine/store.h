#pragma once

#include "platform/dbf/engine/pack_history.h"
#include "platform/dbf/format/memo_file.h"
#include "platform/dbf/index/index_file.h"
#include "platform/dbf/storage/file_set.h"
#include "platform/dbf/table.h"

namespace dbf {

/// One opening of a table, shared by its handles and cursors. Reading is in store.cpp, writing in store_writes.cpp.
class Store {
public:
    Store(const std::filesystem::path& path, Options options);

    /// Runs `work` on the table as last committed. It is run again, from the start, if another process overtakes it or
    /// the index proves damaged: it must have no effect until it cannot fail in those ways. When that happens too often
    /// it throws Conflict or Damaged.
    template <class Work>
    auto Attempt(Work work) {
        const FileSet::Visit visit(files_);
        for (int repairs = 0, overtakings = 0;;) {
            try {
                Prepare();
                return work();
            } catch (const Outdated&) {
                files_.Invalidate();
                NoteOvertaking(++overtakings);
            } catch (const IndexDamage& damage) {
                NoteDamage(damage, ++repairs);
            }
        }
    }

    // For use within an attempt.
    DataFile& Rows() { return rows_; }
    IndexFile& Index() { return index_; }
    /// Changes whenever rows or tags may have.
    std::uint64_t Revision() const { return revision_; }
    std::optional<int> FindTag(std::string_view name);
    /// Throws NoSuchTag.
    int RequireTag(std::string_view name);
    Whereabouts Trace(const Row& row);
    /// The row's present number. Throws NoSuchRecord or Conflict.
    RecordNumber Locate(const Row& row);
    Record Read(RecordNumber number);
    /// Reads the row into `record`, as Read gives it, using the memory that the record holds already.
    void Read(RecordNumber number, Record& record);
    std::string ReadMemo(RecordNumber number, int position);
    /// Room for a row, so that moving a cursor allocates nothing.
    std::string& RowBuffer() { return rowBuffer_; }

    const std::shared_ptr<const Layout>& Fields() const { return rows_.Fields(); }
    Record NewRecord() const { return Record(Fields()); }
    bool Verify();
    int IndexRepairs() const { return indexRepairs_; }
    Lock Freeze();
    void Sync() {
        // A commit that only the journal holds must reach the files, which are what gets synced and copied.
        if (files_.IsUnsettled())
            Checkpoint();
        else
            files_.Sync();
    }
    void Checkpoint() {
        const FileSet::Visit visit(files_);
        files_.Checkpoint();
    }

    /// See Table::CopyTo; `options` has its file system.
    void CopyTo(const std::filesystem::path& path, const Options& options);

    std::optional<Lock> LockRecord(RecordNumber number);
    std::optional<Lock> LockFile();
    /// Throws Locked for a lock that was not got.
    Lock Require(std::optional<Lock> lock) const;

    WriteResult Append(Record& record);
    WriteResult Update(Record& record);
    WriteResult Mark(const Row& row, char mark);
    void Pack();
    /// With the tags it has, if none are given.
    void Reindex(const std::vector<TagDefinition>* tags);

    /// Transactions nest, and every write is one. The header lock must be held from Begin to Commit or Abandon.
    void Begin();
    /// `keepUndo` as FileSet::Commit takes it, for the outermost transaction.
    void Commit(const std::function<void(std::string_view undo)>& keepUndo = {});
    void Abandon() noexcept;
    /// Whether anything was written since the outermost open batch began.
    bool HasBatchedWrites() const { return !transactions_.empty() && transactions_.front() != writes_; }

private:
    void Prepare();
    void Load();
    void NoteDamage(const IndexDamage& damage, int repairs);
    void NoteOvertaking(int overtakings) const;
    std::vector<TagRule> RulesForRebuild();
    void BuildIndex(const std::vector<TagRule>& rules);
    void RepairIndex();
    [[noreturn]] void Fail(ErrorKind kind, const std::string& problem) const;

    void RequireWritable() const;
    void RequireTagsCanBeKept();
    void Transact(const std::function<void()>& work);
    void WriteOut(const std::function<void(std::string_view undo)>& keepUndo);
    Lock LockRow(const Row& row);
    WriteResult Put(RecordNumber number, std::string_view before, std::string& after, const Record* memos);
    void Adopt(Record& record, RecordNumber number, std::string row) const;
    void PackRows();

    const Options options_;
    FileSet files_;
    LockTable locks_;
    DataFile rows_;
    MemoFile memos_;
    IndexFile index_;
    PackHistory packs_;
    std::string rowBuffer_;

    std::uint64_t revision_ = 1;
    const char* indexProblem_ = nullptr;  ///< Set while the index waits to be rebuilt.
    int indexRepairs_ = 0;
    std::uint64_t writes_ = 0;
    std::vector<std::uint64_t> transactions_;  ///< For each open one, `writes_` when it began.
    std::optional<Lock> writer_;
    bool abandoned_ = false;  ///< The open transactions have lost their changes.
};

}  // namespace dbf
