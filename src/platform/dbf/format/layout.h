#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/dbf/definition.h"

namespace dbf {

/// Where a field lies in a row, whose first byte is the deletion mark.
struct Column {
    FieldType Type = FieldType::Character;
    int Offset = 0;
    int Length = 0;
    int Decimals = 0;

    std::string_view In(std::string_view row) const { return row.substr(Offset, Length); }
    /// The field's number, whether it is stored as text or in binary.
    double RealIn(std::string_view row) const;
    /// True for memos, and for the other kinds of field that point into the memo file.
    bool IsMemo() const;
    bool IsNumber() const;
    bool operator==(const Column&) const = default;
};

/// The fields of a table and their places in a row. Never changes.
class Layout {
public:
    static constexpr int kDescriptorSize = 32;

    /// For a new table. Throws BadDefinition.
    static Layout Define(const std::filesystem::path& path, const std::vector<FieldDefinition>& fields);
    /// From the field descriptors of a data file and their terminator; more may follow. Throws Damaged.
    static Layout Parse(const std::filesystem::path& path, std::string_view descriptors);
    std::string Descriptors() const;

    const std::filesystem::path& Path() const { return path_; }
    const std::vector<FieldDefinition>& Fields() const { return fields_; }
    const Column& At(int position) const { return columns_[position]; }
    const std::vector<int>& MemoPositions() const { return memoPositions_; }
    int RowLength() const { return static_cast<int>(blankRow_.size()); }
    const std::string& BlankRow() const { return blankRow_; }

    std::optional<int> Find(std::string_view name) const;
    /// Throws NoSuchField.
    int PositionOf(FieldRef field) const;

    /// Whether a table from another program lets some fields be null.
    bool HasNullableFields() const { return !nullablePositions_.empty(); }
    /// Where a table from another program lets the field be null, notes in `row` that it is not.
    void MarkNotNull(int position, std::string& row) const;

    /// Whether a row of one is a row of the other.
    bool SameRowsAs(const Layout& other) const;
    /// Compares two rows, leaving out the deletion mark and where the memos are kept.
    bool SameValues(std::string_view a, std::string_view b) const;

private:
    explicit Layout(std::filesystem::path path) : path_(std::move(path)) {}
    void Add(FieldDefinition field, int length);

    std::filesystem::path path_;
    std::vector<FieldDefinition> fields_;
    std::vector<Column> columns_;
    std::vector<int> memoPositions_;
    std::vector<int> nullablePositions_;  ///< In the order of their bits in the field of null flags.
    std::string blankRow_ = " ";
};

/// Whether a field or tag may be called so: a letter or underscore, then also digits.
bool IsValidName(std::string_view name);

}  // namespace dbf
