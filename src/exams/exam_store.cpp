/*
 * Stores exams as one row per exam plus one row per question in each version, with the source text
 * kept apart as an attribute. Reading picks the rows of one version, sorts them by number and
 * looks each question up in the bank, so a question that has left the bank is reported instead of
 * loaded. Changes to exam questions go through ReplaceRows, AppendRows or Renumber, each of which
 * works in a table batch that takes effect with its Commit. The versions of an exam are not stored
 * anywhere by themselves: they are whatever version numbers its question rows carry.
 */
#include "exams/exam_store.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <unordered_set>

#include "common/wording.h"
#include "database/course_database.h"
#include "platform/system/numbers.h"

namespace {

const QString kExamsTable = u"exams"_qs;
const QString kSourceKey = u"source"_qs;
constexpr int kAnswerOptionsWidth = 7;
// Upper end of the id range that AppendRows hands to NextId, in place of the usual end for that
// table.
constexpr int kHighestRowId = 9'999'999;

/// The part of `examques` that the list needs; it walks the whole table.
struct VersionRow {
    ExamId Exam{};
    QuestionId Question{};
    int Number = 0;
    QString AnswerOrder{};
    int Version = 0;
    RowPlace Place{};

    static constexpr const char* TableName = "examques";

    void Map(FieldMap& fields) {
        fields.Id("exam_id", Exam);
        fields.Id("quest_id", Question);
        fields.Digits("quest_num", Number);
        fields.Text("ansorder", AnswerOrder);
        fields.Number("version", Version);
    }
};

// What List learns about one exam while it walks the question rows. Versions holds each number
// once, in the order met, and is sorted only when the lines are made.
struct VersionFacts {
    std::vector<int> Versions;
    bool Scrambled = false;
    /// Each version's questions by their numbers.
    std::map<int, std::map<int, QuestionId>> Orders;

    /// Some version asks its questions in another order than the first.
    [[nodiscard]] bool QuestionsScrambled() const {
        // Whole maps are compared, numbers and questions alike: {1: A, 2: B} against {1: B, 2: A}
        // counts as scrambled. With no versions at all the lambda never runs, so begin() is not
        // dereferenced on an empty map.
        return std::ranges::any_of(Orders, [&](const auto& order) { return order.second != Orders.begin()->second; });
    }
};

// Keeps the order of first appearance, which FirstVersion relies on through Versions.
void AddOnce(std::vector<int>& numbers, int number) {
    if (std::ranges::find(numbers, number) == numbers.end())
        numbers.push_back(number);
}

QString VersionSuffix(int version) {
    // Versions are stored from 0 but shown from 1, so version 1 reads " (v2)".
    return u" (v%1)"_qs.arg(version + 1);
}

/// "1234*3" is a short answer and "-*3" a mere answer space. Where a long id would push the lines out of the field, a
/// 1 stands in for it: the row names the question anyway.
QString FormatAnswerOptions(const ShortAnswerEntry& space) {
    const QString lines = u'*' + QString::number(space.Lines);
    if (!space.IsShortAnswer)
        return u'-' + lines;
    const QString whole = QString::number(space.Question.Number()) + lines;
    // Question 12345 with 3 lines gives "12345*3", seven characters, and is kept whole. Question
    // 123456 would give eight and becomes "1*3".
    return whole.size() <= kAnswerOptionsWidth ? whole : u'1' + lines;
}

std::optional<ShortAnswerEntry> ParseAnswerOptions(const ExamQuestionRow& row) {
    const qsizetype star = row.AnswerOptions.indexOf(u'*');
    // Covers the empty text that MakeExamQuestionRow stores for a question without answer space.
    if (star < 0)
        return std::nullopt;
    return ShortAnswerEntry{.Question = row.Question,
                            .IsShortAnswer = LeadingInteger(row.AnswerOptions.left(star)) != 0,
                            .Lines = LeadingInteger(row.AnswerOptions.mid(star + 1))};
}

}  // namespace

QString StoredExamLine::Title() const {
    return HasVersions ? Name + VersionSuffix(Version) : Name;
}

QString FallbackAnswerOrder(int answerCount) {
    // Every count other than 5 gets four digits, a count of 0 or 2 included.
    return answerCount == 5 ? u"12345"_qs : u"1234"_qs;
}

