/*
 * Adds page breaks to an exam, choosing each id from those the exam already uses and creating the
 * bank question behind it when the bank has none.
 */
#include "testmaker/reorder/page_breaks.h"

#include "database/course_database.h"
#include "exams/current_exam.h"
#include "trees/classifications.h"

namespace {

constexpr StandardKey kPageBreakNode{1, kQuickTestNode};

QuestionId NextPageBreakId(const CurrentExam& exam) {
    // Once the exam holds kPageBreakId alone, the candidate is two above it; after that it is one
    // above the highest.
    QuestionId highest;
    for (const SelectedQuestion& entry : exam.Entries()) {
        if (entry.IsPageBreak())
            highest = std::max(highest, entry.Id);
    }
    // The id after the first is not a page break's. When the ids run out, the first is used again.
    const QuestionId next(highest.Number() + (highest == kPageBreakId ? 2 : 1));
    return IsReservedInstructionId(next) ? next : kPageBreakId;
}

void AddPageBreakQuestion(const CourseDatabase& course, QuestionId id) {
    Question question;
    question.Id = id;
    question.Group = DescriptionId(id.Number());
    question.Description.Text = u"Page Break"_qs;
    question.Type = QuestionType::PageBreak;
    course.Bank().Add(question);
    SaveClassifications(course, id, {kPageBreakNode});
}

}  // namespace

int InsertNewPageBreak(const CourseDatabase& course, CurrentExam& exam, int position) {
    const QuestionId id = NextPageBreakId(exam);
    // The id is chosen by looking at the exam only, so the bank may hold it already from another
    // exam of the course, and adding it again has to be avoided.
    if (!course.Bank().Contains(id))
        AddPageBreakQuestion(course, id);
    return exam.InsertPageBreak(position, id);
}
