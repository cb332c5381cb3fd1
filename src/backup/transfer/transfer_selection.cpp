#include "backup/transfer/transfer_selection.h"

#include <algorithm>
#include <array>

#include "common/debug_log.h"
#include "common/tag_xml.h"
#include "database/engine_errors.h"
#include "database/rows/classroom_rows.h"

namespace {

constexpr int kFirstForeignSessionClass = 10000;
constexpr int kLastOrdinaryClass = 100000;

bool SameName(std::string_view a, std::string_view b) {
    return QString::fromLatin1(a).compare(QString::fromLatin1(b), Qt::CaseInsensitive) == 0;
}

/// The position of the id field where its tag holds just its stored characters, so that a search of the tag finds an
/// id exactly when the field starts with the id's key; nothing for any other table.
std::optional<int> PlainKeyField(const dbf::Table& table, const char* field) {
    const std::optional<int> position = table.FindField(field);
    if (!position || table.Fields()[*position].Type != dbf::FieldType::Character)
        return std::nullopt;
    for (const dbf::TagDefinition& tag : table.Tags()) {
        if (SameName(tag.Name, field))
            return SameName(tag.Expression, field) ? position : std::nullopt;
    }
    return std::nullopt;
}

/// Whether the id field is as wide as a stored key, so that a key that starts with an id's key is that key: a search of
/// the key tag then finds the first row, in record order, that holds it.
bool HoldsWholeKeys(const dbf::Table& table, int keyField) {
    return table.Fields()[keyField].Width == static_cast<int>(StoredKey(0).size());
}

}  // namespace

/// What a selection of every record reads from each table once.
struct TransferSelection::Everything {
    std::map<TableCode, StoredRows> Rows;
    /// The ids that a search of a table's key tag finds, ascending, where the tag holds the id field as it is; a table
    /// whose rows select nothing else is then not searched at all.
    std::map<TableCode, std::vector<int>> Present;
    std::map<TableCode, QSet<int>> PresentSet;
    /// Where a question's key, description and reference table stand, found once for all its rows.
    std::optional<std::array<dbf::FieldRef, 3>> QuestionFields;
};

std::array<dbf::FieldRef, 3> TransferSelection::QuestionFields() const {
    const TransferTable& table = TransferTableOf(TableCode::Questions);
    const std::array<dbf::FieldRef, 3> byName{table.Key, "descriptid", "table_id"};
    // Only while every record is selected do all rows come from the one table that is held open throughout.
    if (!everything_)
        return byName;
    if (!everything_->QuestionFields) {
        const dbf::Table* rows = FindStoredTable(source_, table.Name);
        everything_->QuestionFields =
            rows ? std::array{PositionOrName(*rows, table.Key), PositionOrName(*rows, "descriptid"),
                              PositionOrName(*rows, "table_id")}
                 : byName;
    }
    return *everything_->QuestionFields;
}

void TransferSelection::Clear() {
    ids_.clear();
    foundAt_.clear();
    nodes_.clear();
    nodeMembers_.clear();
}

void TransferSelection::SelectRecordId(TableCode table, int id) {
    WriteDebugLog(u"Select ID:%1 : %2"_qs.arg(static_cast<int>(table)).arg(id));
    TranslatingErrors([&] { Select(table, id); });
}

void TransferSelection::Select(TableCode table, int id) {
    IdList& list = ids_[table];
    if (id <= 0 || list.Members.contains(id) || !TakesPart(table, settings_))
        return;
    if (everything_ && !HasDependants(table)) {
        if (const auto present = everything_->PresentSet.find(table); present != everything_->PresentSet.end()) {
            if (present->second.contains(id)) {
                list.InOrder.push_back(id);
                list.Members.insert(id);
            }
            return;
        }
    }
    std::optional<dbf::Cursor> row;
    if (everything_) {
        if (const dbf::Cursor* found = everything_->Rows.try_emplace(table, source_, table).first->second.Find(id))
            row = *found;
    } else {
        row = FindStoredRow(source_, table, id);
    }
    if (row)
        Take(table, id, *row);
}

void TransferSelection::Take(TableCode table, int id, const dbf::Row& row) {
    if (table == TableCode::Sessions && IsOutsideTheCourse(SessionId(id)))
        return;
    IdList& list = ids_[table];
    list.InOrder.push_back(id);
    list.Members.insert(id);
    SelectDependants(table, row);
}

