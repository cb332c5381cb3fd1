/*
 * Carries out every change to a table as a transaction. Append, Update and Mark build the new
 * bytes of a row and pass them to Put, which changes tags, memos and row together; Pack and
 * Reindex rewrite on a larger scale. Transact takes the header lock, begins, runs the work through
 * Attempt and commits, and locks on a row or the whole file are taken before it. Only the
 * outermost commit writes to the files. Nested transactions have no undo of their own, so a
 * failure after a write loses the whole batch.
 */
#include <algorithm>

#include "platform/dbf/engine/store.h"

namespace dbf {

void Store::RequireWritable() const {
    if (options_.Mode != Access::ReadWrite)
        Fail(ErrorKind::AccessDenied, "the table is open for reading only");
}

std::optional<Lock> Store::LockRecord(RecordNumber number) {
    RequireWritable();
    if (!Attempt([&] { return rows_.Contains(number); }))
        Fail(ErrorKind::NoSuchRecord, "there is no row " + std::to_string(number));
    return locks_.LockRecord(number, options_.LockWait);
}

std::optional<Lock> Store::LockFile() {
    RequireWritable();
    return locks_.LockFile(options_.LockWait);
}

Lock Store::Require(std::optional<Lock> lock) const {
    if (!lock)
        Fail(ErrorKind::Locked, "another program has locked the table or the row");
    return std::move(*lock);
}

Lock Store::LockRow(const Row& row) {
    RequireWritable();
    const auto locate = [&] { return Attempt([&] { return Locate(row); }); };
    // If the row is at 10 and a pack moves it to 9 before the lock is got, the lock on 10 is
    // released at the end of the round and 9 is tried. A row that has vanished ends the loop, as
    // Locate throws.
    while (true) {
        const RecordNumber number = locate();
        Lock lock = Require(locks_.LockRecord(number, options_.LockWait));
        if (locate() == number)  // Otherwise a pack got in first.
            return lock;
    }
}

void Store::Begin() {
    if (transactions_.empty()) {
        writer_ = files_.BecomeWriter();
        abandoned_ = false;
    }
    transactions_.push_back(writes_);
}

void Store::Commit(const std::function<void(std::string_view)>& keepUndo) {
    try {
        if (abandoned_)
            Fail(ErrorKind::Conflict, "an earlier failure has undone this batch");
        // An inner commit only takes its entry off the stack; its changes wait for the outermost
        // one.
        if (transactions_.size() == 1)
            Attempt([&] { WriteOut(keepUndo); });
    } catch (...) {
        Abandon();
        throw;
    }
    transactions_.pop_back();
    if (transactions_.empty())
        writer_.reset();
}

void Store::Abandon() noexcept {
    // An unchanged count means that this level wrote nothing, for instance because a key was
    // refused, and the outer batch can go on. If the outer level began at 5 and this one at 7, a
    // count of 8 means a write here, and dropping it also drops the outer writes 6 and 7. The mark
    // then makes the outer commit fail.
    if (transactions_.back() != writes_) {
        files_.Invalidate();
        packs_.RollBack();
        abandoned_ = true;
    }
    transactions_.pop_back();
    if (transactions_.empty())
        writer_.reset();
}

void Store::WriteOut(const std::function<void(std::string_view)>& keepUndo) {
    // Waiting keys must reach the tags before the test for changes and before the index is sealed.
    index_.Settle();
    if (!files_.HasChanges())
        return;
    rows_.Seal();
    index_.Seal();
    files_.Commit(keepUndo);
    // Only after the files are committed, so that a failed commit can still roll the packs back.
    packs_.Commit();
}

void Store::Transact(const std::function<void()>& work) {
    RequireWritable();
    const Lock header = Require(locks_.LockRecord(LockTable::kHeader, options_.LockWait));
    Begin();
    try {
        // In a batch that has already lost its changes the work is skipped, and the commit below
        // reports the conflict.
        if (!abandoned_)
            Attempt(std::cref(work));
    } catch (...) {
        Abandon();
        throw;
    }
    // Outside the try block, because a failing Commit abandons the transaction itself and a second
    // Abandon would remove the caller's entry.
    Commit();
}

void Store::RequireTagsCanBeKept() {
    for (const Tag& tag : index_.Listed()) {
        // A write that passed over one tag would leave it at odds with the rows, so the check
        // comes before any change.
        if (!tag.Rule().CanBeKept()) {
            throw Error(ErrorKind::Unsupported, index_.Path(),
                        "the tag " + tag.Rule().Definition.Name + " can be read but not kept up to date");
        }
    }
}

/// The tags change first: if they prove damaged they are rebuilt from rows that have not changed yet.
WriteResult Store::Put(RecordNumber number, std::string_view before, std::string& after, const Record* memos) {
    RequireTagsCanBeKept();
    // In a batch, the tags wait until they are next looked at or the batch is committed.
    const bool defer = transactions_.size() > 1 && index_.CanDefer(!before.empty());
    // An empty `before` means a new row. Each write is a transaction of its own, so more than one
    // open means a caller's batch. A deferred new row is still tested for a duplicate key here;
    // for a deferred update CanDefer alone decides, being told that the row exists.
    if (defer ? before.empty() && index_.RefusesNew(after)
              : std::ranges::any_of(index_.Tags(), [&](const Tag& tag) { return tag.Refuses(number, before, after); }))
        return WriteResult::DuplicateKey;
    // Counted before the first change, so that a failure halfway through is seen by Abandon as a
    // write.
    ++writes_;
    ++revision_;
    if (defer) {
        index_.Defer(number, before, after);
    } else {
        for (Tag& tag : index_.Tags())
            tag.Change(number, before, after);
    }
    for (const int position : Fields()->MemoPositions()) {
        const Column& column = Fields()->At(position);
        // Without a record, as from Mark, the memos stay as they are. A new row stores all of its
        // memos, an update only those assigned, and of these only the ones whose content differs
        // from what is stored. Writing a memo updates `after`, so the row itself has to be written
        // last.
        if (!memos || (!before.empty() && !memos->assigned_[position]))
            continue;
        if (before.empty() || !memos_.Holds(column, before, memos->memos_[position]))
            memos_.Write(column, after, {memos->memos_[position]});
    }
    if (after != before)
        rows_.Write(number, after);
    return WriteResult::Done;
}

void Store::Adopt(Record& record, RecordNumber number, std::string row) const {
    // The record now looks as if just read: its edits are settled, and its number and numbering
    // belong together for a later Trace.
    record.layout_ = Fields();
    record.bytes_ = std::move(row);
    record.unedited_.clear();
    record.assigned_.assign(record.assigned_.size(), false);
    record.number_ = number;
    record.numbering_ = rows_.Numbering();
}

WriteResult Store::Append(Record& record) {
    if (!record.layout_->SameRowsAs(*Fields()))
        Fail(ErrorKind::BadValue, "the row comes from a table with other fields");
    WriteResult result = WriteResult::Done;
    std::string row = record.bytes_;
    // The number is chosen under the header lock, so two programs cannot append to the same place.
    // Put works on a copy of the bytes, and the record keeps its edits if the row is refused or
    // the commit fails.
    Transact([&] { result = Put(rows_.Count() + 1, {}, row, &record); });
    if (result == WriteResult::Done)
        Adopt(record, rows_.Count(), std::move(row));
    return result;
}

WriteResult Store::Update(Record& record) {
    const Lock lock = LockRow(record);
    WriteResult result = WriteResult::Done;
    RecordNumber number = 0;
    std::string after;
    Transact([&] {
        number = Locate(record);
        std::string before;
        rows_.Read(number, before);
        // Only assigned fields are laid over the row as it is now. If this record changed one
        // field and another program has since changed a second, both changes survive. Memo columns
        // are left to Put, which stores the text and sets the reference.
        after = before;
        for (int position = 0; position < std::ssize(record.assigned_); ++position) {
            const Column& column = Fields()->At(position);
            if (!record.assigned_[position])
                continue;
            Fields()->MarkNotNull(position, after);
            if (!column.IsMemo())
                after.replace(column.Offset, column.Length, column.In(record.bytes_));
        }
        result = Put(number, before, after, &record);
    });
    if (result == WriteResult::Done)
        Adopt(record, number, std::move(after));
    return result;
}

WriteResult Store::Mark(const Row& row, char mark) {
    const Lock lock = LockRow(row);
    WriteResult result = WriteResult::Done;
    Transact([&] {
        const RecordNumber number = Locate(row);
        std::string before;
        rows_.Read(number, before);
        std::string after = before;
        after.front() = mark;
        // Deleted rows do not count for tags that refuse duplicates, so removing the mark can end
        // in DuplicateKey.
        result = Put(number, before, after, nullptr);
    });
    return result;
}

void Store::Pack() {
    const Lock lock = Require(LockFile());
    // A pack reads each page of the files once, in order, and builds the index afresh, so caches that would hold
    // them all spare nothing. Nearly every page changes, and waits in a temporary file beyond a small share, so that
    // the memory it takes does not grow with the table.
    constexpr std::size_t kPackBudget = std::size_t(2) << 20;
    struct Budgets {
        CachedFile* File;
        std::size_t Read, Changes;
    };
    std::vector<Budgets> budgets;
    for (CachedFile* file : {&files_.Data(), &files_.Memos(), &files_.Index()}) {
        budgets.push_back({file, file->ReadBudget(), file->ChangeBudget()});
        file->SetReadBudget(kPackBudget);
        // A change budget that is already smaller stays: 1 MiB remains 1 MiB, while 8 MiB comes
        // down to 2.
        file->SetChangeBudget(std::min(kPackBudget, file->ChangeBudget()));
    }
    const std::size_t nodeBudget = index_.Nodes().Budget();
    index_.Nodes().SetBudget(kPackBudget);
    const auto restore = [&] {
        for (const auto& [file, read, changes] : budgets) {
            file->SetReadBudget(read);
            file->SetChangeBudget(changes);
        }
        index_.Nodes().SetBudget(nodeBudget);
    };
    try {
        Transact([&] { PackRows(); });
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

/// Rewrites the files in place, under the journal, so that other processes keep their handles and locks. Rows move
/// only towards the start, so each is read before anything is written over it, and none is held in memory. The memos
/// go first beyond the end of the memo file and then down to its start, so they are not held either.
void Store::PackRows() {
    RequireTagsCanBeKept();
    // Waiting keys name rows by the numbers that the pack is about to change.
    index_.Settle();
    const std::vector<int>& memoPositions = Fields()->MemoPositions();
    const std::uint64_t roomInUse = memoPositions.empty() ? 0 : memos_.RoomInUse();
    std::uint64_t roomNeeded = 0;
    RowNumbers removed(rows_.Files());
    std::string row;
    for (RecordNumber number = 1; number <= rows_.Count(); ++number) {
        rows_.Read(number, row);
        if (row.front() == kDeletedMark) {
            removed.Add(number);
            continue;
        }
        for (const int position : memoPositions)
            roomNeeded += memos_.RoomFor(memos_.Read(Fields()->At(position), row));
        // The kept memos can need more room than is in use only if some share it. This pass merely
        // reads, so the error comes before anything is changed.
        if (roomNeeded > roomInUse)
            throw Error(ErrorKind::Damaged, memos_.Path(), "memos overlap");
    }
    // With no deleted row and no wasted memo room the files and the numbering stay untouched.
    if (removed.Empty() && roomNeeded == roomInUse)
        return;

    ++writes_;
    // Staged copies start beyond the end of the file, so they cannot overwrite a memo that a later
    // row still needs.
    const std::uint64_t staging = memoPositions.empty() ? 0 : memos_.End();
    std::uint64_t staged = 0;
    RecordNumber count = 0;
    for (RecordNumber number = 1; number <= rows_.Count(); ++number) {
        rows_.Read(number, row);
        if (row.front() == kDeletedMark)
            continue;
        for (const int position : memoPositions) {
            const Column& column = Fields()->At(position);
            staged += memos_.Stage(column, row, memos_.Read(column, row), staging, staged);
        }
        // With rows 2 and 4 of 5 deleted, row 3 goes to 2 and row 5 to 3. The target is never
        // above the row just read. Staging comes first, because the row has to carry the new
        // places of its memos.
        rows_.Write(++count, row);
    }
    if (!memoPositions.empty())
        memos_.Unstage(staging, staged);
    // FinishPack changes the numbering, and the history needs both values to lead older copies of
    // rows across this pack.
    const std::uint64_t numberingBefore = rows_.Numbering();
    rows_.FinishPack(count);
    packs_.Add(numberingBefore, rows_.Numbering(), std::move(removed));
    ++revision_;
    // The old tags still name rows by their former numbers.
    if (!index_.Listed().empty())
        BuildIndex(RulesForRebuild());
}

void Store::Reindex(const std::vector<TagDefinition>* tags) {
    Transact([&] {
        // A null pointer keeps the present tags, while an empty list removes them all. With no
        // rules and no index file there is nothing to do.
        const std::vector<TagRule> rules = tags ? DefineTags(*tags, *Fields()) : RulesForRebuild();
        if (rules.empty() && !index_.Exists())
            return;
        ++writes_;
        BuildIndex(rules);
    });
}

}  // namespace dbf