ExamQuestionRow MakeExamQuestionRow(const SelectedQuestion& entry, const std::optional<ShortAnswerEntry>& space,
                                    int version) {
    return {.Question = entry.Id,
            .Number = entry.QuestionNumber,
            .AnswerOrder = entry.AnswerOrder.isEmpty() ? FallbackAnswerOrder(entry.AnswerCount) : entry.AnswerOrder,
            .AnswerOptions = space ? FormatAnswerOptions(*space) : QString(),
            .Version = version};
}

std::optional<ExamRow> ExamStore::Find(ExamId id) const {
    return id.IsBlank() ? std::nullopt : course_->Exams().Find(id);
}

std::optional<ExamRow> ExamStore::Find(const QString& name, QDate date) const {
    // Not by the name-and-date tag, which forgets an exam's twin when the exam is deleted or renamed.
    for (ExamRow& exam : course_->Exams().Rows(ExamRow::ByDate, date)) {
        // Both sides are trimmed, so blanks around a name make no difference, but case does. Of
        // several matches on that day the first one met is returned.
        if (exam.Name.trimmed() == name.trimmed())
            return std::move(exam);
    }
    return std::nullopt;
}

std::vector<ExamRow> ExamStore::All() const {
    std::vector<ExamRow> exams = course_->Exams().Rows().ToVector();
    std::ranges::sort(exams, std::greater(), [](const ExamRow& exam) { return std::pair(exam.Date, exam.Id); });
    return exams;
}

std::vector<StoredExamLine> ExamStore::List(UserId user, bool everyones) const {
    std::unordered_map<ExamId, VersionFacts> facts;
    // One pass gathers the facts for all exams, whoever owns them, so that the loop below needs no
    // query per exam.
    for (const VersionRow& row : course_->TableOf<VersionRow>().Rows()) {
        VersionFacts& exam = facts[row.Exam];
        AddOnce(exam.Versions, row.Version);
        // The digits are in order for "1234" and not for "2134". Trimming matters because a
        // trailing blank sorts before the digits and would make "1234 " look scrambled. Once set,
        // the flag holds for the whole exam, whichever version it came from.
        exam.Scrambled = exam.Scrambled || !std::ranges::is_sorted(QStringView(row.AnswerOrder).trimmed());
        exam.Orders[row.Version][row.Number] = row.Question;
    }

    std::vector<StoredExamLine> lines;
    for (const ExamRow& exam : course_->Exams().RowsBackward(ExamRow::ByDate)) {
        if (!everyones && exam.Owner != user && exam.Owner != kSharedOwnerId)
            continue;
        // The lookup creates empty facts for an exam that has no question rows. It is then given
        // version 0, so that it still gets a line in the list.
        VersionFacts& found = facts[exam.Id];
        std::vector<int>& versions = found.Versions;
        if (versions.empty())
            versions.push_back(0);
        std::ranges::sort(versions);
        const bool questionsScrambled = found.QuestionsScrambled();
        for (const int version : versions) {
            lines.push_back({exam.Id, exam.Name.trimmed(), exam.Date, version, versions.size() > 1, found.Scrambled,
                             questionsScrambled});
        }
    }
    return lines;
}

std::vector<ExamQuestionRow> ExamStore::Rows(ExamId id) const {
    if (id.IsBlank())
        return {};
    // Copied into a vector, so callers may delete or update rows while they go through the result.
    return course_->ExamQuestions().Rows(ExamQuestionRow::ByExam, id).ToVector();
}

bool ExamStore::HasQuestions(ExamId id) const {
    return !id.IsBlank() && course_->ExamQuestions().Contains(ExamQuestionRow::ByExam, id);
}

std::vector<int> ExamStore::Versions(ExamId id) const {
    std::vector<int> versions;
    for (const ExamQuestionRow& row : Rows(id))
        AddOnce(versions, row.Version);
    return versions;
}

int ExamStore::FirstVersion(ExamId id) const {
    const std::vector<int> versions = Versions(id);
    return versions.empty() ? 0 : versions.front();
}

