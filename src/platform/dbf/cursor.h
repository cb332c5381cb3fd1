#pragma once

#include <concepts>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "platform/dbf/record.h"

namespace dbf {

class Store;

/// What to seek. Text is cut to the tag's key length. A numeric tag also takes text ("998", "0000998"), a date tag
/// CCYYMMDD, a logical tag "T" or "F". Empty text is a prefix of every key in every kind of tag.
class Key {
public:
    Key(const char* text) : text_(text) {}
    Key(std::string_view text) : text_(text) {}
    Key(std::string text) : text_(std::move(text)) {}
    Key(std::integral auto number) : text_(std::to_string(number)) {}

    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

enum class DeletedRows { Skip, Include };

enum class SeekResult {
    Found,    ///< On a row whose key starts with the one sought.
    Nearest,  ///< No such row; on the neighbour of the place where it would be.
    None,     ///< No such row and no such neighbour; on no row.
};

/// A place in a table, in record order or in the order of one tag (equal keys in record order). A cheap value: copy it
/// to remember the place. It keeps the table's files open.
///
/// Every move sees all that has been committed, by any process, and copies the row it lands on; the getters of `Row`
/// show that copy, except that a memo is fetched when asked for. Whatever happens to the row afterwards (a new key,
/// deletion, a pack), the next step goes on from the place where it stood.
///
/// A move returns whether the cursor is now on a row. A new cursor stands before the first row.
class Cursor final : public Row {
public:
    bool OnRow() const { return number_ != 0; }
    explicit operator bool() const { return OnRow(); }

    bool Top();
    bool Bottom();
    /// From before the first row this is Top; after the last row it stays there.
    bool Next();
    /// From after the last row this is Bottom; before the first row it stays there.
    bool Previous();
    /// Steps `count` rows, backwards when negative.
    bool Skip(int count);
    /// Goes to that row, even a deleted one. Returns false without moving when there is no such number.
    bool Go(RecordNumber number);

    // Seeking needs a tag: in record order these throw NoSuchTag.

    /// To the first row whose key starts with `key`; otherwise after the last row.
    [[nodiscard]] bool Seek(const Key& key);
    /// As Seek, with the key padded with blanks: "Ann" does not find "Anne".
    [[nodiscard]] bool SeekExact(const Key& key);
    /// To the first row whose key starts with `key`, or else the first with a greater key.
    [[nodiscard]] SeekResult SeekSoft(const Key& key);
    /// To the last row whose key starts with `key`, or else the last with a smaller key.
    [[nodiscard]] SeekResult SeekLast(const Key& key);
    /// Next, and then whether the row still matches the latest seek.
    [[nodiscard]] bool SeekNext();
    /// Previous, and then whether the row still matches the latest seek.
    [[nodiscard]] bool SeekPrevious();

    /// The row as it is now, with its memos. Throws NoSuchRecord on no row, and Conflict if a pack has removed it.
    Record Read() const;

private:
    friend class Table;
    friend class Walker;
    enum class Side { BeforeFirst, Within, AfterLast };

    Cursor(std::shared_ptr<Store> store, std::string_view tag, DeletedRows deleted);
    std::string MemoText(int position) const override;
    bool Matches() const;

    std::shared_ptr<Store> store_;
    std::string tag_;  ///< Empty for record order.
    DeletedRows deleted_;
    Side side_ = Side::BeforeFirst;
    std::string key_;     ///< The current row's key, as the index holds it.
    std::string sought_;  ///< In the same form.

    /// Where the row was in the index; saves a search for as long as nothing has changed.
    struct Shortcut {
        std::uint64_t Revision = 0;
        int Tag = 0;
        std::uint32_t Page = 0;
        int Slot = 0;
    } shortcut_;
};

/// Rows for a range-based `for`, to be walked once: `for (const dbf::Cursor& row : table.Matching("EXAM_ID", id))`.
/// The loop may update, delete and append.
class RowRange {
public:
    class Iterator {
    public:
        const Cursor& operator*() const { return range_->cursor_; }
        Iterator& operator++() {
            range_->more_ = range_->cursor_.SeekNext();
            return *this;
        }
        bool operator==(std::default_sentinel_t) const { return !range_->more_; }

    private:
        friend class RowRange;
        explicit Iterator(RowRange* range) : range_(range) {}
        RowRange* range_;
    };

    Iterator begin() { return Iterator(this); }
    std::default_sentinel_t end() const { return {}; }

private:
    friend class Table;
    RowRange(Cursor cursor, bool more) : cursor_(std::move(cursor)), more_(more) {}

    Cursor cursor_;
    bool more_;
};

}  // namespace dbf
