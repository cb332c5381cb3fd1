#pragma once

#include <QString>

#include <vector>

#include "platform/pages/page_document.h"

class QPagedPaintDevice;
class QPainter;

struct [[nodiscard]] OutputResult {
    QString Error;  ///< A sentence for the user; empty after success.

    explicit operator bool() const { return Error.isEmpty(); }
};

/// Paints the marks of a page. The painter must be scaled so that one unit is a twip. No line is drawn thinner than
/// `thinnestLine` twips, so that a screen does not lose it.
void PaintPage(QPainter& painter, const Page& page, double thinnestLine = 0);

/// A picture of the page on white paper.
[[nodiscard]] QImage RenderPage(const Page& page, double dotsPerInch);

/// Paints the pages on a printer or PDF writer, each on its own paper size. The device must count positions from the
/// corner of the paper. False when it fails.
[[nodiscard]] bool PaintPages(QPagedPaintDevice& device, const std::vector<const Page*>& pages);

/// Both replace the file only once the new one is complete. Fonts are embedded.
OutputResult WritePdf(const PageDocument& document, const QString& path);
/// A document and the file that it goes to.
struct PdfToWrite {
    const PageDocument* Document = nullptr;
    QString Path = {};
};
/// Several PDFs at once, waiting for the disk once at the end rather than once for each file. Nothing is replaced when
/// one of them cannot be made; each file that is replaced is complete.
OutputResult WritePdfs(const std::vector<PdfToWrite>& files);
/// Needs the program `pdftops`.
OutputResult WritePostScript(const PageDocument& document, const QString& path);
