#include "platform/pages/pdf_writer.h"

#include <QCoreApplication>
#include <QHash>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <future>

#include "platform/pages/pdf_file.h"
#include "platform/pages/pdf_fonts.h"
#include "platform/pages/pdf_pictures.h"
#include "platform/system/failure.h"

namespace {

void AppendColor(QByteArray& out, const QColor& color, const char* operation) {
    AppendNumbers(out, {color.redF(), color.greenF(), color.blueF()}, operation);
}

struct PageContent {
    QByteArray Stream;
    std::vector<int> Fonts;
    std::vector<int> Pictures;
};

/// Writes the marks of one page as a content stream, in twips from the top left corner.
class ContentWriter {
public:
    ContentWriter(PageContent& page, quint64 document, const QHash<qint64, int>& pictures, double height)
        : page_(page), out_(page.Stream), document_(document), pictures_(pictures) {
        out_ += "0.05 0 0 -0.05 0 ";
        AppendNumber(out_, height / kTwipsPerPoint);
        out_ += " cm\n0 J 0 j 2 M\n";
    }

    // Each is false for what this writer leaves to Qt's: a font that cannot be embedded, or a colour that lets what
    // lies below show through.

    bool operator()(const TextMark& text) {
        EncodedText& encoded = PdfFonts::Shared().Text(*text.Face, text.Text, document_);
        if (!encoded.Writable || !Opaque(text.Color))
            return false;
        if (!inText_) {
            out_ += "BT\n";
            inText_ = true;
        }
        UseFill(text.Color);
        for (EncodedRun& run : encoded.Runs) {
            Use(run);
            if (run.Font != font_ || run.Selection != selection_) {
                out_ += run.Selection;
                font_ = run.Font;
                selection_ = run.Selection;
            }
            const QPointF start = text.Baseline + run.Start;
            PlaceText(run, start);
            out_ += run.Shown;
            if (run.MadeBold) {
                // Drawn again a little to the left, as a copy that readers do not take for more text.
                PlaceText(run, start - QPointF(run.BoldShift, 0));
                out_ += "/Span << /ActualText <> >> BDC\n" + run.Shown + "EMC\n";
            }
        }
        if (text.Face->Font().Underline) {
            const int height = text.Face->Height();
            const double y = text.Baseline.y() + height / 9.0;
            StartPath({height / (text.Face->Font().Bold ? 14 : 22), text.Color});
            AppendNumbers(out_, {text.Baseline.x(), y}, "m");
            AppendNumbers(out_, {text.Bounds().right(), y}, "l S");
        }
        return true;
    }

    bool operator()(const LineMark& line) {
        if (!Opaque(line.Pen.Color))
            return false;
        StartPath(line.Pen);
        AppendNumbers(out_, {double(line.Line.x1()), double(line.Line.y1())}, "m");
        AppendNumbers(out_, {double(line.Line.x2()), double(line.Line.y2())}, "l S");
        return true;
    }

    bool operator()(const BoxMark& box) {
        if (!box.Outline && !box.Fill)
            return true;
        if ((box.Outline && !Opaque(box.Outline->Color)) || (box.Fill && !Opaque(*box.Fill)))
            return false;
        EndText();
        if (box.Outline)
            UseStroke(*box.Outline);
        if (box.Fill)
            UseFill(*box.Fill);
        const QRectF area(box.Box);
        if (box.Round) {
            // Four quarters of Bézier curves, as close to an ellipse as they come.
            constexpr double kReach = 0.5522847498;
            const double rx = area.width() / 2;
            const double ry = area.height() / 2;
            const double cx = area.center().x();
            const double cy = area.center().y();
            AppendNumbers(out_, {cx + rx, cy}, "m");
            AppendNumbers(out_, {cx + rx, cy + ry * kReach, cx + rx * kReach, cy + ry, cx, cy + ry}, "c");
            AppendNumbers(out_, {cx - rx * kReach, cy + ry, cx - rx, cy + ry * kReach, cx - rx, cy}, "c");
            AppendNumbers(out_, {cx - rx, cy - ry * kReach, cx - rx * kReach, cy - ry, cx, cy - ry}, "c");
            AppendNumbers(out_, {cx + rx * kReach, cy - ry, cx + rx, cy - ry * kReach, cx + rx, cy}, "c h");
        } else {
            AppendNumbers(out_, {area.x(), area.y(), area.width(), area.height()}, "re");
        }
        out_ += box.Outline && box.Fill ? "B\n" : box.Fill ? "f\n" : "S\n";
        return true;
    }

