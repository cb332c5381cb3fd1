/*
 * Takes one print job from its list of items to a finished document. Run() fills the job step by
 * step, with the test pages and the closing sections on the same canvas, and then moves the
 * results out of it. A PrintRefused thrown on the way becomes a failed result with its message;
 * other exceptions reach the caller.
 */
#include "printing/job/lay_out_print_job.h"

#include "common/debug_log.h"
#include "printing/reports/closing_sections.h"
#include "printing/run/print_list.h"
#include "printing/run/test_pages.h"

namespace {

PrintResult Unfinished(PrintStatus status, const QString& error = {}) {
    PrintResult result;
    result.Status = status;
    result.Error = error;
    return result;
}

PrintResult Run(PrintJob& job, RandomSource& random) {
    WriteDebugLog(u"printdiag printtest a"_qs);
    job.Items = MakePrintList(job, random);
    WriteDebugLog(u"printdiag printtest g"_qs);
    if (!PrintTestPages(job))
        return Unfinished(PrintStatus::Cancelled);
    WriteDebugLog(u"printdiag pba h"_qs);

    PrintResult result;
    // Read before the closing sections add their pages, so that it counts the test's alone.
    result.TestPageCount = job.Settings.PrintExam ? job.Canvas.PageNumber() : 0;
    PrintClosingSections(job);
    if (job.Request.Kind == PrintKind::Test && job.Canvas.PageNumber() == 1 && job.Canvas.PageIsBlank())
        throw PrintRefused(u"There is nothing to print. Choose the exam, its answer key or one of its lists."_qs);

    result.Document = job.Canvas.Finish();
    result.Items = std::move(job.Items);
    result.QuestionSummary = std::move(job.QuestionSummary);
    WriteDebugLog(u"printdiag printtest h"_qs);
    return result;
}

}  // namespace

PrintResult LayOutPrintJob(const PrintContext& context, const PrintRequest& request, PrintMonitor* monitor) {
    // Stands in for a missing monitor, and is declared before the job so that it outlives it.
    PrintMonitor silent;
    PrintJob job(context, request, monitor ? *monitor : silent);
    try {
        return Run(job, context.Random);
    } catch (const PrintRefused& refusal) {
        return Unfinished(PrintStatus::Failed, MessageOf(refusal));
    }
}