StoredExam ExamStore::Read(ExamId id, int version) const {
    std::vector<ExamQuestionRow> rows = Rows(id);
    std::erase_if(rows, [version](const ExamQuestionRow& row) { return row.Version != version; });
    // The sort must be stable: questions beyond the highest number all share it, and only their
    // stored order tells them apart.
    std::ranges::stable_sort(rows, {}, &ExamQuestionRow::Number);

    StoredExam exam;
    std::unordered_set<QuestionId> seen;
    for (const ExamQuestionRow& row : rows) {
        // Page breaks are not looked up in the bank, nor noted as seen, so the same reserved id
        // may occur several times in an exam.
        if (IsReservedInstructionId(row.Question)) {
            exam.Entries.push_back(MakePageBreak(row.Question));
        } else if (!seen.insert(row.Question).second) {
            // Only the first row of a question counts. The check comes before the bank lookup, so
            // a missing question is reported once too.
            continue;
        } else if (const std::optional<Question> question = course_->Bank().Find(row.Question)) {
            exam.Entries.push_back(MakeSelectedQuestion(*question, row.AnswerOrder));
        } else {
            exam.Missing.push_back(row.Question);
            continue;
        }
        // The branches that added no entry have already continued, so back() is the entry of this
        // very row.
        exam.Entries.back().QuestionNumber = row.Number;
        if (const std::optional<ShortAnswerEntry> space = ParseAnswerOptions(row))
            exam.ShortAnswers.push_back(*space);
    }
    return exam;
}

std::vector<QuestionId> ExamStore::Retrieve(ExamId id, int version, CurrentExam& exam) const {
    // Everything is read before the current exam is touched, so a read that throws leaves it as it
    // was.
    StoredExam stored = Read(id, version);
    const std::optional<ExamRow> row = Find(id);
    const std::optional<PrintSchemeRow> scheme = row ? course_->PrintSchemes().Find(row->PrintScheme) : std::nullopt;

    const CurrentExam::Batch batch(exam);
    if (scheme && !exam.PrintScheme().IsCurrentOptions())
        exam.SetPrintScheme({scheme->Id, scheme->Name.trimmed()});
    exam.Load(id, version, std::move(stored.Entries), std::move(stored.ShortAnswers));
    return stored.Missing;
}

QString ExamStore::NameOf(ExamId id, bool withDate) const {
    const std::optional<ExamRow> exam = Find(id);
    if (!exam)
        return u"[New Exam]"_qs;
    // Both values are filled in at one go, so a "%2" inside an exam's name is not taken for a
    // placeholder.
    return withDate ? u"%1 [%2]"_qs.arg(exam->Name.trimmed(), FormatDbDate(exam->Date)) : exam->Name.trimmed();
}

QString ExamStore::CaptionOf(const CurrentExam& exam) const {
    if (exam.IsEmpty())
        return u"New Exam"_qs;
    // An exam that has entries but was never stored is called "[New Exam]" here, with brackets,
    // since no row is found for its id.
    const QString name = NameOf(exam.Id(), true);
    return Versions(exam.Id()).size() > 1 ? name + VersionSuffix(exam.Version()) : name;
}

QString ExamStore::Source(ExamId id) const {
    return course_->Attributes().Get(kExamsTable, id.Number(), kSourceKey).trimmed();
}

void ExamStore::SetSource(ExamId id, const QString& source) const {
    // The stored text comes back trimmed, so this compares against the trimmed form. An unchanged
    // source costs no write.
    if (source == Source(id))
        return;
    course_->Attributes().Define(kSourceKey, u"Source"_qs, AttributeType::Character);
    course_->Attributes().Set(kExamsTable, id.Number(), kSourceKey, source.left(AttributeStore::kMaxValueLength));
}

ExamId ExamStore::Create(ExamRow exam, std::vector<ExamQuestionRow> rows) const {
    // The exam shows only once its questions are safe. Whatever a crash in between left under this id goes first.
    TableBatch batch = course_->Exams().BeginBatch();
    // The id is needed first, because both the attributes and the question rows hang on it.
    const ExamId id = course_->Exams().AppendWithNewId(std::move(exam)).Id;
    course_->Attributes().RemoveAll(kExamsTable, id.Number());
    ReplaceRows(id, std::nullopt, std::move(rows));
    batch.Commit();
    return id;
}

