/*
 * Sends one small document through the ways out of the program, PDF, printer, screen picture and
 * PostScript, and checks that the text lands where the canvas measured it. The fixture lays the
 * document out anew for each test, and the written files are read back with separate command line
 * tools. Other tests follow the texts that the shared PdfFonts keeps from one command to the next,
 * and fail the file calls of a batch one by one to see what is left on disk.
 */
#include "platform/pages/page_output.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/pages/page_canvas.h"
#include "platform/pages/pdf_fonts.h"
#include "platform/pages/ui/printers.h"
#include "platform/system/files.h"
#include "support/failing_files.h"
#include "support/page_marks.h"
#include "support/program_output.h"

namespace {

class PageOutput : public testing::Test {
protected:
    PageOutput() {
        PageCanvas canvas(kLegalPaper, u"Quiz"_qs);
        canvas.Style.Font = {u"Times New Roman"_qs, 11};
        // Kerning pairs such as AV and To, the letters fi and an accent are places where text
        // shaped differently from the canvas would change its width and move the closing END.
        canvas.Paragraph(u"Élan, a fine office: AVAWAY To Wave fjord. "_qs.repeated(12) + u"END"_qs);
        canvas.NewPage();
        canvas.Style.Font.Family = u"Symbol"_qs;
        canvas.Paragraph(u"p");
        document_ = canvas.Finish();
    }

    /// The file breaks its lines as the canvas did, and its last word ends where the canvas measured.
    void ExpectSameLayout(const QString& path) const {
        // The tool ends each page with a form feed, so section 0 is the first page and section 1
        // the second, whose Symbol "p" must come out as π.
        const QString text = OutputOf(u"pdftotext"_qs, {u"-raw"_qs, path, u"-"_qs});
        EXPECT_EQ(text.section(u'\f', 0, 0).trimmed(), document_.Pages[0].PlainText());
        EXPECT_EQ(text.section(u'\f', 1, 1).trimmed(), u"π"_qs);

        const QString boxes = OutputOf(u"pdftotext"_qs, {u"-bbox"_qs, path, u"-"_qs});
        // Legal paper is 8.5 by 14 inches, which at 72 points to the inch makes 612 by 1008.
        EXPECT_TRUE(boxes.contains(uR"(width="612.000000" height="1008.000000")"));
        const auto end = QRegularExpression(uR"re(xMax="([\d.]+)" yMax="([\d.]+)">END<)re"_qs).match(boxes);
        const QRectF measured = MarkWith(document_.Pages[0], u"END"_qs).Bounds();
        // The tool reports points and the canvas twips, 20 to the point, so the tolerances are a
        // quarter of a point across and one point down. If END is not found, the captures are
        // empty, read as 0, and the check fails.
        EXPECT_NEAR(end.captured(1).toDouble() * kTwipsPerPoint, measured.right(), 5);
        EXPECT_NEAR(end.captured(2).toDouble() * kTwipsPerPoint, measured.bottom(), 20);
    }

