/*
 * Works the program's windows in-process to follow print options through an exam's life: set in
 * the Printing Suite, stored with the exam, and found again when it is retrieved. Windows that
 * block are scripted beforehand: an expectation is set up first, then the click that opens the
 * window, and the script closes it so that the click can return. Previews are compared by the text
 * of their pages, and the catalogue is also printed to files.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDirIterator>

#include "exams/exam_saving.h"
#include "platform/pages/ui/page_view.h"
#include "platform/system/files.h"
#include "printing/schemes/scheme_list.h"
#include "printing/schemes/scheme_store.h"
#include "support/modal_script.h"
#include "support/page_marks.h"
#include "support/test_print.h"
#include "support/test_tovrel.h"
#include "support/windows.h"
#include "trees/ui/family_tree.h"
#include "trees/ui/family_tree_group.h"

namespace {

/// Opens the Printing Suite from the Select Questions Suite, and leaves it again.
void VisitPrintingSuite(TestTovrel& tovrel, const QString& scheme, const std::function<void(QWidget&)>& work) {
    // The script is in place before btnPrint is clicked, since the click does not return until the
    // suite closes. The caller's work runs while the suite is open, so leaving it has to come
    // last.
    tovrel.Window().ShowSelection(Arrival::ReviewExam);
    ExpectModal(u"frmPrint"_qs, [&](QWidget& suite) {
        EXPECT_EQ(Child<QComboBox>(suite, u"cboPrintOpt"_qs).currentText(), scheme);
        work(suite);
        Click(suite, u"cmdBack"_qs);
    });
    Click(tovrel.Window().FrontPage(), u"btnPrint"_qs);
}

// Copies the document out before the preview is cancelled. The script keeps a reference to pages,
// so the caller's variable must still exist when the preview opens.
void ExpectPreview(PageDocument& pages) {
    ExpectModal(u"frmPreview"_qs, [&pages](QWidget& preview) {
        pages = Child<PageView>(preview, {}).Document();
        Click(preview, u"cmdCancel"_qs);
    });
}

}  // namespace

TEST(PrintSchemeJourney, AnExamGetsTheDefaultSchemeOrKeepsItsOwnOptions) {
    const TestInstallation installation;
    const PrintSchemeStore schemes(installation.Course());
    // Two users each have a default scheme. The suite must open with the one of user 1, "Mine",
    // and not with the colleague's.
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
        // Saved after the header was typed, unlike Quiz, and its id is the one kept. The second
        // half starts a new TestTovrel on the same installation, so the header can reach it only
        // through what was stored.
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

TEST(PrintSchemeJourney, ScrambledVersionsGoIntoTheVaultAndComeBackAlike) {
    const TestInstallation installation;
    TestTovrel tovrel(installation);
    Workspace& work = tovrel.Work();
    const ExamId exam(20000);
    work.Exams.Store().Retrieve(exam, 0, work.Exam);

    std::array<PageDocument, 2> versions;
    VisitPrintingSuite(tovrel, kSharedSchemeCaption, [&](QWidget& suite) {
        // Setting the index from code would not send activated, which Qt keeps for a user's
        // choice, so the signal is sent by hand. Index 1 is the second entry, and two previews are
        // expected to follow.
        emit Child<QComboBox>(suite, u"cboNumVersions"_qs).activated(1);
        for (const char* option : {"optQuestionOrder2", "optAnswerOrder1", "chkMultChoiceFirst"})
            Click(suite, QString::fromUtf8(option));
        // The previews fill the array in the order they open, so versions[1] holds the second
        // version.
        std::ranges::for_each(versions, ExpectPreview);
        ExpectMessage(u"multiple versions"_qs, u"Yes"_qs);
        // The exam came from the store, so saving it meets the question about overwriting. These
        // answers are set up before cmdSaveVault, whose click brings the boxes.
        ExpectModal(u"frmSaveExam"_qs, [](QWidget& dialog) {
            ExpectMessage(u"already exists"_qs, u"Yes"_qs);
            ExpectMessage(u"Test updated."_qs);
            ExpectMessage(u"also like to save the test to disk"_qs, u"No"_qs);
            Click(dialog, u"cmdSaveVault"_qs);
        });
        Click(suite, u"cmdPreview"_qs);
    });
    KeepPages(versions[1], u"version_b"_qs);

    // Emptied so that the questions compared at the end can only come from the later Retrieve.
    work.Exam.Clear();
    tovrel.Window().ShowSelection(Arrival::Opened);
    Child<FamilyTreeGroup>(tovrel.Window().FrontPage(), u"ftgTrees"_qs).CurrentFamilyTree().SelectStandard({1, 6});
    PageDocument catalogue;
    ExpectPreview(catalogue);
    Click(tovrel.Window().FrontPage(), u"mnuCatalogueUnitGroups"_qs);
    KeepPages(catalogue, u"catalogue_groups"_qs);
    EXPECT_FALSE(FlatText(catalogue).contains(u"Answer Key"));

    const QString root = installation.ScratchPath(u"catalogue"_qs);
    ASSERT_TRUE(QDir().mkpath(root));
    // From here the catalogue goes to files in the chosen folder instead of a preview, so a file
    // dialog is scripted and no preview.
    Click(tovrel.Window().FrontPage(), u"mnuOutputPostscript"_qs);
    ExpectFileDialog(root);
    Click(tovrel.Window().FrontPage(), u"mnuCatalogueSuite"_qs);
    // QDirIterator promises no order, so whichever file comes first is checked for the "%!PS" that
    // opens a PostScript file.
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(files.hasNext());
    EXPECT_TRUE(ReadFileBytes(files.next()).startsWith("%!PS"));

    PageDocument again;
    // Retrieved with 1 where the start of the test used 0: this is the second version, to be
    // compared with versions[1].
    work.Exams.Store().Retrieve(exam, 1, work.Exam);
    VisitPrintingSuite(tovrel, u"(Saved Scheme for this Exam)"_qs, [&](QWidget& suite) {
        ExpectPreview(again);
        Click(suite, u"cmdPreview"_qs);
    });
    EXPECT_EQ(FlatText(again), FlatText(versions[1]));
}
