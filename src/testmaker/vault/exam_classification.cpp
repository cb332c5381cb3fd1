#include "testmaker/vault/exam_classification.h"

#include "database/course_database.h"

bool ClassifyExamQuestions(const CourseDatabase& course, ExamId exam, StandardKey node) {
    const Table<ClassificationRow> table = course.Classifications();
    TableBatch batch = table.BeginBatch();
    bool hasQuestions = false;
    for (const ExamQuestionRow& row : course.ExamQuestions().Rows(ExamQuestionRow::ByExam, exam)) {
        if (row.Question.IsBlank() || IsReservedInstructionId(row.Question))
            continue;
        hasQuestions = true;
        if (!table.Contains(ClassificationRow::ByKeyAndQuestion, node, row.Question))
            table.Append({.Key = node, .Question = row.Question});
    }
    batch.Commit();
    return hasQuestions;
}
