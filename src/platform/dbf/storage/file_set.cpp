#include "platform/dbf/storage/file_set.h"

#include <thread>

#include "platform/dbf/error.h"
#include "platform/dbf/storage/bytes.h"
#include "platform/dbf/storage/undo_journal.h"

namespace dbf {
namespace {

/// A reader trusts a look at the header for this long, and no commit ends sooner after it has changed the header. So a
/// quick run of reads makes few system calls, and still never misses a commit that has finished.
constexpr std::chrono::microseconds kLease(50);

/// Past this size, a commit syncs the files and empties the journal.
constexpr std::uint64_t kJournalLimit = 4 << 20;
/// The least size of a journal.
constexpr std::uint64_t kJournalRoom = 256 << 10;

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

void RequireLocalTable(FileSystem& files, const std::filesystem::path& path) {
    if (const std::optional<std::string> kind = files.NetworkShare(path)) {
        // Not Unsupported, which would have the programs try to repair the table, nor AccessDenied, whose message
        // speaks of permissions.
        throw Error(ErrorKind::InputOutput, path,
                    "the folder is on a network share (" + *kind +
                        "), where programs on several computers cannot safely share a table; copy it to a local "
                        "disk, or run the programs on the computer that holds it");
    }
}

std::filesystem::path CompanionPath(const std::filesystem::path& data, std::string_view extension) {
    return std::filesystem::path(data).replace_extension(data.extension() == ".DBF" ? UpperAscii(extension)
                                                                                    : std::string(extension));
}

FileSet::FileSet(const std::filesystem::path& path, const Options& options)
    : system_(*options.Files),
      writable_(options.Mode == Access::ReadWrite),
      synced_(options.Commits == Durability::Synced),
      lockWait_(options.LockWait),
      data_(
          FindDataFile(path, system_), [this] { BeforeFetch(); }, options.ChangesInMemory, &system_),
      memos_(
          CompanionPath(data_.Path(), ".fpt"), [this] { BeforeFetch(); }, options.ChangesInMemory, &system_),
      index_(
          CompanionPath(data_.Path(), ".cdx"), [this] { BeforeFetch(); }, options.ChangesInMemory, &system_),
      journalPath_(CompanionPath(data_.Path(), ".jnl")) {
    RequireLocalTable(system_, data_.Path());
    data_.Attach(data_.Path(), system_.Open(data_.Path(), writable_ ? OpenMode::ReadWrite : OpenMode::Read));
    if (writable_ && !WaitForLock(*data_.Handle(), LockTable::kOpening, LockMode::Shared, lockWait_))
        throw Error(ErrorKind::Locked, data_.Path(), "another program is keeping the table busy");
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
    Recovery recovery = NeedsRecovery();
    if (recovery != Recovery::None && writable_) {
        // Two readers who both kept their share of the latch would wait for each other.
        data_.Handle()->Unlock(LockTable::kLatch);
        latched_ = steady_ = false;
        if (recovery == Recovery::Needed) {
            TakeLatch(LockMode::Exclusive);
        } else if (data_.Handle()->TryLock(LockTable::kLatch, LockMode::Exclusive)) {
            latched_ = true;
        } else {
            // A reader holds the table still, and is welcome to: the files agree with the journal.
            recovery = Recovery::None;
            TakeLatch(LockMode::Shared);
        }
    }
    const Lock exclusive([this] { ShareLatch(); });
    steady_ = true;
    OpenCompanion(memos_);
    OpenCompanion(index_);
    for (CachedFile* file : Files())
        file->Reset();
    if (recovery != Recovery::None)
        Recover();
    header_ = StoredHeader();
    loaded_ = loadedOnce_ = true;
}

bool FileSet::Alone() {
    File& data = *data_.Handle();
    try {
        if (!data.TryLock(LockTable::kOpening, LockMode::Exclusive))
            return false;
    } catch (const Error&) {
        // A file open for reading only cannot take that lock everywhere; then it assumes that a writer is there.
        return false;
    }
    if (!writable_) {
        data.Unlock(LockTable::kOpening);
        return true;
    }
    (void)data.TryLock(LockTable::kOpening, LockMode::Shared);
    return true;
}

/// The quick look of every reload: a journal whose last entry is the state of the files needs nothing. But an opening
/// that finds no writer before it may be the first after a power cut, which the files may have lost writes in.
FileSet::Recovery FileSet::NeedsRecovery() {
    try {
        if (!system_.Exists(journalPath_))
            return Recovery::None;
        const auto file = system_.Open(journalPath_, OpenMode::Read);
        if (const auto last = journal::Last(*file); !last || last->After != StoredHeader())
            return Recovery::Needed;
        return !loadedOnce_ && Alone() ? Recovery::Advisable : Recovery::None;
    } catch (const Error& error) {
        if (error.Kind() == ErrorKind::NotFound)
            return Recovery::None;  // Another opening has just removed it.
        throw;
    }
}

/// Copies every commit of the journal into the files again, which gives the state after the last of them whatever
/// part of them the files have. A reader that may not write does so in memory, and leaves the files as they are.
void FileSet::Recover() {
    std::unique_ptr<File> file;
    try {
        file = system_.Open(journalPath_, writable_ ? OpenMode::ReadWrite : OpenMode::Read);
    } catch (const Error& error) {
        if (error.Kind() == ErrorKind::NotFound)
            return;
        throw;
    }
    std::string start(8, '\0');
    start.resize(file->Read(0, start));
    if (UndoJournal::IsOne(start)) {
        UndoEarlierKind(*file);
        return;
    }
    const std::vector<JournalEntry> entries = journal::Entries(*file);
    const journal::Standing standing = journal::StandingOf(entries, StoredHeader());
    if (standing == journal::Standing::Unfinished) {
        // The files lack nothing, but the header still bears the mark of the commit that was begun.
        const TableHeader& last = entries.back().After;
        const std::string_view stamp(&last[kStampAt], kStampSize);
        if (writable_) {
            data_.Handle()->Write(kStampAt, stamp);
            data_.Reset();
        } else {
            data_.Write(kStampAt, stamp);
        }
    } else if (standing == journal::Standing::Committed && !(writable_ && RedoInFiles(*file, entries))) {
        RedoInMemory(*file, entries);
        return;
    }
    if (!writable_)
        return;
    try {
        if (Alone()) {
            if (standing != journal::Standing::Foreign && synced_)
                SyncFiles();
            file.reset();
            RemoveJournal();
        } else if (standing == journal::Standing::Foreign) {
            file->Truncate(0);
        } else {
            // Whatever follows the last whole entry was never committed.
            journal::Forget(*file, entries.back().Offset + entries.back().Length);
        }
    } catch (const Error&) {
        // The journal stays as it is, and does no harm.
    }
}

bool FileSet::RedoInFiles(File& journal, const std::vector<JournalEntry>& entries) {
    try {
        ReplayInFiles(journal, entries);
        return true;
    } catch (const Error&) {
        // The files will be put right by a later reader; until then this one sees the table through the journal.
        for (CachedFile* file : Files())
            file->Reset();
        return false;
    }
}

void FileSet::ReplayInFiles(File& journal, const std::vector<JournalEntry>& entries) {
    const JournalledFiles files = Files();
    const auto handle = [&](int number) -> File& {
        CachedFile& file = *files[number];
        if (!file.Handle())
            file.Attach(file.Path(), system_.Open(file.Path(), OpenMode::Create));
        return *file.Handle();
    };
    for (const JournalEntry& entry : entries) {
        const bool whole = journal::Replay(
            journal, entry,
            [&](int number, std::uint64_t offset, std::string_view bytes) { handle(number).Write(offset, bytes); },
            [&](int number, std::uint64_t size) {
                if (File* file = files[number]->Handle(); file && file->Size() > size)
                    file->Truncate(size);
            });
        if (!whole)
            throw Error(ErrorKind::InputOutput, journalPath_, "the journal changed while it was read");
    }
    for (CachedFile* file : files)
        file->Reset();
}

void FileSet::RedoInMemory(File& journal, const std::vector<JournalEntry>& entries) {
    const JournalledFiles files = Files();
    for (const JournalEntry& entry : entries) {
        const bool whole = journal::Replay(
            journal, entry,
            [&](int number, std::uint64_t offset, std::string_view bytes) { files[number]->Write(offset, bytes); },
            [&](int number, std::uint64_t size) { files[number]->Truncate(size); });
        if (!whole)
            throw Error(ErrorKind::InputOutput, journalPath_, "the journal changed while it was read");
    }
}

/// Earlier versions wrote the old bytes before a commit, and put them back after one that was cut off.
void FileSet::UndoEarlierKind(File& file) {
    const auto journal = UndoJournal::Read(file);
    if (journal && journal->BelongsTo(StoredHeader()))
        journal->Undo(Files());
    if (!writable_)
        return;
    // The data file comes last: until its header is the old one, other processes know to look for the journal.
    for (CachedFile* cached : Files()) {
        if (cached->HasChanges()) {
            cached->Flush();
            cached->Handle()->Sync();
        }
    }
    RemoveJournal();
}

void FileSet::RemoveJournal() {
    journal_.reset();
    try {
        system_.Remove(journalPath_);
    } catch (const Error&) {
        // It is called only once the files hold every entry and are synced. Then the last entry names the header
        // that the data file has, so the next opening finds nothing to do, or redoes what the files already hold, and
        // a journal that another program's change has outdated no longer leads to or from that header and is dropped.
        // The next commit writes over it. Whoever copies the files leaves it behind, or copies it harmlessly.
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

File& FileSet::OpenJournal() {
    // Whoever deletes the journal or puts another in its place orphans this one.
    if (!journal_ || journal_->IsOrphaned()) {
        journal_.reset();
        knownEnd_.reset();
        const bool exists = system_.Exists(journalPath_);
        journal_ = system_.Open(journalPath_, exists ? OpenMode::ReadWrite : OpenMode::Create);
        journalIsNew_ = journalIsNew_ || !exists;
    }
    return *journal_;
}

/// Where the next entry goes: after the last one, which leads to the state that the caches hold. What lies beyond a
/// whole entry that leads there was left by a writer who died before its commit. A journal that leads elsewhere, or
/// nowhere, starts again from that state, so that every entry has one before it to say what it was made on.
std::uint64_t FileSet::JournalEnd(File& file) {
    // Nobody else has committed since this opening did, so the journal ends where it left it.
    if (knownEnd_ && knownEnd_->second == header_)
        return knownEnd_->first;
    if (const auto last = journal::Last(file); last && last->After == header_)
        return last->Offset + last->Length;
    const std::vector<JournalEntry> entries = journal::Entries(file);
    if (!entries.empty() && entries.back().After == header_)
        return entries.back().Offset + entries.back().Length;
    return StartJournal(file);
}

/// The first entry must be on the disk before anything marks the data file, since it is what tells the mark.
///
/// The journal keeps room for many entries, since a sync of a write within the file is quicker than one that must
/// also record its new size. A journal that a large commit has made larger gives the rest back.
std::uint64_t FileSet::StartJournal(File& file) {
    knownEnd_.reset();
    const std::uint64_t end = journal::Start(file, Files(), header_);
    if (const std::uint64_t size = file.Size(); size < kJournalRoom)
        file.Write(size, std::string(kJournalRoom - size, '\0'));
    else if (size > 2 * kJournalLimit)
        file.Truncate(std::max(end, kJournalLimit));
    if (synced_) {
        file.Sync();
        if (journalIsNew_)
            system_.SyncFolderOf(journalPath_);
    }
    journalIsNew_ = false;
    knownEnd_ = {end, header_};
    return end;
}

/// The new stamp goes last and alone, so that until it is whole the data file bears the mark.
void FileSet::CopyIntoFiles(const TableHeader& header) {
    const TableHeader inFlight = InFlight(header_);
    data_.Write(kStampAt, {&inFlight[kStampAt], kStampSize});
    for (CachedFile* file : {&memos_, &index_, &data_}) {
        if (file->HasChanges())
            file->Flush();
    }
    data_.Write(kStampAt, {&header[kStampAt], kStampSize});
    data_.Flush();
}

void FileSet::Commit(const std::function<void(std::string_view)>& keepUndo) {
    loaded_ = false;
    TableHeader header;
    data_.Read(0, std::span(header));
    if (keepUndo)
        keepUndo(UndoJournal::Of(Files(), header_, header));
    TakeLatch(LockMode::Exclusive);
    const Lock exclusive([this] { ShareLatch(); });
    File* file = nullptr;
    std::uint64_t end = 0;
    Clock::time_point leasesEnd;
    try {
        if (index_.HasChanges() && !index_.Handle())
            index_.Attach(index_.Path(), system_.Open(index_.Path(), OpenMode::Create));
        file = &OpenJournal();
        const std::uint64_t start = JournalEnd(*file);
        knownEnd_.reset();
        // The mark goes first, so that no other process trusts its cache if this one dies from here on.
        const TableHeader inFlight = InFlight(header_);
        data_.Handle()->Write(kStampAt, {&inFlight[kStampAt], kStampSize});
        leasesEnd = Clock::now() + kLease;
        try {
            end = journal::Append(*file, start, Files(), header_, header);
            if (synced_)
                file->Sync();
        } catch (const Error&) {
            try {
                journal::Forget(*file, start);
                data_.Handle()->Write(kStampAt, {&header_[kStampAt], kStampSize});
            } catch (const Error&) {
                // The next reader takes the table back, or the entry counts after all. The first failure is the one
                // to report.
            }
            throw;
        }
    } catch (const Error&) {
        // What reached the files before the failure is for the journal to settle.
        unsettled_ = true;
        try {
            for (CachedFile* cached : Files())
                cached->Reset();
        } catch (const Error&) {
            // The next reader starts afresh all the same.
        }
        throw;
    }

    // This is the commit. The files may fail to take it now; then the next reader copies it from the journal.
    try {
        CopyIntoFiles(header);
    } catch (const Error&) {
        unsettled_ = true;
        return;
    }
    while (Clock::now() < leasesEnd)
        std::this_thread::yield();
    header_ = header;
    loaded_ = true;
    knownEnd_ = {end, header};
    try {
        if (end > kJournalLimit) {
            if (synced_)
                SyncFiles();
            StartJournal(*file);
        }
    } catch (const Error&) {
        // The journal keeps what the files may lack, and is emptied after a later commit.
    }
}

void FileSet::SyncFiles() {
    for (CachedFile* file : Files()) {
        if (file->Handle())
            file->Handle()->Sync();
    }
}

void FileSet::Sync() {
    SyncFiles();
    system_.SyncFolderOf(data_.Path());
}

/// Under the latch for itself, so that no commit comes between: the files take every commit that the journal holds and
/// are synced, and a journal that nobody else still writes to is removed. Every failure throws, since whoever copies
/// the files next counts on them.
void FileSet::Checkpoint() {
    if (!writable_)
        throw Error(ErrorKind::AccessDenied, data_.Path(), "the table was opened for reading only");
    RequireInPlace(data_);
    loaded_ = steady_ = false;
    TakeLatch(LockMode::Exclusive);
    const Lock shared([this] { ShareLatch(); });
    steady_ = true;
    OpenCompanion(memos_);
    OpenCompanion(index_);
    for (CachedFile* file : Files())
        file->Reset();
    std::unique_ptr<File> file;
    if (system_.Exists(journalPath_))
        file = system_.Open(journalPath_, OpenMode::ReadWrite);
    std::string start(8, '\0');
    if (file)
        start.resize(file->Read(0, start));
    if (file && UndoJournal::IsOne(start)) {
        UndoEarlierKind(*file);
        file.reset();
    } else if (file) {
        const std::vector<JournalEntry> entries = journal::Entries(*file);
        const journal::Standing standing = journal::StandingOf(entries, StoredHeader());
        if (standing == journal::Standing::Unfinished) {
            const TableHeader& last = entries.back().After;
            data_.Handle()->Write(kStampAt, std::string_view(&last[kStampAt], kStampSize));
        } else if (standing == journal::Standing::Committed) {
            ReplayInFiles(*file, entries);
        }
    }
    SyncFiles();
    if (file && Alone()) {
        file.reset();
        journal_.reset();
        knownEnd_.reset();
        system_.Remove(journalPath_);
    }
    system_.SyncFolderOf(data_.Path());
    unsettled_ = false;
    for (CachedFile* cached : Files())
        cached->Reset();
}

/// The last opening that may write deletes the journal once the files have all that it holds. Those that only read
/// do not count: they never need the journal once the files are synced.
FileSet::~FileSet() {
    if (!writable_ || !data_.Handle())
        return;
    try {
        if (!system_.Exists(journalPath_) || !data_.Handle()->TryLock(LockTable::kLatch, LockMode::Exclusive))
            return;
        const Lock latch([this] { data_.Handle()->Unlock(LockTable::kLatch); });
        latched_ = steady_ = true;
        if (!Alone())
            return;
        const auto file = system_.Open(journalPath_, OpenMode::Read);
        const auto last = journal::Last(*file);
        if (!last || last->After != StoredHeader()) {
            Recover();
            return;
        }
        if (synced_)
            SyncFiles();
        RemoveJournal();
    } catch (...) {
        // A destructor cannot report. Nothing is lost: the journal is removed only after the files were synced, so a
        // failure leaves it in place, and the next opening copies it into the files again. Whoever copies or moves
        // the files first calls Checkpoint, which reports every such failure.
    }
}

}  // namespace dbf
