/*
 * Drives the print preview, PDF output and font calibration through their windows, and reads the
 * results back from widgets, stored settings and written files. ThreePages supplies the document
 * for the preview windows. A modal dialog holds up the click that opens it, so its answer is
 * registered beforehand. The last tests read the text marks of the calibration pages directly,
 * without a window.
 */
#include "printing/ui/print_preview.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "common/installation.h"
#include "platform/fonts/font_maps.h"
#include "platform/pages/page_canvas.h"
#include "platform/pages/ui/page_view.h"
#include "platform/pages/ui/printers.h"
#include "platform/system/files.h"
#include "printing/layout/font_calibration.h"
#include "printing/ui/font_calibration_window.h"
#include "printing/ui/print_preview_window.h"
#include "support/modal_script.h"
#include "support/page_marks.h"
#include "support/windows.h"

namespace {

PageDocument ThreePages() {
    PageCanvas canvas(kLetterPaper, u"Unit 3: Cells"_qs);
    canvas.Decorations = {.Header = {u"Name"_qs, u"Unit 3: Cells"_qs}, .HeaderRule = true};
    // Questions are added until the canvas reaches its third page, so the page count does not
    // depend on how many lines the fonts in use allow on a page.
    for (int number = 1; canvas.PageNumber() < 3; ++number)
        canvas.Paragraph(u"%1. Which part of a plant cell turns sunlight into food?\r"_qs.arg(number));
    return canvas.Finish();
}

// Counts page objects in the raw bytes. The lookahead keeps "/Type /Pages", the node of the page
// tree, from being counted as a page.
int PagesInPdf(const QString& path) {
    return static_cast<int>(
        QString::fromLatin1(ReadFileBytes(path)).count(QRegularExpression(u"/Type\\s*/Page(?![a-zA-Z])"_qs)));
}

class PrintWindows : public testing::Test {
protected:
    QString Setting(const QString& key) const { return installation_.Setting(u"Printing"_qs, key); }

    PreviewChoice ChoiceAfterClicking(const QString& button, const PreviewOptions& options) {
        ExpectModal(u"frmPreview"_qs, [&](QWidget& window) { Click(window, button); });
        return ShowPrintPreview(nullptr, installation_, ThreePages(), options);
    }

    // The folder is declared first because the two members below take their paths from it.
    // GoogleTest builds a new fixture for each test, so a zoom or offset stored by one test does
    // not reach the next.
    QTemporaryDir folder_;
    Installation installation_{folder_.path(), folder_.filePath(u"temp"_qs)};
    QString pdf_ = folder_.filePath(u"out.pdf"_qs);
};

TEST_F(PrintWindows, PageButtonsWalkTheDocumentAndStopAtItsEnds) {
    // Three pages numbered from 5 end at 5 + 3 - 1 = 7. The status label shows these printed
    // numbers, while lblpage counts positions from 1.
    PrintPreviewWindow window(nullptr, installation_, ThreePages(), {.FirstPageNumber = 5});
    ShowWindow(window);
    Screenshot(window, u"preview"_qs);
    EXPECT_FALSE(Child(window, u"cmdBack"_qs).isEnabled());
    EXPECT_EQ(Child<QLabel>(window, u"lblStatus"_qs).text(), u"Page 5 of 7"_qs);

    Click(window, u"cmdLast"_qs);
    EXPECT_FALSE(Child(window, u"cmdNext"_qs).isEnabled());
    // From page 3 this goes back to page 2, and the Page Up key below then reaches page 1.
    Click(window, u"cmdBack"_qs);
    EXPECT_EQ(Child<QLabel>(window, u"lblpage"_qs).text(), u"Page: 2 of 3"_qs);
    QTest::keyClick(&Child(window, u"pageView"_qs), Qt::Key_PageUp);
    EXPECT_EQ(Child<QLabel>(window, u"lblpage"_qs).text(), u"Page: 1 of 3"_qs);
}

TEST_F(PrintWindows, PagesNumberedFromOneShowTheirNumberOnce) {
    PrintPreviewWindow window(nullptr, installation_, ThreePages(), {});
    ShowWindow(window);
    Click(window, u"cmdNext"_qs);
    Screenshot(window, u"preview-from-one"_qs);
    EXPECT_EQ(Child<QLabel>(window, u"lblpage"_qs).text(), u"Page: 2 of 3"_qs);
    EXPECT_EQ(Child<QLabel>(window, u"lblStatus"_qs).text(), QString());
}

TEST_F(PrintWindows, ATypedZoomIsLimitedAndAListedOneRemembered) {
    PrintPreviewWindow window(nullptr, installation_, ThreePages(), {});
    ShowWindow(window);
    QLineEdit* box = Child<QComboBox>(window, u"cmbZoom"_qs).lineEdit();
    // The order matters: "big" is no number and leaves the zoom alone, so it expects the 500 to
    // which 750 was just cut. The last entry, 50%, is the one found in the settings after closing.
    for (const auto& [typed, zoom] : {std::pair("750", 500), {"big", 500}, {"120", 120}, {"50%", 50}}) {
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(typed));
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->text(), u"%1%"_qs.arg(zoom));
        EXPECT_EQ(Child<PageView>(window, u"pageView"_qs).Zoom(), zoom);
    }
    window.close();
    EXPECT_EQ(Setting(u"Test Zoom"_qs), u"50%"_qs);

    // A window that does not remember its zoom still starts from the stored one. Leaving it at 200
    // must not replace the stored 50%.
    PrintPreviewWindow next(nullptr, installation_, ThreePages(), {.RemembersZoom = false});
    EXPECT_EQ(Child<PageView>(next, u"pageView"_qs).Zoom(), 50);
    Child<PageView>(next, u"pageView"_qs).SetZoom(200);
    next.reject();
    EXPECT_EQ(Setting(u"Test Zoom"_qs), u"50%"_qs);
}