    bool operator()(const PictureMark& picture) {
        if (picture.Picture.isNull())
            return true;
        EndText();
        const int index = pictures_.value(picture.Picture.cacheKey());
        if (std::ranges::find(page_.Pictures, index) == page_.Pictures.end())
            page_.Pictures.push_back(index);
        const QRectF box(picture.Box);
        out_ += "q\n";
        AppendNumbers(out_, {box.width(), 0, 0, -box.height(), box.x(), box.bottom()}, "cm");
        out_ += "/Im" + QByteArray::number(index) + " Do\nQ\n";
        return true;
    }

    void Finish() { EndText(); }

private:
    static bool Opaque(const QColor& color) { return color.isValid() && color.alpha() == 255; }

    void StartPath(const PagePen& pen) {
        EndText();
        UseStroke(pen);
    }

    void EndText() {
        if (inText_)
            out_ += "ET\n";
        inText_ = false;
    }

    void PlaceText(const EncodedRun& run, QPointF start) {
        // The painter's made-up italic slants the glyphs by three tenths.
        out_ += run.MadeItalic ? "1 0 .3 -1 " : "1 0 0 -1 ";
        AppendNumbers(out_, {start.x(), start.y()}, "Tm");
    }

    void Use(EncodedRun& run) {
        if (std::ranges::find(page_.Fonts, run.Font) == page_.Fonts.end())
            page_.Fonts.push_back(run.Font);
        PdfFonts::Shared().Use(run, document_);
    }

    void UseFill(const QColor& color) {
        if (color == fill_)
            return;
        fill_ = color;
        AppendColor(out_, color, "rg");
    }

    void UseStroke(const PagePen& pen) {
        if (pen.Color != stroke_) {
            stroke_ = pen.Color;
            AppendColor(out_, pen.Color, "RG");
        }
        if (pen.Width != width_) {
            width_ = pen.Width;
            AppendNumbers(out_, {double(pen.Width)}, "w");
        }
    }

    PageContent& page_;
    QByteArray& out_;
    quint64 document_;
    const QHash<qint64, int>& pictures_;
    bool inText_ = false;
    int font_ = -1;
    QByteArray selection_;
    QColor fill_ = Qt::black;
    QColor stroke_ = Qt::black;
    int width_ = 1;
};

/// Packs the content of each page as soon as it is written, on helper threads while the next page is written. The
/// helpers stay for the next document: starting threads for each would take longer than packing a small one. Whatever
/// no helper has begun when the pages are all written, the caller packs itself, so a busy machine that leaves the
/// helpers waiting for a processor does not leave the caller waiting for them.
class PagePacker {
public:
    /// `pages` must neither move nor grow meanwhile.
    explicit PagePacker(std::vector<PageContent>& pages) : work_(std::make_shared<Work>(pages)) {}
    PagePacker(const PagePacker&) = delete;
    PagePacker& operator=(const PagePacker&) = delete;
    ~PagePacker() { Wait(); }

    /// The page is written; it and all before it may be packed.
    void Pack(size_t index) {
        work_->Written = index + 1;
        // A helper that comes too late finds nothing left, and holds the work only until it sees that.
        Helpers().start([work = work_] {
            while (work->PackOne()) {
            }
        });
    }

    /// Waits for every page. Throws a `Failure` when one could not be packed.
    void Finish() {
        Wait();
        if (work_->Failed)
            throw Failure(u"The pages could not be compressed."_qs);
    }

private:
    struct Work {
        explicit Work(std::vector<PageContent>& pages) : Pages(pages) {}

        /// Packs the next page that is written and not yet taken; false when there is none.
        bool PackOne() {
            size_t index = Next;
            do {
                if (index >= Written)
                    return false;
            } while (!Next.compare_exchange_weak(index, index + 1));
            try {
                Pages[index].Stream = Compressed(Pages[index].Stream);
            } catch (const Failure&) {
                Failed = true;
            }
            Packed.release();
            return true;
        }

        std::vector<PageContent>& Pages;
        std::atomic<size_t> Written = 0;
        std::atomic<size_t> Next = 0;
        QSemaphore Packed;
        std::atomic<bool> Failed = false;
    };

    /// Packs what no helper has taken, then waits for what the helpers are still packing.
    void Wait() {
        while (work_->PackOne()) {
        }
        const size_t written = work_->Written;
        work_->Packed.acquire(static_cast<int>(written - awaited_));
        awaited_ = written;
    }

    static QThreadPool& Helpers() {
        // Never destroyed, as a helper may still be finishing when the program ends.
        static QThreadPool& helpers = [&]() -> QThreadPool& {
            auto* pool = new QThreadPool;
            pool->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, 7));
            return *pool;
        }();
        return helpers;
    }

    std::shared_ptr<Work> work_;
    size_t awaited_ = 0;
};

}  // namespace

