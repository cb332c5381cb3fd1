/*
 * Finds mismatches between questions and classification rows, in both directions: questions
 * without a row in the classification tree, and rows without a question. Only the second search
 * changes the course.
 */
#include "testmaker/standards/orphans.h"

#include "database/course_database.h"
#include "database/rows/tree_rows.h"

std::vector<QuestionId> ListOrphanQuestions(const CourseDatabase& course) {
    std::vector<QuestionId> orphans;
    for (const QuestionHeadRow& question : course.QuestionHeads().Rows(QuestionHeadRow::ById)) {
        // Only this tree counts: a question filed solely in another tree is still listed.
        if (!course.Classifications().Contains(ClassificationRow::ByTreeAndQuestion, kClassificationTree, question.Id))
            orphans.push_back(question.Id);
    }
    return orphans;
}

int RemoveStrayClassifications(const CourseDatabase& course) {
    const auto classifications = course.Classifications();
    int removed = 0;
    for (const ClassificationRow& row : classifications.Rows().ToVector()) {
        if (!course.QuestionHeads().Contains(QuestionHeadRow::ById, row.Question)) {
            classifications.Delete(row);
            ++removed;
        }
    }
    if (removed > 0)
        classifications.Pack();
    return removed;
}

QString QuestionIdText(QuestionId id) {
    // Pads with zeros, so 42 becomes "0000042"; a longer number is not cut.
    return u"%1"_qs.arg(id.Number(), 7, 10, QChar(u'0'));
}
