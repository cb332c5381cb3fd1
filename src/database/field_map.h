#pragma once

#include <QDate>
#include <QString>

#include <cstddef>
#include <type_traits>

#include "database/ids.h"

/// Where a row was read from, so that Table::Update and Table::Delete find it again. Not for callers to fill in.
struct RowPlace {
    int RecordNumber = 0;
    /// Of the fields that identify the row; tells whether the record number still holds.
    std::size_t Fingerprint = 0;

    /// Rows are equal when their contents are, wherever they are stored.
    friend bool operator==(RowPlace, RowPlace) { return true; }
};

/// Ties the members of a row to the fields of its table. A row's `Map` names each field once, always in the same order,
/// and serves for reading, for writing and for checking that the table has the fields.
///
/// Character fields are read without their padding, and text that is too long for one is cut to fit. Line
/// breaks are stored, and so read back, as CR LF.
class FieldMap {
public:
    virtual ~FieldMap() = default;

    virtual void Text(const char* field, QString& value) = 0;
    /// Plain in the row, enciphered in the table.
    virtual void Enciphered(const char* field, QString& value) = 0;
    virtual void Number(const char* field, int& value) = 0;
    /// A number kept as zero-padded digits that fill a character field; 0 is kept as blanks.
    virtual void Digits(const char* field, int& value) = 0;
    virtual void Flag(const char* field, bool& value) = 0;
    virtual void Date(const char* field, QDate& value) = 0;
    /// The next field may be missing from older tables; it then reads as blank and can only be given a blank.
    virtual FieldMap& Optional() = 0;

    template <class Kind>
    void Id(const char* field, RecordId<Kind>& id) {
        int number = id.Number();
        Digits(field, number);
        id = RecordId<Kind>(number);
    }

    template <class Enum>
    requires std::is_enum_v<Enum>
    void Code(const char* field, Enum& value) {
        int number = static_cast<int>(value);
        Number(field, number);
        value = static_cast<Enum>(number);
    }
};
