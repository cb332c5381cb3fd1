#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/definition.h"

namespace dbf {

class Layout;

/// The values of one row as they were when it was read: what a Record and a Cursor have in common.
/// Text is 8-bit and never converted. A view is valid until the object is changed, moved on or destroyed.
class Row {
public:
    /// 0 for a record not yet appended and for a cursor that is on no row; the fields of the latter are blank.
    RecordNumber Number() const { return number_; }
    bool IsDeleted() const { return bytes_.front() == '*'; }

    /// The stored bytes at the field's full width.
    std::string_view Raw(FieldRef field) const;
    /// Any field as text: characters without trailing blanks, a number without blanks, a date as CCYYMMDD (empty when
    /// blank), a logical as its letter, a memo whole and untrimmed.
    std::string Text(FieldRef field) const;
    /// The number that the field, of any type but memo, starts with ("0000998" is 998); otherwise 0.
    std::int64_t Integer(FieldRef field) const;
    double Real(FieldRef field) const;
    bool Logical(FieldRef field) const;
    /// Nothing for a blank or impossible date.
    std::optional<std::chrono::year_month_day> Date(FieldRef field) const;

    /// What a key expression gives for this row, padding included. Throws BadDefinition if it does not parse.
    std::string Evaluate(std::string_view expression) const;

protected:
    explicit Row(std::shared_ptr<const Layout> layout);
    Row(const Row&) = default;
    Row(Row&&) = default;
    Row& operator=(const Row&) = default;
    Row& operator=(Row&&) = default;
    virtual ~Row() = default;

    virtual std::string MemoText(int position) const = 0;

    friend class Record;
    friend class Store;
    std::shared_ptr<const Layout> layout_;
    std::string bytes_;
    std::string unedited_;  ///< `bytes_` as read, once a setter has changed them; to recognise the row by.
    RecordNumber number_ = 0;
    std::uint64_t numbering_ = 0;  ///< Tells which packs `number_` takes into account.
};

/// A row in a buffer of its own, memos included, tied to no open file. Get one from `Table::NewRecord`, `Table::Read`
/// or `Cursor::Read`; nothing reaches the table before `Table::Append` or `Table::Update`.
class Record final : public Row {
public:
    /// Sets a field of any type from text. Characters are padded or cut to the width; a memo takes any bytes; a number
    /// is the one the text starts with; a date is CCYYMMDD. Empty text blanks the field.
    Record& SetText(FieldRef field, std::string_view text);
    /// Throws BadValue, and leaves the field alone, when the number does not fit.
    Record& SetInteger(FieldRef field, std::int64_t value);
    Record& SetReal(FieldRef field, double value);
    Record& SetLogical(FieldRef field, bool value);
    Record& SetDate(FieldRef field, std::optional<std::chrono::year_month_day> date);

    /// Sets every field that `source`, a row of any table, has under the same name, converting as `SetText` does.
    Record& CopyFrom(const Row& source);
    /// As CopyFrom, but sets only the fields whose stored bytes or memo would change, so that Update writes no others.
    /// A row copied over one that holds the same is left unchanged.
    Record& CopyChangesFrom(const Row& source);
    /// Whether a setter has given a field other bytes than the row had when it was read or stored. A record that was
    /// never stored counts as changed.
    bool IsChanged() const { return number_ == 0 || memoChanged_ || (!unedited_.empty() && unedited_ != bytes_); }
    /// The text of a memo or character field as Text gives it, without a copy: valid until the record is changed,
    /// read again or destroyed. Nothing for a field of another type.
    std::optional<std::string_view> TextView(FieldRef field) const;

private:
    friend class Store;
    explicit Record(std::shared_ptr<const Layout> layout);
    std::string MemoText(int position) const override;
    Record& Put(int position, std::string_view bytes);
    template <class Copy>
    Record& CopyFields(const Row& source, Copy copy);

    std::vector<std::string> memos_;  ///< By field position; empty for a table without memos.
    std::vector<bool> assigned_;      ///< The fields set since the row was read or stored.
    bool memoChanged_ = false;
};

}  // namespace dbf
