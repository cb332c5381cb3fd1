/*
 * Removes a question from one stored exam, or from the bank and the exams that the user may
 * change. DeleteFromBank calls DeleteFromExam for each such exam, then either purges the question
 * or, if another owner's exam still holds it, only hides it from this user.
 */
#include "testmaker/editor/question_removal.h"

#include "database/course_database.h"
#include "database/signed_on_user.h"
#include "exams/exam_store.h"
#include "exams/question_draft.h"

void DeleteFromExam(const CourseDatabase& course, QuestionId question, ExamId exam) {
    const Table<ExamQuestionRow> table = course.ExamQuestions();
    TableBatch batch = table.BeginBatch();
    std::vector<ExamQuestionRow> rows = ExamStore(course).Rows(exam);
    if (std::ranges::count(rows, question, &ExamQuestionRow::Question) == 0)
        return;

    // Numbers are handed out in this order, so sorting first keeps the questions' sequence within
    // each version.
    std::ranges::stable_sort(rows, {}, &ExamQuestionRow::Number);
    std::map<int, int> nextOfVersion;
    for (ExamQuestionRow& row : rows) {
        // The first row of a version sets its start, even if that row is deleted: without question
        // 3, the numbers 3, 4, 5 become 3, 4.
        int& next = nextOfVersion.try_emplace(row.Version, std::max(row.Number, 1)).first->second;
        if (row.Question == question) {
            table.Delete(row);
            continue;
        }
        row.Number = std::min(next++, ExamStore::kMaxQuestionNumber);
        table.Update(row);
    }
    batch.Commit();
}

Removal DeleteFromBank(const CourseDatabase& course, const SignedOnUser& user, QuestionId question) {
    if (!MayChangeQuestion(course.Bank().Get(question), user))
        return Removal::Refused;

    std::set<ExamId> exams;
    for (const ExamQuestionRow& row : course.ExamQuestions().Rows(ExamQuestionRow::ByQuestion, question))
        exams.insert(row.Exam);

    bool usedByOthers = false;
    TableBatch batch = course.ExamQuestions().BeginBatch();
    for (const ExamId id : exams) {
        const std::optional<ExamRow> exam = course.Exams().Find(id);
        // Rows whose exam no longer exists count as nobody's and are deleted too.
        if (exam && exam->Owner != user.Id && !user.IsAdministrator)
            usedByOthers = true;
        else
            DeleteFromExam(course, question, id);
    }
    batch.Commit();

    if (usedByOthers) {
        course.ExilesOf(user.Id).Add(question);
        return Removal::Exiled;
    }
    course.Bank().Purge(question);
    return Removal::Deleted;
}