/// The rows in the order of their key tag, which is that of their ids, each as a search for its id would find it:
/// the first whose key starts with the id's key. Returns false, having selected nothing, where the tag does not hold
/// the id field as it is.
bool TransferSelection::SelectAllInKeyOrder(TableCode code) {
    const TransferTable& table = TransferTableOf(code);
    const dbf::Table* rows = FindStoredTable(source_, table.Name);
    const std::optional<int> key = rows ? PlainKeyField(*rows, table.Key) : std::nullopt;
    if (!key)
        return false;
    if (!TakesPart(code, settings_))
        return true;
    IdList& list = ids_[code];
    list.InOrder.reserve(static_cast<size_t>(rows->RecordCount()));
    list.Members.reserve(rows->RecordCount());
    QHash<int, dbf::RecordNumber>* found = HoldsWholeKeys(*rows, *key) ? &foundAt_[code] : nullptr;
    if (found)
        found->reserve(rows->RecordCount());
    for (const dbf::Cursor& row : rows->Rows(table.Key)) {
        const int id = static_cast<int>(row.Integer(*key));
        if (id > 0 && !list.Members.contains(id) && StartsWithStoredKey(row.Raw(*key), id)) {
            // No row has the number 0, which marks an id not yet found.
            if (dbf::RecordNumber* at = found ? &(*found)[id] : nullptr; at && *at == 0)
                *at = row.Number();
            Take(code, id, row);
        }
    }
    return true;
}

bool TransferSelection::HasDependants(TableCode table) {
    using enum TableCode;
    return table == Questions || table == Exams || table == ExamQuestions || table == Students || table == Sessions;
}

/// One walk in stored order, quicker than a search for each id.
void TransferSelection::FindPresentIds(TableCode code) {
    const TransferTable& table = TransferTableOf(code);
    const dbf::Table* rows = FindStoredTable(source_, table.Name);
    const std::optional<int> key = rows ? PlainKeyField(*rows, table.Key) : std::nullopt;
    if (!key)
        return;
    std::vector<int>& ids = everything_->Present[code];
    // Rows with equal keys stand in the tag in record order, so the first found here is the one that a search finds.
    QHash<int, dbf::RecordNumber>* found = HoldsWholeKeys(*rows, *key) ? &foundAt_[code] : nullptr;
    if (found)
        found->reserve(rows->RecordCount());
    for (const dbf::Cursor& row : rows->Rows()) {
        const int id = static_cast<int>(row.Integer(*key));
        if (id > 0 && StartsWithStoredKey(row.Raw(*key), id)) {
            ids.push_back(id);
            // No row has the number 0, which marks an id not yet found.
            if (dbf::RecordNumber* at = found ? &(*found)[id] : nullptr; at && *at == 0)
                *at = row.Number();
        }
    }
    std::ranges::sort(ids);
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    QSet<int>& set = everything_->PresentSet[code];
    set.reserve(static_cast<qsizetype>(ids.size()));
    for (const int id : ids)
        set.insert(id);
    IdList& list = ids_[code];
    list.InOrder.reserve(ids.size());
    list.Members.reserve(static_cast<qsizetype>(ids.size()));
}

void TransferSelection::SelectDependants(TableCode table, const dbf::Row& row) {
    using enum TableCode;
    if (table == Questions) {
        const auto [key, description, referenceTable] = QuestionFields();
        Select(Descriptions, IdIn(row, description));
        Select(QuestionTypes, IdIn(row, key));
        Select(ReferenceTables, IdIn(row, referenceTable));
        return;
    }
    const int id = IdIn(row, TransferTableOf(table).Key);
    switch (table) {
        case Exams:
            for (const int entry : ChildIds(source_, ExamQuestions, "exam_id", id))
                Select(ExamQuestions, entry);
            Select(PrintSchemes, IdIn(row, "print_id"));
            break;
        case ExamQuestions: Select(Questions, IdIn(row, "quest_id")); break;
        case Students: Select(Classes, IdIn(row, "class_id")); break;
        case Sessions:
            for (const int entry : ChildIds(source_, SessionQuestions, "session_id", id))
                Select(SessionQuestions, entry);
            if (const dbf::Table* templates = FindStoredTable(source_, TransferTableOf(Templates).Name)) {
                const QString name = SessionTemplateName(SessionId(id));
                for (const dbf::Cursor& activity : templates->Rows()) {
                    if (TextIn(activity, "name").trimmed() == name)
                        Select(Templates, IdIn(activity, "templateid"));
                }
            }
            break;
        default: break;
    }
}

/// Classes with high numbers are the gradebook's, and a teacher's own backups leave their sessions to it.
bool TransferSelection::IsOutsideTheCourse(SessionId session) const {
    return settings_.Interactive &&
           ClassOfSession(source_, session).value_or(ClassId()).Number() >= kFirstForeignSessionClass;
}

