#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

namespace dbf {

class Store;

/// A held lock, given up when this is destroyed or the process dies. Locks belong to the opened Table (and its
/// copies): they nest freely there, and exclude every other opening of the same file, in this process too.
class [[nodiscard]] Lock {
public:
    explicit Lock(std::function<void()> release) : release_(std::move(release)) {}
    Lock(Lock&& other) noexcept : release_(std::exchange(other.release_, nullptr)) {}
    Lock& operator=(Lock other) noexcept {
        std::swap(release_, other.release_);
        return *this;
    }
    ~Lock() {
        if (release_)
            release_();
    }

private:
    std::function<void()> release_;
};

/// Makes all writes to one table, from now until Commit, a single all-or-nothing change that is synced once: the way
/// to write many rows. It holds the file lock, so it is also the way to read and then write without a race (take the
/// next free id, then append). The table's own cursors see the changes at once, other processes after Commit.
///
/// Destroyed without Commit, it undoes them. Batches nest: only the outermost Commit writes, and an inner batch that
/// is abandoned after writing makes that Commit throw Conflict. The changes wait in memory.
class [[nodiscard]] Batch {
public:
    Batch(Batch&& other) noexcept = default;
    Batch& operator=(Batch&&) = delete;
    ~Batch();

    /// Ends the batch. If it throws, nothing of the batch is in the table.
    void Commit();
    /// Commit, handing `keepUndo` first, before anything is written, what undoes it should it have to go again after it
    /// stood: a journal of the kind that earlier versions wrote, of the stored bytes that it writes over and the
    /// stored sizes, which the table puts back when it finds it as its journal (Table::Checkpoint does too). Not
    /// called when the batch changes nothing. When it throws, nothing is written.
    void Commit(const std::function<void(std::string_view undo)>& keepUndo);
    /// Whether the batch holds any write, so that Commit would change the table. Writes in a batch around this one
    /// count too.
    bool HasWrites() const;

private:
    friend class Table;
    explicit Batch(std::shared_ptr<Store> store);

    std::shared_ptr<Store> store_;
    Lock lock_;
};

}  // namespace dbf
