#pragma once

#include <optional>

#include "printing/job/single_question.h"
#include "printing/ui/print_preview.h"

enum class PrintTarget { Preview, Printer };

struct PrintRunOptions {
    PrintTarget Target = PrintTarget::Preview;
    /// In a run of several outputs, what one is called ("Version", "Topic"); offers to cancel all of them.
    QString UnitName = {};
    QString Caption = {};       ///< A line for the progress window, such as "Version B".
    QString FileName = {};      ///< What a PDF file of it is offered to be called, without folder or ending.
    bool CanPrint = true;       ///< Off for catalogues that may only be looked at.
    DialogRun PreviewRun = {};  ///< How the preview runs; unset, modally.
};

struct PrintRunOutcome {
    /// The pages have gone to the preview or the printer, and are no longer in here.
    PrintResult Result;
    bool Printed = false;       ///< On paper or into a file.
    bool CancelledAll = false;  ///< No further output of this run is wanted.
    QString PrinterName = {};   ///< For the outputs to come: the teacher can change it in the preview.
};

/// LayOutPrintJob behind the progress window, which asks for permission to shuffle and shows warnings and failures.
PrintRunOutcome LayOutWithProgress(QWidget* parent, const PrintContext& context, const PrintRequest& request,
                                   const PrintRunOptions& options = {});

/// Lays one version or catalogue out, then previews it or prints it with its copies. Nothing of a job that was
/// cancelled or has failed is shown or printed.
PrintRunOutcome PrintTest(QWidget* parent, const PrintContext& context, const PrintRequest& request,
                          const PrintRunOptions& options = {});

/// PrintTest for each request in turn, until one fails or all are cancelled. Several are announced as versions. A PDF
/// file is offered the exam's name, and the version's. Each preview runs by `previewRun`.
std::vector<PrintRunOutcome> PrintVersions(QWidget* parent, const PrintContext& context,
                                           const std::vector<PrintRequest>& versions, PrintTarget target,
                                           const DialogRun& previewRun = {});

/// Shows one question in the preview window. Nothing when it could not be laid out; the teacher has then been told.
std::optional<PreviewChoice> PrintSingleQuestion(QWidget* parent, const OpenCourse& course,
                                                 const PrintSettings& settings, QuestionId id,
                                                 const SingleQuestionOptions& options = {},
                                                 PreviewOptions preview = {});
