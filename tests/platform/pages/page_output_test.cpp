#include "platform/pages/page_output.h"

#include <gtest/gtest.h>

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/pages/page_canvas.h"
#include "platform/pages/ui/printers.h"
#include "platform/system/files.h"
#include "support/page_marks.h"

namespace {

QString OutputOf(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished());
    return QString::fromUtf8(process.readAllStandardOutput());
}

class PageOutput : public testing::Test {
protected:
    PageOutput() {
        PageCanvas canvas(kLegalPaper, u"Quiz"_qs);
        canvas.Style.Font = {u"Times New Roman"_qs, 11};
        canvas.Paragraph(u"Élan, a fine office: AVAWAY To Wave fjord. "_qs.repeated(12) + u"END"_qs);
        canvas.NewPage();
        canvas.Style.Font.Family = u"Symbol"_qs;
        canvas.Paragraph(u"p");
        document_ = canvas.Finish();
    }

    /// The file breaks its lines as the canvas did, and its last word ends where the canvas measured.
    void ExpectSameLayout(const QString& path) const {
        const QString text = OutputOf(u"pdftotext"_qs, {u"-raw"_qs, path, u"-"_qs});
        EXPECT_EQ(text.section(u'\f', 0, 0).trimmed(), document_.Pages[0].PlainText());
        EXPECT_EQ(text.section(u'\f', 1, 1).trimmed(), u"π"_qs);

        const QString boxes = OutputOf(u"pdftotext"_qs, {u"-bbox"_qs, path, u"-"_qs});
        EXPECT_TRUE(boxes.contains(uR"(width="612.000000" height="1008.000000")"));
        const auto end = QRegularExpression(uR"re(xMax="([\d.]+)" yMax="([\d.]+)">END<)re"_qs).match(boxes);
        const QRectF measured = MarkWith(document_.Pages[0], u"END"_qs).Bounds();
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

    const QStringList fonts = OutputOf(u"pdffonts"_qs, {path}).trimmed().split(u'\n').mid(2);
    EXPECT_FALSE(fonts.isEmpty());
    EXPECT_EQ(fonts.filter(QRegularExpression(u"yes +(yes|no) +yes"_qs)), fonts);
}

TEST_F(PageOutput, APrinterOfAnyResolutionGetsTheSamePages) {
    for (const int resolution : {300, 1200}) {
        QPrinter printer;
        printer.setOutputFileName(folder_.filePath(u"printed.pdf"_qs));
        printer.setResolution(resolution);
        printer.setFullPage(true);
        ASSERT_TRUE(PaintPages(printer, {&document_.Pages[0], &document_.Pages[1]}));
        ExpectSameLayout(printer.outputFileName());
    }
}

TEST_F(PageOutput, TheScreenEndsALineWhereItWasMeasured) {
    const QImage picture = RenderPage(document_.Pages[0], 144);
    const QRect line = MarksOf<TextMark>(document_.Pages[0]).front().Bounds().toRect();
    int lastInk = 0;
    for (int y = line.top() / 10; y < line.bottom() / 10; ++y) {
        for (int x = lastInk; x < picture.width(); ++x)
            lastInk = qGray(picture.pixel(x, y)) < 200 ? x : lastInk;
    }
    EXPECT_NEAR(lastInk, line.right() / 10, 3);
}

TEST_F(PageOutput, PostScriptHasEveryPage) {
    const QString path = folder_.filePath(u"quiz.ps"_qs);
    ASSERT_TRUE(WritePostScript(document_, path));
    EXPECT_TRUE(ReadFileBytes(path).startsWith("%!PS"));
    EXPECT_EQ(ReadFileBytes(path).count("\n%%Page: "), 2);
}

TEST_F(PageOutput, FailuresAreReportedAndSpareTheOldFile) {
    const QString path = folder_.filePath(u"old.pdf"_qs);
    WriteFileBytes(path, "old");
    EXPECT_FALSE(WritePdf({}, path));
    EXPECT_FALSE(WritePdf(document_, path + u"/below.pdf"_qs));
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_TRUE(SendToPrinter(u"Gone"_qs, {}, {&document_.Pages[0]}).Error.contains(u"Gone"));
}

}  // namespace
