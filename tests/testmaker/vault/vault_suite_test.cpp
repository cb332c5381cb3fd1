#include <gtest/gtest.h>

#include "support/modal_script.h"
#include "support/test_tovrel.h"
#include "support/windows.h"

namespace {

TEST(VaultSuiteTest, PrintsAStoredExamAsStoredAndSummarisesIt) {
    const TestInstallation sample;
    TestTovrel tovrel(sample);
    MainWindow& window = tovrel.Window();
    tovrel.Work().Printing.Order = QuestionOrder::Scramble;
    tovrel.Work().Printing.Answers = AnswerOrdering::Scramble;
    Click(window, u"mnuVault"_qs);
    Screenshot(window, u"tovrel-vault"_qs);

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
        Click(summary, u"btnBack"_qs);
    });
    Click(window, u"mnuSummary"_qs);
    Click(window.FrontPage(), u"btnExit"_qs);
    EXPECT_EQ(window.Stage(), WorkStage::Study);
}

}  // namespace
