/*
 * Holds the one list that describes each table a transfer handles, and the lookups built on it. A
 * table code leads to its entry, the entry gives the file name and key field, and the row
 * functions open that table and search the key tag for the id written as a seven-digit key. A
 * table that is absent counts as one without rows, so callers get an empty result. For many
 * lookups in one table there is a reader that keeps its cursor between searches, and steps forward
 * where the ids ascend.
 */
#include "backup/transfer/transfer_tables.h"

#include <algorithm>

#include "backup/transfer/transfer_settings.h"
#include "database/database_folder.h"
#include "platform/system/text_encoding.h"

const std::vector<TransferTable>& TransferTables() {
    using enum TableCode;
    // Built on first use and kept until the program ends, so references and pointers to entries
    // stay valid. Names are in capitals because FindTransferTable compares against upper case. An
    // entry stands after those it refers to, except that Questions refers by exam_id to Exams
    // further down.
    static const std::vector<TransferTable> tables{
        {.Code = ReferenceTables,
         .Name = u"RFTABLES"_qs,
         .Key = "table_id",
         .NameField = "descript",
         .PictureFields = {"image_id"}},
        {.Code = Descriptions,
         .Name = u"DESCRIPT"_qs,
         .Key = "descriptid",
         .PictureFields = {"image_id"},
         .MarkupFields = {"descript"}},
        {.Code = Questions,
         .Name = u"QUESTS"_qs,
         .Key = "quest_id",
         .OwnerField = "user_id",
         .References = {{"descriptid", Descriptions}, {"table_id", ReferenceTables}, {"exam_id", Exams}},
         .PictureFields = {"answer1pct", "answer2pct", "answer3pct", "answer4pct", "answer5pct"},
         .MarkupFields = {"question", "answer1", "answer2", "answer3", "answer4", "answer5"},
         .LogCopiedRows = true},
        {.Code = QuestionTypes, .Name = u"QUESTYPE"_qs, .Key = "quest_id"},
        {.Code = PrintSchemes,
         .Name = u"PRINTOPT"_qs,
         .Key = "print_id",
         .NameField = "descript",
         .OwnerField = "user_id"},
        {.Code = Exams,
         .Name = u"EXAMS"_qs,
         .Key = "exam_id",
         .NameField = "name",
         .OwnerField = "user_id",
         .References = {{"print_id", PrintSchemes}},
         .LogCopiedRows = true},
        {.Code = ExamQuestions,
         .Name = u"EXAMQUES"_qs,
         .Key = "exam_q_id",
         .References = {{"exam_id", Exams}, {"quest_id", Questions}}},
        {.Code = Classes, .Name = u"CLASSES"_qs, .Key = "class_id", .NameField = "section", .OwnerField = "user_id"},
        {.Code = Students,
         .Name = u"STUDENTS"_qs,
         .Key = "student_id",
         .NameField = "last_name",
         .References = {{"class_id", Classes}},
         .LogCopiedRows = true},
        {.Code = Sessions, .Name = u"SESSIONS"_qs, .Key = "session_id", .NameField = "name", .LogCopiedRows = true},
        {.Code = SessionQuestions,
         .Name = u"SESQUESTS"_qs,
         .Key = "sesques_id",
         .References = {{"session_id", Sessions}, {"quest_id", Questions}}},
        {.Code = Templates,
         .Name = u"TEMPLATES"_qs,
         .Key = "templateid",
         .NameField = "name",
         .OwnerField = "user_id",
         .LogCopiedRows = true},
    };
    return tables;
}

const TransferTable& TransferTableOf(TableCode code) {
    // The result is dereferenced unchecked, so each code passed in must have an entry in the list.
    return *std::ranges::find(TransferTables(), code, &TransferTable::Code);
}

const TransferTable* FindTransferTable(const QString& name) {
    const auto found = std::ranges::find(TransferTables(), name.toUpper(), &TransferTable::Name);
    return found == TransferTables().end() ? nullptr : &*found;
}

