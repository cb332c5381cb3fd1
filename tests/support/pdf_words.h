#pragma once

#include <QRectF>
#include <QString>

#include <vector>

#include "platform/pages/page_document.h"

/// A word as a PDF reader finds it.
struct PdfWord {
    int Page = 0;  ///< From 0.
    QRectF Box;    ///< Twips.
    QString Text;
};

/// Writes the document as a PDF and reads it back with `pdftotext`. Throws, and so fails the test, when that fails.
std::vector<PdfWord> PdfWordsOf(const PageDocument& document);

/// The words of a PDF file, page by page in reading order, as `pdftotext` finds them.
std::vector<PdfWord> PdfWordsOfFile(const QString& path);

/// The word with exactly this text. Throws unless there is exactly one.
const PdfWord& OnlyWord(const std::vector<PdfWord>& words, const QString& text);

/// The text of the nearest word to the left on the same line, such as the label of a choice; empty if there is none.
QString WordBefore(const std::vector<PdfWord>& words, const PdfWord& word);
