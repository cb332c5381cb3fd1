/*
 * Opens, creates and closes the tables of one folder through two caches: open_ owns the engine's
 * tables by name, and mapped_ holds one mapping per row type for TableOf. OpenTable is the centre:
 * it returns the cached table, opens the one on disk, or creates it and has AddDefaultRows fill
 * it. Once TieTo has named a table, that table's file must exist before another is created.
 */
#include "database/database_folder.h"

#include <QFile>

#include "database/blank_database.h"
#include "database/engine_errors.h"
#include "database/schema/construction.h"
#include "database/table_files.h"
#include "database/table_opener.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

DatabaseFolder::DatabaseFolder(QString path, DatabaseSettings settings)
    : path_(ResolvePath(path)), settings_(std::move(settings)) {}

DatabaseFolder::~DatabaseFolder() = default;

dbf::Table& DatabaseFolder::OpenTable(const QString& name) const {
    if (dbf::Table* table = FindOpen(name))
        return *table;

    const TableDefinition* definition = FindTableLayout(name);
    // Only a known table without a file, in a folder open for writing, is created below; every
    // other case goes to opening.
    if (!definition || settings_.Engine.Mode != dbf::Access::ReadWrite || HasTable(name))
        return Keep(name, OpenOrRepairTable(path_, name, settings_));

    // Also keeps the tied table itself from being created again once it is gone.
    RequireTiedTable();
    try {
        // Kept before the default rows are added, so that a lookup of the name meanwhile finds
        // this table instead of creating it again.
        Keep(name, CreateTableFromDefinition(path_, *definition, settings_.Engine));
    } catch (const TableExists&) {
        // Another program created it in the meantime.
        return Keep(name, OpenOrRepairTable(path_, name, settings_));
    } catch (const DatabaseError&) {
        // Left there, a table without its first rows would pass for a whole one.
        DeleteFile(TableFilePath(path_, name));
        throw;
    }
    try {
        AddDefaultRows(*this, *definition);
    } catch (const Failure&) {
        // Without this, a later OpenTable would return the cached table although its file is
        // deleted.
        open_.erase(name.toLower());
        DeleteFile(TableFilePath(path_, name));
        throw;
    }
    return *FindOpen(name);
}

dbf::Table* DatabaseFolder::OpenTableIfPresent(const QString& name) const {
    if (dbf::Table* table = FindOpen(name))
        return table;
    const TableDefinition* definition = FindTableDefinition(name);
    // A course that was taken away reads as empty: only writing to it is refused.
    const bool required =
        definition && !definition->Retired && settings_.Engine.Mode == dbf::Access::ReadWrite && !TiedTableIsGone();
    try {
        // A required table goes to OpenTable even when absent, and is created there. Once the tied
        // table is gone nothing is required, so an absent table gives null instead of the error.
        return required || HasTable(name) ? &OpenTable(name) : nullptr;
    } catch (const DatabaseError& error) {
        // Without their full texts the trees still have the abridged ones.
        if (error.Reason() == DatabaseError::Kind::NoAccess && name.toLower() == u"fullstandards")
            return nullptr;
        throw;
    }
}

std::optional<dbf::Table> DatabaseFolder::OpenTableReadingOnly(const QString& name) const {
    if (!HasTable(name))
        return std::nullopt;
    return OpenOrRepairTable(path_, name, settings_.ReadOnly());
}

void DatabaseFolder::TieTo(QString tableName, QString goneMessage) {
    tiedTo_ = std::move(tableName);
    goneMessage_ = std::move(goneMessage);
}

void DatabaseFolder::RequireTiedTable() const {
    if (TiedTableIsGone())
        throw DatabaseError(DatabaseError::Kind::Failed, goneMessage_);
}

bool DatabaseFolder::TiedTableIsGone() const {
    return !tiedTo_.isEmpty() && !HasTable(tiedTo_);
}

bool DatabaseFolder::HasTable(const QString& name) const {
    // Asks the disk each time, not open_, so that a table removed by another program is noticed.
    return QFile::exists(TableFilePath(path_, name));
}

// For example, `quests` and `exams` share 20000 to 29999 until SetQuestionIdRange changes it,
// while a table not named here, such as `images`, gets 1 to 18999.
IdRange DatabaseFolder::IdRangeOf(QStringView tableName) const {
    const QString name = tableName.toString().toLower();
    if (name == u"users")
        return kUserIdRange;
    if (name == u"classes")
        return kClassIdRange;
    if (name == u"quests" || name == u"descript" || name == u"exams" || name == u"examques")
        return questionIds_;
    return kDefaultIdRange;
}

void DatabaseFolder::Sync() const {
    TranslatingErrors([this] {
        for (const auto& [name, table] : open_)
            table->Sync();
    });
}

void DatabaseFolder::CloseTables() const {
    // The mappings are closed before the engine's tables are destroyed, and stay in the map
    // because handles given out by TableOf are built on them.
    for (auto& [type, table] : mapped_)
        table.Close();
    open_.clear();
}

MappedTable& DatabaseFolder::Mapped(const RowType& type) const {
    // Builds a mapping only on first use. Entries of a std::map do not move, so the reference
    // holds while others are added.
    return mapped_.try_emplace(&type, *this, type).first->second;
}

dbf::Table* DatabaseFolder::FindOpen(const QString& name) const {
    const auto found = open_.find(QStringView(name));
    return found == open_.end() ? nullptr : found->second.get();
}

dbf::Table& DatabaseFolder::Keep(const QString& name, dbf::Table table) const {
    // A table already kept under the name is destroyed here, and references to it end with it.
    return *(open_[name.toLower()] = std::make_unique<dbf::Table>(std::move(table)));
}
