/*
 * Works through the vault page of stored exams: preview, summary, way out, and its look on a small
 * screen and in a large font. Previewing loads the stored exam into the shared work, so the tests
 * can read there which exam and which print options were used. Settings that shape the window are
 * stored before it is built.
 */
#include <gtest/gtest.h>

#include <QTableView>
#include <QTest>

#include "support/modal_script.h"
#include "support/test_tovrel.h"
#include "support/windows.h"

namespace {

TEST(VaultSuiteTest, PrintsAStoredExamAsStoredAndSummarisesIt) {
    const TestInstallation sample;
    TestTovrel tovrel(sample);
    MainWindow& window = tovrel.Window();
    // Both orders start as Scramble, so that finding AsIs after the preview proves that the stored
    // exam reset them.
    tovrel.Work().Printing.Order = QuestionOrder::Scramble;
    tovrel.Work().Printing.Answers = AnswerOrdering::Scramble;
    Click(window, u"mnuVault"_qs);
    Screenshot(window, u"tovrel-vault"_qs);

    ExpectModal(u"frmPrint"_qs, [](QWidget& suite) {
        Click(suite, u"cmdPreview"_qs);
        Click(suite, u"cmdBack"_qs);
    });
    // This dialog opens from inside the print dialog above, when its Preview button is clicked.
    // The print dialog goes on to Back once the preview is closed.
    ExpectModal(u"frmPreview"_qs, [](QWidget& preview) {
        Screenshot(preview, u"tovrel-vault-preview"_qs);
        preview.close();
    });
    Click(window.FrontPage(), u"btnPreview"_qs);
    EXPECT_EQ(tovrel.Work().Exam.Id(), ExamId(20000));
    EXPECT_EQ(tovrel.Work().Printing.Order, QuestionOrder::AsIs);
    EXPECT_EQ(tovrel.Work().Printing.Answers, AnswerOrdering::AsIs);

    ExpectModal(u"frmExamInfo"_qs, [](QWidget& summary) {
        Screenshot(summary, u"tovrel-summary"_qs);
        Click(summary, u"btnPrint"_qs);
        Click(summary, u"btnBack"_qs);
    });
    // The print dialog is reached from the summary this time, and the summary's script continues
    // with Back after it closes.
    ExpectModal(u"frmPrint"_qs, [](QWidget& suite) { Click(suite, u"cmdBack"_qs); });
    Click(window, u"mnuSummary"_qs);
    Click(window.FrontPage(), u"btnExit"_qs);
    EXPECT_EQ(window.Stage(), WorkStage::Study);
}

// On a projector of 800x600 the page, over the Study, needs no scrolling: Exit, at its foot, and the office edition's
// Graph, at the end of the toolbar, are in sight.
TEST(VaultSuiteTest, StandsWholeOnASmallScreen) {
    const TestInstallation sample;
    sample.Home().SetOfficeEdition(true);
    TestTovrel tovrel(sample);
    MainWindow& window = tovrel.Window();
    window.ShowVault();
    // resize() sets the size without the window frame, so 792 by 568 is left for the contents and
    // the rest of the screen for the frame.
    window.resize(800 - 8, 600 - 32);
    for (const QString& name : {u"btnExit"_qs, u"btnGraph"_qs}) {
        const QWidget& button = Child(window.FrontPage(), name);
        // The visible region leaves out whatever a parent or the window edge cuts off, so it
        // equals the button's rectangle only when the whole button shows. The wait lets the layout
        // follow the resize.
        EXPECT_TRUE(QTest::qWaitFor([&] { return button.visibleRegion().boundingRect() == button.rect(); }))
            << qPrintable(name) << " shows " << button.visibleRegion().boundingRect().width() << "x"
            << button.visibleRegion().boundingRect().height() << " of " << button.width() << "x" << button.height();
    }
    EXPECT_TRUE(ColumnsReadWhole(Child<QTableView>(window.FrontPage(), u"tgExams"_qs)));
    Screenshot(window, u"tovrel-vault-small"_qs);
}

TEST(VaultSuiteTest, BoxesAndButtonsTakeTheDataEntryFont) {
    const TestInstallation sample;
    sample.Home().SetSetting(u"Data Entry"_qs, u"FontName"_qs, u"Times New Roman"_qs);
    sample.Home().SetSetting(u"Data Entry"_qs, u"FontSize"_qs, u"18"_qs);
    TestTovrel tovrel(sample);
    tovrel.Window().ShowVault();
    Screenshot(tovrel.Window(), u"tovrel-vault-large"_qs);
    for (const QString& name : {u"txtExam"_qs, u"btnSaveToDisk"_qs}) {
        // QFontInfo tells which font is really used, not which was asked for. Times New Roman is
        // replaced by Liberation Serif here, so the test needs that font on the machine.
        const QFontInfo font = Child(tovrel.Window().FrontPage(), name).fontInfo();
        EXPECT_EQ(font.family(), u"Liberation Serif"_qs);
        EXPECT_EQ(font.pointSize(), 18);
    }
}

}  // namespace
