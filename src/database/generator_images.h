#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

#include "database/database_settings.h"

class DatabaseFolder;

/// A picture that generated questions name in their image tags.
struct GeneratorImageRow {
    int Id = 0;  ///< From 1.
    QString Name{};
};

/// The table `images` of the databases folder, shared by every brand and course: the pictures of generated questions,
/// each a picture file's bytes under a name. Reading never creates the table: a folder without one holds no pictures.
class GeneratorImageTable {
public:
    /// The table in `databasesFolder`.
    GeneratorImageTable(const QString& databasesFolder, const DatabaseSettings& settings);
    ~GeneratorImageTable();
    GeneratorImageTable(GeneratorImageTable&&) noexcept;
    GeneratorImageTable& operator=(GeneratorImageTable&&) noexcept;

    /// The first picture of that name, in any letter case, as rows were added; nothing when there is none. Throws
    /// DatabaseError for a table that cannot be read.
    [[nodiscard]] std::optional<GeneratorImageRow> FindByName(const QString& name) const;
    /// The bytes of the picture with that number; nothing when there is no such row.
    [[nodiscard]] std::optional<QByteArray> Data(int id) const;

    /// Adds a picture under the next free number, creating the table when it is missing, and returns the number.
    int Add(const QString& name, const QByteArray& data) const;

private:
    std::unique_ptr<DatabaseFolder> folder_;
};
