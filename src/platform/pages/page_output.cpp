/*
 * Paints finished pages through QPainter and writes documents as PDF or PostScript. Each mark is
 * visited in painting order, with the painter scaled so that one unit is a twip. PDF bytes come
 * from WrittenPdf where it yields any, otherwise from painting on a QPdfWriter; PostScript is that
 * PDF piped through pdftops. The encoders throw Failure, which the writing functions turn into an
 * OutputResult.
 */
#include "platform/pages/page_output.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPageSize>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

#include <algorithm>

#include "platform/pages/pdf_pictures.h"
#include "platform/pages/pdf_writer.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"

namespace {

constexpr int kConversionTimeoutMs = 120'000;

// Remembers the font and text colour it last set, to spare the painter repeated changes. That
// holds only while nobody else changes the painter, so PaintPage makes a new one for each page.
class MarkPainter {
public:
    MarkPainter(QPainter& painter, double thinnestLine) : painter_(painter), thinnestLine_(thinnestLine) {}

    void operator()(const TextMark& text) {
        if (text.Face != face_) {
            face_ = text.Face;
            painter_.setFont(face_->PaintFont());
        }
        if (text.Color != textColor_) {
            textColor_ = text.Color;
            painter_.setPen(textColor_);
        }
        for (const QGlyphRun& run : face_->Glyphs(text.Text))
            painter_.drawGlyphRun(text.Baseline, run);
        if (face_->Font().Underline)
            Underline(text);
    }

    void operator()(const LineMark& line) {
        UsePen(line.Pen);
        painter_.drawLine(line.Line);
    }

    // Going through UsePen even without an outline makes the next text set its pen again;
    // otherwise it could be drawn with NoPen.
    void operator()(const BoxMark& box) {
        UsePen(box.Outline.value_or(PagePen{}));
        if (!box.Outline)
            painter_.setPen(Qt::NoPen);
        // The empty brush clears the fill that an earlier box left behind.
        painter_.setBrush(box.Fill ? QBrush(*box.Fill) : QBrush());
        if (box.Round)
            painter_.drawEllipse(QRectF(box.Box));
        else
            painter_.drawRect(QRectF(box.Box));
    }

