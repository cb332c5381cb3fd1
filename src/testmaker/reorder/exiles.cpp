/*
 * Collects question ids from a stored exam or an exam file into the context's ListedExiles,
 * leaving out reserved instruction ids.
 */
#include "testmaker/reorder/exiles.h"

#include "common/installation.h"
#include "exams/exam_file.h"
#include "platform/system/failure.h"

namespace {

void Exile(ExamContext& context, QuestionId id) {
    if (!IsReservedInstructionId(id))
        context.ListedExiles.insert(id);
}

}  // namespace

void ExileStoredExam(ExamContext& context, ExamId exam) {
    const std::vector<ExamQuestionRow> rows = context.Store().Rows(exam);
    // Checked before the first insertion, so a failure leaves the list as it was.
    if (rows.empty())
        throw Failure(u"Exam ID not found in table Exam Ques.\nExam ID: "_qs + exam.Key());
    for (const ExamQuestionRow& row : rows)
        Exile(context, row.Question);
}

void ExileExamFile(ExamContext& context, const QString& path) {
    for (const ExamFile::Record& record : ReadExamFile(path, context.Home().Cipher()).Questions)
        Exile(context, record.Id);
}
