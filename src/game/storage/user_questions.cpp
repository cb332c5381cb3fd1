/*
 * Stores questions made during play in a course's tables, and reads exams and past sessions back
 * for games and load lists. The functions keep no state between calls; what they share is the
 * course database passed to each. A captured picture goes through StoreScreenshotQuestion to
 * CreateUserQuestion, which adds the question to the bank and then files its new id in one exam
 * found by name. In the other direction LoadExamQuestions flattens an exam into questions with a
 * place and a version, and ReadExamIntoGame sorts these into a sequence. ListClassSessions filters
 * the captions that ListSessions builds.
 */
#include "game/storage/user_questions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <map>
#include <set>

#include "database/quick_test_set.h"
#include "database/rows/classroom_rows.h"
#include "database/rows/tree_rows.h"
#include "game/storage/classroom_queries.h"
#include "platform/system/numbers.h"
#include "trees/tree_nodes.h"

namespace {

// The exam is found again by this exact text, so a changed name would start a second exam in a
// course that already has one.
const QString kUserMadeExamName = u"User Made Questions"_qs;
constexpr int kUnusedType = 9;

bool IsReservedItem(QuestionId id) {
    return id.Number() >= 19000 && id.Number() <= 19999;
}

/// The first id of eight free ones in a row, above every id in use.
std::optional<int> FreeRun(int next, IdRange range) {
    // With eight questions, a range ending at 100 can still start a run at 93 (93 to 100) but not
    // at 94.
    const int first = std::max(next, range.First);
    return first + kQuickTestQuestions - 1 <= range.Last ? std::optional(first) : std::nullopt;
}

// Reads only the first eight characters, as yyyyMMdd, so a longer date and time text works too.
// toInt drops leading zeros: "20260309" becomes "(3/9/2026)".
QString ListedDate(const QString& digits) {
    return u"(%1/%2/%3)"_qs.arg(digits.mid(4, 2).toInt()).arg(digits.mid(6, 2).toInt()).arg(digits.left(4));
}

}  // namespace

QuestionId CreateUserQuestion(const CourseDatabase& course, Question question, QDate today) {
    // An id the caller left in the question is dropped; the exam row below must use the id of the
    // returned copy.
    question.Id = {};
    const Question added = course.Bank().Add(std::move(question), kUserMadeIdRange);
    AddQuestionToExam(course, UserMadeQuestionsExam(course, today), added.Id);
    return added.Id;
}

QuestionId StoreScreenshotQuestion(const CourseDatabase& course, const QString& picture, QDate today) {
    // Looked up first so that repeated captures share one node.
    if (!FindStandardNodeByName(course, u"Activity Bar Questions"_qs))
        course.Standards().Append(
            {.Key = {.Tree = 1, .Node = 996}, .Parent = 1, .Order = 999, .Text = u"Activity Bar Questions"_qs});
    Question question;
    question.Text = u"Screenshot"_qs;
    for (int n = 1; n <= 5; ++n)
        question.Answers[static_cast<size_t>(n - 1)].Text = u"Answer %1 (This text will not be displayed.)"_qs.arg(n);
    // Counted from 0, so this is answer 1.
    question.CorrectIndex = 0;
    question.Type = QuestionType::MediaOnly;
    if (!picture.trimmed().isEmpty() && QFileInfo::exists(picture)) {
        const QDir folder(course.Folder());
        // A number whose files are gone from the folder too: a picture in a text has no row.
        int number = course.Bank().NextPictureId(kUserMadeIdRange).Number();
        // The search can run off the end of the range, which is why the range is tested again
        // before copying. If 20 is proposed but the folder holds a file for 20, 21 is tried next.
        while (kUserMadeIdRange.Contains(number) && !folder.entryList({PictureId(number).Key() + u".*"_qs}).isEmpty())
            ++number;
        const QString stored = folder.filePath(PictureId(number).Key() + u".jpg"_qs);
        // QFile::copy does not overwrite, and the question names the picture only once the copy
        // has succeeded; otherwise it is stored without one.
        if (kUserMadeIdRange.Contains(number) && QFile::copy(picture, stored)) {
            question.Description.Picture = PictureId(number);
            question.Media = MediaType::Picture;
        }
        QFile::remove(picture);
    }
    return CreateUserQuestion(course, std::move(question), today);
}

