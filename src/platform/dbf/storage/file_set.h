#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "platform/dbf/options.h"
#include "platform/dbf/storage/cached_file.h"
#include "platform/dbf/storage/journal.h"
#include "platform/dbf/storage/lock_table.h"

namespace dbf {

/// The path of the file that goes with a data file; `extension` is put in upper case if the data file's is.
std::filesystem::path CompanionPath(const std::filesystem::path& data, std::string_view extension);

/// Throws `InputOutput` for a table at `path`, there or to be made, on a network share: locks and leases there do not
/// keep the files consistent between programs on several computers, so commits could be lost or mixed.
void RequireLocalTable(FileSystem& files, const std::filesystem::path& path);

/// Thrown out of a read from the disk when another process turns out to have committed since the last Refresh.
/// The latch is held by then, so a second attempt cannot meet it again.
struct Outdated : std::exception {
    const char* what() const noexcept override { return "another program changed the table while it was read"; }
};

/// The three files of a table as one unit: caches that agree with each other, and commits that are all-or-nothing.
///
/// What is cached stays good for as long as the table's header is the same, which takes no lock to find out. Anything
/// more is read under the latch, a lock that readers share and that a commit takes for itself.
class FileSet {
public:
    /// Opens the data file, unless it is on a network share. `options.Files` must be set.
    FileSet(const std::filesystem::path& path, const Options& options);
    FileSet(const FileSet&) = delete;
    FileSet& operator=(const FileSet&) = delete;
    /// The last opening of a table brings its files up to date with the journal, and removes it.
    ~FileSet();

    /// The span of one use of the caches. Visits nest; the latch, once taken, is held until the outermost ends.
    class Visit {
    public:
        explicit Visit(FileSet& files) : files_(files) { ++files_.visits_; }
        Visit(const Visit&) = delete;
        Visit& operator=(const Visit&) = delete;
        ~Visit() { files_.Leave(); }

    private:
        FileSet& files_;
    };

    CachedFile& Data() { return data_; }
    CachedFile& Memos() { return memos_; }
    CachedFile& Index() { return index_; }

    /// During a visit. Catches up with other processes, finishing a commit that was cut off.
    /// Returns true if it emptied the caches.
    bool Refresh();
    /// During a visit. Takes the latch now.
    void Latch();
    /// Makes the next Refresh start afresh, which drops all pending changes.
    void Invalidate() { loaded_ = false; }

    /// The holder must have the header lock. Until it is released nobody else can commit, so nothing needs checking.
    Lock BecomeWriter();
    bool HasChanges() const;
    /// During a visit, as the writer; the pending changes must include a new header. If it throws, they are dropped
    /// and the table is as before. `keepUndo`, where given, is first handed what undoes the commit (UndoJournal),
    /// before anything is written; when it throws, nothing is.
    void Commit(const std::function<void(std::string_view undo)>& keepUndo = {});
    /// Makes the files durable as they are now. The journal then holds nothing that they lack, unless IsUnsettled.
    void Sync();
    /// Whether a commit of this opening failed, or reached only the journal since its files failed to take it: the
    /// files are then as the journal says only after a Checkpoint.
    bool IsUnsettled() const { return unsettled_; }
    /// During a visit, as an opening that may write. Brings the files up to date
    /// with the journal and syncs them, so that they can be copied without it; throws if any of that fails.
    void Checkpoint();

private:
    using Clock = std::chrono::steady_clock;

    JournalledFiles Files() { return {&index_, &memos_, &data_}; }
    void Leave();
    void BeforeFetch();
    void TakeLatch(LockMode mode);
    void ShareLatch() noexcept;
    TableHeader StoredHeader();
    void Reload();
    void OpenCompanion(CachedFile& file);
    bool Alone();
    enum class Recovery { None, Advisable, Needed };
    Recovery NeedsRecovery();
    void Recover();
    bool RedoInFiles(File& journal, const std::vector<JournalEntry>& entries);
    void ReplayInFiles(File& journal, const std::vector<JournalEntry>& entries);
    void RedoInMemory(File& journal, const std::vector<JournalEntry>& entries);
    void UndoEarlierKind(File& journal);
    File& OpenJournal();
    std::uint64_t JournalEnd(File& journal);
    std::uint64_t StartJournal(File& journal);
    void CopyIntoFiles(const TableHeader& header);
    void SyncFiles();
    void RemoveJournal();

    FileSystem& system_;
    const bool writable_;
    const bool synced_;
    const std::chrono::milliseconds lockWait_;
    CachedFile data_;
    CachedFile memos_;
    CachedFile index_;
    const std::filesystem::path journalPath_;
    std::unique_ptr<File> journal_;  ///< Kept open by a writer between commits.
    bool journalIsNew_ = false;      ///< Its folder has not been synced since it was created.
    /// Where this opening's last entry ends, and the state it leads to.
    std::optional<std::pair<std::uint64_t, TableHeader>> knownEnd_;

    TableHeader header_ = {};  ///< Of the state that the caches hold.
    Clock::time_point leaseEnd_;
    bool loaded_ = false;
    bool loadedOnce_ = false;
    bool latched_ = false;
    bool writer_ = false;
    bool unsettled_ = false;
    bool steady_ = false;  ///< The header was compared under a lock that is still held.
    int visits_ = 0;
};

}  // namespace dbf