bool TakesPart(TableCode code, const TransferSettings& settings) {
    using enum TableCode;
    switch (code) {
        case Exams:
        case ExamQuestions: return settings.TestMakerInstalled;
        case Sessions:
        case SessionQuestions:
        case Classes:
        case Students:
        case Templates: return settings.RizodadodInstalled;
        // Questions and what they use take part whatever is installed, and so do print schemes,
        // even where exams are left out.
        default: return true;
    }
}

// Pads the id with zeros to seven characters, so that text order is number order: 42 gives
// "0000042", and 0 gives seven zeros.
std::string StoredKey(int id) {
    constexpr size_t kWidth = 7;
    // Made by the hundred thousand in a transfer, so the usual ids go straight into place.
    if (id >= 0 && id <= 9'999'999) {
        std::string key(kWidth, '0');
        // Fills digits from the right and stops when none are left; the zeros already there are
        // the padding.
        for (std::size_t at = kWidth; id > 0; id /= 10)
            key[--at] = static_cast<char>('0' + id % 10);
        return key;
    }
    const std::string digits = std::to_string(id);
    // Eight or more digits stay uncut. Without the min, the unsigned subtraction would wrap round
    // and ask for a huge string.
    return std::string(kWidth - std::min(kWidth, digits.size()), '0') + digits;
}

// Gives the same answer as comparing with StoredKey(id), but builds no string for ids of up to
// seven digits.
bool StartsWithStoredKey(std::string_view text, int id) {
    constexpr std::size_t kWidth = 7;
    if (id < 0 || id > 9'999'999)
        return text.starts_with(StoredKey(id));
    if (text.size() < kWidth)
        return false;
    // Compares from the seventh character back to the first. Once the id is used up, id % 10
    // yields 0, which demands the leading zeros; text beyond the seventh character is not looked
    // at.
    for (std::size_t at = kWidth; at > 0; id /= 10) {
        if (text[--at] != static_cast<char>('0' + id % 10))
            return false;
    }
    return true;
}

// A position spares looking the name up again for each row of a long walk.
dbf::FieldRef PositionOrName(const dbf::Table& table, const char* field) {
    if (const std::optional<int> position = table.FindField(field))
        return *position;
    return field;
}

int IdIn(const dbf::Row& row, dbf::FieldRef field) {
    return static_cast<int>(row.Integer(field));
}

QString TextIn(const dbf::Row& row, const char* field) {
    return FromWindows1252(QByteArrayView(row.Text(field)));
}

dbf::Table* FindStoredTable(const DatabaseFolder& folder, const QString& name) {
    // With write access, opening a missing table would create it, and a mere lookup must not
    // change the folder.
    const bool wouldBeCreated =
        folder.Options().Engine.Mode == dbf::Access::ReadWrite && !folder.HasTable(name.toLower());
    return wouldBeCreated ? nullptr : folder.OpenTableIfPresent(name);
}

std::optional<dbf::Cursor> FindStoredRow(const DatabaseFolder& folder, TableCode code, int id) {
    const TransferTable& table = TransferTableOf(code);
    const dbf::Table* rows = FindStoredTable(folder, table.Name);
    if (!rows)
        return std::nullopt;
    dbf::Cursor row = rows->NewCursor(table.Key);
    return row.Seek(StoredKey(id)) ? std::optional(std::move(row)) : std::nullopt;
}

StoredRows::StoredRows(const dbf::Table& table, const char* keyField, bool exact)
    : cursor_(table.NewCursor(keyField)), keyField_(keyField), exact_(exact) {
    const auto sameName = [](std::string_view a, std::string_view b) {
        return QString::fromLatin1(a).compare(QString::fromLatin1(b), Qt::CaseInsensitive) == 0;
    };
    const std::optional<int> position = table.FindField(keyField);
    const std::vector<dbf::TagDefinition> tags = table.Tags();
    const auto tag = std::ranges::find_if(tags, [&](const auto& tag) { return sameName(tag.Name, keyField); });
    // Find may step instead of search only where the tag holds the plain characters of the field,
    // for only then does tag order match the order of the keys. The width is therefore set in this
    // case alone.
    if (position && tag != tags.end() && sameName(tag->Expression, keyField) &&
        table.Fields()[*position].Type == dbf::FieldType::Character) {
        width_ = table.Fields()[*position].Width;
        keyPosition_ = *position;
    }
}

