#include "platform/dbf/storage/file_set.h"

#include <thread>

#include "platform/dbf/error.h"
#include "platform/dbf/storage/bytes.h"

namespace dbf {
namespace {

/// A reader trusts a look at the header for this long, and no commit ends sooner after it has changed the header. So a
/// quick run of reads makes few system calls, and still never misses a commit that has finished.
constexpr std::chrono::microseconds kLease(50);

std::filesystem::path FindDataFile(const std::filesystem::path& path, FileSystem& system) {
    if (auto found = system.Find(path))
        return *found;
    throw Error(ErrorKind::NotFound, path, "there is no such table");
}

void RequireInPlace(const CachedFile& file) {
    if (file.Handle() && file.Handle()->IsOrphaned())
        throw Error(ErrorKind::Conflict, file.Path(), "the file was replaced or deleted while it was open");
}

}  // namespace

std::filesystem::path CompanionPath(const std::filesystem::path& data, std::string_view extension) {
    return std::filesystem::path(data).replace_extension(data.extension() == ".DBF" ? UpperAscii(extension)
                                                                                    : std::string(extension));
}

FileSet::FileSet(const std::filesystem::path& path, const Options& options)
    : system_(*options.Files),
      writable_(options.Mode == Access::ReadWrite),
      synced_(options.Commits == Durability::Synced),
      lockWait_(options.LockWait),
      data_(FindDataFile(path, system_), [this] { BeforeFetch(); }),
      memos_(CompanionPath(data_.Path(), ".fpt"), [this] { BeforeFetch(); }),
      index_(CompanionPath(data_.Path(), ".cdx"), [this] { BeforeFetch(); }),
      journalPath_(CompanionPath(data_.Path(), ".jnl")) {
    data_.Attach(data_.Path(), system_.Open(data_.Path(), writable_ ? OpenMode::ReadWrite : OpenMode::Read));
}

void FileSet::Leave() {
    if (--visits_ > 0 || !latched_)
        return;
    data_.Handle()->Unlock(LockTable::kLatch);
    latched_ = false;
    steady_ = steady_ && writer_;
}

void FileSet::TakeLatch(LockMode mode) {
    if (!WaitForLock(*data_.Handle(), LockTable::kLatch, mode, lockWait_))
        throw Error(ErrorKind::Locked, data_.Path(), "another program is keeping the table busy");
    latched_ = true;
}

void FileSet::ShareLatch() noexcept {
    try {
        (void)data_.Handle()->TryLock(LockTable::kLatch, LockMode::Shared);
    } catch (const Error&) {
        // Then it stays exclusive until the visit ends.
    }
}

void FileSet::Latch() {
    if (!latched_)
        TakeLatch(LockMode::Shared);
}

TableHeader FileSet::StoredHeader() {
    TableHeader header = {};
    data_.Handle()->Read(0, header);
    return header;
}

void FileSet::BeforeFetch() {
    if (steady_)
        return;
    Latch();
    if (StoredHeader() != header_)
        throw Outdated();
    steady_ = true;
}

bool FileSet::Refresh() {
    if (loaded_ && steady_)
        return false;
    const bool locked = latched_ || writer_;
    const Clock::time_point now = Clock::now();
    if (loaded_ && !locked && now < leaseEnd_)
        return false;
    if (loaded_ && StoredHeader() == header_) {
        leaseEnd_ = now + kLease;
        steady_ = locked;
        return false;
    }
    Reload();
    return true;
}

void FileSet::OpenCompanion(CachedFile& file) {
    if (file.Handle() && !file.Handle()->IsOrphaned())
        return;
    const auto found = system_.Find(file.Path());
    file.Attach(found.value_or(file.Path()),
                found ? system_.Open(*found, writable_ ? OpenMode::ReadWrite : OpenMode::Read) : nullptr);
}

void FileSet::Reload() {
    loaded_ = false;
    RequireInPlace(data_);
    Latch();
    const bool interrupted = system_.Exists(journalPath_);
    if (interrupted && writable_) {
        // Two readers who both kept their share of the latch would wait for each other.
        data_.Handle()->Unlock(LockTable::kLatch);
        latched_ = steady_ = false;
        TakeLatch(LockMode::Exclusive);
    }
    const Lock exclusive([this] { ShareLatch(); });
    steady_ = true;
    OpenCompanion(memos_);
    OpenCompanion(index_);
    for (CachedFile* file : Files())
        file->Reset();
    if (interrupted)
        RollBack();
    header_ = StoredHeader();
    loaded_ = true;
}

/// A reader that may not write sees the table as rolled back, and leaves the files as they are.
void FileSet::RollBack() {
    if (!system_.Exists(journalPath_))
        return;
    const auto journal = Journal::Read(*system_.Open(journalPath_, OpenMode::Read));
    if (journal && journal->BelongsTo(StoredHeader()))
        journal->Undo(Files());
    if (!writable_)
        return;
    // The data file comes last: until its header is the old one, other processes know to look for the journal.
    for (CachedFile* file : Files()) {
        if (file->HasChanges()) {
            file->Flush();
            file->Handle()->Sync();
        }
    }
    RemoveJournal();
}

void FileSet::RemoveJournal() {
    try {
        system_.Remove(journalPath_);
    } catch (const Error&) {
        // It is spent, so it does no harm, and the next commit overwrites it.
    }
}

Lock FileSet::BecomeWriter() {
    RequireInPlace(data_);
    RequireInPlace(memos_);
    writer_ = true;
    return Lock([this] {
        writer_ = false;
        steady_ = steady_ && latched_;
    });
}

bool FileSet::HasChanges() const {
    return data_.HasChanges() || memos_.HasChanges() || index_.HasChanges();
}

std::unique_ptr<File> FileSet::WriteJournal(const Journal& journal) {
    auto file = system_.Open(journalPath_, OpenMode::Create);
    file->Write(0, journal.Bytes());
    if (synced_) {
        file->Sync();
        system_.SyncFolderOf(journalPath_);
    }
    return file;
}

void FileSet::Apply(const Journal& journal, const TableHeader& header) {
    const auto journalFile = WriteJournal(journal);
    // The new stamp goes first, so that no other process trusts its cache if this one dies from here on.
    data_.Handle()->Write(kStampAt, {&header[kStampAt], kStampSize});
    const Clock::time_point leasesEnd = Clock::now() + kLease;
    for (CachedFile* file : {&memos_, &data_, &index_}) {
        if (!file->HasChanges())
            continue;
        file->Flush();
        if (synced_)
            file->Handle()->Sync();
    }
    while (Clock::now() < leasesEnd)
        std::this_thread::yield();
    Journal::Retire(*journalFile, synced_);
}

void FileSet::Commit() {
    loaded_ = false;
    TableHeader header;
    data_.Read(0, std::span(header));
    TakeLatch(LockMode::Exclusive);
    const Lock exclusive([this] { ShareLatch(); });
    if (index_.HasChanges() && !index_.Handle())
        index_.Attach(index_.Path(), system_.Open(index_.Path(), OpenMode::Create));
    try {
        Apply(Journal::Capture(Files(), header_, header), header);
    } catch (const Error&) {
        try {
            for (CachedFile* file : Files())
                file->Reset();
            RollBack();
        } catch (const Error&) {
            // The journal stays for whoever reads next. The first failure is the one to report.
        }
        throw;
    }
    RemoveJournal();
    header_ = header;
    loaded_ = true;
}

void FileSet::Sync() {
    for (CachedFile* file : Files()) {
        if (file->Handle())
            file->Handle()->Sync();
    }
    system_.SyncFolderOf(data_.Path());
}

}  // namespace dbf
