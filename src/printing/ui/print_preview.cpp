/*
 * Sends a document to a printer or into a PDF file, with or without a preview. PrintDocument
 * settles on a printer, has PagesToPrint lay out the copies, and either sends those pages or, for
 * the PDF printer, hands them to SaveAsPdf. Both outputs run through Produce, which reports a
 * failure, so callers need no message of their own.
 */
#include "printing/ui/print_preview.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>

#include "common/ui/file_dialogs.h"
#include "common/ui/message_box.h"
#include "platform/pages/ui/printers.h"
#include "platform/widgets/commands.h"
#include "printing/ui/print_preview_window.h"

namespace {

/// The folder that the last PDF was saved in, for the run: the next one, such as the next version of a print,
/// is proposed there, as the picture dialogs keep theirs.
QString& LastPdfFolder() {
    static QString folder;
    return folder;
}

QString ProposedPdfPath(QString title) {
    // A whole run of such characters becomes one space: "Quiz 3: A/B" is offered as "Quiz 3 A
    // B.pdf". A title of nothing else leaves no name, and only the folder is proposed.
    static const QRegularExpression unsuitable(uR"([\\/:*?"<>|\s]+)"_qs);
    const QString name = title.replace(unsuitable, u" "_qs).trimmed();
    QDir folder(LastPdfFolder());
    // An empty path has to be tested for by itself, since QDir takes it for the current directory,
    // which exists.
    if (LastPdfFolder().isEmpty() || !folder.exists())
        folder.setPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (!folder.exists())
        folder = QDir::home();
    return name.isEmpty() ? folder.absolutePath() : folder.filePath(name + u".pdf"_qs);
}

bool Produce(QWidget* parent, const std::function<OutputResult()>& output) {
    // The wait cursor ends with this lambda, before a message box can appear.
    const OutputResult result = [&] {
        const WaitCursor busy;
        return output();
    }();
    if (!result)
        MessageBox(parent, result.Error, Icon::Critical);
    return static_cast<bool>(result);
}

}  // namespace

PreviewChoice ShowPrintPreview(QWidget* parent, const Installation& installation, PageDocument document,
                               const PreviewOptions& options) {
    PrintPreviewWindow window(parent, installation, std::move(document), options);
    (void)RunDialog(window, options.Run);
    return window.Choice();
}

bool PrintDocument(QWidget* parent, const PageDocument& document, const PrintDestination& destination) {
    const QString& wanted = destination.PrinterName;
    // A printer that is no longer installed gives way to the default one, which may itself be the
    // PDF printer; the test below therefore looks at the resolved name.
    const QString printer = PrinterNames().contains(wanted) ? wanted : DefaultPrinterName();
    const std::vector<const Page*> pages = PagesToPrint(document, destination);
    if (printer != kPdfFilePrinter)
        return Produce(parent, [&] { return SendToPrinter(printer, document.Title, pages); });

    PageDocument withCopies{document.Title, {}};
    for (const Page* page : pages)
        withCopies.Pages.push_back(*page);
    return SaveAsPdf(parent, withCopies, destination.FileName) == PdfOutcome::Saved;
}

std::vector<const Page*> PagesToPrint(const PageDocument& document, const PrintDestination& destination) {
    std::vector<const Page*> pages;
    const auto addFirst = [&](int count) {
        for (int index = 0; index < std::min(count, document.PageCount()); ++index)
            pages.push_back(&document.Pages[index]);
    };
    // With five pages, three of them the test, and two extra copies, the order is 1 2 3, 1 2 3, 1
    // 2 3 4 5. The pointers lead into the document, which must outlive them.
    for (int copy = 0; copy < destination.ExtraCopies; ++copy)
        addFirst(destination.TestPageCount);
    addFirst(document.PageCount());
    return pages;
}

PdfOutcome SaveAsPdf(QWidget* parent, const PageDocument& document, const QString& fileName) {
    const QString path = ShowSaveDialog(parent, u"Select Filename and Location for PDF"_qs, u"PDF Files (*.pdf)"_qs,
                                        ProposedPdfPath(fileName.isEmpty() ? document.Title : fileName), u"pdf"_qs);
    if (path.isEmpty())
        return PdfOutcome::Cancelled;
    LastPdfFolder() = QFileInfo(path).absolutePath();
    return Produce(parent, [&] { return WritePdf(document, path); }) ? PdfOutcome::Saved : PdfOutcome::Failed;
}
