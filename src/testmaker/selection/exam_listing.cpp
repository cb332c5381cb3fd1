/*
 * Lists the exam's entries in order, each with a label and a shade. The shade of one entry is
 * handed to ShadeOf for the next, which is how neighbouring groups come to alternate.
 */
#include "testmaker/selection/exam_listing.h"

#include "exams/current_exam.h"

namespace {

using Shade = ExamListLine::Shade;

QString LabelOf(const CurrentExam& exam, int position) {
    const SelectedQuestion& entry = exam.At(position);
    if (entry.IsPageBreak())
        return u"[PAGE BREAK]"_qs;
    if (entry.IsInstruction())
        return u"[%1]"_qs.arg(entry.Id.Number());
    // The number that the question prints with, so that it does not change when the exam is saved.
    return u"%1. %2"_qs.arg(exam.DisplayNumber(position)).arg(entry.Id.Number());
}

Shade ShadeOf(const CurrentExam& exam, int position, Shade above) {
    const EntrySpan group = exam.GroupAt(position);
    if (group.Size() == 1)
        return exam.At(position).IsQuestion() ? Shade::Question : Shade::Instruction;
    // A later member repeats the shade of the line above, so the whole group looks alike; this
    // needs the entries to be visited in order.
    if (position > group.First)
        return above;
    // Right after a Group comes NextGroup; after anything else, Group again.
    return above == Shade::Group ? Shade::NextGroup : Shade::Group;
}

}  // namespace

std::vector<ExamListLine> ListExamEntries(const CurrentExam& exam) {
    std::vector<ExamListLine> lines;
    Shade shade = Shade::Question;
    for (int position = 0; position < exam.EntryCount(); ++position) {
        shade = ShadeOf(exam, position, shade);
        lines.push_back({LabelOf(exam, position), shade});
    }
    return lines;
}