/// Every question is selected, so one walk of the classifications spares a search for each; the nodes are then taken
/// question by question, as the questions were selected. The walk goes in record order, which gives each question's
/// nodes in the order of its tag, as equal keys stand in record order there; a stable sort by question keeps that
/// order, and costs less than a list for each of the many questions.
void TransferSelection::SelectQuestionNodes() {
    using Filed = std::pair<int, StandardKey>;
    std::vector<Filed> nodesOf;
    if (const dbf::Table* filed = FindStoredTable(source_, QString::fromLatin1(ClassificationRow::TableName))) {
        const dbf::FieldRef tree = PositionOrName(*filed, "tree_id");
        const dbf::FieldRef node = PositionOrName(*filed, "node_id");
        const dbf::FieldRef question = PositionOrName(*filed, "quest_id");
        nodesOf.reserve(static_cast<std::size_t>(filed->RecordCount()));
        for (const dbf::Cursor& row : filed->Rows())
            nodesOf.emplace_back(IdIn(row, question), StandardKey{IdIn(row, tree), IdIn(row, node)});
        std::ranges::stable_sort(nodesOf, {}, &Filed::first);
    }
    for (const int question : Ids(TableCode::Questions)) {
        for (const Filed& found : std::ranges::equal_range(nodesOf, question, {}, &Filed::first))
            SelectNodeWithAncestors(found.second);
    }
}

void TransferSelection::SelectNodeWithAncestors(StandardKey key) {
    const bool takesPublishedNodes =
        settings_.OfficeMode || settings_.StandardImport == StandardImportMode::RemapAllToUserRange;
    if (key.Node < kUserMadeIdRange.First && !takesPublishedNodes)
        return;
    if (nodeMembers_.contains(key))
        return;
    if (const std::optional<StandardRow> node = source_.Standards().Find(StandardRow::ByKey, key)) {
        AddNode(key);
        SelectNodeWithAncestors({key.Tree, node->Parent});
    }
}

void TransferSelection::SelectAllNodes() {
    for (const StandardRow& node : source_.Standards().Rows())
        AddNode(node.Key);
}

void TransferSelection::AddNode(StandardKey key) {
    if (nodeMembers_.contains(key))
        return;
    nodeMembers_.insert(key);
    nodes_.push_back(key);
}

void TransferSelection::SelectAllRecords() {
    using enum TableCode;
    Clear();
    TranslatingErrors([this] {
        const HeldTables held(source_);
        Everything everything;
        everything_ = &everything;
        try {
            constexpr std::array kWalked{Questions, Descriptions, ReferenceTables, Exams,       Sessions,
                                         Classes,   Students,     Templates,       PrintSchemes};
            for (const TableCode table : kWalked) {
                if (!HasDependants(table))
                    FindPresentIds(table);
            }
            FindPresentIds(QuestionTypes);
            for (const TableCode table : kWalked) {
                if (HasDependants(table) && SelectAllInKeyOrder(table))
                    continue;
                const auto present = everything.Present.find(table);
                for (const int id : present != everything.Present.end() ? present->second : StoredIds(source_, table))
                    Select(table, id);
            }
        } catch (...) {
            everything_ = nullptr;
            throw;
        }
        everything_ = nullptr;
        SelectQuestionNodes();
    });
    std::vector<int>& classes = ids_[Classes].InOrder;
    std::stable_partition(classes.begin(), classes.end(), [](int id) { return id > kLastOrdinaryClass; });
}

std::optional<dbf::RecordNumber> TransferSelection::FoundAt(TableCode table, int id) const {
    const auto rows = foundAt_.find(table);
    if (rows == foundAt_.end())
        return std::nullopt;
    const auto found = rows->second.constFind(id);
    return found == rows->second.cend() ? std::nullopt : std::optional(*found);
}

const std::vector<int>& TransferSelection::Ids(TableCode table) const {
    static const std::vector<int> none;
    const auto found = ids_.find(table);
    return found == ids_.end() ? none : found->second.InOrder;
}

std::optional<ClassId> ClassOfSession(const CourseDatabase& course, SessionId session) {
    std::optional<ClassId> found;
    for (const auto& question : course.TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, session)) {
        found = ClassId();
        for (const auto& result :
             course.TableOf<SessionResultRow>().Rows(SessionResultRow::BySessionQuestion, question.Id)) {
            const std::optional<StudentRow> student = course.TableOf<StudentRow>().Find(result.Student);
            if (student && student->Class.Number() > 0)
                return student->Class;
        }
    }
    return found;
}

std::vector<QuestionId> GetExamQuestionIds(const CourseDatabase& course, ExamId exam) {
    std::vector<QuestionId> ids;
    for (const ExamQuestionRow& row : course.ExamQuestions().Rows(ExamQuestionRow::ByExam, exam))
        ids.push_back(row.Question);
    return ids;
}

std::vector<QuestionId> GetSessionQuestionIds(const CourseDatabase& course, SessionId session) {
    std::vector<QuestionId> ids;
    for (const auto& row : course.TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, session))
        ids.push_back(row.Question);
    return ids;
}

std::vector<QuestionId> GetTemplateQuestionIds(const CourseDatabase& course, ActivityTemplateId activity) {
    std::vector<QuestionId> ids;
    if (const std::optional<ActivityTemplateRow> row = course.TableOf<ActivityTemplateRow>().Find(activity)) {
        for (const QString& id : TagReader(row->Activity).Remaining(u"question_id"_qs))
            ids.push_back(QuestionId::FromText(id));
    }
    return ids;
}
