/*
 * Offers the system's printers plus one entry for a PDF file, and paints pages onto a chosen
 * printer as one job. SendToPrinter() looks a name up among the system's printers, where the PDF
 * entry does not belong.
 */
#include "platform/pages/ui/printers.h"

#include <QPrinter>
#include <QPrinterInfo>

QStringList PrinterNames() {
    return QPrinterInfo::availablePrinterNames() << kPdfFilePrinter;
}

QString DefaultPrinterName() {
    const QString name = QPrinterInfo::defaultPrinterName();
    return name.isEmpty() ? PrinterNames().constFirst() : name;
}

OutputResult SendToPrinter(const QString& printerName, const QString& title, const std::vector<const Page*>& pages) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        return {u"The printer \"%1\" is not available."_qs.arg(printerName)};

    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(title);
    // Positions count from the corner of the paper, not from that of the printable area.
    printer.setFullPage(true);
    // An error state counts as a failure even when the painting itself succeeded.
    if (!PaintPages(printer, pages) || printer.printerState() == QPrinter::Error)
        return {u"The pages could not be sent to the printer \"%1\"."_qs.arg(printerName)};
    return {};
}
