/*
 * Carries out reads and writes of untyped rows as calls on the table engine, with the engine's
 * errors translated. An operation first asks for the binding, which is opened on first use and
 * shared with the walks that read through it. Reads accept an absent table and a binding that can
 * only read; writes replace such a binding with one opened for writing. Changes to rows also pass
 * RequireTiedTable before anything is written.
 */
#include "database/mapped_table.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "database/database_folder.h"
#include "database/engine_errors.h"
#include "database/table_binding.h"

namespace {

class EmptyWalk final : public RowWalk {
public:
    bool Next() override { return false; }
    RowPlace Read(void*) override { return {}; }
};

// Shares ownership of the binding, so a walk under way keeps it alive when the table is closed or
// reopened for writing meanwhile. The initializers rely on the member order: binding_ must be
// declared first, since key_ and cursor_ are made from it.
class CursorWalk final : public RowWalk {
public:
    CursorWalk(std::shared_ptr<TableBinding> binding, const char* tag, const TableKey& key, WalkOrder order)
        : binding_(std::move(binding)),
          key_(tag ? binding_->KeyText(tag, key) : std::string()),
          cursor_(binding_->Engine().NewCursor(tag ? tag : "")),
          forward_(order == WalkOrder::Forward) {}

    bool Next() override {
        // Once a walk has run out it stays at its end; without this check a further call would
        // step the cursor on from there.
        if (started_ && !onRow_)
            return false;
        onRow_ = TranslatingErrors([this] { return std::exchange(started_, true) ? Step() : Start(); });
        return onRow_;
    }

    RowPlace Read(void* row) override {
        return TranslatingErrors([&] { return binding_->Decode(cursor_, row); });
    }

private:
    // An empty key means every row in the cursor's order. With a key, a backward walk begins at
    // the last row that has it, and only on an exact match: SeekLast can also end on a row with
    // another key.
    bool Start() {
        if (key_.empty())
            return forward_ ? cursor_.Top() : cursor_.Bottom();
        return forward_ ? cursor_.Seek(key_) : cursor_.SeekLast(key_) == dbf::SeekResult::Found;
    }

    bool Step() {
        if (key_.empty())
            return forward_ ? cursor_.Next() : cursor_.Previous();
        return forward_ ? cursor_.SeekNext() : cursor_.SeekPrevious();
    }

    std::shared_ptr<TableBinding> binding_;
    std::string key_;
    dbf::Cursor cursor_;
    bool forward_;
    bool started_ = false;
    bool onRow_ = false;
};

void RequireUnique(dbf::WriteResult result, const RowType& type) {
    if (result == dbf::WriteResult::DuplicateKey)
        throw DatabaseError(DatabaseError::Kind::Duplicate,
                            u"The table %1 already holds this entry."_qs.arg(QLatin1StringView(type.TableName)));
}

/// The ids in use in one table.
class IdIndex {
public:
    IdIndex(TableBinding& binding, const char* tag) : binding_(binding), tag_(tag) {}

    bool IsTaken(int id) const {
        const std::string key = KeyOf(id);
        return binding_.Engine().NewCursor(tag_).Seek(key);
    }

    /// 0 when there is none.
    int HighestUpTo(int last) const {
        const std::string key = KeyOf(last);
        dbf::Cursor cursor = binding_.Engine().NewCursor(tag_);
        // Any result but None will do, because a lower id counts too: with ids 3 and 7 in use and
        // a last of 5, the answer is 3.
        return cursor.SeekLast(key) == dbf::SeekResult::None ? 0 : static_cast<int>(cursor.Integer(tag_));
    }

    std::optional<int> FirstFree(int first, int last) const {
        for (int id = first; id <= last; ++id) {
            if (!IsTaken(id))
                return id;
        }
        return std::nullopt;
    }

private:
    std::string KeyOf(int id) const { return binding_.KeyText(tag_, TableKey::Of(id)); }

    TableBinding& binding_;
    const char* tag_;
};

}  // namespace

TableBatch::TableBatch(dbf::Table& table)
    : batch_(TranslatingErrors([&] { return std::make_unique<dbf::Batch>(table.BeginBatch()); })) {}

TableBatch::TableBatch(TableBatch&&) noexcept = default;

// Defined here, like the move constructor, because the header only declares dbf::Batch and
// unique_ptr needs the whole type to delete it.
TableBatch::~TableBatch() = default;

void TableBatch::Commit() {
    TranslatingErrors([this] { batch_->Commit(); });
}

std::unique_ptr<RowWalk> MappedTable::Walk(const char* tag, const TableKey& key, WalkOrder order) {
    if (!ForReading())
        return std::make_unique<EmptyWalk>();
    return TranslatingErrors([&] { return std::make_unique<CursorWalk>(binding_, tag, key, order); });
}

RowPlace MappedTable::Append(void* row) {
    return TranslatingErrors([&] {
        TableBinding& table = ForChanging();
        dbf::Record record = table.Engine().NewRecord();
        table.Encode(row, record);
        RequireUnique(table.Engine().Append(record), type_);
        return table.PlaceOf(record);
    });
}

RowPlace MappedTable::Update(RowPlace place, int id, void* row) {
    return TranslatingErrors([&] {
        TableBinding& table = ForChanging();
        const std::optional<dbf::Cursor> stored = table.Locate(place, id);
        if (!stored)
            throw DatabaseError(
                DatabaseError::Kind::Failed,
                u"The entry to be changed is no longer in the table %1."_qs.arg(QLatin1StringView(type_.TableName)));
        // Starting from the stored record keeps whatever Encode does not set as it was.
        dbf::Record record = stored->Read();
        table.Encode(row, record);
        RequireUnique(table.Engine().Update(record), type_);
        return table.PlaceOf(record);
    });
}

