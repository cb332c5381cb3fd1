/*
 * Describes how the fields of a table lie in a row, and converts that description from and to the
 * descriptors in a data file. Define and Parse check their input differently, but both build the
 * layout through Add, one field after another, so the order of the fields decides their offsets.
 * The blank row grows along with them, and its size is the row length. After that the layout is
 * only read: names are turned into positions, and raw rows are compared or marked by way of the
 * columns.
 */
#include "platform/dbf/format/layout.h"

#include "platform/dbf/error.h"
#include "platform/dbf/format/values.h"
#include "platform/dbf/storage/bytes.h"

namespace dbf {
namespace {

constexpr int kNameSize = 11;
constexpr int kTypeAt = 11;
constexpr int kOffsetAt = 12;
constexpr int kLengthAt = 16;
constexpr int kDecimalsAt = 17;
constexpr int kFlagsAt = 18;
constexpr int kDefinedWidthAt = 24;  // Reserved by the format; ours for memos.
constexpr char kTerminator = '\r';
constexpr int kNullableFlag = 0x02;
constexpr FieldType kNullFlagsType = FieldType('0');
constexpr int kMaxFields = 255;
constexpr int kTextPointerLength = 10;

// Decides what a new table may contain. It is stricter than HasPossibleLength, which judges
// existing files: Integer and Float fields, for one, can be read but not defined.
bool HasValidWidth(const FieldDefinition& field) {
    if (field.Decimals < 0 || (field.Decimals > 0 && field.Type != FieldType::Numeric))
        return false;
    switch (field.Type) {
        case FieldType::Character:
        // The upper limit lets a memo's defined width fit in its single descriptor byte, and the
        // lower one keeps zero free to mean that none was noted.
        case FieldType::Memo: return field.Width >= 1 && field.Width <= 254;
        // Decimals need room for the point and one digit before it, so 2 decimals take a width of
        // at least 4, as in "1.23".
        case FieldType::Numeric: return field.Width >= (field.Decimals ? field.Decimals + 2 : 1) && field.Width <= 20;
        case FieldType::Logical: return field.Width == 1;
        case FieldType::Date: return field.Width == 8;
        default: return false;
    }
}

bool HasPossibleLength(const Column& column) {
    // A pointer is either four binary bytes or text of ten or more characters. Other code tells
    // the two apart by the length 4 alone.
    if (column.IsMemo())
        return column.Length == 4 || column.Length >= kTextPointerLength;
    switch (column.Type) {
        case FieldType::Logical: return column.Length == 1;
        case FieldType::Integer: return column.Length == 4;
        case FieldType::Date: return column.Length == 8;
        default: return column.Length > 0;
    }
}

}  // namespace

double Column::RealIn(std::string_view row) const {
    // The cast to a signed type matters: four bytes of FF are -1, not 4294967295.
    return Type == FieldType::Integer ? static_cast<std::int32_t>(LoadLittle(&row[Offset], 4)) : LeadingReal(In(row));
}

bool Column::IsMemo() const {
    return Type == FieldType::Memo || Type == FieldType('G') || Type == FieldType('P') || Type == FieldType('W');
}

bool Column::IsNumber() const {
    return Type == FieldType::Numeric || Type == FieldType::Float || Type == FieldType::Integer;
}

bool IsValidName(std::string_view name) {
    const auto isLetter = [](char c) { return c == '_' || (UpperAscii(c) >= 'A' && UpperAscii(c) <= 'Z'); };
    return !name.empty() && isLetter(name.front()) &&
           std::ranges::all_of(name, [&](char c) { return isLetter(c) || (c >= '0' && c <= '9'); });
}

void Layout::Add(FieldDefinition field, int length) {
    // The row so far ends where this field begins, so this must precede the append to the blank
    // row. Fields of 10 and 8 bytes get the offsets 1 and 11 after the deletion mark, and the row
    // is 19 bytes long.
    const Column column = {field.Type, RowLength(), length, field.Decimals};
    if (column.IsMemo())
        memoPositions_.push_back(static_cast<int>(columns_.size()));
    // Text is blank when it is spaces; all else is blank as zero bytes, including a four-byte memo
    // pointer, where zero means no memo.
    const bool isText = std::string_view("CNFLD").find(static_cast<char>(field.Type)) != std::string_view::npos ||
                        (column.IsMemo() && length != 4);
    blankRow_.append(length, isText ? ' ' : '\0');
    field.Name = UpperAscii(field.Name);
    fields_.push_back(std::move(field));
    columns_.push_back(column);
}

Layout Layout::Define(const std::filesystem::path& path, const std::vector<FieldDefinition>& fields) {
    // With at most 254 bytes in each of 255 fields, a row has no more than 64771 bytes, which fits
    // the two bytes that the header has for its length.
    if (fields.empty() || fields.size() > kMaxFields)
        throw Error(ErrorKind::BadDefinition, path, "a table needs from 1 to 255 fields");
    Layout layout(path);
    for (const FieldDefinition& field : fields) {
        // Ten characters at most, so that a zero byte still ends the name in its 11 bytes. Find
        // sees the fields added so far and ignores case, so "Name" after "NAME" is refused.
        if (!IsValidName(field.Name) || field.Name.size() >= kNameSize || layout.Find(field.Name))
            throw Error(ErrorKind::BadDefinition, path, "the field name \"" + field.Name + "\" is invalid or taken");
        if (!HasValidWidth(field))
            throw Error(ErrorKind::BadDefinition, path, "the field " + field.Name + " has an invalid type or width");
        // The row holds only the pointer to a memo, while the definition keeps the width that was
        // asked for.
        layout.Add(field, field.Type == FieldType::Memo ? kTextPointerLength : field.Width);
    }
    return layout;
}

Layout Layout::Parse(const std::filesystem::path& path, std::string_view descriptors) {
    Layout layout(path);
    for (; !descriptors.starts_with(kTerminator); descriptors.remove_prefix(kDescriptorSize)) {
        // Also catches a list that runs out without a terminator, before any byte of a partial
        // descriptor is read.
        if (descriptors.size() < kDescriptorSize || layout.fields_.size() > kMaxFields)
            throw Error(ErrorKind::Damaged, path, "the list of fields has no end");
        const auto byteAt = [&](int offset) { return static_cast<unsigned char>(descriptors[offset]); };
        FieldDefinition field = {std::string(Trim(UpToZero(descriptors.substr(0, kNameSize)))),
                                 FieldType(UpperAscii(descriptors[kTypeAt])), byteAt(kLengthAt), byteAt(kDecimalsAt)};
        if (field.Type == FieldType::Memo && byteAt(kDefinedWidthAt) != 0)
            field.Width = byteAt(kDefinedWidthAt);
        // Must come before Add, while the number of fields is still this field's position.
        if (byteAt(kFlagsAt) & kNullableFlag)
            layout.nullablePositions_.push_back(static_cast<int>(layout.fields_.size()));
        // The offset in the descriptor is not consulted; fields are taken to follow one another
        // without gaps.
        layout.Add(field, byteAt(kLengthAt));
        if (field.Name.empty() || !HasPossibleLength(layout.columns_.back()))
            throw Error(ErrorKind::Damaged, path, "field " + std::to_string(layout.fields_.size()) + " is malformed");
    }
    if (layout.fields_.empty())
        throw Error(ErrorKind::Damaged, path, "the table has no fields");
    return layout;
}

std::string Layout::Descriptors() const {
    std::string bytes;
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        std::string descriptor = fields_[i].Name;
        descriptor.resize(kDescriptorSize, '\0');
        descriptor[kTypeAt] = static_cast<char>(columns_[i].Type);
        StoreLittle(&descriptor[kOffsetAt], 4, columns_[i].Offset);
        descriptor[kLengthAt] = static_cast<char>(columns_[i].Length);
        descriptor[kDecimalsAt] = static_cast<char>(columns_[i].Decimals);
        // A memo defined with width 50 has a 10-byte pointer, so 50 is noted here for Parse. If
        // the two are equal the byte stays zero, and Parse falls back on the length, which is the
        // same number.
        if (fields_[i].Width != columns_[i].Length)
            descriptor[kDefinedWidthAt] = static_cast<char>(fields_[i].Width);
        bytes += descriptor;
    }
    return bytes + kTerminator;
}