    void operator()(const PictureMark& picture) {
        // Other engines, such as the PDF one, get the picture with all its pixels.
        if (painter_.paintEngine()->type() != QPaintEngine::Raster) {
            painter_.drawImage(QRectF(picture.Box), picture.Picture);
            return;
        }
        // The painter's own scaling drops pixels when it shrinks much, and with them the thin lines of a diagram.
        const QSize pixels = painter_.deviceTransform().mapRect(picture.Box).size().expandedTo({1, 1});
        // Enlarging is left to the painter. A picture 3000 pixels wide in a box of 2880 twips at
        // 100 dots per inch covers 200 pixels, so it is scaled down here first.
        const bool shrinks = pixels.width() < picture.Picture.width();
        painter_.drawImage(QRectF(picture.Box),
                           shrinks ? picture.Picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                   : picture.Picture);
    }

private:
    void UsePen(const PagePen& pen) {
        const double width = std::max<double>(pen.Width, thinnestLine_);
        painter_.setPen(QPen(pen.Color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        // The pen no longer has the text colour. An invalid colour differs from any real one, so
        // the next text sets it anew.
        textColor_ = QColor();
    }

    // FontFace does not pass the underline on to its paint font, so the line is drawn here. Its
    // width is a whole number of twips: a height of 230 gives 10, or 16 in bold.
    void Underline(const TextMark& text) {
        const double y = text.Baseline.y() + face_->Height() / 9.0;
        UsePen({face_->Height() / (face_->Font().Bold ? 14 : 22), text.Color});
        painter_.drawLine(QLineF(text.Baseline.x(), y, text.Bounds().right(), y));
    }

    QPainter& painter_;
    double thinnestLine_;
    const FontFace* face_ = nullptr;
    QColor textColor_;
};

/// Setting a whole layout will not do: a printer refuses one without margins and keeps its own paper, or else takes it
/// and then counts positions from the corner of its printable area.
void ChoosePaper(QPagedPaintDevice& device, QSize paper) {
    const QSizeF points = QSizeF(paper) / kTwipsPerPoint;
    // The size is handed over upright and the orientation turns it: paper of 15840 by 12240 twips
    // is 792 by 612 points, passed as 612 by 792 with Landscape.
    const bool landscape = points.width() > points.height();
    device.setPageSize(QPageSize(landscape ? points.transposed() : points, QPageSize::Point));
    device.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

QByteArray PaintedPdf(const PageDocument& document) {
    std::vector<const Page*> pages;
    for (const Page& page : document.Pages)
        pages.push_back(&page);
    if (pages.empty())
        throw Failure(u"There are no pages to write."_qs);

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(document.Title);
    writer.setCreator(QCoreApplication::applicationName());
    // At this resolution a device unit is a twip, so the scale in PaintPages comes to 1.
    writer.setResolution(kTwipsPerInch);
    writer.setPageMargins({});
    // PaintPages ends the painter, which completes the PDF, before the buffer is read.
    if (!PaintPages(writer, pages))
        throw Failure(u"The pages could not be turned into a PDF."_qs);
    return buffer.data();
}

QByteArray PdfBytes(const PageDocument& document) {
    if (std::optional<QByteArray> written = WrittenPdf(document))
        return *std::move(written);
    // Painting works on a copy, so the document keeps its own pictures for the last resort: plain
    // painting when PutInto returns nothing.
    PageDocument withStandIns = document;
    PdfPictures pictures(withStandIns);
    const std::optional<QByteArray> pdf = pictures.PutInto(PaintedPdf(withStandIns));
    return pdf ? *pdf : PaintedPdf(document);
}

QByteArray PostScriptBytes(const PageDocument& document) {
    const QByteArray pdf = PdfBytes(document);
    QProcess converter;
    // The two dashes make pdftops read standard input and write standard output.
    converter.start(u"pdftops"_qs, {u"-"_qs, u"-"_qs});
    if (!converter.waitForStarted())
        throw Failure(u"PostScript files need the program pdftops, which could not be started."_qs);
    converter.write(pdf);
    // Tells the converter that its input is complete; without this it would go on waiting for
    // more.
    converter.closeWriteChannel();
    // On a timeout the exception destroys the QProcess, which kills a converter that is still
    // running.
    if (!converter.waitForFinished(kConversionTimeoutMs) || converter.exitStatus() != QProcess::NormalExit ||
        converter.exitCode() != 0)
        throw Failure(u"The program pdftops could not turn the pages into PostScript."_qs);
    return converter.readAllStandardOutput();
}

OutputResult WriteAs(QByteArray (*encode)(const PageDocument&), const PageDocument& document, const QString& path) {
    try {
        // Encoding finishes before WriteFileBytes is called, so a document that cannot be encoded
        // leaves a file already at the path untouched.
        WriteFileBytes(path, encode(document));
        return {};
    } catch (const Failure& failure) {
        return {MessageOf(failure)};
    }
}

}  // namespace

// Expects a painter already scaled to twips. Marks thinner than thinnestLine are drawn at that
// width, and the caller's painter state is put back afterwards.
void PaintPage(QPainter& painter, const Page& page, double thinnestLine) {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform |
                           QPainter::LosslessImageRendering);
    painter.setLayoutDirection(Qt::LeftToRight);
    MarkPainter markPainter(painter, thinnestLine);
    for (const PageMark& mark : page.Marks)
        std::visit(markPainter, mark);
    painter.restore();
}

// At 96 dots per inch the scale is 1/15: letter paper becomes 816 by 1056 pixels, and no line is
// thinner than 15 twips, which is one pixel.
QImage RenderPage(const Page& page, double dotsPerInch) {
    const double scale = dotsPerInch / kTwipsPerInch;
    QImage image(page.Paper * scale, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    PaintPage(painter, page, 1 / scale);
    return image;
}

// The paper is chosen before the page begins, because a page takes the layout set at that moment.
// An empty list never starts the painter and returns false.
bool PaintPages(QPagedPaintDevice& device, const std::vector<const Page*>& pages) {
    QPainter painter;
    for (const Page* page : pages) {
        ChoosePaper(device, page->Paper);
        if (!(painter.isActive() ? device.newPage() : painter.begin(&device)))
            return false;
        // Without the reset, each page would be scaled on top of the one before.
        painter.resetTransform();
        painter.scale(double(device.logicalDpiX()) / kTwipsPerInch, double(device.logicalDpiY()) / kTwipsPerInch);
        PaintPage(painter, *page);
    }
    return painter.isActive() && painter.end();
}

OutputResult WritePdf(const PageDocument& document, const QString& path) {
    const PdfWriting writing;
    return WriteAs(PdfBytes, document, path);
}

OutputResult WritePdfs(const std::vector<PdfToWrite>& files) {
    const PdfWriting writing;
    try {
        FileBatch batch;
        for (const PdfToWrite& file : files)
            batch.Write(file.Path, PdfBytes(*file.Document));
        // Reached only when every PDF has been made and added; a Failure at any file skips the
        // commit for all.
        batch.Commit();
        return {};
    } catch (const Failure& failure) {
        return {MessageOf(failure)};
    }
}

OutputResult WritePostScript(const PageDocument& document, const QString& path) {
    const PdfWriting writing;
    return WriteAs(PostScriptBytes, document, path);
}