void ExamStore::ReplaceRows(ExamId id, std::optional<int> version, std::vector<ExamQuestionRow> rows) const {
    // Deleting and appending share this batch, so a failure between them does not cost the exam
    // its old rows.
    TableBatch batch = course_->ExamQuestions().BeginBatch();
    for (const ExamQuestionRow& row : Rows(id)) {
        // Without a version every row matches. DeleteVersion passes a version and no new rows,
        // which makes this a plain delete.
        if (!version || row.Version == *version)
            course_->ExamQuestions().Delete(row);
    }
    AppendRows(id, std::move(rows));
    batch.Commit();
}

// Numbers outside the range are clamped here, while Renumber refuses them: 1005 is stored as 999
// and -1 as 0.
void ExamStore::AppendRows(ExamId id, std::vector<ExamQuestionRow> rows) const {
    const Table<ExamQuestionRow> table = course_->ExamQuestions();
    TableBatch batch = table.BeginBatch();
    // A few years of exams outgrow the usual range, so these ids run on beyond it.
    int nextId = table.NextId(IdRange{course_->IdRangeOf(u"examques").First, kHighestRowId}).Number();
    for (ExamQuestionRow& row : rows) {
        // NextId is asked once and the ids are counted on from there: if it gives 5001, three rows
        // get 5001, 5002 and 5003.
        row.Id = ExamQuestionId(nextId++);
        row.Exam = id;
        // Rows of equal number keep their stored order, so a very long exam still comes back in order.
        row.Number = std::clamp(row.Number, 0, kMaxQuestionNumber);
        table.Append(std::move(row));
    }
    batch.Commit();
}

bool ExamStore::Rename(ExamId id, const QString& name, QDate date, UserId owner) const {
    TableBatch batch = course_->Exams().BeginBatch();
    std::optional<ExamRow> exam = Find(id);
    if (!exam)
        return false;
    // The row is read whole and only these three fields change, so the print scheme and the rest
    // are written back as they were.
    exam->Name = name;
    exam->Date = date;
    exam->Owner = owner;
    course_->Exams().Update(*exam);
    batch.Commit();
    return true;
}

void ExamStore::DeleteVersion(ExamId id, int version) const {
    const std::optional<ExamRow> exam = Find(id);
    if (!exam)
        return;
    ReplaceRows(id, version, {});
    // Asked after the rows are gone. The source is removed along with the exam row, so that it
    // does not turn up under a later exam with the same id.
    if (!HasQuestions(id)) {
        course_->Exams().Delete(*exam);
        course_->Attributes().RemoveAll(kExamsTable, id.Number());
    }
}

bool ExamStore::Renumber(ExamId id, int first) const {
    TableBatch batch = course_->ExamQuestions().BeginBatch();
    std::vector<ExamQuestionRow> rows = Rows(id);
    std::ranges::stable_sort(rows, {}, &ExamQuestionRow::Number);
    std::map<int, int> nextNumbers;
    for (ExamQuestionRow& row : rows) {
        // Each version has its own counter, created at `first` when the version is met. With first
        // = 10 and rows of versions 0, 0 and 1, they get 10, 11 and 10.
        row.Number = nextNumbers.try_emplace(row.Version, first).first->second++;
        // With first = 998 a third row would get 1000. Returning here skips Commit, which is what
        // discards the updates already made for the rows before it.
        if (row.Number < 0 || row.Number > kMaxQuestionNumber)
            return false;
        course_->ExamQuestions().Update(row);
    }
    batch.Commit();
    return true;
}

void ExamStore::RepairQuestionLinks() const {
    std::map<QuestionId, ExamId> lastExams;
    // The rows come exam by exam and later ones overwrite earlier ones, so each question ends up
    // with the last exam in that order.
    for (const ExamQuestionRow& row : course_->ExamQuestions().Rows(ExamQuestionRow::ByExam))
        lastExams[row.Question] = row.Exam;

    const Table<QuestionHeadRow> questions = course_->QuestionHeads();
    TableBatch batch = questions.BeginBatch();
    for (const auto& [id, exam] : lastExams) {
        // Ids without a question row, such as those of deleted questions, are passed over.
        if (std::optional<QuestionHeadRow> question = questions.Find(id)) {
            question->Exam = exam;
            questions.Update(*question);
        }
    }
    batch.Commit();
}