TEST_F(PrintWindows, TheCallerLearnsHowThePreviewWasLeft) {
    EXPECT_EQ(ChoiceAfterClicking(u"cmdCancel"_qs, {}), PreviewChoice::Cancelled);
    EXPECT_EQ(ChoiceAfterClicking(u"cmdCancelAll"_qs, {.UnitName = u"Topic"_qs}), PreviewChoice::CancelledAll);
    // When stepping through questions, the back button leaves the preview at once, even on the
    // first page, instead of turning pages.
    EXPECT_EQ(ChoiceAfterClicking(u"cmdBack"_qs, {.StepsThroughQuestions = true}), PreviewChoice::PreviousQuestion);
    EXPECT_EQ(ChoiceAfterClicking(u"cmdClassify1"_qs, {.AsksForClassification = true}), PreviewChoice::SkipQuestion);
}

TEST_F(PrintWindows, OnlyPrintingAllPagesClosesThePreview) {
    PrintPreviewWindow window(nullptr, installation_, ThreePages(), {.Destination = {kPdfFilePrinter, 2, 2}});
    ShowWindow(window);
    ExpectFileDialog(pdf_);
    Click(window, u"cmdPrintPage"_qs);
    // Printing the current page writes it once, whatever extra copies the destination asks for.
    EXPECT_EQ(PagesInPdf(pdf_), 1);
    // An empty path stands for a file dialog left without a choice; nothing is printed, so the
    // preview has to stay open.
    ExpectFileDialog({});
    Click(window, u"cmdPrintAll"_qs);
    EXPECT_TRUE(window.isVisible());

    // The single page printed earlier is removed, so the count below can only come from printing
    // all.
    DeleteFile(pdf_);
    ExpectFileDialog(pdf_);
    Click(window, u"cmdPrintAll"_qs);
    // Two extra copies of the two test pages come on top of the full three pages, 7 in all.
    EXPECT_EQ(PagesInPdf(pdf_), 2 * 2 + 3);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Choice(), PreviewChoice::Printed);
}

