#include "backup/transfer/row_copy.h"

#include <algorithm>
#include <unordered_set>

#include "backup/transfer/activity_ids.h"
#include "backup/transfer/attribute_copy.h"
#include "backup/transfer/node_copy.h"
#include "common/cipher.h"
#include "database/accounts.h"
#include "database/rows/classroom_rows.h"
#include "database/table_files.h"
#include "platform/system/numbers.h"
#include "platform/system/paths.h"
#include "platform/system/text_encoding.h"

namespace {

using enum TableCode;

/// "<image>" and a picture's seven digits.
constexpr std::size_t kShortestPictureTag = 14;

void SetText(dbf::Record& row, const char* field, const QString& text) {
    row.SetText(field, ToWindows1252(text).toStdString());
}

/// Leaves the stored form alone unless the id changes.
void SetId(dbf::Record& row, dbf::FieldRef field, int id) {
    if (id != static_cast<int>(row.Integer(field)))
        row.SetText(field, StoredKey(id));
}

/// Whether AdaptRow may change rows of the table.
bool AdaptsRows(TableCode table) {
    return table == Questions || table == Templates || table == PrintSchemes;
}

/// Where a table's fields that name pictures stand in the destination, which may lack some of them.
struct PictureFields {
    std::vector<int> Numbers;
    std::vector<int> Markup;
};

class RowCopier {
public:
    RowCopier(const TransferJob& job, const TransferPlan& plan, PictureCopy& pictures, PendingWrites& writes)
        : job_(job),
          plan_(plan),
          pictures_(pictures),
          writes_(writes),
          pictureTags_(job.Home.Cipher().SeekerFor(u'<')) {}

    void Run();

private:
    dbf::Table& Destination(const QString& name) { return writes_.Open(job_.Destination.Tables, name); }

    void CopyUsers();
    std::vector<int> UsersOfBackup() const;
    void AddQuickTestSet();
    void CopyTable(const TransferTable& table);
    bool CopyWholeTable(const TransferTable& table);
    bool RestoreWholeTable(const TransferTable& table);
    std::optional<std::vector<dbf::RecordNumber>> EveryRowUnderItsId(const TransferTable& table,
                                                                     const dbf::Table& source,
                                                                     bool* keysAsStored = nullptr) const;
    void CopyRowsInCopy(const TransferTable& table, dbf::Table& copy, const std::vector<dbf::RecordNumber>& numbers);
    void CopyRow(const TransferTable& table, const dbf::Table& destination, int id, dbf::Record& row);
    bool KeepsEveryId(const TransferTable& table);
    void RenumberReferences(const TransferTable& table, dbf::Record& row) const;
    void RenumberPictures(const TransferTable& table, const dbf::Table& destination, dbf::Record& row);
    const PictureFields& PictureFieldsOf(const TransferTable& table, const dbf::Table& destination);
    void AdaptRow(TableCode table, int oldId, dbf::Record& row);
    void AdaptTemplate(dbf::Record& row) const;
    void KeepOneDefaultScheme(dbf::Record& row);
    /// QuestionSourceCode as stored, made once for each year of the course.
    const std::string& SourceCodeOf(int question);
    void LogRow(const TransferTable& table, int oldId, const dbf::Record& row) const;
    static QString CopiedRowLine(const TransferTable& table, int oldId, const dbf::Record& row);
    void EmptyOverwrittenExams();
    void RemoveSchemesLeftBehind();
    void CopySessionResults();