void StoreScreenshotAnswer(const CourseDatabase& course, QuestionId id, int correct) {
    std::optional<Question> question = course.Bank().Find(id);
    if (!question)
        return;
    // Turns the teacher's 1 to 5 into an index from 0: 3 is stored as 2. Any other number, such as
    // 10, clears the correct answer.
    question->CorrectIndex = correct >= 1 && correct <= 5 ? std::optional(correct - 1) : std::nullopt;
    (void)course.Bank().Update(std::move(*question));
}

ExamId UserMadeQuestionsExam(const CourseDatabase& course, QDate today) {
    if (const std::optional<ExamRow> exam = course.Exams().Find(ExamRow::ByName, kUserMadeExamName))
        return exam->Id;
    return course.Exams()
        .AppendWithNewId({.Owner = kSharedOwnerId, .Name = kUserMadeExamName, .Date = today}, kUserMadeIdRange)
        .Id;
}

void AddQuestionToExam(const CourseDatabase& course, ExamId exam, QuestionId question) {
    // Starting from 0 gives the first question of an empty exam number 1. Gaps are not refilled:
    // after 1, 2 and 5 comes 6.
    int highest = 0;
    for (const ExamQuestionRow& row : course.ExamQuestions().Rows(ExamQuestionRow::ByExam, exam))
        highest = std::max(highest, row.Number);
    course.ExamQuestions().AppendWithNewId({.Exam = exam, .Question = question, .Number = highest + 1},
                                           kUserMadeIdRange);
}

QuestionId QuickTestQuestionId(const CourseDatabase& course, QuickTestKind kind, int answer) {
    std::optional<int> base = FindQuickTestSet(course);
    if (!base) {
        const std::optional<int> questions =
            FreeRun(course.Questions().NextId(kUserMadeIdRange).Number(), kUserMadeIdRange);
        const std::optional<int> descriptions =
            FreeRun(course.Descriptions().NextId(kUserMadeIdRange).Number(), kUserMadeIdRange);
        // Questions and descriptions each need their own free run; when either range is too full
        // nothing is created, and the caller gets a blank id.
        if (questions && descriptions)
            CreateQuickTestSet(course, {*questions, *descriptions});
        base = FindQuickTestSet(course);
    }
    if (!base)
        return {};
    // The set is laid out as five multiple choice questions, two true or false and one short
    // answer. From a base of 100, choice 3 is 102, false (2) is 106 and short answer is 107.
    // Answers out of range are clamped so that they cannot reach a neighbouring kind.
    switch (kind) {
        case QuickTestKind::MultipleChoice: return QuestionId(*base + std::clamp(answer, 1, 5) - 1);
        case QuickTestKind::TrueFalse: return QuestionId(*base + std::clamp(answer, 1, 2) + 4);
        case QuickTestKind::ShortAnswer: break;
    }
    return QuestionId(*base + 7);
}

ExamQuestions LoadExamQuestions(const CourseDatabase& course, ExamId exam) {
    ExamQuestions loaded;
    if (exam.IsBlank())
        return loaded;
    const std::vector<ExamQuestionRow> rows = course.ExamQuestions().Rows(ExamQuestionRow::ByExam, exam).ToVector();
    if (rows.empty()) {
        loaded.Invalid = true;
        return loaded;
    }
    // Counts the rows passed over so far, and each later number is lowered by it: if number 2 is
    // skipped, number 3 becomes 2.
    int skipped = 0;
    int highestOrder = 0;
    for (const ExamQuestionRow& row : rows) {
        const std::optional<QuestionType> type = course.Bank().TypeOf(row.Question);
        if (IsReservedItem(row.Question) || (type && static_cast<int>(*type) == kUnusedType)) {
            ++skipped;
            continue;
        }
        PlayQuestion question{.Id = row.Question, .AnswerOrder = row.AnswerOrder.trimmed()};
        if (question.AnswerOrder.isEmpty()) {
            // A question missing from the bank keeps an empty order and still holds its place.
            if (const std::optional<Question> stored = course.Bank().Find(row.Question))
                question.AnswerOrder = stored->DefaultAnswerOrder();
        }
        loaded.LargestAnswerCount = std::max(loaded.LargestAnswerCount, int(question.AnswerOrder.size()));
        question.QuestionOrder = row.Number - skipped;
        // A number lowered to 0 or less, such as 1 after one skipped row, goes one past the count
        // loaded so far.
        if (question.QuestionOrder <= 0)
            question.QuestionOrder = int(loaded.Questions.size()) + 1;
        highestOrder = std::max(highestOrder, question.QuestionOrder);
        loaded.Questions.push_back(question);
        // Tovrel counts an exam's versions from 0; a game counts them from 1.
        loaded.Versions.push_back(row.Version + 1);
    }
    // Blanks are appended at the end, so the list is not in place order; readers must go by
    // QuestionOrder. Orders 1 and 3 yield a blank 2 in last position.
    for (int order = 1; order <= highestOrder; ++order) {
        if (std::ranges::none_of(loaded.Questions, [&](const PlayQuestion& q) { return q.QuestionOrder == order; })) {
            loaded.Questions.push_back({.QuestionOrder = order});
            loaded.Versions.push_back(1);
        }
    }
    return loaded;
}

