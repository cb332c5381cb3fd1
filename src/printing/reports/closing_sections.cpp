/*
 * Decides which sections follow the test pages and in what order. The conditions look at nothing
 * but the settings and the kind of request; every printer called gets the whole job and works on
 * it in turn.
 */
#include "printing/reports/closing_sections.h"

#include "printing/print_job.h"
#include "printing/reports/answer_key.h"
#include "printing/reports/answer_sheet.h"
#include "printing/reports/dictation.h"
#include "printing/reports/family_summary.h"
#include "printing/reports/question_lists.h"
#include "printing/reports/question_summary.h"
#include "printing/reports/reference_pages.h"
#include "trees/tree_nodes.h"

void PrintClosingSections(PrintJob& job) {
    const PrintSettings& settings = job.Settings;
    if (settings.PrintExam && job.Request.Kind != PrintKind::Catalogue)
        PrintDictation(job);
    if (settings.PrintExam && settings.ReferenceTables)
        PrintReferencePages(job);
    // A single question can still get its dictation and reference tables from above, but nothing
    // from below, whatever the settings ask for.
    if (job.Request.Kind == PrintKind::SingleQuestion)
        return;

    if (settings.TeacherAnswerKey)
        PrintAnswerKey(job);
    if (settings.QuestIdListByNumber || settings.QuestIdListByExam)
        PrintQuestionIdLists(job);
    if (settings.GenealogyByQuestion)
        PrintGenealogyByQuestion(job);
    if (settings.QuestionSummary)
        PrintQuestionSummary(job);
    // With state standards and the Zorvane classification both set, two summaries follow each
    // other, the classification tree first.
    if (settings.GenealogyByCategory && (settings.PrintZorvaneClassification || !settings.PrintStateStandards))
        PrintFamilySummary(job, kClassificationTree);
    if (settings.GenealogyByCategory && settings.PrintStateStandards)
        PrintFamilySummary(job, settings.SelectedStateTree);
    if (settings.StudentAnswerSheet)
        PrintAnswerSheet(job);
}