    const TransferJob& job_;
    const TransferPlan& plan_;
    PictureCopy& pictures_;
    PendingWrites& writes_;
    std::map<TableCode, IdMap> written_;
    std::map<TableCode, PictureFields> pictureFields_;   ///< Looked up once for all the rows of a table.
    std::map<TableCode, bool> keepsEveryId_;             ///< Likewise.
    std::map<std::ptrdiff_t, std::string> sourceCodes_;  ///< By year.
    /// Tells the texts that may name a picture, looked through by the thousand.
    StringCipher::Seeker pictureTags_;
};

void RowCopier::Run() {
    CopyUsers();
    CopyNodes(job_, plan_, writes_);
    for (const TransferTable& table : TransferTables()) {
        // Another program may have taken an id while the teacher was being asked.
        if (!plan_.Of(table.Code).MustBeFree.empty()) {
            if (table.Code == Descriptions && plan_.NewQuickTestSet)
                Destination(u"standard"_qs);
            Destination(table.Name);
            CheckIdsAreFree(job_, plan_, table.Code);
        }
        if (table.Code == ExamQuestions)
            EmptyOverwrittenExams();
        CopyTable(table);
        if (table.Code == PrintSchemes)
            RemoveSchemesLeftBehind();
        if (table.Code == QuestionTypes) {
            AddQuickTestSet();
            CopyClassifications(job_, plan_, writes_);
        }
    }
    CopySessionResults();
    CopyAttributes(job_, written_, writes_);
}

void RowCopier::CopyUsers() {
    const bool isTeachersBackup = job_.IsBackup() && job_.Settings.Interactive;
    const std::vector<int> users = isTeachersBackup ? UsersOfBackup() : plan_.Owners.NewUsers();
    if (users.empty())
        return;
    job_.Observer.Log(u"Copying users table"_qs);
    const dbf::Table* source = FindStoredTable(job_.Source.Users, u"users"_qs);
    dbf::Table& destination = writes_.Open(job_.Destination.Users, u"users"_qs);
    for (const int user : users) {
        const int newId = plan_.Owners.NewOwner(user);
        if (const auto account = source ? source->Find("USER_ID", StoredKey(user)) : std::nullopt) {
            dbf::Record row = RowToWrite(destination, "USER_ID", StoredKey(newId), *account);
            SetId(row, "user_id", newId);
            StoreRow(destination, row);
        } else if (const auto placeholder = destination.Find("USER_ID", StoredKey(newId))) {
            destination.Delete(*placeholder);
        }
    }
}

/// The teachers of the classes, and the first account. A new users table has that one with its default password, which
/// an import must not bring back to life.
std::vector<int> RowCopier::UsersOfBackup() const {
    std::set<int> users{kDefaultUserId.Number()};
    for (const int id : plan_.Of(Classes).Copied)
        users.insert(ReferenceOf(job_.Source.Tables, Classes, id, "user_id"));
    users.erase(kReservedUserId.Number());
    return {users.begin(), users.end()};
}

void RowCopier::AddQuickTestSet() {
    if (!plan_.NewQuickTestSet)
        return;
    Destination(TransferTableOf(QuestionTypes).Name);
    Destination(u"stanques"_qs);
    CreateQuickTestSet(job_.Destination.Tables, *plan_.NewQuickTestSet);
}

void RowCopier::CopyTable(const TransferTable& table) {
    const TablePlan& plan = plan_.Of(table.Code);
    if (plan.Copied.empty())
        return;
    job_.Observer.Progress(u"Copying table"_qs, table.Name);
    job_.Observer.Log(u"Copying table: "_qs + table.Name);
    if (CopyWholeTable(table) || RestoreWholeTable(table))
        return;
    dbf::Table& destination = Destination(table.Name);
    std::vector<std::string> newKeys;
    for (const int id : plan.Copied)
        newKeys.push_back(StoredKey(plan.NewIds.at(id)));
    RowsInPlace rows(destination, table.Key, newKeys);
    StoredRows source(job_.Source.Tables.OpenTable(table.Name), table.Key);
    for (const int id : plan.Copied) {
        const dbf::Cursor* found = source.Find(id);
        if (!found)
            continue;
        const int newId = plan.NewIds.at(id);
        // Read whole, memos and all, at once.
        dbf::Record row = rows.RowToWrite(StoredKey(newId), found->Read());
        CopyRow(table, destination, id, row);
        rows.Store(StoredKey(newId), row);
        written_[table.Code][id] = newId;
        LogRow(table, id, row);
    }
}

/// A backup that takes every row of a table, under the same ids and into a table of the same structure, starts from a
/// copy of its files and then writes only the rows that the copy changes. Answers false, having done nothing, where
/// that does not hold.
bool RowCopier::CopyWholeTable(const TransferTable& table) {
    const DatabaseFolder& backup = job_.Destination.Tables;
    if (!job_.IsBackup() || backup.HasTable(table.Name))
        return false;
    const dbf::Table& source = job_.Source.Tables.OpenTable(table.Name);
    const std::optional<std::vector<dbf::RecordNumber>> numbers = EveryRowUnderItsId(table, source);
    if (!numbers)
        return false;
    CopyTableAsFiles(source, backup, table.Name);
    CopyRowsInCopy(table, Destination(table.Name), *numbers);
    return true;
}

/// Whether the course's table holds only rows that the restore brings back, each once and under the key that the
/// restore seeks it by, so that writing the restored rows over it would leave nothing of its own.
bool HoldsOnlyRestoredRows(const dbf::Table& course, const char* key, const std::vector<int>& restored) {
    std::unordered_set<int> left(restored.begin(), restored.end());
    const dbf::FieldRef field = PositionOrName(course, key);
    for (const dbf::Cursor& row : course.Rows()) {
        const int id = IdIn(row, field);
        if (row.Raw(field) != StoredKey(id) || !left.erase(id))
            return false;
    }
    return true;
}

/// A restore that brings back every row of a table under its own id, unchanged, over a table of the same structure that
/// holds no other row, as when a course's own backup is restored over it, puts the backup's files in the place of the
/// course's at the commit. That gives the rows that writing them one by one would give, in the backup's order, and
/// leaves out the rows that the course had deleted. Answers false, having written nothing, where that does not hold.
bool RowCopier::RestoreWholeTable(const TransferTable& table) {
    // A new quick test set is written into the course's tables as they stand, and a print scheme may give up being
    // the default one in favour of another of the course's.
    if (job_.Operation != OperationKind::Restore || plan_.NewQuickTestSet || table.Code == PrintSchemes)
        return false;
    const dbf::Table& source = job_.Source.Tables.OpenTable(table.Name);
    // The files must hold every row without their journal.
    if (!StandsWithoutJournal(source))
        return false;
    bool keysAsStored = false;
    const std::optional<std::vector<dbf::RecordNumber>> numbers = EveryRowUnderItsId(table, source, &keysAsStored);
    if (!numbers)
        return false;
    // Locked from here on, so that no other program adds a row that the backup's files would not hold. What was
    // written to it already, such as the removal of an exam's questions before the exam's are written again, stays
    // with the rows.
    const dbf::Table& course = Destination(table.Name);
    if (writes_.HasWrites(course) || !IsLaidOutAsNew(course, table.Name))
        return false;
    // Where the course's table has not changed since its backup, it holds the backup's rows, which have just been
    // looked at, and it need not be read through.
    const bool unchanged = HoldsSameCommit(course, source);
    // Files put in under the head that the programs which have the table open know already would pass them by, so a
    // memo written since without a commit, by another program, is written row by row, as a commit.
    if (unchanged && !HoldSameMemos(course, source))
        return false;
    if (!(unchanged ? keysAsStored : HoldsOnlyRestoredRows(course, table.Key, plan_.Of(table.Code).Copied)))
        return false;
    // Each row is made ready as it would be written, which also takes its pictures along; none may change. A row that
    // holds only its own id, which stays, needs no look.
    const TablePlan& plan = plan_.Of(table.Code);
    const bool logs = table.LogCopiedRows && job_.Observer.KeepsLog();
    const bool staysAsItIs = !logs && !table.OwnerField && table.References.empty() && table.PictureFields.empty() &&
                             table.MarkupFields.empty() && !AdaptsRows(table.Code);
    QStringList lines;
    IdMap& written = written_[table.Code];
    // One record read again and again, memos and all, rather than one made for each row.
    dbf::Record row = source.NewRecord();
    for (std::size_t index = 0; index < numbers->size(); ++index) {
        const int id = plan.Copied[index];
        // The ids mostly come in ascending order, so each goes straight to the end.
        written.insert_or_assign(written.end(), id, id);
        if (staysAsItIs)
            continue;
        source.Read((*numbers)[index], row);
        CopyRow(table, course, id, row);
        if (row.IsChanged())
            return false;
        if (logs)
            lines << CopiedRowLine(table, id, row);
    }
    // A table that has not changed since its backup is left as it is.
    if (!unchanged)
        writes_.Replace(job_.Destination.Tables, table.Name, source);
    for (const QString& line : lines)
        job_.Observer.Log(line);
    return true;
}

/// The record numbers of the rows of the plan, in its order, where it takes every row of the source, each once and
/// under its own id, and the table is laid out as a new one, so that a copy of its files holds the rows of the plan and
/// nothing else. `keysAsStored`, where given, tells whether each of those rows holds its id as StoredKey writes it.
std::optional<std::vector<dbf::RecordNumber>> RowCopier::EveryRowUnderItsId(const TransferTable& table,
                                                                            const dbf::Table& source,
                                                                            bool* keysAsStored) const {
    const TablePlan& plan = plan_.Of(table.Code);
    if (std::ssize(plan.Copied) != source.RecordCount() || !IsLaidOutAsNew(source, table.Name))
        return std::nullopt;
    // Every row must be taken once, so the copy holds no row that is left out, nor a deleted one.
    std::vector<dbf::RecordNumber> numbers;
    std::vector<bool> taken(plan.Copied.size() + 1);
    const auto take = [&](dbf::RecordNumber number) {
        if (number < 1 || number >= std::ssize(taken) || taken[number])
            return false;
        taken[number] = true;
        numbers.push_back(number);
        return true;
    };
    // The backup that a restore reads holds still, so its rows are where the selection found them, each under its key
    // whole.
    const bool found = job_.Operation == OperationKind::Restore && !job_.Settings.IsGameImport;
    std::optional<StoredRows> rows;
    const dbf::FieldRef key = PositionOrName(source, table.Key);
    if (keysAsStored)
        *keysAsStored = true;
    for (const int id : plan.Copied) {
        if (plan.NewIds.at(id) != id)
            return std::nullopt;
        if (const std::optional<dbf::RecordNumber> at = found ? job_.Selection.FoundAt(table.Code, id) : std::nullopt) {
            if (!take(*at))
                return std::nullopt;
            continue;
        }
        if (!rows)
            rows.emplace(source, table.Key);
        const std::string stored = StoredKey(id);
        const dbf::Cursor* row = rows->Find(stored);
        if (!row || !take(row->Number()))
            return std::nullopt;
        if (keysAsStored && row->Raw(key) != stored)
            *keysAsStored = false;
    }
    return numbers;
}

/// Writes in the copy of a table what the rows of the plan, which it holds at `numbers`, change in the copy.
void RowCopier::CopyRowsInCopy(const TransferTable& table, dbf::Table& copy,
                               const std::vector<dbf::RecordNumber>& numbers) {
    const TablePlan& plan = plan_.Of(table.Code);
    for (std::size_t index = 0; index < numbers.size(); ++index) {
        const int id = plan.Copied[index];
        dbf::Record row = copy.Read(numbers[index]);
        CopyRow(table, copy, id, row);
        if (row.IsChanged())
            StoreRow(copy, row);
        written_[table.Code][id] = id;
        LogRow(table, id, row);
    }
}

/// Gives the row its new id, references and pictures, and whatever else its table asks for.
void RowCopier::CopyRow(const TransferTable& table, const dbf::Table& destination, int id, dbf::Record& row) {
    if (!KeepsEveryId(table)) {
        SetId(row, table.Key, plan_.Of(table.Code).NewIds.at(id));
        RenumberReferences(table, row);
    }
    RenumberPictures(table, destination, row);
    AdaptRow(table.Code, id, row);
}

/// Whether the rows of the table keep their own ids and every one that they refer to, as in the restore of a whole
/// course, so that giving them new ones would change nothing. Found once for the many rows.
bool RowCopier::KeepsEveryId(const TransferTable& table) {
    const auto [place, isNew] = keepsEveryId_.try_emplace(table.Code);
    if (isNew) {
        const auto keeps = [&](TableCode code) {
            const auto found = plan_.Tables.find(code);
            return found != plan_.Tables.end() &&
                   std::ranges::all_of(found->second.NewIds, [](const auto& ids) { return ids.first == ids.second; });
        };
        place->second = (!table.OwnerField || plan_.Owners.KeepsOwners()) && keeps(table.Code) &&
                        std::ranges::all_of(table.References, [&](const auto& reference) {
                            return keeps(reference.Target) && (reference.Target != Exams || plan_.HeirsOfExams.empty());
                        });
    }
    return place->second;
}

void RowCopier::RenumberReferences(const TransferTable& table, dbf::Record& row) const {
    if (table.OwnerField)
        SetId(row, table.OwnerField, plan_.Owners.NewOwner(IdIn(row, table.OwnerField)));
    for (const auto& [field, target] : table.References) {
        const int old = IdIn(row, field);
        const bool hasHeir = target == Exams && plan_.HeirsOfExams.contains(old);
        SetId(row, field, MappedId(hasHeir ? plan_.HeirsOfExams : plan_.Of(target).NewIds, old));
    }
}

void RowCopier::RenumberPictures(const TransferTable& table, const dbf::Table& destination, dbf::Record& row) {
    const PictureFields& fields = PictureFieldsOf(table, destination);
    for (const int field : fields.Numbers) {
        // As SetId, with the number read once: most rows have several such fields, mostly blank.
        const int picture = static_cast<int>(row.Integer(field));
        if (const int number = pictures_.Take(picture); number != picture)
            row.SetText(field, StoredKey(number));
    }
    const StringCipher& cipher = job_.Home.Cipher();
    for (const int field : fields.Markup) {
        // Looked at without a copy where the row holds the text as it is, since most texts show no picture.
        std::string copy;
        const std::optional<std::string_view> held = row.TextView(field);
        const std::string_view text = held ? *held : std::string_view(copy = row.Text(field));
        // Deciphering never lengthens a text, and one shorter than the shortest picture tag has none. Most longer
        // texts show no picture either, and need not be deciphered to tell.
        if (text.find_last_not_of(std::string_view(" \0", 2)) + 1 < kShortestPictureTag)
            continue;
        if (!pictureTags_.FoundIn(text))
            continue;
        const QString markup = cipher.Decipher(FromWindows1252(QByteArrayView(text)));
        const QString renumbered = RenumberInlinePictures(markup, [this](int id) { return pictures_.Take(id); });
        if (renumbered != markup)
            row.SetText(field, ToWindows1252(cipher.Encipher(renumbered)).toStdString());
    }
}

const PictureFields& RowCopier::PictureFieldsOf(const TransferTable& table, const dbf::Table& destination) {
    const auto [place, isNew] = pictureFields_.try_emplace(table.Code);
    if (isNew) {
        const auto present = [&](const std::vector<const char*>& names) {
            std::vector<int> positions;
            for (const char* name : names) {
                if (const std::optional<int> position = destination.FindField(name))
                    positions.push_back(*position);
            }
            return positions;
        };
        place->second = {present(table.PictureFields), present(table.MarkupFields)};
    }
    return place->second;
}

void RowCopier::AdaptRow(TableCode table, int oldId, dbf::Record& row) {
    if (table == Questions && !row.Raw("subtopicid").starts_with('S'))
        row.SetText("subtopicid", SourceCodeOf(oldId));
    else if (table == Templates)
        AdaptTemplate(row);
    else if (table == PrintSchemes && !job_.KeepsIds())
        KeepOneDefaultScheme(row);
}

void RowCopier::AdaptTemplate(dbf::Record& row) const {
    job_.Observer.Log(u"Remapping activity question IDs for activity "_qs + TextIn(row, "templateid"));
    SetText(row, "blob", RemapActivityIds(TextIn(row, "blob"), plan_));

    const QString name = TextIn(row, "name").trimmed();
    const int session = ParseRecordKey(name.mid(1));
    if (name == SessionTemplateName(SessionId(session)))
        SetText(row, "name", SessionTemplateName(SessionId(MappedId(plan_.Of(Sessions).NewIds, session))));
}

void RowCopier::KeepOneDefaultScheme(dbf::Record& row) {
    const dbf::Table& schemes = Destination(TransferTableOf(PrintSchemes).Name);
    for (const dbf::Cursor& other : schemes.Matching("USER_ID", StoredKey(IdIn(row, "user_id")))) {
        if (other.Integer("default") != 0 && other.Number() != row.Number())
            row.SetInteger("default", 0);
    }
}

const std::string& RowCopier::SourceCodeOf(int question) {
    const auto& limits = job_.Course.YearLimits;
    const auto year = std::ranges::find_if(limits, [&](int limit) { return limit >= question; }) - limits.begin();
    const auto [place, isNew] = sourceCodes_.try_emplace(year);
    if (isNew)
        place->second = ToWindows1252(QuestionSourceCode(job_.Course, question)).toStdString();
    return place->second;
}

void RowCopier::LogRow(const TransferTable& table, int oldId, const dbf::Record& row) const {
    // Formatted only where somebody reads it: there are thousands.
    if (table.LogCopiedRows && job_.Observer.KeepsLog())
        job_.Observer.Log(CopiedRowLine(table, oldId, row));
}

QString RowCopier::CopiedRowLine(const TransferTable& table, int oldId, const dbf::Record& row) {
    const QString name = table.NameField ? TextIn(row, table.NameField).trimmed() : QString();
    return name.isEmpty() ? u"    Copied Row ID#"_qs + FormatRecordKey(oldId) + u" to "_qs + TextIn(row, table.Key)
                          : u"    Copied Row: "_qs + name;
}

void RowCopier::EmptyOverwrittenExams() {
    if (job_.IsBackup())
        return;
    for (const auto& [oldId, exam] : written_[Exams]) {
        dbf::Table& entries = Destination(TransferTableOf(ExamQuestions).Name);
        for (const dbf::Cursor& entry : entries.Matching("EXAM_ID", StoredKey(exam)))
            entries.Delete(entry);
    }
}

void RowCopier::RemoveSchemesLeftBehind() {
    const TransferTable& described = TransferTableOf(PrintSchemes);
    for (const int scheme : plan_.SchemesLeftBehind) {
        dbf::Table& schemes = Destination(described.Name);
        if (const std::optional<dbf::Record> row = schemes.Find(described.Key, StoredKey(scheme)))
            schemes.Delete(*row);
    }
}

void RowCopier::CopySessionResults() {
    const dbf::Table* source = FindStoredTable(job_.Source.Tables, u"sesresults"_qs);
    if (!source)
        return;
    const IdMap& questions = plan_.Of(SessionQuestions).NewIds;
    const IdMap& students = plan_.Of(Students).NewIds;
    for (const dbf::Cursor& result : source->Rows()) {
        const auto question = questions.find(IdIn(result, "sesques_id"));
        const auto student = students.find(IdIn(result, "student_id"));
        if (question == questions.end() || student == students.end())
            continue;
        dbf::Table& destination = Destination(u"sesresults"_qs);
        const std::string key = StoredKey(question->second) + StoredKey(student->second);
        dbf::Record row = RowToWrite(destination, "SESQUESSTU", key, result);
        SetId(row, "sesques_id", question->second);
        SetId(row, "student_id", student->second);
        StoreRow(destination, row);
    }
}

}  // namespace

void CopyRows(const TransferJob& job, const TransferPlan& plan, PictureCopy& pictures, PendingWrites& writes) {
    RowCopier(job, plan, pictures, writes).Run();
}

QString QuestionSourceCode(const CourseRecord& course, int question) {
    const auto year = std::ranges::find_if(course.YearLimits, [&](int limit) { return limit >= question; });
    return u'S' + ZeroPadded(std::max(course.AreaId, 0), 2) + ZeroPadded(std::max(course.CourseId, 0), 2) +
           ZeroPadded(year - course.YearLimits.begin(), 2);
}
