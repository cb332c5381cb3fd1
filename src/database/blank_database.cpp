/*
 * Fills a folder with tables by having a DatabaseFolder open each one that is absent: opening
 * creates the table, and OpenTable then calls back AddDefaultRows for its first rows.
 * BuildBlankDatabase clears the folder's files, then makes one pass per location over the same
 * folder. The settings must open for reading and writing, since OpenTable creates nothing
 * otherwise.
 */
#include "database/blank_database.h"

#include "database/accounts.h"
#include "database/rows/exam_rows.h"
#include "database/schema/construction.h"
#include "database/table_files.h"
#include "platform/system/files.h"

namespace {

// A throw from here reaches OpenTable, which deletes the new table again, so that no table stays
// behind without its accounts.
void AddDefaultAccounts(const DatabaseFolder& folder) {
    const Table<UserRow> users = folder.TableOf<UserRow>();
    TableBatch batch = users.BeginBatch();
    users.Append({.Id = kReservedUserId,
                  .Name = kReservedUserName.toString(),
                  .Password = folder.Options().ReservedAccountPassword,
                  .IsAdministrator = true});
    users.Append({.Id = kDefaultUserId,
                  .Name = kDefaultUserName.toString(),
                  .Password = folder.Options().DefaultAccountPassword,
                  .IsAdministrator = true});
    batch.Commit();
}

void AddDefaultPrintScheme(const DatabaseFolder& folder) {
    // The owner, 9999999, lies outside the range of user ids, 1 to 999, so no account numbered
    // from that range can come to own the scheme.
    folder.TableOf<PrintSchemeRow>().Append(
        {.Id = kDefaultPrintSchemeId, .Owner = kSharedOwnerId, .Name = u"Default"_qs, .Xml = DefaultPrintSchemeXml()});
}

}  // namespace

void AddDefaultRows(const DatabaseFolder& folder, const TableDefinition& definition) {
    if (definition.FileName == QLatin1StringView(UserRow::TableName))
        AddDefaultAccounts(folder);
    else if (definition.FileName == QLatin1StringView(PrintSchemeRow::TableName))
        AddDefaultPrintScheme(folder);
}

void BuildBlankDatabase(const QString& folder, const DatabaseSettings& settings) {
    // Must come before the tables are made: a table left here would pass HasTable and keep its old
    // rows.
    for (const QString& file : ListFiles(folder)) {
        if (!DeleteFile(file))
            throw DatabaseError(DatabaseError::Kind::NoAccess,
                                u"The program was unable to delete the file: "_qs + file);
    }
    CreateMissingTables(folder, TableLocation::ManagementFolder, settings);
    CreateMissingTables(folder, TableLocation::CourseFolder, settings);
}

void CreateMissingTables(const QString& folder, TableLocation location, const DatabaseSettings& settings) {
    const DatabaseFolder tables(CreateFolderPath(folder), settings);
    for (const TableDefinition& definition : TableDefinitions()) {
        // The reference that OpenTable returns is not needed; creating the table is the point.
        if (!definition.Retired && definition.Location == location && !tables.HasTable(definition.FileName))
            tables.OpenTable(definition.FileName);
    }
}
