/*
 * Reads and writes the fields of one table row held as a fixed-width byte string, with the layout
 * telling where each field lies and how it is coded. The typed setters turn a value into the bytes
 * of its column and end in Put, which alone changes the row, so a value that does not fit throws
 * before anything is touched. Memo texts lie outside the row bytes, in a list by field position.
 * Copying between rows matches fields by name and goes through the same setters.
 */
#include "platform/dbf/record.h"

#include <cmath>

#include "platform/dbf/error.h"
#include "platform/dbf/format/values.h"
#include "platform/dbf/index/key_expression.h"
#include "platform/dbf/storage/bytes.h"

namespace dbf {
namespace {

// Callers run this before Put, so a failed conversion leaves the record as it was. `value` serves
// only the message.
std::string Checked(std::optional<std::string> bytes, const Layout& layout, int position, std::string_view value) {
    if (!bytes) {
        throw Error(ErrorKind::BadValue, layout.Path(),
                    "the field " + layout.Fields()[position].Name + " cannot hold " + std::string(value));
    }
    return std::move(*bytes);
}

std::optional<std::string> BinaryInteger(double value) {
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // test comes before rounding: 2.5 is stored as 3, but 2147483647.4 is refused.
    if (!(value >= INT32_MIN && value <= INT32_MAX))
        return std::nullopt;
    std::string bytes(4, '\0');
    StoreLittle(bytes.data(), 4, std::llround(value));
    return bytes;
}

}  // namespace

// The blank row comes from the member, since the parameter has been moved from by then; `layout_`
// must therefore be initialised before `bytes_`.
Row::Row(std::shared_ptr<const Layout> layout) : layout_(std::move(layout)), bytes_(layout_->BlankRow()) {}

std::string_view Row::Raw(FieldRef field) const {
    return layout_->At(layout_->PositionOf(field)).In(bytes_);
}

std::string Row::Text(FieldRef field) const {
    const int position = layout_->PositionOf(field);
    const Column& column = layout_->At(position);
    if (column.IsMemo())
        return MemoText(position);
    if (column.Type == FieldType::Integer)
        return std::to_string(Integer(position));
    // Leading blanks belong to the value of a character field, but are mere padding in the other
    // types.
    return std::string(column.Type == FieldType::Character ? TrimEnd(column.In(bytes_)) : Trim(column.In(bytes_)));
}

std::int64_t Row::Integer(FieldRef field) const {
    const Column& column = layout_->At(layout_->PositionOf(field));
    // Most are ids, stored as characters.
    if (column.Type == FieldType::Character)
        return LeadingInteger(column.In(bytes_));
    if (column.Type == FieldType::Integer)
        return static_cast<std::int64_t>(column.RealIn(bytes_));
    return column.IsMemo() ? 0 : LeadingInteger(column.In(bytes_));
}

double Row::Real(FieldRef field) const {
    const Column& column = layout_->At(layout_->PositionOf(field));
    return column.IsMemo() ? 0 : column.RealIn(bytes_);
}

bool Row::Logical(FieldRef field) const {
    return IsTrue(Raw(field));
}

std::optional<std::chrono::year_month_day> Row::Date(FieldRef field) const {
    return ParseDate(Trim(Raw(field)));
}

std::string Row::Evaluate(std::string_view expression) const {
    if (const auto parsed = KeyExpression::Parse(expression, *layout_))
        return parsed->Text(bytes_);
    throw Error(ErrorKind::BadDefinition, layout_->Path(), "cannot evaluate \"" + std::string(expression) + '"');
}

// `memos_` is either empty or as long as the field list, so that a memo is found by its field
// position without a second numbering.
Record::Record(std::shared_ptr<const Layout> layout)
    : Row(std::move(layout)),
      memos_(layout_->MemoPositions().empty() ? 0 : layout_->Fields().size()),
      assigned_(layout_->Fields().size()) {}

std::string Record::MemoText(int position) const {
    return memos_[position];
}

// The view points into this record, so a later change to the field may spoil it. Types whose text
// would first have to be made give nothing.
std::optional<std::string_view> Record::TextView(FieldRef field) const {
    const int position = layout_->PositionOf(field);
    const Column& column = layout_->At(position);
    if (column.IsMemo())
        return std::string_view(memos_[position]);
    if (column.Type == FieldType::Character)
        return TrimEnd(column.In(bytes_));
    return std::nullopt;
}

Record& Record::Put(int position, std::string_view bytes) {
    const Column& column = layout_->At(position);
    assigned_[position] = true;
    // The row is saved once, before the first edit of a record that has a number. This must come
    // before MarkNotNull, which may already change `bytes_`.
    if (number_ != 0 && unedited_.empty())
        unedited_ = bytes_;
    layout_->MarkNotNull(position, bytes_);
    if (column.IsMemo()) {
        // Once set, this stays set, even if a later call puts the old text back.
        memoChanged_ = memoChanged_ || memos_[position] != bytes;
        memos_[position] = bytes;
        return *this;
    }
    // Text that is too long is cut and short text is padded, so the row keeps its length: in a
    // field of 5, "abcdef" becomes "abcde" and "ab" gets three blanks.
    bytes = bytes.substr(0, column.Length);
    bytes_.replace(column.Offset, bytes.size(), bytes);
    std::fill_n(bytes_.begin() + column.Offset + bytes.size(), column.Length - bytes.size(), ' ');
    return *this;
}

Record& Record::SetText(FieldRef field, std::string_view text) {
    const int position = layout_->PositionOf(field);
    const Column& column = layout_->At(position);
    if (column.Type == FieldType::Character || column.IsMemo())
        return Put(position, text);
    const std::string_view value = Trim(text);
    if (value.empty())
        return Put(position, column.In(layout_->BlankRow()));
    // "12.5" gives 12 against 12.5 and goes to SetReal. 9007199254740993 has no exact double, but
    // both sides round alike, so it goes to SetInteger with all its digits.
    if (column.IsNumber()) {
        // Whole numbers go their own way because the widest do not survive being a double.
        const bool whole = static_cast<double>(LeadingInteger(value)) == LeadingReal(value);
        return whole ? SetInteger(position, LeadingInteger(value)) : SetReal(position, LeadingReal(value));
    }
    if (column.Type == FieldType::Logical)
        return SetLogical(position, IsTrue(value));
    if (column.Type == FieldType::Date) {
        const auto date = ParseDate(value);
        return Put(position, Checked(date ? FormatDate(*date) : std::nullopt, *layout_, position, value));
    }
    return Put(position, text);
}

// Digits too long for a character field leave `bytes` empty and so throw, where SetText would cut
// them and store another number.
Record& Record::SetInteger(FieldRef field, std::int64_t value) {
    const int position = layout_->PositionOf(field);
    const Column& column = layout_->At(position);
    const std::string digits = std::to_string(value);
    std::optional<std::string> bytes;
    if (column.Type == FieldType::Integer)
        bytes = BinaryInteger(static_cast<double>(value));
    else if (column.IsNumber())
        bytes = FormatInteger(value, column.Length, column.Decimals);
    else if (column.IsMemo() || std::ssize(digits) <= column.Length)
        return SetText(position, digits);
    return Put(position, Checked(std::move(bytes), *layout_, position, digits));
}

Record& Record::SetReal(FieldRef field, double value) {
    const int position = layout_->PositionOf(field);
    const Column& column = layout_->At(position);
    std::optional<std::string> bytes;
    if (column.Type == FieldType::Integer)
        bytes = BinaryInteger(value);
    else if (column.IsNumber())
        bytes = FormatReal(value, column.Length, column.Decimals);
    return Put(position, Checked(std::move(bytes), *layout_, position, std::to_string(value)));
}

Record& Record::SetLogical(FieldRef field, bool value) {
    const int position = layout_->PositionOf(field);
    return layout_->At(position).IsNumber() ? SetInteger(position, value) : Put(position, value ? "T" : "F");
}

// No date becomes empty text, which blanks the field. A date goes through SetText as text, so
// character and memo fields can take one too.
Record& Record::SetDate(FieldRef field, std::optional<std::chrono::year_month_day> date) {
    const int position = layout_->PositionOf(field);
    return SetText(position, date ? Checked(FormatDate(*date), *layout_, position, "that date") : "");
}

template <class Copy>
Record& Record::CopyFields(const Row& source, Copy copy) {
    // Copies come in runs between the same two tables, so where each field stands in the source is remembered.
    struct Match {
        // Weak, so that the memory of the last pair keeps no layout alive. An expired one locks to
        // null and cannot pass for a new layout at the same address.
        std::weak_ptr<const Layout> From;
        std::weak_ptr<const Layout> To;
        std::vector<std::optional<int>> Positions;
    };
    thread_local Match last;
    if (last.From.lock() != source.layout_ || last.To.lock() != layout_) {
        last = {source.layout_, layout_, {}};
        for (const FieldDefinition& field : layout_->Fields())
            last.Positions.push_back(source.layout_->Find(field.Name));
    }
    for (int position = 0; position < std::ssize(assigned_); ++position) {
        // A field whose name the source lacks keeps its value and is not marked as assigned.
        if (const std::optional<int> from = last.Positions[position])
            copy(position, *from);
    }
    return *this;
}

Record& Record::CopyFrom(const Row& source) {
    return CopyFields(source, [&](int position, int from) {
        const Column& a = source.layout_->At(from);
        const Column& b = layout_->At(position);
        // Columns of the same shape can share bytes as they are. Otherwise the value travels as
        // text and is fitted anew: from a character field of 10 to one of 5, the end is cut. Memos
        // always go as text, because Put expects their text and not what the row holds.
        if (a.Type == b.Type && a.Length == b.Length && a.Decimals == b.Decimals && !a.IsMemo())
            Put(position, source.Raw(from));
        else
            SetText(position, source.Text(from));
    });
}

// Fields that compare equal skip Put, so they are neither marked as assigned nor cause the old row
// to be saved.
Record& Record::CopyChangesFrom(const Row& source) {
    // A null flag would have to be set even where the bytes are the same.
    if (number_ == 0 || layout_->HasNullableFields() || source.layout_->HasNullableFields())
        return CopyFrom(source);
    return CopyFields(source, [&](int position, int from) {
        const Column& a = source.layout_->At(from);
        const Column& b = layout_->At(position);
        if (a.Type == b.Type && a.Length == b.Length && a.Decimals == b.Decimals && !a.IsMemo()) {
            if (const std::string_view bytes = source.Raw(from); bytes != b.In(bytes_))
                Put(position, bytes);
        } else if (a.IsMemo() && b.IsMemo()) {
            if (std::string text = source.Text(from); text != memos_[position])
                Put(position, text);
        } else {
            // Columns of different shapes have no bytes to compare, so these fields count as
            // assigned even when the value is the same.
            SetText(position, source.Text(from));
        }
    });
}

}  // namespace dbf
