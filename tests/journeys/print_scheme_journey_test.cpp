#include <gtest/gtest.h>

#include <QComboBox>

#include "exams/exam_saving.h"
#include "printing/schemes/scheme_store.h"
#include "support/modal_script.h"
#include "support/test_tovrel.h"
#include "support/windows.h"

namespace {

/// Opens the Printing Suite from the Select Questions Suite, and leaves it again.
void VisitPrintingSuite(TestTovrel& tovrel, const QString& scheme, const std::function<void(QWidget&)>& work) {
    tovrel.Window().ShowSelection(Arrival::ReviewExam);
    ExpectModal(u"frmPrint"_qs, [&](QWidget& suite) {
        EXPECT_EQ(Child<QComboBox>(suite, u"cboPrintOpt"_qs).currentText(), scheme);
        work(suite);
        Click(suite, u"cmdBack"_qs);
    });
    Click(tovrel.Window().FrontPage(), u"btnPrint"_qs);
}

}  // namespace

TEST(PrintSchemeJourney, AnExamGetsTheDefaultSchemeOrKeepsItsOwnOptions) {
    const TestInstallation installation;
    const PrintSchemeStore schemes(installation.Course());
    schemes.SaveOwn(UserId(7), u"A colleague's"_qs, {}, true);
    schemes.SaveOwn(UserId(1), u"Mine"_qs, {}, true);
    ExamId exam;
    {
        TestTovrel tovrel(installation);
        Workspace& work = tovrel.Work();
        work.Exam.AddAll({QuestionId(101), QuestionId(102)}, work.Course.Bank());
        SaveAsNewExam(work.Exams, {.Name = u"Quiz"_qs, .Date = {2025, 6, 2}});
        VisitPrintingSuite(tovrel, u"Mine (your default)"_qs,
                           [](QWidget& suite) { TypeInto(suite, u"txtHeaderCenter0"_qs, u"Make-up Quiz"_qs); });
        SaveAsNewExam(work.Exams, {.Name = u"Make-up"_qs, .Date = {2025, 6, 9}});
        exam = work.Exam.Id();
        work.Autosave.Discard();
    }

    TestTovrel tovrel(installation);
    Workspace& work = tovrel.Work();
    work.Exams.Store().Retrieve(exam, 0, work.Exam);
    VisitPrintingSuite(tovrel, u"(Saved Scheme for this Exam)"_qs, [](QWidget& suite) {
        ExpectModal(u"frmPreview"_qs, [](QWidget& preview) { Click(preview, u"cmdCancel"_qs); });
        Click(suite, u"cmdPreview"_qs);
    });
    EXPECT_EQ(work.Printing.Header1.Center, u"Make-up Quiz"_qs);
}
