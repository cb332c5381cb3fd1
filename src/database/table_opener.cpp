#include "database/table_opener.h"

#include "database/engine_errors.h"
#include "database/repair/data_file.h"
#include "database/repair/table_repair.h"
#include "database/schema/structure_check.h"
#include "database/table_files.h"
#include "platform/system/file_layer.h"

namespace {

/// A header that could not be read would open a table without its index, and so leave the index behind its rows: such
/// a failure throws, as the opening would.
std::vector<dbf::TagDefinition> SchemaTags(const QString& path, const QString& name, dbf::FileSystem& files) {
    const TableDefinition* definition = FindTableLayout(name);
    if (!definition)
        return {};
    std::string header(kLongestHeader, '\0');
    try {
        header.resize(files.Open(EnginePath(path), dbf::OpenMode::Read)->Read(0, header));
    } catch (const dbf::Error& error) {
        if (error.Kind() == dbf::ErrorKind::NotFound)
            return {};
        throw;
    }
    const std::optional<DataFileShape> shape =
        ReadDataFileShape(QByteArrayView(header.data(), qsizetype(header.size())));
    return shape ? EngineTags(*definition, shape->Fields) : std::vector<dbf::TagDefinition>();
}

dbf::Table Open(const QString& path, const QString& name, dbf::Options options) {
    options.FallbackTags = SchemaTags(path, name, options.Files ? *options.Files : SuiteFiles());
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
