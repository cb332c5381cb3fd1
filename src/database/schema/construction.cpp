#include "database/schema/construction.h"

#include "database/engine_errors.h"
#include "database/schema/structure_check.h"
#include "database/table_files.h"
#include "platform/system/file_layer.h"

dbf::Table CreateTableFromDefinition(const QString& folder, const TableDefinition& definition,
                                     const dbf::Options& options) {
    dbf::Options withFiles = options;
    if (!withFiles.Files)
        withFiles.Files = &SuiteFiles();
    return TranslatingErrors([&] {
        try {
            return dbf::Table::Create(EnginePath(TableFilePath(folder, definition.FileName)), EngineFields(definition),
                                      EngineTags(definition), withFiles);
        } catch (const dbf::Error& error) {
            if (error.Kind() == dbf::ErrorKind::AlreadyExists)
                throw TableExists(DatabaseError::Kind::Failed, QString::fromUtf8(error.what()));
            throw;
        }
    });
}
