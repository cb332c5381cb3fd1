#pragma once

#include <string>
#include <string_view>

namespace dbf {

/// Rows are counted from 1; 0 stands for no row.
using RecordNumber = int;

/// The values are the stored letters. A table from another program may hold further letters: such a field can be
/// read with `Row::Raw`, and is carried along unchanged.
enum class FieldType : char {
    Character = 'C',
    Numeric = 'N',
    Logical = 'L',
    Date = 'D',
    Memo = 'M',
    Integer = 'I',  ///< Only in tables from other programs.
    Float = 'F',    ///< Only in tables from other programs; behaves as Numeric.
};

struct FieldDefinition {
    std::string Name;  ///< At most 10 characters. Stored, and reported by an open table, in upper case.
    FieldType Type = FieldType::Character;
    int Width = 0;  ///< A memo reports the width it was defined with, whatever room it takes in the row.
    int Decimals = 0;

    bool operator==(const FieldDefinition&) const = default;
};

enum class Uniqueness {
    Duplicates = 0,
    Refuse = 15,     ///< A row whose key another row has is refused. Rows marked deleted do not count.
    FirstOnly = 25,  ///< Every row is accepted, but the tag lists only the lowest-numbered row of each key.
};

struct TagDefinition {
    std::string Name;        ///< Only the first 10 characters count. Stored and reported in upper case.
    std::string Expression;  ///< Fields, `+`, `STR(x,n[,d])`, `DTOC(d,1)`, `DTOS(d)` and `UPPER(c)`.
    Uniqueness Unique = Uniqueness::Duplicates;

    bool operator==(const TagDefinition&) const = default;
};

/// A field, by its position from 0 or by its name in any case. Only for parameters: it does not own the name.
/// Using one that the table lacks throws NoSuchField.
class FieldRef {
public:
    FieldRef(int position) : position_(position) {}
    FieldRef(const char* name) : name_(name) {}
    FieldRef(std::string_view name) : name_(name) {}
    FieldRef(const std::string& name) : name_(name) {}

private:
    friend class Layout;
    int position_ = -1;
    std::string_view name_;
};

}  // namespace dbf