bool ReadExamIntoGame(const CourseDatabase& course, ExamId exam, GameState& game) {
    const ExamQuestions loaded = LoadExamQuestions(course, exam);
    Sequence* sequence = game.AsSequence();
    if (loaded.Invalid || loaded.Questions.empty() || !sequence)
        return false;
    // Built aside and moved in whole, so nothing of the former sequence remains.
    Sequence read;
    for (size_t n = 0; n < loaded.Questions.size(); ++n) {
        QuestionGroup& group = read.Version(loaded.Versions[n]);
        const int place = std::max(loaded.Questions[n].QuestionOrder, 1);
        // Grows the version just far enough for this place; places it skips hold default entries
        // until a question fills them.
        if (int(group.Entries.size()) < place)
            group.Entries.resize(place);
        group.Entries[place - 1] = loaded.Questions[n];
    }
    *sequence = std::move(read);
    return true;
}

QString InvalidExamMessage(const QString& supportTelephone) {
    QString message = u"Exam data invalid.  Try loading another activity."_qs;
    if (!supportTelephone.isEmpty())
        message += u" Please call "_qs + supportTelephone + u" for more information."_qs;
    return message;
}

std::vector<ListedItem> ListVaultExams(const CourseDatabase& course) {
    std::vector<ListedItem> items;
    for (const ExamRow& exam : course.Exams().RowsBackward(ExamRow::ByDate))
        items.push_back(
            {ListedDate(exam.Date.toString(u"yyyyMMdd")) + u"       "_qs + exam.Name.trimmed(), exam.Id.Number()});
    return items;
}

std::vector<ListedItem> ListSessions(const CourseDatabase& course) {
    std::vector<ListedItem> items;
    for (const SessionRow& session : course.TableOf<SessionRow>().RowsBackward(SessionRow::ByDateTime))
        items.push_back({ListedDate(session.DateTime) + u"       "_qs + session.Name.trimmed(), session.Id.Number()});
    return items;
}

std::vector<ListedClass> ListClassSessions(const CourseDatabase& course, UserId teacher) {
    // The classes whose students answered in each session; a session that nobody of any class answered in cannot be
    // placed, and is listed under every class rather than lost.
    const Table<SessionQuestionRow> places = course.TableOf<SessionQuestionRow>();
    const Table<SessionResultRow> results = course.TableOf<SessionResultRow>();
    std::map<int, std::set<ClassId>> answeredBy;
    // Remembers each student's class, blank ones included, so that it is looked up once however
    // many answers the student gave.
    std::map<StudentId, ClassId> classOf;
    for (const SessionRow& session : course.TableOf<SessionRow>().Rows()) {
        // Makes an entry even for a session without answers; an empty set is what later marks it
        // as belonging to no class.
        std::set<ClassId>& classes = answeredBy[session.Id.Number()];
        for (const SessionQuestionRow& place : places.Rows(SessionQuestionRow::BySession, session.Id)) {
            for (const SessionResultRow& result : results.Rows(SessionResultRow::BySessionQuestion, place.Id)) {
                auto [known, added] = classOf.try_emplace(result.Student);
                if (added)
                    known->second = StudentClassId(course, result.Student);
                // Answers from students without a class do not count, so a session with only such
                // answers is listed under every class.
                if (!known->second.IsBlank())
                    classes.insert(known->second);
            }
        }
    }
    std::vector<ListedClass> classes;
    const std::vector<ListedItem> sessions = ListSessions(course);
    for (const ClassRow& row : course.TableOf<ClassRow>().Rows(ClassRow::ByTeacher, teacher)) {
        ListedClass listed{row.Section.trimmed(), row.Id, {}};
        for (const ListedItem& session : sessions) {
            const std::set<ClassId>& answered = answeredBy[session.Id];
            if (answered.empty() || answered.contains(row.Id))
                listed.Sessions.push_back(session);
        }
        if (listed.Sessions.empty())
            listed.Caption += u"  (No Sessions)"_qs;
        classes.push_back(std::move(listed));
    }
    return classes;
}
