#include <gtest/gtest.h>

#include "support/modal_script.h"
#include "support/test_tovrel.h"
#include "support/windows.h"

namespace {

TEST(StudyPageTest, ATestBuiltByIdGoesOnToTheSelectionAndOutlastsWritingQuestions) {
    const TestInstallation sample;
    TestTovrel tovrel(sample);
    MainWindow& window = tovrel.Window();
    ExpectModal(u"frmQuestIDs"_qs, [](QWidget& dialog) {
        TypeInto(dialog, u"txtQuestID"_qs, u"101"_qs);
        Click(dialog, u"cmdAdd"_qs);
        Click(dialog, u"cmdPreview"_qs);
        Click(dialog, u"cmdPrint"_qs);
        TypeInto(dialog, u"txtQuestID"_qs, u"102"_qs);
        Screenshot(dialog, u"build_by_id"_qs);
        Click(dialog, u"cmdEnd"_qs);
    });
    ExpectModal(u"frmPreview"_qs, [](QWidget& preview) { preview.close(); });
    ExpectModal(u"frmPrint"_qs, [](QWidget& suite) { Click(suite, u"cmdBack"_qs); });
    ExpectMessage(u"Did you want to add question 102"_qs, u"Yes"_qs);
    Click(window.FrontPage(), u"btnBuildById"_qs);
    EXPECT_EQ(window.Stage(), WorkStage::Selection);
    EXPECT_EQ(tovrel.Work().Exam.QuestionCount(), 2);

    ExpectModal(u"frmMain"_qs, [](QWidget& editor) { editor.close(); });
    ExpectMessage(u"save your changes to the question"_qs, u"No"_qs);
    Click(window, u"mnuCreate"_qs);
    EXPECT_EQ(tovrel.Work().Exam.QuestionCount(), 2);
    EXPECT_TRUE(tovrel.Work().Exam.IsChanged());
}

}  // namespace
