#include "backup/transfer/transfer_selection.h"

#include <algorithm>
#include <unordered_map>

#include "common/debug_log.h"
#include "common/tag_xml.h"
#include "database/engine_errors.h"
#include "database/rows/classroom_rows.h"

namespace {

constexpr int kFirstForeignSessionClass = 10000;
constexpr int kLastOrdinaryClass = 100000;

}  // namespace

void TransferSelection::Clear() {
    ids_.clear();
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
    std::optional<dbf::Cursor> row;
    if (rows_) {
        if (const dbf::Cursor* found = rows_->try_emplace(table, source_, table).first->second.Find(id))
            row = *found;
    } else {
        row = FindStoredRow(source_, table, id);
    }
    if (!row || (table == TableCode::Sessions && IsOutsideTheCourse(SessionId(id))))
        return;
    list.InOrder.push_back(id);
    list.Members.insert(id);
    SelectDependants(table, *row);
}

void TransferSelection::SelectDependants(TableCode table, const dbf::Row& row) {
    using enum TableCode;
    const int id = IdIn(row, TransferTableOf(table).Key);
    switch (table) {
        case Questions:
            Select(Descriptions, IdIn(row, "descriptid"));
            Select(QuestionTypes, id);
            Select(ReferenceTables, IdIn(row, "table_id"));
            break;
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
/// nodes in the order of its tag, as equal keys stand in record order there.
void TransferSelection::SelectQuestionNodes() {
    std::unordered_map<int, std::vector<StandardKey>> nodesOf;
    if (const dbf::Table* filed = FindStoredTable(source_, QString::fromLatin1(ClassificationRow::TableName))) {
        const dbf::FieldRef tree = PositionOrName(*filed, "tree_id");
        const dbf::FieldRef node = PositionOrName(*filed, "node_id");
        const dbf::FieldRef question = PositionOrName(*filed, "quest_id");
        for (const dbf::Cursor& row : filed->Rows())
            nodesOf[IdIn(row, question)].push_back({IdIn(row, tree), IdIn(row, node)});
    }
    for (const int question : Ids(TableCode::Questions)) {
        if (const auto found = nodesOf.find(question); found != nodesOf.end()) {
            for (const StandardKey key : found->second)
                SelectNodeWithAncestors(key);
        }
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
        std::map<TableCode, StoredRows> rows;
        rows_ = &rows;
        try {
            for (const TableCode table : {Questions, Descriptions, ReferenceTables, Exams, Sessions, Classes, Students,
                                          Templates, PrintSchemes}) {
                for (const int id : StoredIds(source_, table))
                    Select(table, id);
            }
        } catch (...) {
            rows_ = nullptr;
            throw;
        }
        rows_ = nullptr;
        SelectQuestionNodes();
    });
    std::vector<int>& classes = ids_[Classes].InOrder;
    std::stable_partition(classes.begin(), classes.end(), [](int id) { return id > kLastOrdinaryClass; });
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
