#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dbf/table.h"

class DatabaseFolder;
struct TransferSettings;

/// The tables whose rows are selected, renumbered and copied one by one.
enum class TableCode {
    Questions = 1,
    Descriptions = 2,
    ReferenceTables = 3,
    Exams = 5,
    ExamQuestions = 6,
    Sessions = 7,
    SessionQuestions = 8,
    Classes = 10,
    Students = 11,
    Templates = 13,
    PrintSchemes = 14,
    QuestionTypes = 15
};

/// A field that holds the id of a row of another table.
struct TableReference {
    const char* Field;
    TableCode Target;
};

struct TransferTable {
    TableCode Code;
    QString Name;  ///< In upper case.
    /// The id field. Its tag has the same name, as has that of any field by which child rows are found.
    const char* Key;
    /// The field by which a teacher knows a row.
    const char* NameField = nullptr;
    const char* OwnerField = nullptr;
    std::vector<TableReference> References = {};
    std::vector<const char*> PictureFields = {};
    /// Enciphered question markup, which may name further pictures.
    std::vector<const char*> MarkupFields = {};
    bool LogCopiedRows = false;
};

/// Each after the tables that its rows cannot do without.
const std::vector<TransferTable>& TransferTables();
const TransferTable& TransferTableOf(TableCode code);
/// By name in any case; null for any other table.
const TransferTable* FindTransferTable(const QString& name);

/// False for the exam or classroom tables when the settings leave that content out.
bool TakesPart(TableCode code, const TransferSettings& settings);

// Rows as they are stored, so that a copy carries them over byte for byte. A missing table reads as empty.

std::string StoredKey(int id);
/// Whether `text` starts with the id's key as StoredKey writes it; spares making the key for each of many rows.
bool StartsWithStoredKey(std::string_view text, int id);
int IdIn(const dbf::Row& row, dbf::FieldRef field);
/// Where the field stands in the table, to be looked up once for many rows; its name where the table lacks it, so that
/// reading it fails as it would by name.
dbf::FieldRef PositionOrName(const dbf::Table& table, const char* field);
QString TextIn(const dbf::Row& row, const char* field);

/// The table, or null when the folder lacks it. Never creates one.
dbf::Table* FindStoredTable(const DatabaseFolder& folder, const QString& name);
std::optional<dbf::Cursor> FindStoredRow(const DatabaseFolder& folder, TableCode code, int id);

/// Finds the rows of one table by id, or by any key of its key tag, as a seek does, but first tries the next row in key
/// order, which spares the search of the index when the ids come in ascending order. Keeps the table's files open
/// while it lives.
class StoredRows {
public:
    /// With `exact`, a key is sought as Cursor::SeekExact does, otherwise as Cursor::Seek does.
    StoredRows(const dbf::Table& table, const char* keyField, bool exact = false);
    /// Finds nothing when the folder lacks the table.
    StoredRows(const DatabaseFolder& folder, TableCode code);

    /// The row, or null; valid until the next call.
    const dbf::Cursor* Find(int id) { return Find(StoredKey(id)); }
    const dbf::Cursor* Find(const std::string& key);

private:
    std::optional<dbf::Cursor> cursor_;
    const char* keyField_ = nullptr;
    bool exact_ = false;
    /// The width of the key field where the key tag lists its stored bytes, so that they can be compared; else 0.
    size_t width_ = 0;
    int keyPosition_ = -1;  ///< Where the key field stands, where `width_` is known.
    std::string at_;        ///< The key of the row found last, which the cursor is on; empty when it is on none.
};

/// Every id of the table, ascending.
std::vector<int> StoredIds(const DatabaseFolder& folder, TableCode code);
/// The ids of the rows whose `field` holds `parentId`, in stored order.
std::vector<int> ChildIds(const DatabaseFolder& folder, TableCode code, const char* field, int parentId);
/// The id in one field of a row; 0 when there is no such row.
int ReferenceOf(const DatabaseFolder& folder, TableCode code, int id, const char* field);
/// The trimmed name field; nothing when there is no such row.
std::optional<QString> StoredName(const DatabaseFolder& folder, TableCode code, int id);

/// While it lives, other programs wait with their changes to a course's content, and reading is faster.
class HeldTables {
public:
    explicit HeldTables(const DatabaseFolder& folder);

private:
    std::vector<dbf::Lock> locks_;
};
