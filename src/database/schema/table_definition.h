#pragma once

#include <QString>

#include <string>
#include <vector>

struct FieldDefinition {
    std::string Name;
    char Type = 'C';  ///< C character, N whole number, L logical, M memo, D date.
    int Width = 0;
};

enum class TagUniqueness {
    None = 0,
    Required = 15,  ///< A second row with the same key is refused.
    FirstOnly = 25  ///< A second row with the same key is stored, but left out of the tag.
};

struct TagDefinition {
    std::string Name;
    std::string Expression;
    TagUniqueness Unique = TagUniqueness::None;
};

/// Where a table must exist.
enum class TableLocation {
    Nowhere = 0,
    ManagementFolder = 2,
    CourseFolder = 4,
    DatabasesFolder = 8,  ///< Shared by every brand and course.
};

struct TableDefinition {
    /// The name of the table's .dbf, .cdx and .fpt files, without the extension.
    QString FileName{};
    TableLocation Location = TableLocation::Nowhere;
    /// Known by name only: never created, checked or restructured.
    bool Retired = false;
    /// The file name in older editions, when it differed.
    QString OldName{};
    /// The tag whose key identifies a row, in lower case.
    std::string KeyTag{};
    /// The field by which a user knows a row.
    std::string NameField{};
    /// The numeric field that numbers a row's subject.
    std::string NumberField{};
    std::vector<FieldDefinition> Fields{};
    std::vector<TagDefinition> Tags{};
};

/// The schema: every table of a blank database, and the retired ones.
const std::vector<TableDefinition>& TableDefinitions();

/// Tables that only some courses have. They are not part of a blank database, and upgrades leave them alone.
const std::vector<TableDefinition>& OptionalTableDefinitions();

/// The definition in TableDefinitions with that file name, in any case; null when there is none.
const TableDefinition* FindTableDefinition(QStringView name);
/// Also looks among the optional tables, and passes over the definitions that have no fields.
const TableDefinition* FindTableLayout(QStringView name);

/// Whether the name of a course's folder marks it as one that is distributed together with its exams.
bool IsListedCourse(QStringView folderName);
