/*
 * Writes the same document once with WritePdf and once with Qt's writer, and holds the second file
 * up as the model for the first. ExpectSamePdfs does the comparing: it extracts the words with
 * their boxes, inspects the fonts, and then renders both files to images and counts differing
 * pixels. The tests supply it with whole exams, with a specimen page of fonts and shapes, and with
 * a translucent fill that WritePdf is expected to hand to Qt. The tools pdfinfo, pdffonts and
 * pdftoppm must be installed for this.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/pages/page_canvas.h"
#include "platform/pages/pdf_pictures.h"
#include "platform/system/files.h"
#include "support/page_marks.h"
#include "support/pdf_words.h"
#include "support/program_output.h"
#include "support/test_print.h"

// The suite writes its PDFs by itself, and leaves only what it cannot write to Qt's writer. Both must put every word in
// the same place, and draw the same pages.

namespace {

/// Twips that a word's box may move between the two writers; a pixel at 1200 dots to the inch.
constexpr double kTolerance = 1.2;

/// Qt's writer, as the suite used it for all PDFs before it had its own: with the pictures packed apart.
void WriteWithQt(const PageDocument& document, const QString& path) {
    // PdfPictures changes the pages it is given, so it gets a copy and the caller's document stays
    // as it was.
    PageDocument withStandIns = document;
    PdfPictures pictures(withStandIns);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // One unit of the painter is then one twip, the unit of the marks, and with no margins
    // positions count from the edge of the paper.
    writer.setResolution(kTwipsPerInch);
    writer.setPageMargins({});
    // The pointers lead into the copy above, which must not change until the pages are painted.
    std::vector<const Page*> pages;
    for (const Page& page : withStandIns.Pages)
        pages.push_back(&page);
    ASSERT_TRUE(PaintPages(writer, pages));
    const std::optional<QByteArray> pdf = pictures.PutInto(buffer.data());
    // A failed ASSERT leaves only this function, which is why it returns nothing; the caller goes
    // on and fails when it reads the missing file.
    ASSERT_TRUE(pdf);
    WriteFileBytes(path, *pdf);
}

/// The pages drawn in grey at a low resolution.
std::vector<QImage> Rendered(const QString& path) {
    const QString prefix = path + u"-page"_qs;
    OutputOf(u"pdftoppm"_qs, {u"-r"_qs, u"40"_qs, u"-gray"_qs, path, prefix});
    std::vector<QImage> pages;
    const QFileInfo file(prefix);
    // The tool pads page numbers to the same width, so sorting by name gives the order of the
    // pages, with 02 before 10.
    for (const QString& name : QDir(file.path()).entryList({file.fileName() + u"*.pgm"_qs}, QDir::Files, QDir::Name))
        pages.emplace_back(QDir(file.path()).filePath(name));
    return pages;
}

/// How many pixels differ by more than a quarter of the way from white to black, for each pixel with ink in the model.
/// Glyphs placed a little differently shade a few pixels of their edges otherwise; a glyph missing or misplaced shows.
double DifferenceForInk(const QImage& page, const QImage& model) {
    // Pages of different size count as wholly different. This also keeps the loops from reading
    // outside the smaller image.
    if (page.size() != model.size())
        return 1;
    qint64 different = 0;
    // Starts at 1 so that a blank model page does not lead to a division by zero.
    qint64 ink = 1;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            // The comparison adds 1 or 0. With about 4000 pixels of ink, the limit of 0.03 used
            // below allows about 120 such pixels.
            different += std::abs(qGray(page.pixel(x, y)) - qGray(model.pixel(x, y))) > 64;
            ink += qGray(model.pixel(x, y)) < 192;
        }
    }
    return double(different) / double(ink);
}

enum class Writer { Ours, Qts };

// Goes from exact checks to tolerant ones: number, text and page of the words must agree, their
// boxes may differ by kTolerance, and the rendered pages by a small share of their ink. The writer
// argument says which of the two should have made the file from WritePdf.
void ExpectSamePdfs(const PageDocument& document, const QString& name, Writer writer = Writer::Ours) {
    const QTemporaryDir folder;
    const QString ours = folder.filePath(name + u".pdf"_qs);
    const QString qts = folder.filePath(name + u"-qt.pdf"_qs);
    ASSERT_TRUE(WritePdf(document, ours));
    WriteWithQt(document, qts);
    // Qt names itself in the file's properties, so the word shows whether WritePdf passed the
    // document on.
    EXPECT_EQ(OutputOf(u"pdfinfo"_qs, {ours}).contains(u"Qt "_qs), writer == Writer::Qts) << "the writer that made it";
    if (const QString kept = qEnvironmentVariable("SCREENSHOT_DIR"); !kept.isEmpty() && QDir().mkpath(kept)) {
        // QFile::copy does not overwrite, so files of an earlier run must go first. The temporary
        // folder is deleted at the end, and these copies are what remains to look at.
        QFile::remove(QDir(kept).filePath(name + u".pdf"_qs));
        QFile::remove(QDir(kept).filePath(name + u"-qt.pdf"_qs));
        QFile::copy(ours, QDir(kept).filePath(name + u".pdf"_qs));
        QFile::copy(qts, QDir(kept).filePath(name + u"-qt.pdf"_qs));
    }

    const std::vector<PdfWord> words = PdfWordsOfFile(ours);
    const std::vector<PdfWord> expected = PdfWordsOfFile(qts);
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(words.size(), expected.size()) << "each word extracts once";
    for (size_t index = 0; index < words.size(); ++index) {
        const PdfWord& word = words[index];
        const PdfWord& model = expected[index];
        ASSERT_EQ(word.Text, model.Text) << "word " << index;
        ASSERT_EQ(word.Page, model.Page) << word.Text.toStdString();
        // Calls each of the two corner functions through a pointer to member, so position and size
        // of the box are both checked.
        for (const auto& corner : {&QRectF::topLeft, &QRectF::bottomRight}) {
            ASSERT_NEAR((word.Box.*corner)().x(), (model.Box.*corner)().x(), kTolerance) << word.Text.toStdString();
            ASSERT_NEAR((word.Box.*corner)().y(), (model.Box.*corner)().y(), kTolerance) << word.Text.toStdString();
        }
    }

    // The first two lines of the output are the column titles and a rule.
    const QStringList fonts = OutputOf(u"pdffonts"_qs, {ours}).trimmed().split(u'\n').mid(2);
    EXPECT_FALSE(fonts.isEmpty());
    // The three columns tell whether a font is embedded, is a subset and has a map to Unicode. A
    // subset is optional, the other two are required, and filtering must leave the list unchanged.
    EXPECT_EQ(fonts.filter(QRegularExpression(u" yes +(yes|no) +yes +\\d+"_qs)), fonts) << "embedded, with their text";

    const std::vector<QImage> pages = Rendered(ours);
    const std::vector<QImage> modelPages = Rendered(qts);
    ASSERT_EQ(pages.size(), document.Pages.size());
    ASSERT_EQ(modelPages.size(), pages.size());
    for (size_t page = 0; page < pages.size(); ++page)
        EXPECT_LT(DifferenceForInk(pages[page], modelPages[page]), 0.03) << "page " << page + 1;
}

// Lays out versions 0 to count - 1 and joins their pages in one document. The request's own
// Version serves as the counter and is set back to 0 at the start, so the function can be called
// again for the next exam. The settings must be complete before the call.
PageDocument Versions(TestPrint& print, int count) {
    const PrintContext context = print.Context();
    PageDocument document;
    for (print.Request.Version = 0; print.Request.Version < count; ++print.Request.Version) {
        PrintResult result = LayOutPrintJob(context, print.Request);
        EXPECT_TRUE(result) << result.Error.toStdString();
        std::ranges::move(result.Document.Pages, std::back_inserter(document.Pages));
    }
    return document;
}

TEST(PdfWriters, PrintTheSameTestsWithFormulasPicturesColumnsAndKeys) {
    struct Exam {
        const char* Name;
        QString Font;
        ExamColumns Columns;
        PaperSize Paper;
        int First;
        int Last;
    };
    const Exam exams[] = {
        {"two_columns", u"Times New Roman"_qs, ExamColumns::AsIs, PaperSize::Letter, 101, 200},
        {"one_column", u"Arial"_qs, ExamColumns::FullWidth, PaperSize::Legal, 180, 256},
        {"worksheet", u"Courier New"_qs, ExamColumns::Worksheet, PaperSize::Letter, 101, 150},
        {"outlines_of_another_kind", u"Comic Sans MS"_qs, ExamColumns::AsIs, PaperSize::Letter, 120, 160},
    };
    TestPrint print;
    // One TestPrint serves the whole list, so settings stay from exam to exam; whatever differs
    // between exams is set anew on each pass.
    for (const Exam& exam : exams) {
        SCOPED_TRACE(exam.Name);
        print.ChooseRange(exam.First, exam.Last);
        print.Settings.SetCommonFont({exam.Font, 11});
        print.Settings.Columns = exam.Columns;
        print.Settings.Paper = exam.Paper;
        print.Settings.Order = QuestionOrder::Scramble;
        print.Settings.Answers = AnswerOrdering::Scramble;
        print.Settings.TeacherAnswerKey = true;
        print.Settings.Header1 = {u"Name ________"_qs, u"Final Exam"_qs, u"Version <VerABC>"_qs};
        print.Settings.Footer = {u"Version <VerABC>"_qs, u"Page <Page#>"_qs};
        ExpectSamePdfs(Versions(print, 2), QString::fromLatin1(exam.Name));
    }
}

TEST(PdfWriters, DrawEveryFontStyleMarkAndPictureAlike) {
    PageCanvas canvas(kLetterPaper, u"Specimen"_qs);
    // Mixes letter pairs that are often kerned, f before j, and signs and a Chinese character that
    // a given font may lack, so that substitute fonts are tried as well.
    const QString sample = u"Quiz AVAWAY fjord \u03c0 \u2192 \u00e9 x\u00b2 ½ \u4e2d end"_qs;
    for (const QString& family :
         {u"Times New Roman"_qs, u"Arial"_qs, u"Courier New"_qs, u"Tahoma"_qs, u"Symbol"_qs, u"Zorvane"_qs}) {
        // The three bits of the number switch the three style flags, so 0 to 7 covers every
        // combination. The size grows along with it: style 5 has the first and third flag, size
        // 12, and is the only one in colour.
        for (int style = 0; style < 8; ++style) {
            canvas.Style.Font = {family, 7.0 + style, (style & 1) != 0, (style & 2) != 0, (style & 4) != 0};
            canvas.Style.Color = style == 5 ? QColor(200, 30, 60) : QColor(Qt::black);
            canvas.Paragraph(family + u' ' + sample);
        }
    }
    canvas.DrawLine(720, 14000, 6000, 14000, {30, Qt::blue});
    canvas.DrawBox(QRect(720, 14200, 2000, 600), {10, Qt::darkGreen});
    canvas.FillBox(QRect(3000, 14200, 2000, 600), QColor(220, 220, 220));
    canvas.Draw(BoxMark{QRect(5400, 14200, 1400, 900), PagePen{}, Qt::yellow, true});
    QImage seeThrough(40, 30, QImage::Format_ARGB32);
    seeThrough.fill(Qt::transparent);
    // Draws a diagonal over a clear background; x = 39 gives y = 29, the last row of the picture.
    for (int x = 0; x < 40; ++x)
        seeThrough.setPixelColor(x, x * 3 / 4, QColor(0, 0, 180));
    QImage photo(40, 30, QImage::Format_RGB32);
    photo.fill(QColor(30, 120, 60));
    canvas.DrawPicture(QRect(7200, 14200, 1200, 900), seeThrough);
    canvas.DrawPicture(QRect(8800, 14200, 1200, 900), photo);
    // The same picture again at half the size, so one image is used at two scales.
    canvas.DrawPicture(QRect(10200, 14200, 600, 450), photo);
    ExpectSamePdfs(canvas.Finish(), u"specimen"_qs);
}

TEST(PdfWriters, LeaveAPageThatShowsThroughToQt) {
    PageCanvas canvas(kLetterPaper, u"Shaded"_qs);
    canvas.Paragraph(u"Under a veil"_qs);
    // An alpha of 60 out of 255 lets the text below show through, and this alone makes the page
    // one for Qt's writer.
    canvas.FillBox(QRect(600, 600, 3000, 400), QColor(0, 0, 255, 60));
    ExpectSamePdfs(canvas.Finish(), u"shaded"_qs, Writer::Qts);
}

}  // namespace
