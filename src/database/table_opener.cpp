#include "database/table_opener.h"

#include <QFile>

#include "database/engine_errors.h"
#include "database/repair/data_file.h"
#include "database/repair/table_repair.h"
#include "database/schema/structure_check.h"
#include "database/table_files.h"

namespace {

std::vector<dbf::TagDefinition> SchemaTags(const QString& path, const QString& name) {
    const TableDefinition* definition = FindTableLayout(name);
    QFile file(path);
    if (!definition || !file.open(QIODevice::ReadOnly))
        return {};
    const std::optional<DataFileShape> shape = ReadDataFileShape(file.read(kLongestHeader));
    return shape ? EngineTags(*definition, shape->Fields) : std::vector<dbf::TagDefinition>();
}

dbf::Table Open(const QString& path, const QString& name, dbf::Options options) {
    options.FallbackTags = SchemaTags(path, name);
    return dbf::Table::Open(EnginePath(path), options);
}

}  // namespace

dbf::Table OpenOrRepairTable(const QString& folder, const QString& name, const DatabaseSettings& settings) {
    const bool mayRepair = settings.Engine.Mode == dbf::Access::ReadWrite;
    if (mayRepair)
        UndoInterruptedRepair(folder, name);

    const QString path = TableFilePath(folder, name);
    try {
        return Open(path, name, settings.Engine);
    } catch (const dbf::Error& error) {
        if (!mayRepair || (error.Kind() != dbf::ErrorKind::Damaged && error.Kind() != dbf::ErrorKind::Unsupported))
            throw ToDatabaseError(error);
    }
    RepairTable(folder, name, settings);
    return TranslatingErrors([&] { return Open(path, name, settings.Engine); });
}
