/*
 * Opens a table and keeps this opening's view of it up to date for reading. Work goes through
 * Attempt, which first calls Prepare: that reloads the files if they have changed and rebuilds an
 * index that is marked as bad. Trouble with the index is recorded in indexProblem_ rather than
 * reported at once, so that the next round of the attempt can repair it. Rows are found again
 * after a pack through the numbering kept with each copy, and the full check and the copying of a
 * table run under a freeze that holds one state throughout.
 */
#include "platform/dbf/engine/store.h"

#include <algorithm>

namespace dbf {
namespace {

/// Writes the file as this opening sees it, a stretch at a time.
void CopyFile(CachedFile& from, const std::filesystem::path& to, const Options& options) {
    constexpr std::uint64_t kStretch = std::uint64_t(1) << 20;
    const auto file = options.Files->Open(to, OpenMode::Create);
    std::string bytes;
    // The size bounds the last stretch: 2.5 MiB goes out as 1, 1 and 0.5 MiB. An empty source
    // still leaves an empty file, as it is created before the loop.
    for (std::uint64_t offset = 0; offset < from.Size(); offset += kStretch) {
        bytes.resize(std::min(kStretch, from.Size() - offset));
        from.Read(offset, bytes);
        file->Write(offset, bytes);
    }
    if (options.Commits == Durability::Synced)
        file->Sync();
}

}  // namespace

Store::Store(const std::filesystem::path& path, Options options)
    : options_(std::move(options)),
      files_(path, options_),
      locks_(*files_.Data().Handle()),
      rows_(files_.Data()),
      memos_(files_.Memos()),
      index_(files_.Index(), rows_) {
    // An empty attempt loads everything now, so a table that cannot be read fails in the
    // constructor and the layout is there for later calls.
    Attempt([] {});
}

void Store::Fail(ErrorKind kind, const std::string& problem) const {
    throw Error(kind, Fields()->Path(), problem);
}

void Store::Prepare() {
    if (files_.Refresh())
        Load();
    if (indexProblem_)
        RepairIndex();
    index_.LimitMemory();
}

void Store::Load() {
    // Places in the index that were remembered under the old revision must no longer be used.
    ++revision_;
    indexProblem_ = nullptr;
    const bool salvage = options_.Mode == Access::Salvage;
    try {
        rows_.Load(salvage);
        if (!Fields()->MemoPositions().empty())
            memos_.Load(salvage);
        if (salvage)
            return;
        index_.Load();
        // A missing index is a problem only if the caller's fallback tags yield rules to build one
        // from. A tag that cannot be kept up to date triggers a rebuild only when fallback tags
        // were given; without them the table stays readable, and writes are refused by
        // RequireTagsCanBeKept.
        if (index_.Exists() ? !index_.IsCurrent() : !RulesForRebuild().empty())
            indexProblem_ = "the index does not belong to the table as it is now";
        else if (!options_.FallbackTags.empty() &&
                 !std::ranges::all_of(index_.Listed(), &TagRule::CanBeKept, &Tag::Rule))
            indexProblem_ = "a tag cannot be kept up to date";
    } catch (const IndexDamage& damage) {
        indexProblem_ = damage.Problem;
    } catch (...) {
        // What was loaded halfway must not serve the next attempt.
        files_.Invalidate();
        throw;
    }
}

void Store::NoteDamage(const IndexDamage& damage, int repairs) {
    indexProblem_ = damage.Problem;
    // Within one attempt the first two reports of damage each lead to a rebuild; the third gives
    // up.
    if (repairs > 2)
        throw Error(ErrorKind::Damaged, index_.Path(), damage.Problem);
}

void Store::NoteOvertaking(int overtakings) const {
    // Each attempt after the first holds the latch from its first read from the disk, so others can overtake it only
    // in the moment before. Many in a row mean that something is wrong with the locks.
    constexpr int kMostOvertakings = 50;
    if (overtakings > kMostOvertakings)
        Fail(ErrorKind::Conflict, "other programs kept changing the table while it was being read");
}

/// The index's own tags as far as it can tell them, and otherwise the caller's.
std::vector<TagRule> Store::RulesForRebuild() {
    std::vector<TagRule> rules;
    for (const Tag& tag : index_.Listed()) {
        if (tag.Rule().CanBeKept())
            rules.push_back(tag.Rule());
    }
    // The index's own rules are used alone only if every tag was understood. Otherwise those that
    // were are kept and the fallback tags fill in by name: with A understood, B not, and fallbacks
    // A and B, the result is the index's A and the caller's B.
    if (!rules.empty() && rules.size() == index_.Listed().size())
        return rules;
    if (options_.FallbackTags.empty() && index_.Exists() && (!index_.Listed().empty() || indexProblem_)) {
        throw Error(
            ErrorKind::Damaged, index_.Path(),
            std::string(indexProblem_ ? indexProblem_ : "a tag is not understood") + ", and it cannot be rebuilt");
    }
    for (const TagDefinition& definition : options_.FallbackTags) {
        // A table of an older structure lacks the fields of some tags, and has to open all the same to be upgraded.
        auto rule = TagRule::Define(definition, *Fields());
        if (rule && std::ranges::none_of(rules, [&](const TagRule& kept) { return kept.IsCalled(definition.Name); }))
            rules.push_back(std::move(*rule));
    }
    return rules;
}

void Store::BuildIndex(const std::vector<TagRule>& rules) {
    ++revision_;
    try {
        index_.Build(rules);
    } catch (...) {
        // A build that fails partway leaves changed pages behind, and dropping them drops every
        // uncommitted write too. Packs not yet committed go with them, and open transactions are
        // marked so that their commit fails instead of storing half a batch.
        files_.Invalidate();
        packs_.RollBack();
        abandoned_ = !transactions_.empty();
        throw;
    }
    rows_.SetIndexed(!rules.empty());
    indexProblem_ = nullptr;
}

/// A reader does not wait or fail for the sake of storing the new index: if that is not possible now, it serves from
/// memory, and goes out with the next write.
void Store::RepairIndex() {
    const std::vector<TagRule> rules = RulesForRebuild();
    files_.Latch();
    // The table may have changed between the refresh in Prepare and the latch. The attempt then
    // starts over, since the rules were taken from the older state.
    if (files_.Refresh())
        throw Outdated();
    BuildIndex(rules);
    ++indexRepairs_;
    // Inside a transaction the rebuilt index is stored by the commit of the outermost one.
    if (options_.Mode != Access::ReadWrite || !transactions_.empty())
        return;
    try {
        if (const auto header = locks_.LockRecord(LockTable::kHeader, {})) {
            const Lock writer = files_.BecomeWriter();
            WriteOut({});
        }
    } catch (const Error&) {
        // After a failed write the files are read afresh, which brings the bad index back, so it
        // is built in memory once more from the rules saved above.
        files_.Invalidate();
        files_.Refresh();
        Load();
        BuildIndex(rules);
    }
}

std::optional<int> Store::FindTag(std::string_view name) {
    const std::vector<Tag>& tags = index_.Tags();
    const auto found = std::ranges::find_if(tags, [&](const Tag& tag) { return tag.Rule().IsCalled(name); });
    return found == tags.end() ? std::nullopt : std::optional<int>(found - tags.begin());
}

int Store::RequireTag(std::string_view name) {
    if (const auto tag = FindTag(name))
        return *tag;
    Fail(ErrorKind::NoSuchTag, "the table does not have the tag " + std::string(name));
}

Whereabouts Store::Trace(const Row& row) {
    // A search by values has to compare the row as it was read, so an edited record offers its
    // unedited bytes.
    return packs_.Trace(row.number_, row.numbering_, row.unedited_.empty() ? row.bytes_ : row.unedited_, rows_);
}

RecordNumber Store::Locate(const Row& row) {
    if (row.number_ == 0 || !row.layout_->SameRowsAs(*Fields()))
        Fail(ErrorKind::NoSuchRecord, "that is not a row of this table");
    const RecordNumber number = Trace(row).Number;
    if (!rows_.Contains(number))
        Fail(ErrorKind::Conflict, "the row was removed or changed after it was read");
    return number;
}

Record Store::Read(RecordNumber number) {
    Record record = NewRecord();
    Read(number, record);
    return record;
}

void Store::Read(RecordNumber number, Record& record) {
    if (!rows_.Contains(number))
        Fail(ErrorKind::NoSuchRecord, "there is no row " + std::to_string(number));
    if (record.layout_ != Fields())
        record = NewRecord();
    rows_.Read(number, record.bytes_);
    record.number_ = number;
    record.numbering_ = rows_.Numbering();
    // The memory of a reused record is kept, but its edits must go, or a later Update would write
    // them to this row.
    record.unedited_.clear();
    record.assigned_.assign(record.assigned_.size(), false);
    record.memoChanged_ = false;
    for (const int position : Fields()->MemoPositions())
        memos_.Read(Fields()->At(position), record.bytes_, record.memos_[position]);
}

std::string Store::ReadMemo(RecordNumber number, int position) {
    std::string row;
    rows_.Read(number, row);
    return memos_.Read(Fields()->At(position), row).Bytes;
}

bool Store::Verify() {
    const Lock frozen = Freeze();
    const int repairs = indexRepairs_;
    // A tag that disagrees is reported as damage, so Attempt rebuilds the index and runs the
    // checks again. The result is true if these checks needed no rebuild and false if one put
    // things right; damage that rebuilding does not cure is thrown.
    Attempt([&] {
        for (RecordNumber number = 1; number <= rows_.Count(); ++number)
            Read(number);
        for (const Tag& tag : index_.Tags()) {
            if (tag.Rule().CanBeKept() && !tag.AgreesWithRows())
                throw IndexDamage{"a tag does not agree with the rows"};
        }
    });
    return indexRepairs_ == repairs;
}

void Store::CopyTo(const std::filesystem::path& path, const Options& options) {
    FileSystem& files = *options.Files;
    // The copy is made from what this opening sees, which would include the batch's uncommitted
    // changes.
    if (!transactions_.empty())
        Fail(ErrorKind::Conflict, "a batch is open");
    if (const auto existing = files.Find(path))
        throw Error(ErrorKind::AlreadyExists, *existing, "the table exists already");
    RequireLocalTable(files, path);
    const Lock frozen = Freeze();
    const auto syncFolder = [&] {
        if (options.Commits == Durability::Synced)
            files.SyncFolderOf(path);
    };
    Attempt([&] {
        // A journal, index or memo file left under this name would otherwise be taken as belonging
        // to the new table.
        for (const char* extension : {".jnl", ".cdx", ".fpt"}) {
            if (const auto leftover = files.Find(CompanionPath(path, extension)))
                files.Remove(*leftover);
        }
        if (!Fields()->MemoPositions().empty())
            CopyFile(files_.Memos(), CompanionPath(path, ".fpt"), options);
        if (index_.Exists())
            CopyFile(files_.Index(), CompanionPath(path, ".cdx"), options);
        CopyFile(files_.Data(), CompanionPath(path, ".new"), options);
    });
    // The table appears under its own name only with the rename, when its companions are complete,
    // so an interrupted copy leaves no table there. With synced commits the first sync makes the
    // new files' names durable before the rename, and the second the rename itself.
    syncFolder();
    files.Rename(CompanionPath(path, ".new"), path);
    syncFolder();
}

Lock Store::Freeze() {
    // The visit lives in the returned lock's callback, so the latch taken inside it outlasts this
    // method. The attempt then brings the view up to date under that latch.
    auto visit = std::make_shared<FileSet::Visit>(files_);
    files_.Latch();
    Attempt([] {});
    return Lock([visit] {});
}

}  // namespace dbf
