/*
 * Turns short text descriptions into real DBF tables and reads tables back as plain strings, so
 * that tests can write both their input and the expected rows as literals.
 */
#include "support/old_tables.h"

#include <gtest/gtest.h>

#include "database/table_files.h"
#include "platform/dbf/table.h"
#include "platform/system/files.h"

void WriteOldTable(const QString& folder, const QString& name, const QString& layout, const std::vector<Cells>& rows) {
    std::vector<dbf::FieldDefinition> fields;
    for (const QString& field : layout.split(u' ')) {
        // For "course:N4" this is "N4": the letter gives the field's type and the number its
        // length.
        const QString type = field.section(u':', 1);
        fields.push_back(
            {field.section(u':', 0, 0).toStdString(), dbf::FieldType{type[0].toLatin1()}, type.mid(1).toInt()});
    }
    for (const QString& file : TableFiles(CreateFolderPath(folder), name))
        DeleteFile(file);
    auto table = dbf::Table::Create(EnginePath(TableFilePath(folder, name)), fields, {});
    for (const Cells& cells : rows) {
        dbf::Record record = table.NewRecord();
        // A row may have fewer cells than the table has fields; the others stay as NewRecord()
        // left them.
        for (int field = 0; field < std::ssize(cells); ++field)
            record.SetText(field, cells[field]);
        // ASSERT_EQ returns from this function only: a failed append skips the remaining rows, but
        // the caller carries on.
        ASSERT_EQ(table.Append(record), dbf::WriteResult::Done);
    }
}

std::vector<std::string> ReadRows(const QString& folder, const QString& name, const Cells& fields) {
    const auto table = dbf::Table::Open(EnginePath(TableFilePath(folder, name)), {.Mode = dbf::Access::ReadOnly});
    std::vector<std::string> rows;
    for (const dbf::Cursor& row : table.Rows()) {
        std::string text;
        for (const std::string& field : fields)
            text += '|' + row.Text(field);
        // Cuts the leading separator, "|Curie|Marie" becoming "Curie|Marie", so at least one field
        // must be named.
        rows.push_back(text.substr(1));
    }
    return rows;
}