std::optional<QByteArray> WrittenPdf(const PageDocument& document) {
    if (document.Pages.empty())
        throw Failure(u"There are no pages to write."_qs);
    const quint64 serial = PdfFonts::Shared().NextDocument();

    QHash<qint64, int> pictureIndexes;
    std::vector<QImage> pictures;
    for (const Page& page : document.Pages) {
        for (const PageMark& mark : page.Marks) {
            const auto* shown = std::get_if<PictureMark>(&mark);
            if (shown && !shown->Picture.isNull() && !pictureIndexes.contains(shown->Picture.cacheKey())) {
                pictureIndexes.insert(shown->Picture.cacheKey(), static_cast<int>(pictures.size()));
                pictures.push_back(shown->Picture);
            }
        }
    }
    std::future<std::vector<PackedPicture>> packing = PackPictures(pictures);

    std::vector<PageContent> contents(document.Pages.size());
    PagePacker packer(contents);
    std::vector<int> fonts;
    for (size_t index = 0; index < document.Pages.size(); ++index) {
        const Page& page = document.Pages[index];
        ContentWriter writer(contents[index], serial, pictureIndexes, page.Paper.height());
        for (const PageMark& mark : page.Marks) {
            if (!std::visit(writer, mark)) {
                std::ignore = packing.get();
                return std::nullopt;
            }
        }
        writer.Finish();
        for (const int font : contents[index].Fonts) {
            if (std::ranges::find(fonts, font) == fonts.end())
                fonts.push_back(font);
        }
        packer.Pack(index);
    }

    PdfFile file;
    const int catalog = file.Reserve();
    const int tree = file.Reserve();
    const int info = file.Reserve();
    std::vector<std::array<int, 5>> fontNumbers;
    for (size_t font = 0; font < fonts.size(); ++font) {
        std::array<int, 5>& numbers = fontNumbers.emplace_back();
        for (int& number : numbers)
            number = file.Reserve();
    }
    std::ranges::sort(fonts);
    QHash<int, int> fontObjects;
    for (size_t font = 0; font < fonts.size(); ++font) {
        PdfFonts::Shared().Write(file, fonts[font], fontNumbers[font]);
        fontObjects.insert(fonts[font], fontNumbers[font][0]);
    }

    packer.Finish();
    const std::vector<PackedPicture> packed = packing.get();
    std::vector<int> pictureObjects;
    for (const PackedPicture& picture : packed) {
        const int number = file.Reserve();
        pictureObjects.push_back(number);
        QByteArray entries = '\n' + picture.Entries;
        if (!picture.Mask.isEmpty()) {
            const int mask = file.Reserve();
            file.Stream(mask, '\n' + picture.MaskEntries, picture.Mask);
            entries += "/SMask " + Reference(mask) + '\n';
        }
        file.Stream(number, entries, picture.Stream);
    }

    QByteArray kids;
    for (size_t index = 0; index < document.Pages.size(); ++index) {
        const Page& page = document.Pages[index];
        PageContent& content = contents[index];
        const int pageObject = file.Reserve();
        const int stream = file.Reserve();
        kids += Reference(pageObject) + ' ';
        QByteArray resources = "<</Font <<";
        std::ranges::sort(content.Fonts);
        for (const int font : content.Fonts)
            resources += PdfFonts::Shared().Resource(font) + ' ' + Reference(fontObjects.value(font)) + ' ';
        resources += ">> /XObject <<";
        for (const int picture : content.Pictures)
            resources += "/Im" + QByteArray::number(picture) + ' ' + Reference(pictureObjects[picture]) + ' ';
        resources += ">>>>";
        QByteArray box = "[0 0 ";
        AppendNumber(box, page.Paper.width() / double(kTwipsPerPoint));
        box += ' ';
        AppendNumber(box, page.Paper.height() / double(kTwipsPerPoint));
        file.Object(pageObject, "<</Type /Page /Parent " + Reference(tree) + " /MediaBox " + box + "] /Resources " +
                                    resources + " /Contents " + Reference(stream) + ">>");
        file.Stream(stream, "/Filter /FlateDecode ", content.Stream);
        content.Stream.clear();
    }
    file.Object(tree, "<</Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(document.PageCount()) + ">>");
    file.Object(catalog, "<</Type /Catalog /Pages " + Reference(tree) + ">>");
    file.Object(info, "<</Title " + TextString(document.Title) + " /Creator " +
                          TextString(QCoreApplication::applicationName()) + ">>");
    return file.Finish(catalog, info);
}

PdfWriting::PdfWriting() : first_(PdfFonts::Shared().NextDocument()) {}

PdfWriting::~PdfWriting() {
    PdfFonts::Shared().ForgetTextsUnusedSince(first_);
}
