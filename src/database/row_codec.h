#pragma once

#include <vector>

#include "common/cipher.h"
#include "database/mapped_table.h"
#include "platform/dbf/table.h"

/// Turns the engine's rows of one table into typed rows, and back.
class RowCodec {
public:
    /// A field that the row type names, as the table has it.
    struct Field {
        const char* Name = nullptr;
        bool Optional = false;
        int Position = -1;  ///< Negative when the table lacks it.
        dbf::FieldType Type = dbf::FieldType::Character;
        int Width = 0;
    };

    RowCodec(const dbf::Table& table, const RowType& type, StringCipher cipher);

    /// The first field that the row type needs and the table lacks; null when there is none.
    const char* MissingField() const;

    void Decode(const dbf::Row& stored, void* row) const;
    /// Sets only the fields whose value differs, so that memos are not written again and forms that other programs
    /// chose are kept. Throws DatabaseError for a value that the table cannot hold.
    void Encode(void* row, dbf::Record& stored) const;

private:
    const RowType& type_;
    StringCipher cipher_;
    std::vector<Field> fields_;  ///< In the order of the row's Map.
};
