/*
 * Takes print requests through layout, the progress window and then the preview or the printer.
 * PrintTest() lets LayOutWithProgress() make the result, moves the document out of it and sends
 * that to the target. PrintVersions() repeats this for each request, carrying the printer picked
 * in one run into the next, and stops at the first run that fails or is cancelled.
 * PrintSingleQuestion() goes from layout to preview without a progress window.
 */
#include "printing/job/ui/print_run.h"

#include "common/installation.h"
#include "common/numbering_style.h"
#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "exams/exam_store.h"
#include "platform/widgets/window_stack.h"
#include "printing/job/lay_out_print_job.h"
#include "printing/job/ui/print_run_window.h"

namespace {

const QString kFailureTitle = u"PrintTest"_qs;

PrintDestination DestinationOf(const PrintSettings& settings, const PrintResult& result,
                               const PrintRunOptions& options) {
    // The destination counts the copies beyond the first: 3 in the settings gives 2, while 1, 0 or
    // a negative number gives 0.
    return {settings.PrinterName, std::max(settings.Copies, 1) - 1, result.TestPageCount, options.FileName};
}

PreviewOptions PreviewOptionsFor(const PrintContext& context, const PrintResult& result,
                                 const PrintRunOptions& options) {
    PreviewOptions preview;
    preview.Destination = DestinationOf(context.Settings, result, options);
    preview.FirstPageNumber = std::max(context.Settings.FirstPageNumber, 1);
    preview.UnitName = options.UnitName;
    preview.CanPrint = options.CanPrint;
    preview.OfficeEdition = context.Course.Home().OfficeEdition();
    preview.QuestionSummary = result.QuestionSummary;
    preview.Run = options.PreviewRun;
    return preview;
}

QString VersionCaption(const PrintSettings& settings, int version) {
    const bool numbers = settings.VersionLabelStyle == VersionLabels::Numbers;
    // Requests count versions from 0 and captions from 1, so version 0 reads "Version 1" where
    // numbers are used.
    return u"Version "_qs + (numbers ? QString::number(version + 1) : NumberToLetter(version + 1));
}

/// The exam's name, and the version's where the exam has several.
QString FileNameOf(const OpenCourse& course, const PrintSettings& settings, const PrintRequest& request,
                   bool severalPrinted) {
    const QString version = VersionCaption(settings, request.Version);
    // A blank exam has no stored name to look up, so the version alone names the file, and a
    // single one leaves the name empty.
    if (request.Exam.IsBlank())
        return severalPrinted ? version : QString();
    const ExamStore store(course);
    // Stored versions count too: printing only version 1 of an exam that has three still adds
    // "Version 2" to the name in the numbers style, which keeps it apart from the others.
    const bool severalStored = store.Versions(request.Exam).size() > 1;
    return store.NameOf(request.Exam) + (severalPrinted || severalStored ? u' ' + version : QString());
}

}  // namespace

PrintRunOutcome LayOutWithProgress(QWidget* parent, const PrintContext& context, const PrintRequest& request,
                                   const PrintRunOptions& options) {
    PrintRunWindow window(parent, options);
    PrintRunOutcome outcome;
    // The window is also the monitor of the layout, so it has to outlive the work.
    RunProgramWork(window, [&] { outcome.Result = LayOutPrintJob(context, request, &window); });
    window.Complete();
    // The settings' printer is the starting value; PrintTest() overwrites it when another is
    // picked in the preview.
    outcome.PrinterName = context.Settings.PrinterName;
    if (window.Cancelled()) {
        // Cancel may also come while the sections after the test are laid out, which do not stop for it.
        outcome.Result = {};
        outcome.Result.Status = PrintStatus::Cancelled;
        outcome.CancelledAll = true;
    }
    // Comes after the cancelled result has replaced the real one, so a teacher who cancelled is
    // not shown a failure as well.
    if (outcome.Result.Status == PrintStatus::Failed)
        MessageBox(parent, outcome.Result.Error, Icon::Critical, kFailureTitle);
    return outcome;
}

PrintRunOutcome PrintTest(QWidget* parent, const PrintContext& context, const PrintRequest& request,
                          const PrintRunOptions& options) {
    PrintRunOutcome outcome = LayOutWithProgress(parent, context, request, options);
    if (!outcome.Result)
        return outcome;

    // Leaves an empty document in the outcome, so that the pages are not kept for every version
    // printed. The page count and the question summary stay in the result and are read below.
    PageDocument document = std::exchange(outcome.Result.Document, {});
    if (options.Target == PrintTarget::Printer) {
        outcome.Printed = PrintDocument(parent, document, DestinationOf(context.Settings, outcome.Result, options));
        // At the printer, not printing counts as cancelling the rest. In the preview the two are
        // separate choices, so a version can be left unprinted and the next one still follows.
        outcome.CancelledAll = !outcome.Printed;
    } else {
        PreviewOptions preview = PreviewOptionsFor(context, outcome.Result, options);
        // Writes into the local outcome by reference, so the preview may call it only until this
        // function returns.
        preview.PrinterChanged = [&](const QString& name) { outcome.PrinterName = name; };
        const PreviewChoice choice = ShowPrintPreview(parent, context.Course.Home(), std::move(document), preview);
        outcome.Printed = choice == PreviewChoice::Printed;
        outcome.CancelledAll = choice == PreviewChoice::CancelledAll;
    }
    return outcome;
}

std::vector<PrintRunOutcome> PrintVersions(QWidget* parent, const PrintContext& context,
                                           const std::vector<PrintRequest>& versions, PrintTarget target,
                                           const DialogRun& previewRun) {
    std::vector<PrintRunOutcome> outcomes;
    // A copy, because the printer's name in it changes from one version to the next.
    PrintSettings settings = context.Settings;
    for (const PrintRequest& request : versions) {
        const bool several = versions.size() > 1;
        PrintRunOptions options{.Target = target,
                                .FileName = FileNameOf(context.Course, settings, request, several),
                                .PreviewRun = previewRun};
        if (several) {
            options.UnitName = u"Version"_qs;
            options.Caption = VersionCaption(settings, request.Version);
        }
        // The reference holds until the next emplace_back(), which may move the elements, so it
        // must not be kept beyond this turn of the loop.
        const PrintRunOutcome& outcome =
            outcomes.emplace_back(PrintTest(parent,
                                            {context.Course, settings, context.Random, context.Pictures, context.Pieces,
                                             context.Flows, context.Questions},
                                            request, options));
        settings.PrinterName = outcome.PrinterName;
        // The run that ended the loop is already in the list: of three versions with the second
        // cancelled, two outcomes come back, and the last tells why.
        if (!outcome.Result || outcome.CancelledAll)
            break;
    }
    return outcomes;
}

std::optional<PreviewChoice> PrintSingleQuestion(QWidget* parent, const OpenCourse& course,
                                                 const PrintSettings& settings, QuestionId id,
                                                 const SingleQuestionOptions& options, PreviewOptions preview) {
    PrintResult result = LayOutSingleQuestion(course, settings, id, options);
    if (!result) {
        // The caller gets nothing rather than a choice, which tells a failed layout from a preview
        // that was closed.
        MessageBox(parent, result.Error, Icon::Critical, kFailureTitle);
        return std::nullopt;
    }
    // Replaces the whole destination that the caller passed in; apart from the printer's name its
    // members take their defaults.
    preview.Destination = {.PrinterName = settings.PrinterName};
    preview.OfficeEdition = course.Home().OfficeEdition();
    return ShowPrintPreview(parent, course.Home(), std::move(result.Document), preview);
}