TEST_F(PrintWindows, TheNextPdfIsProposedInTheFolderOfTheLast) {
    // As for the second version of a print: the folder chosen for the first is where the next dialog opens.
    const QString chosen = folder_.filePath(u"versions"_qs);
    ASSERT_TRUE(QDir().mkpath(chosen));
    ExpectFileDialog(QDir(chosen).filePath(u"Version A.pdf"_qs));
    ASSERT_EQ(SaveAsPdf(nullptr, ThreePages(), u"Version A"_qs), PdfOutcome::Saved);
    // Filled in by the handler while SaveAsPdf runs, and so read only after that call has
    // returned.
    QString proposed;
    ExpectModal(u"frmFileDialog"_qs, [&](QWidget& window) {
        proposed = Child<QLineEdit>(window, u"txtPath"_qs).text();
        static_cast<QDialog&>(window).reject();
    });
    EXPECT_EQ(SaveAsPdf(nullptr, ThreePages(), u"Version B"_qs), PdfOutcome::Cancelled);
    // The path box holds the folder alone, without the name Version B.
    EXPECT_EQ(proposed, QDir(chosen).absolutePath());
}

TEST_F(PrintWindows, ExtraCopiesHoldTheTestPagesOnly) {
    const PageDocument document = ThreePages();
    // PagesToPrint returns pointers into the document's own pages, so a repeated page is the same
    // pointer again and the document must outlive the list.
    const Page* first = document.Pages.data();
    // The extra copies come first, pages 1 and 2 twice over, and then the whole document, so page
    // 3 appears once.
    EXPECT_EQ(PagesToPrint(document, {.ExtraCopies = 2, .TestPageCount = 2}),
              (std::vector{first, first + 1, first, first + 1, first, first + 1, first + 2}));
}

TEST_F(PrintWindows, TheOfficeEditionExportsTheSummaryAndAPdf) {
    PreviewOptions options{.UnitName = u"Version"_qs, .OfficeEdition = true, .AsksForClassification = true};
    PrintPreviewWindow bare(nullptr, installation_, ThreePages(), options);
    ShowWindow(bare);
    Screenshot(bare, u"preview-office"_qs);
    // Without a question summary the export answers with a message and opens no file dialog.
    ExpectMessage(u"Question Summary was not printed."_qs);
    Click(bare, u"btnExportToCSV"_qs);

    options.QuestionSummary = u"#,QID#\r\n\r\n1,12"_qs;
    PrintPreviewWindow window(nullptr, installation_, ThreePages(), options);
    ShowWindow(window);
    ExpectFileDialog(folder_.filePath(u"summary.csv"_qs));
    Click(window, u"btnExportToCSV"_qs);
    // The blank line inside the summary is kept, and a line end is added after its last row.
    EXPECT_EQ(ReadFileBytes(folder_.filePath(u"summary.csv"_qs)), "#,QID#\r\n\r\n1,12\r\n");
    ExpectFileDialog(pdf_);
    Click(window, u"btnPrintToPDF"_qs);
    EXPECT_EQ(PagesInPdf(pdf_), 3);
}

TEST_F(PrintWindows, APreviewPaneFitsThePrintedPartToItsWidth) {
    PageView pane;
    pane.FitToContent();
    pane.SetDocument(CalibrationCheck(0));
    pane.resize(400, 160);
    ShowWindow(pane);
    Screenshot(pane, u"preview-pane"_qs);
    // Kept before the second resize, since each resize fits the zoom anew. The wide pane shows
    // that fitting stops at 125 percent instead of filling 2000 pixels.
    const int narrow = pane.Zoom();
    pane.resize(2000, 160);
    EXPECT_LT(narrow, 100);
    EXPECT_EQ(pane.Zoom(), 125);
}