// Deleting from an absent table, or a row that Locate no longer finds, does nothing, whereas
// Update throws for a missing row.
void MappedTable::Delete(RowPlace place, int id) {
    if (!ForReading())
        return;
    folder_.RequireTiedTable();
    TranslatingErrors([&] {
        TableBinding& table = ForWriting();
        if (const std::optional<dbf::Cursor> stored = table.Locate(place, id))
            table.Engine().Delete(*stored);
    });
}

int MappedTable::DeleteMatching(const char* tag, const TableKey& key) {
    // Looks first, so that nothing is opened for writing when no row matches. The temporary walk
    // is gone before ForWriting may replace the binding.
    if (!Walk(tag, key, WalkOrder::Forward)->Next())
        return 0;
    folder_.RequireTiedTable();
    return TranslatingErrors([&] {
        TableBinding& binding = ForWriting();
        dbf::Table& table = binding.Engine();
        // An exception before Commit undoes the deletions already made. The count can still be 0
        // if another program removed the rows after the look above.
        dbf::Batch batch = table.BeginBatch();
        int count = 0;
        for (const dbf::Cursor& row : table.Matching(tag, binding.KeyText(tag, key))) {
            table.Delete(row);
            ++count;
        }
        batch.Commit();
        return count;
    });
}

// Finds a number without reserving it: a second call before the row is appended gives the same
// one.
int MappedTable::NextId(std::optional<IdRange> wanted) {
    const QString tableName = QString::fromLatin1(type_.TableName);
    const IdRange range = wanted.value_or(folder_.IdRangeOf(tableName));
    const int last = std::min(range.Last, kHighestRecordId);
    if (!ForReading())
        return range.First;

    return TranslatingErrors([&] {
        const IdIndex ids(*binding_, type_.IdTag);
        // Normally the number after the highest in use within the range, or the range's first if
        // that is higher: for 100 to 199 with 57 the highest, it is 100. If the last number is
        // taken, the search starts beyond it and finds nothing.
        if (const std::optional<int> above = ids.FirstFree(std::max(range.First, ids.HighestUpTo(last) + 1), last))
            return *above;

        // Gaps are searched from the last one found, then from the start up to there, which spares
        // probing the same taken ids each time. For 1 to 5 with 1, 2 and 5 in use, the first call
        // gives 3; once that is stored, the next starts at 3 and gives 4.
        const int resume = std::clamp(lastGap_, range.First, last);
        std::optional<int> gap = ids.FirstFree(resume, last);
        if (!gap)
            gap = ids.FirstFree(range.First, resume);
        if (!gap)
            throw DatabaseError(
                DatabaseError::Kind::IdRangeFull,
                u"There is no room for another entry in the table %1: all numbers from %2 to %3 are in use. Delete entries that you no longer need, and try again."_qs
                    .arg(tableName)
                    .arg(range.First)
                    .arg(last));
        return lastGap_ = *gap;
    });
}

TableBatch MappedTable::BeginBatch() {
    return TableBatch(ForChanging().Engine());
}

void MappedTable::Pack() {
    if (ForReading())
        TranslatingErrors([this] { ForWriting().Engine().Pack(); });
}

bool MappedTable::Exists() {
    return ForReading() != nullptr;
}

bool MappedTable::HasField(const char* field) {
    return ForReading() && binding_->Engine().FindField(field);
}

TableRevision MappedTable::Revision() {
    if (!ForReading())
        return {};
    return {opening_, TranslatingErrors([this] { return binding_->Engine().Revision(); })};
}

TableBinding* MappedTable::ForReading() {
    if (binding_)
        return binding_.get();
    const QString name = QString::fromLatin1(type_.TableName);
    std::optional<dbf::Table> readingOnly;
    try {
        // ForWriting is inside the try, so a refusal while opening leads to reading alone, just as
        // one from the presence check does. Other errors go on to the caller.
        if (folder_.OpenTableIfPresent(name))
            return &ForWriting();
        return nullptr;
    } catch (const DatabaseError& error) {
        if (error.Reason() != DatabaseError::Kind::NoAccess)
            throw;
        readingOnly = folder_.OpenTableReadingOnly(name);
    }
    if (readingOnly)
        Bind(std::move(*readingOnly), true);
    return binding_.get();
}

TableBinding& MappedTable::ForChanging() {
    folder_.RequireTiedTable();
    return ForWriting();
}

TableBinding& MappedTable::ForWriting() {
    // The flag is cleared before opening, so if OpenTable throws, no binding is left and the next
    // read tries afresh, falling back to reading alone if need be.
    if (std::exchange(readingOnly_, false))
        Close();
    if (!binding_)
        Bind(folder_.OpenTable(QString::fromLatin1(type_.TableName)), false);
    return *binding_;
}

void MappedTable::Bind(dbf::Table table, bool readingOnly) {
    binding_ = TranslatingErrors([&] { return std::make_shared<TableBinding>(table, type_, folder_.Options()); });
    readingOnly_ = readingOnly;
    // One counter for all tables of the program, counted up before use, so no opening gets the 0
    // that stands for an absent table.
    static std::atomic<std::uint64_t> openings = 0;
    opening_ = ++openings;
}
