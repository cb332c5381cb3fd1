/*
 * Drives the catalogue, the tree report and the prompt that follows printing as a user would, with
 * scripted answers to the windows they open. An expected message, file dialog or window is
 * registered before the call that opens it, since that call does not return until the window is
 * closed. The checks then look at the outcome, the files and settings written, and the state of
 * the exam.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>

#include "platform/pages/ui/printers.h"
#include "printing/job/lay_out_print_job.h"
#include "printing/job/ui/catalogue_print.h"
#include "printing/reports/ui/save_after_print.h"
#include "printing/reports/ui/tree_report_preview.h"
#include "support/exam_fixture.h"
#include "support/modal_script.h"
#include "support/test_print.h"
#include "support/windows.h"

namespace {

using testing::ElementsAre;

// Questions 3 and 12 form a group with 7 between them by id, which lets the order tests tell
// grouping from plain sorting. Subtopic 2 has no questions and serves the case where nothing is
// printed.
const QString kCourse =
    uR"(
tree: 1 Science
# 2 Empty
# 3 Full
question: 3 Three?
passage: the passage.
question: 7 Seven?
question: 12 Twelve?
group: 3
question: 20 Twenty?
)"_qs;

void ExpectDismissed(const QString& window, const QString& screenshot) {
    // The name is captured by value because the handler runs after this function has returned.
    ExpectModal(window, [screenshot](QWidget& dialog) {
        Screenshot(dialog, screenshot);
        dialog.close();
    });
}

TEST(Catalogue, GoesByIdAndKeepsGroupsTogetherAndAscending) {
    const TestInstallation installation(kCourse);
    const auto ids = [&](CatalogueGroups groups, const QuestionTest& usable = {}) {
        const OpenCourse& course = installation.Course();
        return ExamFixture::IdsOf(
            CatalogueRequest(course, SubtopicCatalogueQuestions(course, {1, 3}, groups, usable)).Entries);
    };
    // A group stands where its first member in the running order falls. Going up, that is 3, so 12
    // is pulled ahead of 7.
    EXPECT_THAT(ids(CatalogueGroups::Included), ElementsAre(3, 12, 7, 20));
    // Leaving groups out drops 3 and 12, and the filter drops 20.
    EXPECT_THAT(ids(CatalogueGroups::LeftOut, [](QuestionId id) { return id.Number() != 20; }), ElementsAre(7));
    installation.Home().SetSetting(u"Screen"_qs, u"Select Question Count Up"_qs, u"1"_qs);
    // Now ids run down, so the group is placed by its 12, after 20 and before 7, yet inside it 3
    // still precedes 12.
    EXPECT_THAT(ids(CatalogueGroups::Included), ElementsAre(20, 3, 12, 7));
}

TEST(Catalogue, IsWrittenIntoTheChosenFolderOrSaysWhyNot) {
    TestPrint print(kCourse);
    const auto write = [&](int node, const QString& root) {
        // The file's path comes from {3, 7}, which gives "Unit 03" and "07.pdf", and not from the
        // node whose questions are printed.
        return PrintSubtopicQuestions(nullptr, print.Context(), {1, node}, CatalogueGroups::Included, {},
                                      {.File = CatalogueFile{root, {3, 7}}});
    };
    const QString root = print.Home().TempFolder();
    print.Settings.PrinterName = u"Laser"_qs;
    ExpectMessage(u"The current printer is not"_qs, u"Cancel"_qs);
    EXPECT_FALSE(PreparePdfCatalogue(nullptr, print.Home(), print.Settings));
    // The question comes up again because Cancel left the printer as it was. Yes leads on to the
    // folder dialog, and both the PDF printer and the chosen folder are then kept.
    ExpectMessage(u"The current printer is not"_qs, u"Yes"_qs);
    ExpectFileDialog(root);
    EXPECT_EQ(PreparePdfCatalogue(nullptr, print.Home(), print.Settings), root);
    EXPECT_EQ(print.Settings.PrinterName, kPdfFilePrinter);
    EXPECT_EQ(print.Home().Setting(u"General"_qs, u"PDFCatLoc"_qs), root);

    EXPECT_EQ(write(3, root), CatalogueOutcome::Done);
    EXPECT_TRUE(QFile::exists(root + u"/Unit 03/Subtopics/07.pdf"_qs));
    ExpectMessage(u"in table StanQues."_qs);
    EXPECT_EQ(write(2, root), CatalogueOutcome::NothingPrinted);
    ExpectMessage(u"could not be created"_qs);
    // The root is an existing file here, so no folder can be made beneath it.
    EXPECT_EQ(write(3, print.Home().SettingsFile()), CatalogueOutcome::CancelledAll);
}

TEST(Catalogue, IsPreviewedWithoutKeyOrShuffling) {
    TestPrint print;
    print.Settings.Order = QuestionOrder::Scramble;
    print.Settings.Answers = AnswerOrdering::Scramble;
    print.Settings.TeacherAnswerKey = print.Settings.BoldCorrectAnswers = true;
    print.Settings.Header1.Left = u"User-made Questions"_qs;
    std::vector<QuestionId> ids;
    for (int id = 101; id <= 112; ++id)
        ids.emplace_back(id);

    const PrintSettings settings = CatalogueSettings(print.Settings);
    const PrintResult result =
        LayOutPrintJob({print.Course(), settings, print.Random}, CatalogueRequest(print.Course(), ids));
    // No pages follow the test pages, so the answer key asked for above was left out.
    EXPECT_EQ(result.Document.PageCount(), result.TestPageCount);
    EXPECT_TRUE(std::ranges::is_sorted(result.PrintedEntries(), {}, &SelectedQuestion::Id));
    ExpectDismissed(u"frmPreview"_qs, u"catalogue"_qs);
    EXPECT_EQ(PrintCatalogue(nullptr, print.Context(), ids), CatalogueOutcome::Done);
}

TEST(TreeReport, IsPreviewed) {
    const TestPrint print;
    ExpectDismissed(u"frmPreview"_qs, u"tree_report"_qs);
    PreviewTreeReport(nullptr, print.Course(), print.Settings, 1, u"General Science   [Zorvane]"_qs);
}

class SaveAfterPrint : public testing::Test, public ExamFixture {
protected:
    SaveAfterPrint() { Add({1, 2, 3}); }

    ExamEntries Reversed() const { return {Exam.Entries().rbegin(), Exam.Entries().rend()}; }

    ExamEntries WithAnswerOrder(const QString& order) const {
        ExamEntries entries = Exam.Entries();
        // Only the first entry changes, so the question order still equals the exam's.
        entries[0].AnswerOrder = order;
        return entries;
    }
};

TEST_F(SaveAfterPrint, NoLeavesTheExamAsItWasButForShuffledAnswers) {
    const ExamEntries before = Exam.Entries();
    // What was printed equals the exam, so no message is expected.
    PromptSaveAfterPrint(nullptr, Context, {before});

    ExpectMessage(u"multiple versions"_qs, u"No"_qs);
    // Two versions bring up the other question, even though one of them matches the exam.
    PromptSaveAfterPrint(nullptr, Context, {Reversed(), before});
    for (const ExamEntries& printed : {Reversed(), WithAnswerOrder(u"21"_qs)}) {
        ExpectMessage(u"has changed"_qs, u"No"_qs);
        PromptSaveAfterPrint(nullptr, Context, {printed});
    }
    // This has to be checked before the next prompt, which changes the exam: the answer order "21"
    // was not taken over, but "4321" is, even when the reply is No.
    EXPECT_EQ(Exam.Entries(), before);
    EXPECT_TRUE(Exam.PrintedVersions().empty());

    ExpectMessage(u"has changed"_qs, u"No"_qs);
    PromptSaveAfterPrint(nullptr, Context, {WithAnswerOrder(u"4321"_qs)});
    EXPECT_EQ(Exam.At(0).AnswerOrder, u"4321"_qs);
}

TEST_F(SaveAfterPrint, YesRenumbersTheVersionsAndOpensTheSaveWindow) {
    Exam.Renumber(11);
    ExpectMessage(u"multiple versions"_qs, u"Yes"_qs);
    ExpectDismissed(u"frmSaveExam"_qs, u"save_after_print"_qs);
    PromptSaveAfterPrint(nullptr, Context, {Reversed(), Exam.Entries()});
    // The versions wait to be saved as printed; the exam keeps the teacher's order.
    EXPECT_THAT(Ids(), ElementsAre(1, 2, 3));
    EXPECT_EQ(Exam.At(0).QuestionNumber, 11);
    // Stops the test here if no versions were kept, before the lines below index into them.
    ASSERT_EQ(Exam.PrintedVersions().size(), 2);
    EXPECT_EQ(Exam.PrintedVersions()[0].front().Id, QuestionId(3));
    // Question 3 leads the reversed version and takes 11, the number question 1 has in the exam,
    // so numbers follow the place in each version.
    EXPECT_EQ(Exam.PrintedVersions()[0].front().QuestionNumber, 11);
    // The save window was closed without saving, so the exam still counts as changed.
    EXPECT_TRUE(Exam.IsChanged());
}

}  // namespace
