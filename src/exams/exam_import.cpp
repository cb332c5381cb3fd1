/*
 * Adds questions to the open exam, either one by its id or all those that a file names. Both ways
 * pass each named question through the same check, which also tells why one was refused, and then
 * complete the groups of questions that depend on them. Each holds a Batch meanwhile, so that
 * listeners hear of one change at most.
 */
#include "exams/exam_import.h"

#include <unordered_set>

namespace {

// The order of the checks decides which outcome is reported: a question that is exiled and also in
// the exam counts as Exiled. Consent comes last, so the teacher is not asked about a question that
// would be refused anyway. Reserved instruction ids skip these checks.
ImportOutcome AddChecked(const ExamContext& context, const ExamFile::Record& record, const ExileConsent& consent) {
    if (!IsReservedInstructionId(record.Id)) {
        if (!context.Bank().Contains(record.Id))
            return ImportOutcome::NotFound;
        if (context.IsExiled(record.Id))
            return ImportOutcome::Exiled;
        if (context.Exam.Contains(record.Id))
            return ImportOutcome::AlreadyInExam;
        if (context.ListedExiles.contains(record.Id) && !consent(record.Id))
            return ImportOutcome::Declined;
    }
    const bool added = context.Exam.Add(record.Id, context.Bank(), record.AnswerOrder) == AddResult::Added;
    return added ? ImportOutcome::Added : ImportOutcome::NotFound;
}

}  // namespace

ImportOutcome ImportQuestion(const ExamContext& context, QuestionId id, const ExileConsent& consent) {
    CurrentExam& exam = context.Exam;
    const CurrentExam::Batch batch(exam);
    const ImportOutcome outcome = AddChecked(context, {id}, consent);
    if (outcome != ImportOutcome::Added)
        return outcome;

    // This has to be a copy: the group is still needed after Remove, which would invalidate a
    // reference into the entries.
    const SelectedQuestion entry = exam.At(*exam.PositionOf(id));
    if (entry.DependsOnGroup() && !entry.Group.IsBlank()) {
        // The group comes in its stored order, wherever in it this question stands.
        const std::optional<ShortAnswerEntry> space = exam.FindShortAnswer(id);
        // Removing the question also discards its answer space, which is why that was read before
        // and is put back afterwards.
        exam.Remove(id);
        exam.AddAll(context.Bank().GroupMembers(entry.Group), context.Bank());
        if (space)
            exam.SetAnswerSpace(*space);
    }
    return outcome;
}

ImportReport ImportExamFile(const ExamContext& context, const ExamFile& file, const ExileConsent& consent) {
    CurrentExam& exam = context.Exam;
    const CurrentExam::Batch batch(exam);
    ImportReport report;
    std::unordered_set<QuestionId> named;
    std::unordered_set<QuestionId> added;
    for (const ExamFile::Record& record : file.Questions) {
        // Without this, a question that the file names twice would be added and then also reported
        // as already in the exam.
        if (!named.insert(record.Id).second && !IsReservedInstructionId(record.Id))
            continue;
        switch (AddChecked(context, record, consent)) {
            case ImportOutcome::Added: added.insert(record.Id); break;
            case ImportOutcome::NotFound: report.NotFound.push_back(record.Id); break;
            case ImportOutcome::Exiled: report.Exiled.push_back(record.Id); break;
            case ImportOutcome::AlreadyInExam: report.AlreadyInExam.push_back(record.Id); break;
            case ImportOutcome::Declined: break;
        }
    }

    // Groups are completed last, so that the members which the file names keep its order and answer orders.
    for (const SelectedQuestion& entry : ExamEntries(exam.Entries())) {
        // The loop runs over a copy because AddAll changes the entries. Questions that were there
        // before the import do not bring in their groups.
        if (!entry.DependsOnGroup() || !added.contains(entry.Id))
            continue;
        std::vector<QuestionId> members = context.Bank().GroupMembers(entry.Group);
        // Named members are left out even when they were refused, so that a declined one does not
        // come in through its group. If the file names 1 and 2 of the group 1, 2, 3 and 2 is
        // declined, only 3 is added here.
        std::erase_if(members, [&named](QuestionId id) { return named.contains(id); });
        exam.AddAll(members, context.Bank());
    }

    for (const ShortAnswerEntry& space : file.ShortAnswers) {
        if (added.contains(space.Question))
            exam.SetAnswerSpace(space);
    }
    // A file that added nothing leaves the print scheme alone.
    if (file.PrintScheme && !added.empty())
        exam.SetPrintScheme(*file.PrintScheme);
    return report;
}