std::optional<int> Layout::Find(std::string_view name) const {
    for (int position = 0; position < std::ssize(fields_); ++position) {
        if (EqualIgnoringCase(fields_[position].Name, name))
            return position;
    }
    return std::nullopt;
}

int Layout::PositionOf(FieldRef field) const {
    // A position within range wins; otherwise the name is looked up.
    if (field.position_ >= 0 && field.position_ < std::ssize(fields_))
        return field.position_;
    if (const auto position = Find(field.name_))
        return *position;
    const std::string name = field.position_ >= 0 ? std::to_string(field.position_) : std::string(field.name_);
    throw Error(ErrorKind::NoSuchField, path_, "the table does not have the field " + name);
}

void Layout::MarkNotNull(int position, std::string& row) const {
    const Column& flags = columns_.back();
    // A field's bit is its rank among the nullable fields, not its position in the table. If it is
    // not nullable, the result equals the size of the list and the row is left alone.
    const auto bit = std::ranges::find(nullablePositions_, position) - nullablePositions_.begin();
    // The flags are expected in the last column. The tenth nullable field has bit 9, which is bit
    // 1 of the second byte, and clearing it means "not null".
    if (flags.Type == kNullFlagsType && bit < std::ssize(nullablePositions_) && bit / 8 < flags.Length)
        row[flags.Offset + bit / 8] &= static_cast<char>(~(1 << bit % 8));
}

bool Layout::SameRowsAs(const Layout& other) const {
    // Defined memo widths and nullable marks are left out, since they do not move any byte of a
    // row.
    return this == &other ||
           (columns_ == other.columns_ &&
            std::ranges::equal(fields_, other.fields_, {}, &FieldDefinition::Name, &FieldDefinition::Name));
}

bool Layout::SameValues(std::string_view a, std::string_view b) const {
    // Compares the stored bytes, so the same number padded differently counts as a change. Memo
    // contents need a check of their own, such as MemoFile::Holds.
    return std::ranges::all_of(columns_,
                               [&](const Column& column) { return column.IsMemo() || column.In(a) == column.In(b); });
}

}  // namespace dbf
