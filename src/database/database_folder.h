#pragma once

#include <QString>

#include <map>
#include <memory>
#include <optional>

#include "database/database_settings.h"
#include "database/table.h"

/// The tables of one folder. Each is opened when first used and then kept open: a missing one is created as a blank
/// database has it, and a damaged one is repaired. Failures throw DatabaseError.
///
/// Being const says nothing about the rows: they are on disk, where other programs change them too.
class DatabaseFolder {
public:
    DatabaseFolder(QString path, DatabaseSettings settings);
    DatabaseFolder(const DatabaseFolder&) = delete;
    DatabaseFolder& operator=(const DatabaseFolder&) = delete;
    ~DatabaseFolder();

    const QString& Folder() const { return path_; }
    const DatabaseSettings& Options() const { return settings_; }

    template <class Row>
    Table<Row> TableOf() const {
        return Table<Row>(Mapped(kRowTypeOf<Row>));
    }

    /// The engine's own table, by file name in any case, for code that treats all tables alike. Its texts are 8-bit
    /// and still enciphered. The reference lasts until CloseTables; a copy keeps the files open.
    dbf::Table& OpenTable(const QString& name) const;
    /// As OpenTable, but null for a table that is absent and need not be there: one outside the schema, or any in a
    /// read-only folder.
    dbf::Table* OpenTableIfPresent(const QString& name) const;
    /// The table opened for reading alone, as for a folder made read-only while the program runs, where opening for
    /// writing is refused; nothing when it is absent. The opening is not kept: writing still asks OpenTable.
    std::optional<dbf::Table> OpenTableReadingOnly(const QString& name) const;
    bool HasTable(const QString& name) const;

    /// Ties the folder to one of its tables, whose loss means that the whole course was taken away, as a backup before
    /// a reinstallation does. From then on no table is created and no row is changed: each try throws DatabaseError
    /// with `goneMessage`, so that nothing is written where neither the course's backup nor its restore would find it.
    /// A table that was not open reads as empty.
    void TieTo(QString tableName, QString goneMessage);
    /// Throws that DatabaseError once the table that the folder is tied to is gone; nothing for a folder not tied.
    void RequireTiedTable() const;

    /// Where the new rows of a table get their ids.
    IdRange IdRangeOf(QStringView tableName) const;
    /// The range of questions, descriptions, exams and exam questions; at first the user-made one.
    IdRange QuestionIdRange() const { return questionIds_; }
    void SetQuestionIdRange(IdRange range) { questionIds_ = range; }

    /// Puts everything on disk. Needed only with DatabaseSettings::Deferred.
    void Sync() const;
    /// Call before files are replaced, as by a restore. Handles stay valid and reopen their tables when next used.
    void CloseTables() const;

private:
    MappedTable& Mapped(const RowType& type) const;
    bool TiedTableIsGone() const;
    dbf::Table* FindOpen(const QString& name) const;
    dbf::Table& Keep(const QString& name, dbf::Table table) const;

    QString path_;
    DatabaseSettings settings_;
    IdRange questionIds_ = kUserMadeIdRange;
    QString tiedTo_;
    QString goneMessage_;
    /// Names are looked up in any case without being converted, since they are looked up by the thousand.
    struct IgnoringCase {
        using is_transparent = void;
        bool operator()(QStringView a, QStringView b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
    };
    mutable std::map<QString, std::unique_ptr<dbf::Table>, IgnoringCase> open_;  ///< By name in lower case.
    mutable std::map<const RowType*, MappedTable> mapped_;
};
