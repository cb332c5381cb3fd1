#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <optional>

#include "platform/pages/page_document.h"

/// Writes a document as a PDF by itself. A text is written as the glyphs that painting it draws, each where the
/// painter puts it, in subsets of the fonts that keep the fonts' own glyph numbers; lines, boxes and ellipses become
/// paths, and each picture is held once. What it learns about fonts and texts serves every later document of the
/// process, so the versions of a test share it.
///
/// Nothing when the document uses a font with neither TrueType nor compact outlines, or a colour that is not opaque:
/// Qt's writer takes such a document.
/// Throws a `Failure` when there are no pages. For the window thread only, like `FontFace`.
[[nodiscard]] std::optional<QByteArray> WrittenPdf(const PageDocument& document);

/// The PDFs that one command writes, from its start to its end. What they draw is kept for the next command; the texts
/// that only earlier commands drew are forgotten at the end where they outnumber those drawn since, so that a large
/// test leaves nothing behind that slows the smaller ones after it.
class PdfWriting {
public:
    PdfWriting();
    PdfWriting(const PdfWriting&) = delete;
    PdfWriting& operator=(const PdfWriting&) = delete;
    ~PdfWriting();

private:
    quint64 first_;
};
