#pragma once

#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "database/database_error.h"
#include "database/mapped_table.h"

/// Rows read one at a time, for a single range-for. Any number of ranges may be open on a table, and it may be written
/// meanwhile.
template <class Row>
class RowRange {
public:
    class Iterator {
    public:
        explicit Iterator(RowRange& range) : range_(&range) { ++*this; }

        Row& operator*() const { return *range_->current_; }
        void operator++() { range_->current_ = range_->Next(); }
        bool operator==(std::default_sentinel_t) const { return !range_->current_; }

    private:
        RowRange* range_;
    };

    explicit RowRange(std::unique_ptr<RowWalk> walk) : walk_(std::move(walk)) {}

    Iterator begin() { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

    /// The next row, at first the first; nothing after the last.
    std::optional<Row> Next() {
        if (!walk_->Next())
            return std::nullopt;
        Row row;
        row.Place = walk_->Read(&row);
        return row;
    }

    std::vector<Row> ToVector() {
        std::vector<Row> rows;
        for (Row& row : *this)
            rows.push_back(std::move(row));
        return rows;
    }

    /// Counts the remaining rows without decoding them.
    int Count() {
        int count = 0;
        while (walk_->Next())
            ++count;
        return count;
    }

private:
    std::unique_ptr<RowWalk> walk_;
    std::optional<Row> current_;
};

/// Rows with a member `Id` that their tag `ById` indexes.
template <class Row>
concept RowWithId = requires(Row row) {
    row.Id.Number();
    Row::ById.Name;
};

/// A table seen as typed rows: a cheap handle, valid as long as the DatabaseFolder that gave it out.
///
///     for (const ExamQuestionRow& row : course.ExamQuestions().Rows(ExamQuestionRow::ByExam, examId)) ...
///
/// Deleted rows are never seen, and rows with equal keys come in stored order. Each write is all or nothing, and on
/// disk when it returns. Every failure throws DatabaseError.
template <class Row>
class Table {
public:
    using Tag = TagOf<Row>;

    explicit Table(MappedTable& table) : table_(&table) {}

    /// Every row, in stored order.
    RowRange<Row> Rows() const { return RowRange<Row>(table_->Walk(nullptr, {}, WalkOrder::Forward)); }

    /// The rows whose key in the tag begins with the values (see TableKey), in the tag's order.
    template <class... Values>
    RowRange<Row> Rows(Tag tag, const Values&... key) const {
        return RowRange<Row>(table_->Walk(tag.Name, TableKey::Of(key...), WalkOrder::Forward));
    }

    template <class... Values>
    RowRange<Row> RowsBackward(Tag tag, const Values&... key) const {
        return RowRange<Row>(table_->Walk(tag.Name, TableKey::Of(key...), WalkOrder::Backward));
    }

    template <class... Values>
    std::optional<Row> Find(Tag tag, const Values&... key) const {
        return Rows(tag, key...).Next();
    }

    template <class Kind>
    std::optional<Row> Find(RecordId<Kind> id) const {
        static_assert(std::is_same_v<decltype(Row::Id), RecordId<Kind>>, "this table has another kind of id");
        return Find(Row::ById, id);
    }

    template <class... Values>
    bool Contains(Tag tag, const Values&... key) const {
        return table_->Walk(tag.Name, TableKey::Of(key...), WalkOrder::Forward)->Next();
    }

    template <class Kind>
    bool Contains(RecordId<Kind> id) const {
        static_assert(std::is_same_v<decltype(Row::Id), RecordId<Kind>>, "this table has another kind of id");
        return Contains(Row::ById, id);
    }

    /// Adds the row as it is, and returns it ready for Update.
    Row Append(Row row) const {
        row.Place = table_->Append(&row);
        return row;
    }

    /// Adds the row under an id that no other row has, whatever other programs do meanwhile. The id comes from the
    /// given range, by default the folder's range for this table.
    Row AppendWithNewId(Row row, std::optional<IdRange> range = {}) const {
        TableBatch batch = BeginBatch();
        row.Id = NextId(range);
        row.Place = table_->Append(&row);
        batch.Commit();
        return row;
    }

    /// One above the highest id in the range, or a gap once the range's last id is taken. Only a forecast outside a
    /// batch. Throws when the range is full.
    auto NextId(std::optional<IdRange> range = {}) const {
        static_assert(RowWithId<Row>);
        return decltype(Row::Id)(table_->NextId(range));
    }

    /// Writes back a row that was read or appended; throws when it is gone. A row with an Id is found by that id,
    /// so it need not have been read, and cannot be renumbered.
    void Update(Row& row) const { row.Place = table_->Update(row.Place, IdOf(row), &row); }
    void Update(Row&& row) const { Update(row); }

    /// Finds the row as Update does; one that is gone already is no failure.
    void Delete(const Row& row) const { table_->Delete(row.Place, IdOf(row)); }

    /// Deletes what Rows(tag, key...) would give, and returns how many rows that was.
    template <class... Values>
    int DeleteAll(Tag tag, const Values&... key) const {
        return table_->DeleteMatching(tag.Name, TableKey::Of(key...));
    }

    /// For many writes, and for a look-up and a write that must not be separated.
    TableBatch BeginBatch() const { return table_->BeginBatch(); }

    /// Gives back the space of deleted rows. Rewrites the table; nothing else depends on it.
    void Pack() const { table_->Pack(); }

    /// False for a table that only some courses have, and this one has not. It reads as empty until the first Append.
    bool Exists() const { return table_->Exists(); }
    bool HasField(const char* field) const { return table_->HasField(field); }
    TableRevision Revision() const { return table_->Revision(); }

private:
    static int IdOf([[maybe_unused]] const Row& row) {
        if constexpr (RowWithId<Row>)
            return row.Id.Number();
        else
            return 0;
    }

    MappedTable* table_;
};

/// A row type is a struct with `TableName`, `Place` and `Map`; see database/rows. It may cover only some fields.
template <class Row>
inline constexpr RowType kRowTypeOf{
    Row::TableName,
    [](void* row, FieldMap& fields) { static_cast<Row*>(row)->Map(fields); },
    [](FieldMap& fields) { Row().Map(fields); },
    [] {
        if constexpr (RowWithId<Row>)
            return Row::ById.Name;
        else
            return static_cast<const char*>(nullptr);
    }(),
};
