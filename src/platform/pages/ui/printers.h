#pragma once

#include <QStringList>

#include <vector>

#include "platform/pages/page_output.h"

/// The entry of the printer list that stands for a PDF file. Whoever prints to it asks for a file name.
inline const QString kPdfFilePrinter = u"PDF File"_qs;

/// The system's printers, then kPdfFilePrinter; so never empty.
[[nodiscard]] QStringList PrinterNames();
/// The system's default printer, else the first of PrinterNames().
[[nodiscard]] QString DefaultPrinterName();

/// Sends the pages to one of the system's printers as one job.
OutputResult SendToPrinter(const QString& printerName, const QString& title, const std::vector<const Page*>& pages);
