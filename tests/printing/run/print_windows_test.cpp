/*
 * Drives the print windows as a user would: progress, shuffle prompt, preview, file dialog and
 * reference tables, and checks what the print commands return and write. A modal window holds up
 * the call that opens it, so each test first registers what to do in the coming windows, in the
 * order they will appear, and then makes the call. Catalogue files are checked without any window,
 * in a temporary folder.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

#include "exams/exam_store.h"
#include "platform/pages/ui/printers.h"
#include "printing/job/ui/print_run_window.h"
#include "printing/run/catalogue_folders.h"
#include "printing/run/reference_tables.h"
#include "printing/run/ui/reference_tables_dialog.h"
#include "support/modal_script.h"
#include "support/page_marks.h"
#include "support/test_print.h"
#include "support/windows.h"

namespace {

void ExpectPreview(const QString& button) {
    // The button is captured by value because the script runs later, when this function has
    // returned.
    ExpectModal(u"frmPreview"_qs, [=](QWidget& window) { Click(window, button); });
}

TEST(PrintRunWindowTest, ShowsProgressAndCancels) {
    PrintRunWindow window(nullptr, {.UnitName = u"Version"_qs, .Caption = u"Version B"_qs});
    window.setModal(false);
    ShowWindow(window);
    EXPECT_TRUE(window.Placing(0, 3));
    EXPECT_EQ(window.windowTitle(), u"Previewing Exam..."_qs);
    EXPECT_EQ(Child<QLabel>(window, u"lblStatus"_qs).text(), u"Previewing question 1 of 3..."_qs);
    // The gauge stands at 67 on the first of three questions, not at 33, so it does not show the
    // count of this pass alone.
    EXPECT_EQ(Child<QProgressBar>(window, u"Gauge"_qs).value(), 67);
    EXPECT_EQ(Child<QPushButton>(window, u"cmdActions"_qs).text(), u"&Cancel All"_qs);
    Screenshot(window, u"print_run"_qs);

    Click(window, u"cmdActions"_qs);
    // A false return is how the click reaches the layout, which asks before each question whether
    // to go on.
    EXPECT_FALSE(window.Placing(1, 3));
}

TEST(PrintRun, AsksBeforeShufflingAndStopsWhenAllVersionsAreCancelled) {
    TestPrint print(u"tree: 1 All\nquestion: 1 Which?\n- 1\n* 2\n- 3\n- 4\n- 5\nshuffle: prompt\n"_qs);
    print.Settings.Answers = AnswerOrdering::Scramble;
    print.Choose({1});
    // Each version brings a shuffle prompt and then a preview. Cancel ends the first version only;
    // Cancel All ends the second and keeps the third from starting, so three requests give two
    // outcomes.
    for (const QString& button : {u"cmdCancel"_qs, u"cmdCancelAll"_qs}) {
        ExpectModal(u"frmShuffle"_qs, [](QWidget& window) {
            Screenshot(window, u"shuffle_answers"_qs);
            Click(window, u"cmdNo"_qs);
        });
        ExpectPreview(button);
    }
    const auto outcomes = PrintVersions(nullptr, print.Context(), std::vector(3, print.Request), PrintTarget::Preview);
    ASSERT_EQ(outcomes.size(), 2);
    // The prompt was answered with No, so the choices keep their order in spite of Scramble.
    EXPECT_EQ(outcomes[0].Result.PrintedEntries().at(0).AnswerOrder, u"12345"_qs);
}

TEST(PrintRun, PrintsStraightToAFileButNothingOfAFailedJob) {
    TestPrint print;
    print.Settings.PrinterName = kPdfFilePrinter;
    print.ChooseRange(101, 105);
    const QString path = print.ScratchPath(u"test.pdf"_qs);
    ExpectFileDialog(path);
    EXPECT_TRUE(PrintTest(nullptr, print.Context(), print.Request, {.Target = PrintTarget::Printer}).Printed);
    EXPECT_TRUE(QFileInfo::exists(path));

    print.Choose({9999});
    // No file dialog is scripted here: with its one question missing, the job ends at the message.
    ExpectMessage(u"Unable to locate question ID 0009999"_qs);
    EXPECT_FALSE(PrintTest(nullptr, print.Context(), print.Request, {.Target = PrintTarget::Printer}).Printed);

    // A single question goes to the preview even though the settings still name the file printer.
    ExpectPreview(u"cmdCancel"_qs);
    EXPECT_EQ(PrintSingleQuestion(nullptr, print.Course(), print.Settings, QuestionId(107)), PreviewChoice::Cancelled);
}

TEST(PrintRun, OffersEachVersionAFileNamedAfterTheExam) {
    TestPrint print;
    print.Settings.PrinterName = kPdfFilePrinter;
    print.Settings.Answers = AnswerOrdering::Scramble;
    print.ChooseRange(101, 105);
    print.Request.Exam = ExamStore(print.Course()).Create({.Name = u"Cells: Unit 1"_qs, .Date = QDate(2026, 5, 4)});
    std::vector<PrintRequest> versions(2, print.Request);
    versions[1].Version = 1;
    for (const QString& offered : {u"Cells Unit 1 Version A.pdf"_qs, u"Cells Unit 1 Version B.pdf"_qs}) {
        // The name is copied into the script, which runs after the loop has ended; print outlives
        // it and can be held by reference. The colon of the exam's name is dropped from the file
        // name, and versions 0 and 1 become A and B.
        ExpectModal(u"frmFileDialog"_qs, [&, offered](QWidget& window) {
            EXPECT_EQ(Child<QLineEdit>(window, u"txtFileName"_qs).text(), offered);
            Child<QLineEdit>(window, u"txtFileName"_qs).setText(print.ScratchPath(offered));
            Click(window, u"btnOK"_qs);
        });
    }
    EXPECT_EQ(PrintVersions(nullptr, print.Context(), versions, PrintTarget::Printer).size(), 2);
    EXPECT_TRUE(QFileInfo::exists(print.ScratchPath(u"Cells Unit 1 Version B.pdf"_qs)));

    // One version of an exam stored in several is named after its version too.
    ExamStore(print.Course())
        .AppendRows(print.Request.Exam, {{.Question = QuestionId(101), .Number = 1, .Version = 0},
                                         {.Question = QuestionId(101), .Number = 1, .Version = 1}});
    // Only one version is printed now, but the exam's rows hold versions 0 and 1, so the B is
    // still needed to tell the files apart.
    ExpectModal(u"frmFileDialog"_qs, [](QWidget& window) {
        EXPECT_EQ(Child<QLineEdit>(window, u"txtFileName"_qs).text(), u"Cells Unit 1 Version B.pdf"_qs);
        static_cast<QDialog&>(window).reject();
    });
    // Turning down the file dialog still leaves an outcome for that version.
    EXPECT_EQ(PrintVersions(nullptr, print.Context(), {versions[1]}, PrintTarget::Printer).size(), 1);
}

TEST(ReferenceTables, PreviewsTheChosenOnes) {
    TestPrint print;
    ReferenceTablesDialog dialog(nullptr, print.Course(), print.Settings);
    ShowWindow(dialog);
    ExpectMessage(u"Please select some reference tables"_qs);
    Click(dialog, u"cmdPrint"_qs);

    Child<QListWidget>(dialog, u"lstreftables"_qs).item(1)->setSelected(true);
    Screenshot(dialog, u"reference_tables"_qs);
    ExpectPreview(u"cmdCancel"_qs);
    Click(dialog, u"cmdPrint"_qs);
    // Cancelling the preview leads back to the dialog, which stays open for another choice.
    EXPECT_TRUE(dialog.isVisible());

    const PageDocument document = LayOutReferenceTables(
        print.Course(), {ReferenceTableId(1), ReferenceTableId(77), ReferenceTableId(2)}, kLetterPaper);
    const std::vector<PictureMark> pictures = MarksOf<PictureMark>(document.Pages.at(0));
    // Table 77 yields no picture and does not stop the others, which stand one below the other on
    // the first page.
    ASSERT_EQ(pictures.size(), 2);
    EXPECT_GT(pictures[1].Box.top(), pictures[0].Box.bottom());
    KeepPages(document, u"reference_tables"_qs);
}

TEST(CatalogueFolders, FilesASectionUnderItsUnit) {
    // The folder's own name contains .ps, yet the first section must still come out as a PDF: the
    // last argument decides the format, not the path.
    const QTemporaryDir root(QDir::temp().filePath(u"units.ps.XXXXXX"_qs));
    const PageDocument document = PageCanvas().Finish();
    EXPECT_TRUE(WriteCatalogueSection(document, root.path(), {3, 7}, false));
    // A section with a name uses it as the file name; without one, the number is padded to two
    // digits, as in 07.
    EXPECT_TRUE(WriteCatalogueSection(document, root.path(), {3, 0, u"Group Questions"_qs}, true));
    EXPECT_EQ(QDir(root.filePath(u"Unit 03/Subtopics"_qs)).entryList(QDir::Files),
              QStringList({u"07.pdf"_qs, u"Group Questions.ps"_qs}));
}

}  // namespace