// Where the table is absent there is no cursor, and each Find answers null.
StoredRows::StoredRows(const DatabaseFolder& folder, TableCode code) {
    const TransferTable& table = TransferTableOf(code);
    if (const dbf::Table* rows = FindStoredTable(folder, table.Name))
        *this = StoredRows(*rows, table.Key);
}

// The pointer is to the reader's own cursor, so the next call moves the row it shows.
const dbf::Cursor* StoredRows::Find(const std::string& key) {
    if (!cursor_)
        return nullptr;
    // A whole key that sorts after the row found last can only be on a later row. The next row that is not deleted
    // then holds it if any does, and is the first that holds it, as equal keys stand in record order.
    if (width_ == key.size() && !at_.empty() && at_ < key && cursor_->Next() && cursor_->Raw(keyPosition_) == key) {
        at_ = key;
        return &*cursor_;
    }
    if (!(exact_ ? cursor_->SeekExact(key) : cursor_->Seek(key))) {
        // After a failed search the cursor stands on no known key, so the next call must search.
        at_.clear();
        return nullptr;
    }
    // A key shorter than the field may have matched only the start of a longer one, so no step may
    // rely on it.
    at_ = width_ == key.size() ? key : std::string();
    return &*cursor_;
}

// Ascending by number, with repeats and ids of zero or less left in; TransferSelection::Select
// drops those.
std::vector<int> StoredIds(const DatabaseFolder& folder, TableCode code) {
    const TransferTable& table = TransferTableOf(code);
    std::vector<int> ids;
    if (const dbf::Table* rows = FindStoredTable(folder, table.Name)) {
        const dbf::FieldRef key = PositionOrName(*rows, table.Key);
        for (const dbf::Cursor& row : rows->Rows())
            ids.push_back(static_cast<int>(row.Integer(key)));
    }
    std::ranges::sort(ids);
    return ids;
}

std::vector<int> ChildIds(const DatabaseFolder& folder, TableCode code, const char* field, int parentId) {
    const TransferTable& table = TransferTableOf(code);
    std::vector<int> ids;
    if (const dbf::Table* rows = FindStoredTable(folder, table.Name)) {
        for (const dbf::Cursor& row : rows->Matching(field, StoredKey(parentId)))
            ids.push_back(IdIn(row, table.Key));
    }
    return ids;
}

// Answers 0 when the row is absent.
int ReferenceOf(const DatabaseFolder& folder, TableCode code, int id, const char* field) {
    const std::optional<dbf::Cursor> row = FindStoredRow(folder, code, id);
    return row ? IdIn(*row, field) : 0;
}

// Nothing means that there is no such row; an empty text means a row with a blank name. The code's
// entry must have a NameField, which Questions, for one, lacks.
std::optional<QString> StoredName(const DatabaseFolder& folder, TableCode code, int id) {
    const std::optional<dbf::Cursor> row = FindStoredRow(folder, code, id);
    return row ? std::optional(TextIn(*row, TransferTableOf(code).NameField).trimmed()) : std::nullopt;
}

HeldTables::HeldTables(const DatabaseFolder& folder) {
    // These tables have no entry in the list but are to be held as well.
    QStringList names{u"stanques"_qs, u"standard"_qs, u"fullstandards"_qs, u"sesresults"_qs};
    for (const TransferTable& table : TransferTables())
        names << table.Name;
    for (const QString& name : names) {
        // The locks are kept in the object, so it must outlive the reading it is meant to cover,
        // as in SelectAllRecords.
        if (const dbf::Table* table = FindStoredTable(folder, name))
            locks_.push_back(table->Freeze());
    }
}
