#pragma once

#include <QStringList>

#include <functional>

#include "platform/pages/page_document.h"
#include "platform/widgets/window_stack.h"

class Installation;
class QWidget;

/// Where a document goes when it is printed.
struct PrintDestination {
    QString PrinterName;    ///< One of PrinterNames(); any other name means the default printer.
    int ExtraCopies = 0;    ///< Printed before the whole document; they hold the test pages only.
    int TestPageCount = 0;  ///< How many of the first pages are the test.
    /// What a PDF file is offered to be called, without folder or ending. Without it, the document's title.
    QString FileName = {};
};

struct PreviewOptions {
    PrintDestination Destination = {};
    int FirstPageNumber = 1;  ///< The number printed on the first page.
    /// In a run of several outputs, what one is called ("Version", "Topic"); offers to cancel all of them.
    QString UnitName = {};
    bool CanPrint = true;                ///< Off for catalogues that may only be looked at.
    bool OfficeEdition = false;          ///< Offers the PDF and CSV buttons.
    QString QuestionSummary = {};        ///< What the CSV button saves.
    bool StepsThroughQuestions = false;  ///< The page buttons close the window and ask for another question.
    bool RemembersZoom = true;           ///< Off for previews from the Select Questions Suite.
    bool AsksForClassification = false;  ///< Shows the three "Classify Question As..." buttons.
    QString ClassifyPrompt = {};         ///< Replaces the heading of those buttons.
    QStringList ClassifyCaptions = {};   ///< Replace the captions of those buttons, in order.
    /// Told the default printer's name when the teacher prints with "Use Default Printer", for the outputs to come.
    std::function<void(const QString&)> PrinterChanged = {};
    /// Runs the window until it closes, as on a program's window stack; unset, it runs modally.
    DialogRun Run = {};
};

enum class PreviewChoice {
    Printed,  ///< All pages, on paper or into a PDF file.
    Cancelled,
    CancelledAll,
    FirstQuestion,
    PreviousQuestion,
    NextQuestion,
    LastQuestion,
    ChooseClassification,
    SkipQuestion,
    UnflagQuestion,
};

/// Shows the document in the Print Preview window, run as `options` says, and returns how the teacher left it.
PreviewChoice ShowPrintPreview(QWidget* parent, const Installation& installation, PageDocument document,
                               const PreviewOptions& options = {});

/// Prints the extra copies and the whole document without a preview; for the PDF printer it asks for a file. False
/// when the teacher cancelled or has been told of a failure.
[[nodiscard]] bool PrintDocument(QWidget* parent, const PageDocument& document, const PrintDestination& destination);

/// The pages in the order in which they are printed: the extra copies of the test, then the whole document.
[[nodiscard]] std::vector<const Page*> PagesToPrint(const PageDocument& document, const PrintDestination& destination);

enum class PdfOutcome { Saved, Cancelled, Failed };

/// Asks for a file, offering `fileName` or else the title, and writes the document into it. A failure has been
/// reported.
[[nodiscard]] PdfOutcome SaveAsPdf(QWidget* parent, const PageDocument& document, const QString& fileName = {});