    QTemporaryDir folder_;
    PageDocument document_;
};

TEST_F(PageOutput, APdfHoldsThePagesAsLaidOutWithTheirFonts) {
    const QString path = folder_.filePath(u"quiz.pdf"_qs);
    ASSERT_TRUE(WritePdf(document_, path));
    ExpectSameLayout(path);

    // The first two lines of the listing are the column heads and a rule.
    const QStringList fonts = OutputOf(u"pdffonts"_qs, {path}).trimmed().split(u'\n').mid(2);
    EXPECT_FALSE(fonts.isEmpty());
    // The three columns tell whether a font is embedded, is a subset and has a Unicode map. The
    // filtered list equals the full one only if each font has the first and the last.
    EXPECT_EQ(fonts.filter(QRegularExpression(u"yes +(yes|no) +yes"_qs)), fonts);
}

/// A word of its own on each line, "w" and a number from `first` on.
PageDocument Words(int first, int count) {
    const FontFace& face = FontFace::Of({});
    PageDocument document;
    for (int word = 0; word < count; ++word) {
        // Fifty baselines 240 apart run from 1440 to 13200 on a page, so 3000 words make 60 pages.
        if (word % 50 == 0)
            document.Pages.emplace_back();
        const QPointF baseline(1440, 1440 + (word % 50) * 240);
        document.Pages.back().Marks.emplace_back(TextMark{baseline, u"w%1"_qs.arg(first + word), &face});
    }
    return document;
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(PageOutput, TheTextsOfALargeTestAreForgottenOnceSmallerOnesFollowIt) {
    const QString path = folder_.filePath(u"words.pdf"_qs);
    const PageDocument large = Words(0, 3000);
    ASSERT_TRUE(WritePdf(large, path));
    const QByteArray largeFile = Bytes(path);
    // Tests run earlier in the same process may have left texts behind, so only a lower bound
    // holds here. The counts that follow are exact because this document pushes the older texts
    // out.
    EXPECT_GE(PdfFonts::Shared().KeptTexts(), 3000);

    // The words start at 5000, so none is shared with the large document, and exactly these 300
    // remain.
    ASSERT_TRUE(WritePdf(Words(5000, 300), path));
    EXPECT_EQ(PdfFonts::Shared().KeptTexts(), 300);
    // While they are few, the texts of tests printed one after another stay.
    ASSERT_TRUE(WritePdf(Words(6000, 300), path));
    EXPECT_EQ(PdfFonts::Shared().KeptTexts(), 600);
    // Encoded anew, the large test is written as it was.
    ASSERT_TRUE(WritePdf(large, path));
    EXPECT_EQ(Bytes(path), largeFile);
    // The 600 texts kept so far and the 3000 encoded again add up to 3600; writing the large
    // document drops nothing by itself.
    EXPECT_EQ(PdfFonts::Shared().KeptTexts(), 3600);

    // The files of one command keep what any of them draws.
    const PageDocument first = Words(7000, 300);
    const PageDocument second = Words(8000, 300);
    ASSERT_TRUE(WritePdfs({{&first, path}, {&second, folder_.filePath(u"second.pdf"_qs)}}));
    // Both files count together, 300 and 300, while the 3600 texts from before are gone.
    EXPECT_EQ(PdfFonts::Shared().KeptTexts(), 600);
}

TEST_F(PageOutput, APrinterOfAnyResolutionGetsTheSamePages) {
    for (const int resolution : {300, 1200}) {
        QPrinter printer;
        // A file name ending in .pdf makes QPrinter write a PDF, which can be checked like the
        // others. No paper size is set here, yet the check asks for Legal, so it has to come from
        // the pages.
        printer.setOutputFileName(folder_.filePath(u"printed.pdf"_qs));
        printer.setResolution(resolution);
        printer.setFullPage(true);
        ASSERT_TRUE(PaintPages(printer, {&document_.Pages[0], &document_.Pages[1]}));
        ExpectSameLayout(printer.outputFileName());
        EXPECT_EQ(printer.pageLayout().mode(), QPageLayout::FullPageMode) << "a real printer would shift the page";
    }
}

TEST_F(PageOutput, APdfHoldsEachPictureOnceAndWithoutLoss) {
    QImage grey(31, 20, QImage::Format_RGB32);
    grey.fill(QColor(90, 90, 90));
    grey.setPixelColor(30, 19, Qt::white);
    // The copy leaves out the white corner and gains one red pixel, so it has just two colors and
    // loses nothing as an indexed image. That single pixel is enough to forbid storing it as gray.
    QImage colored = grey.copy(0, 0, 9, 7);
    colored.setPixelColor(8, 2, QColor(200, 30, 60));
    const std::vector<QImage> pictures{grey, colored, colored.convertToFormat(QImage::Format_Indexed8),
                                       colored.convertToFormat(QImage::Format_ARGB32), grey};
    for (const QImage& picture : pictures)
        document_.Pages[1].Marks.push_back(PictureMark{QRect(2000, 2000, 900, 600), picture});
    const QString path = folder_.filePath(u"quiz.pdf"_qs);
    ASSERT_TRUE(WritePdf(document_, path));

    ExpectSameLayout(path);
    // The grey picture is drawn twice but stored once. The line break in the pattern keeps a
    // longer number that begins with 31 from matching.
    EXPECT_EQ(ReadFileBytes(path).count("/Width 31\n"), 1);
    // The tool lists each use of a picture, so the one stored grey picture appears twice.
    EXPECT_EQ(OutputOf(u"pdfimages"_qs, {u"-list"_qs, path}).count(u" gray "_qs), 2);
    OutputOf(u"pdfimages"_qs, {u"-png"_qs, path, folder_.filePath(u"found"_qs)});
    // The tool numbers the pictures in the order they are drawn, found-000 to found-004, which is
    // the order of the marks.
    for (int index = 0; const QImage& picture : pictures) {
        const QImage found(folder_.filePath(u"found-00%1.png"_qs.arg(index++)));
        EXPECT_TRUE(found.convertToFormat(QImage::Format_RGB32) == picture.convertToFormat(QImage::Format_RGB32))
            << index;
    }
}

TEST_F(PageOutput, TheScreenEndsALineWhereItWasMeasured) {
    // At 144 dots to the inch a pixel is 10 twips, hence the divisions by 10 below.
    const QImage picture = RenderPage(document_.Pages[0], 144);
    const QRect line = MarksOf<TextMark>(document_.Pages[0]).front().Bounds().toRect();
    int lastInk = 0;
    for (int y = line.top() / 10; y < line.bottom() / 10; ++y) {
        // Each row starts at the rightmost ink found so far, so lastInk can only grow. Pixels of
        // gray 200 or lighter do not count, which leaves out the faint edge of smoothed letters.
        for (int x = lastInk; x < picture.width(); ++x)
            lastInk = qGray(picture.pixel(x, y)) < 200 ? x : lastInk;
    }
    EXPECT_NEAR(lastInk, line.right() / 10, 3);
}

TEST_F(PageOutput, PostScriptHasEveryPage) {
    const QString path = folder_.filePath(u"quiz.ps"_qs);
    ASSERT_TRUE(WritePostScript(document_, path));
    EXPECT_TRUE(ReadFileBytes(path).startsWith("%!PS"));
    // The colon and space keep the "%%Pages:" comment, which gives the total, out of the count.
    EXPECT_EQ(ReadFileBytes(path).count("\n%%Page: "), 2);
}

TEST_F(PageOutput, FailuresAreReportedAndSpareTheOldFile) {
    const QString path = folder_.filePath(u"old.pdf"_qs);
    WriteFileBytes(path, "old");
    // A document without pages is refused before the old file is touched.
    EXPECT_FALSE(WritePdf({}, path));
    // old.pdf is a file, so nothing can be created below it as if it were a folder.
    EXPECT_FALSE(WritePdf(document_, path + u"/below.pdf"_qs));
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_TRUE(SendToPrinter(u"Gone"_qs, {}, {&document_.Pages[0]}).Error.contains(u"Gone"));
}

/// Each failed call of the file layer fails the batch, and leaves every file old or whole and no draft behind. The
/// disk is waited for only after everything is written, each folder once.
TEST_F(PageOutput, ABatchOfPdfsWaitsForTheDiskOnceAndNeverLeavesHalfAFile) {
    QDir(folder_.path()).mkdir(u"keys"_qs);
    const QStringList paths = {folder_.filePath(u"a.pdf"_qs), folder_.filePath(u"keys/a.pdf"_qs),
                               folder_.filePath(u"b.pdf"_qs)};
    WriteFileBytes(paths[0], "old");
    PageDocument second = document_;
    // With one page less, the second file has other bytes, so contents written to the wrong path
    // would show.
    second.Pages.pop_back();
    const std::vector<PdfToWrite> batch = {{&document_, paths[0]}, {&second, paths[1]}, {&document_, paths[2]}};
    const auto alone = [&](const PageDocument& document) {
        const QString path = folder_.filePath(u"alone.pdf"_qs);
        EXPECT_TRUE(WritePdf(document, path));
        return ReadFileBytes(path);
    };
    // The expected bytes are written before the failing layer is in place, so these writes are
    // neither counted nor failed.
    const QByteArray whole = alone(document_);
    const QByteArray wholeSecond = alone(second);

    FailingFiles files;
    const ScopedFileLayer inPlace(files);
    QStringList calls;
    // Round 0 fails the first call, round 1 the second, and so on. Once the number lies beyond the
    // last call nothing fails, the batch succeeds and the loop ends, so the test needs no count of
    // the calls.
    for (int call = 0;; ++call) {
        files.FailCall(call);
        const OutputResult written = WritePdfs(batch);
        if (!files.HasFailed()) {
            EXPECT_TRUE(written) << written.Error.toStdString();
            files.FailCall(-1);
            break;
        }
        SCOPED_TRACE(files.FailedCall());
        // Cutting the last word, the path, leaves the kind of call, such as "sync folder". As each
        // round fails one call later, the list ends up as the sequence of calls in a whole batch.
        calls << QString::fromStdString(files.FailedCall()).section(u' ', 0, -2);
        files.FailCall(-1);
        EXPECT_TRUE(written.Error.contains(u"could not be written")) << written.Error.toStdString();
        const QStringList after = {TryReadFileBytes(paths[0]).value_or("gone"),
                                   TryReadFileBytes(paths[1]).value_or("gone"),
                                   TryReadFileBytes(paths[2]).value_or("gone")};
        // Files already replaced in an earlier round stay replaced, so either state is right here;
        // a partly written one never is.
        EXPECT_TRUE(after[0] == u"old" || after[0] == whole);
        EXPECT_TRUE(after[1] == u"gone" || after[1] == wholeSecond);
        EXPECT_TRUE(after[2] == u"gone" || after[2] == whole);
        EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Hidden | QDir::Files).filter(u".new-"_qs), QStringList());
        EXPECT_EQ(QDir(folder_.filePath(u"keys"_qs)).entryList(QDir::Hidden | QDir::Files).filter(u".new-"_qs),
                  QStringList());
    }
    EXPECT_EQ(ReadFileBytes(paths[0]), whole);
    EXPECT_EQ(ReadFileBytes(paths[1]), wholeSecond);
    EXPECT_EQ(ReadFileBytes(paths[2]), whole);
    const std::string trace = calls.join(u", "_qs).toStdString();
    // The search compares whole entries, so "sync" does not match "sync folder".
    EXPECT_GT(calls.indexOf(u"sync"_qs), calls.lastIndexOf(u"write"_qs)) << trace;
    // The three files lie in two folders.
    EXPECT_EQ(calls.count(u"sync folder"_qs), 2) << trace;
    // A rename is a change to the folder, so syncing the folder before the last rename would leave
    // that one unsecured.
    EXPECT_GT(calls.indexOf(u"sync folder"_qs), calls.lastIndexOf(u"rename"_qs)) << trace;
}

}  // namespace