// A pane that its window squeezes shows the first line of the page whole, or nothing: never the top of its letters.
TEST_F(PrintWindows, APreviewPaneShowsItsFirstRowWholeOrNotAtAll) {
    // Which rows of pixels hold ink, from the top of the pane down.
    const auto inked = [](PageView& pane, int height) {
        pane.resize(400, height);
        // Delivers pending layout requests to all objects now, so the grab below shows the pane
        // laid out for its new height without running an event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        const QImage shown = pane.viewport()->grab().toImage();
        std::vector<bool> rows;
        for (int y = 0; y < shown.height(); ++y) {
            bool ink = false;
            // One dark pixel settles a row, so the scan stops there. The limit of 160 leaves out
            // the pale edges of smoothed letters: a grey of 200 does not count, one of 120 does.
            for (int x = 0; x < shown.width() && !ink; ++x)
                ink = qGray(shown.pixel(x, y)) < 160;
            rows.push_back(ink);
        }
        return rows;
    };
    PageView pane;
    pane.FitToContent();
    pane.SetDocument(ThreePages());
    ShowWindow(pane);
    const std::vector<bool> whole = inked(pane, 300);
    const auto firstInk = std::ranges::find(whole, true);
    ASSERT_NE(firstInk, whole.end());
    // The first blank row below the first ink, which is also the least height that shows that line
    // whole. With ink in rows 12 to 20 this is 21, and a pane 21 pixels high holds rows 0 to 20.
    const auto firstRowEnd = std::find(firstInk, whole.end(), false) - whole.begin();
    int blank = 0;
    // Tries each height from a single pixel to a little past the end of the first line, so both
    // sides of the change from blank to whole are covered.
    for (int height = 1; height < firstRowEnd + 10; ++height) {
        const std::vector<bool> shown = inked(pane, height);
        if (std::ranges::find(shown, true) == shown.end()) {
            ++blank;
            continue;
        }
        EXPECT_GE(height, firstRowEnd) << "a sliver at " << height;
    }
    // At least one height must have left the pane empty.
    EXPECT_GT(blank, 0);
}

TEST_F(PrintWindows, CalibrationStoresOnlyAWholeNumber) {
    FontCalibrationWindow window(nullptr, installation_, kPdfFilePrinter);
    ShowWindow(window);
    Screenshot(window, u"calibration"_qs);
    // 40000 is a whole number but is refused with the same message as the other two. Both buttons
    // must refuse each text, and the check after the loops shows that nothing was stored on the
    // way.
    for (const QString& typed : {u"2.5"_qs, u"40000"_qs, u"up"_qs}) {
        TypeInto(window, u"txtCustom"_qs, typed);
        for (const QString& button : {u"cmdVerify"_qs, u"cmdSave"_qs}) {
            ExpectMessage(u"whole number"_qs);
            Click(window, button);
        }
    }
    EXPECT_EQ(Setting(u"QylFontOffset"_qs), QString());

    // Choosing from the offset list replaces the custom entry, whose last text was "up", so both
    // buttons now go through and saving stores the listed -10.
    QTest::keyClick(&Child(window, u"cmbOffset"_qs), Qt::Key_Up);
    ExpectFileDialog(pdf_);
    Click(window, u"cmdVerify"_qs);
    EXPECT_EQ(PagesInPdf(pdf_), 1);
    Click(window, u"cmdSave"_qs);
    EXPECT_EQ(Setting(u"QylFontOffset"_qs), u"-10"_qs);
}

TEST(FontCalibration, TheVerifySheetShowsSignsOfTheCalibratedFont) {
    const auto marks = MarksOf<TextMark>(CalibrationCheck(30).Pages.at(0));
    const auto signs =
        std::ranges::find(marks, kSignFontName, [](const TextMark& mark) { return mark.Face->Font().Family; });
    // Stops the test here if no mark uses the sign font, because the next line dereferences the
    // iterator.
    ASSERT_NE(signs, marks.end());
    // The mark's text is turned into the characters that the sign font draws for it before it is
    // compared.
    EXPECT_EQ(DrawnText(kSignFontName, signs->Text), u"×÷±∞√π"_qs);
}

TEST(FontCalibration, EachSampleLineIsRaisedByItsOffset) {
    const PageDocument sample = CalibrationSample();
    KeepPages(sample, u"calibration"_qs);
    const auto marks = MarksOf<TextMark>(sample.Pages.at(0));
    for (std::size_t line = 0; line < 21; ++line) {
        const int offset = -80 + 10 * static_cast<int>(line);
        EXPECT_EQ(marks.at(3 * line).Text, u"Using Offset of %1: Times"_qs.arg(offset));
        // Page coordinates grow downwards, so a positive offset is subtracted to raise the signs:
        // 120 puts them 120 units above the label's baseline, and -80 puts them 80 below it.
        EXPECT_EQ(marks.at(3 * line + 1).Baseline.y(), marks[3 * line].Baseline.y() - offset);
        EXPECT_EQ(marks[3 * line + 1].Face->Font().Family, kSignFontName);
    }
}

}  // namespace
