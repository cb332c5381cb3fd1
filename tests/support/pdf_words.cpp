/*
 * Gets the words of a PDF and their places from `pdftotext`, for tests that check what is printed
 * where. PdfWordsOf saves the document in a temporary folder and leaves the reading to
 * PdfWordsOfFile; OnlyWord and WordBefore then search the list that comes back.
 */
#include "support/pdf_words.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <algorithm>

#include "platform/pages/page_output.h"
#include "platform/system/failure.h"

std::vector<PdfWord> PdfWordsOf(const PageDocument& document) {
    const QTemporaryDir folder;
    const QString path = folder.filePath(u"pages.pdf"_qs);
    if (const OutputResult written = WritePdf(document, path); !written)
        throw Failure(written.Error);
    return PdfWordsOfFile(path);
}

std::vector<PdfWord> PdfWordsOfFile(const QString& path) {
    QProcess reader;
    reader.start(u"pdftotext"_qs, {u"-bbox"_qs, path, u"-"_qs});
    if (!reader.waitForFinished() || reader.exitCode() != 0)
        throw Failure(u"pdftotext failed"_qs);

    std::vector<PdfWord> words;
    // The first page's start tag raises this to 0.
    int page = -1;
    for (QXmlStreamReader xml(reader.readAllStandardOutput()); !xml.atEnd(); xml.readNext()) {
        if (xml.isStartElement() && xml.name() == u"page")
            ++page;
        if (!xml.isStartElement() || xml.name() != u"word")
            continue;
        const QXmlStreamAttributes box = xml.attributes();
        // `pdftotext` measures in points, and a point is 20 twips: an xMin of 36 becomes 720.
        const auto corner = [&](const QString& x, const QString& y) {
            return QPointF(box.value(x).toDouble(), box.value(y).toDouble()) * 20;
        };
        // Reading the text moves the reader on to the word's end tag, so the attributes are taken
        // before it.
        words.push_back(
            {page, QRectF(corner(u"xMin"_qs, u"yMin"_qs), corner(u"xMax"_qs, u"yMax"_qs)), xml.readElementText()});
    }
    return words;
}

const PdfWord& OnlyWord(const std::vector<PdfWord>& words, const QString& text) {
    if (const auto count = std::ranges::count(words, text, &PdfWord::Text); count != 1)
        throw Failure(u"\"%1\" is printed %2 times"_qs.arg(text).arg(count));
    // The reference points into `words`, which must outlive it.
    return *std::ranges::find(words, text, &PdfWord::Text);
}

QString WordBefore(const std::vector<PdfWord>& words, const PdfWord& word) {
    const double middle = word.Box.center().y();
    const PdfWord* nearest = nullptr;
    for (const PdfWord& other : words) {
        // A word is on the line when its box spans the middle of the given one: for a middle of
        // 110, a box from 105 to 118 is, one from 112 to 130 is not.
        const bool sameLine = other.Page == word.Page && other.Box.top() < middle && other.Box.bottom() > middle;
        if (sameLine && other.Box.left() < word.Box.left() && (!nearest || other.Box.left() > nearest->Box.left()))
            nearest = &other;
    }
    return nearest ? nearest->Text : QString();
}
