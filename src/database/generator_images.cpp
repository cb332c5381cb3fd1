/*
 * Looks up and adds pictures in one table of a DatabaseFolder of its own, working on the engine's
 * records directly instead of through a row type. Names are converted to and from Windows-1252,
 * while picture bytes pass through unchanged.
 */
#include "database/generator_images.h"

#include <algorithm>

#include "database/database_folder.h"
#include "platform/dbf/table.h"
#include "platform/system/text_encoding.h"

namespace {

const QString kTable = u"images"_qs;

}  // namespace

GeneratorImageTable::GeneratorImageTable(const QString& databasesFolder, const DatabaseSettings& settings)
    : folder_(std::make_unique<DatabaseFolder>(databasesFolder, settings)) {}

// Defined here because destroying the unique_ptr needs the complete DatabaseFolder, which the
// header only declares.
GeneratorImageTable::~GeneratorImageTable() = default;
GeneratorImageTable::GeneratorImageTable(GeneratorImageTable&&) noexcept = default;
GeneratorImageTable& GeneratorImageTable::operator=(GeneratorImageTable&&) noexcept = default;

std::optional<GeneratorImageRow> GeneratorImageTable::FindByName(const QString& name) const {
    // HasTable is asked first because OpenTableIfPresent may create a missing table that the
    // schema requires.
    const dbf::Table* table = folder_->HasTable(kTable) ? folder_->OpenTableIfPresent(kTable) : nullptr;
    if (!table || name.isEmpty())
        return std::nullopt;
    // Names are compared as values, never spliced into an expression, so that any character of a name is safe.
    const QByteArray sought = ToWindows1252(name).toUpper();
    for (const dbf::Cursor& row :
         table->Matching("NAME", std::string_view(sought.constData(), size_t(sought.size())))) {
        const QByteArray stored = QByteArray::fromStdString(row.Text("name"));
        // A match in the index is not enough: the whole name must agree in upper case, and rows
        // with an id below 1 are passed over.
        if (stored.toUpper() == sought && row.Integer("id") >= 1)
            return GeneratorImageRow{.Id = static_cast<int>(row.Integer("id")), .Name = FromWindows1252(stored)};
    }
    return std::nullopt;
}

std::optional<QByteArray> GeneratorImageTable::Data(int id) const {
    const dbf::Table* table = folder_->HasTable(kTable) ? folder_->OpenTableIfPresent(kTable) : nullptr;
    if (!table || id < 1)
        return std::nullopt;
    const std::optional<dbf::Record> row = table->Find("ID", id);
    if (!row)
        return std::nullopt;
    return QByteArray::fromStdString(row->Text("data"));
}

int GeneratorImageTable::Add(const QString& name, const QByteArray& data) const {
    dbf::Table& table = folder_->OpenTable(kTable);
    int highest = 0;
    // The last row in id order has the highest id: after 7 comes 8, and gaps below are not filled.
    // In an empty table Bottom fails, and the first picture gets 1.
    if (dbf::Cursor last = table.NewCursor("ID"); last.Bottom())
        highest = static_cast<int>(last.Integer("id"));
    dbf::Record row = table.NewRecord();
    row.SetInteger("id", highest + 1);
    row.SetText("name", ToWindows1252(name).toStdString());
    // The length is passed along, so zero bytes within the picture do not cut it short.
    row.SetText("data", std::string_view(data.constData(), size_t(data.size())));
    (void)table.Append(row);  // No tag refuses a row.
    return highest + 1;
}
