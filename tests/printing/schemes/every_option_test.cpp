/*
 * Drives the printing window one option at a time and compares digests of the laid-out pages
 * before and after, so that an option that leaves the paper unchanged fails. The tables give each
 * option the steps that first make it matter. Output lays out the pages from the current Settings,
 * and MarkWriter turns their marks into bytes for the digest. Options in the first table must also
 * survive a save, a restart and a reload with the same scheme text and the same pages; those in
 * the second need only change the pages.
 */
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDataStream>

#include "printing/job/lay_out_print_job.h"
#include "printing/schemes/exam_versions.h"
#include "printing/schemes/scheme_text.h"
#include "printing/schemes/suite_fixture.h"

namespace {

/// A click or, with a text, an entry.
struct Step {
    const char* Control;
    const char* Text = nullptr;
};

/// The last step is the option under test; those before it give it something to act on.
using Steps = std::vector<Step>;

const Step kHeader{"txtHeaderLeft0", "Name:"};
const Step kSpaces{"chkLinesOn0"};
const Step kSheet{"chkTeacherStudentAnswer0"};
const Step kByCategory{"chkQuestionGenealogy1"};

// A row with several steps is measured against the pages that its earlier steps give. For
// {kSpaces, txtSpacingMC 2, optDisplayMCLines0} the first digest already has the lines and the
// spacing, so the last press alone must account for the difference.
const std::vector<Steps> kStoredOptions{
    {{"chkExam"}},
    {{"optExam1"}},
    {{"optExam2"}},
    {{"chkBoldCorrectAnswers"}},
    {kSheet},
    {{"chkTeacherStudentAnswer1"}},
    {{"optTeacherStudentAnswer0"}},
    {{"optTeacherStudentAnswer1"}},
    {{"chkReferenceTables"}},
    {{"chkQuestionIDList0"}},
    {{"chkQuestionIDList1"}},
    {{"chkQuestionGenealogy0"}},
    {kByCategory},
    {{"chkQuestionGenealogy2"}},
    {kByCategory, {"ckStatePrint"}},
    {kByCategory, {"ckStatePrint"}, {"ckZorvanePrint"}},
    {{"ckPrintStandardsAbove"}},
    {{"cboNumVersions", "2"}},
    {{"txtBeginQuestNumber", "25"}},
    {{"chkPageNumber1"}, {"txtBeginPageNumber", "7"}},
    {{"optQuestionOrder1"}},
    {{"optQuestionOrder2"}},
    {{"chkMultChoiceFirst"}},
    {{"optAnswerOrder1"}},
    {kHeader},
    {{"txtHeaderCenter0", "Unit 3 <b> & more"}},
    {{"txtHeaderRight1", "Date:"}},
    {kHeader, {"optHeaderLine21"}},
    {{"txtHeaderCenter0", "Unit 3"}, {"optHeaderLine22"}},
    {{"txtFooterRight", "Good luck"}},
    {{"chkHeaderFooterLines"}},
    {{"cboNumVersions", "2"}, {"optVersionNumber1"}},
    {{"optQuestNumFormat0"}},
    {{"optQuestNumFormat3"}},
    {{"optQuestNumFormat4"}},
    {{"optQuestNumFormat4"}, {"optQuestNumFormat5"}},
    {{"optQuestNumFormat6"}},
    {{"chkShowAnswerBlanks"}},
    {{"chkShowQuestionID"}},
    {{"optAnswerChoices0"}},
    {{"optAnswerChoices1"}, {"optAnswerChoices2"}},
    {{"optAnswerChoicesLayout0"}},
    {{"optAnswerChoicesLayout2"}},
    {{"optAnswerChoicesFormat1"}},
    {{"chkImageAnswersAboveChoices"}},
    {{"optQuestSpacing1"}},
    {{"optAnswerSpacing3"}},
    {kSpaces},
    {kSpaces, {"txtSpacingCR", "6"}},
    {kSpaces, {"optDisplayCRLines0"}},
    {kSpaces, {"txtSpacingMC", "2"}},
    {kSpaces, {"txtSpacingMC", "2"}, {"optDisplayMCLines0"}},
    {kSheet, {"txtSpacingCR", "6"}, {"chkLinesOn1"}},
    {{"cboTestFont", "Arial"}},
    {{"cboTestFontSize", "9"}},
    {{"chkTestFontBold"}},
    {{"cboQuestFont", "Arial"}},
    {{"chkQuestFontBold"}},
    {{"cboQuestNumberFontSize", "14"}},
    {{"chkQuestNumberFontBold"}},
    {{"cboAnswerFont", "Courier New"}},
    {{"chkAnswerFontBold"}},
    {{"cboAnswerChoiceFontSize", "8"}},
    {{"chkAnswerChoiceFontBold"}},
    {kHeader, {"cboHeaderFont", "Arial"}},
    {kHeader, {"cboHeaderFontSize", "10"}},
    {kHeader, {"chkHeaderFontBold"}},
    {{"chkDiagonalFractions"}},
};

// These rows are not saved and reloaded by the test that uses them; an option that a scheme should
// keep belongs in the table above.
const std::vector<Steps> kOptionsOfOneVisit{
    {{"cboPaperSize", "Legal"}},
    {{"cboLineSpacing", "1.5"}},
    {{"chkMaxAnswers"}, {"cboMaxAnswers", "3"}},
    {{"chkQuesOnly"}},
    {{"optQuestionOrder3"}},
    {kHeader, {"chkExtraSpace"}},
    {kByCategory, {"cmbStates", "General"}},
};

// One overload for each kind of mark that std::visit can meet; a new kind in PageMark does not
// compile until it has one here. What an overload leaves out cannot make two digests differ.
struct MarkWriter {
    QDataStream& Out;

    // The face goes in as an address, so digests can be compared only within one run of the
    // program, and the comparison after Restart needs the same face at the same address.
    void operator()(const TextMark& mark) { Out << mark.Baseline << mark.Text << quint64(quintptr(mark.Face)); }
    void operator()(const LineMark& mark) { Out << mark.Line; }
    // A box without a fill is written as an invalid colour, which keeps the number of fields the
    // same for each box.
    void operator()(const BoxMark& mark) { Out << mark.Box << mark.Round << mark.Fill.value_or(QColor()); }
    void operator()(const PictureMark& mark) { Out << mark.Box; }
};

class EveryOptionTest : public testing::Test, protected SuiteFixture {
protected:
    // Replaces the exam with questions 101 to 252, up to 152 of them; an id that cannot be added
    // is passed over without failing.
    EveryOptionTest() {
        Exam.Clear();
        for (int id = 101; id <= 252; ++id)
            (void)Exam.Add(QuestionId(id), Context.Bank());
    }

    // The pointer decides, not the length: an empty text would still be an entry, and only a null
    // one makes the step a press.
    void Take(const Step& step) {
        step.Text ? Enter(QString::fromUtf8(step.Control), QString::fromUtf8(step.Text))
                  : Press(QString::fromUtf8(step.Control));
    }

    /// A digest of all that the last version puts on paper.
    QByteArray Output() {
        // Seeded afresh on each call, so that two digests of the same settings shuffle alike and a
        // difference comes from the option.
        RandomSource random(1);
        // The list of planned versions is a temporary that lives until this statement ends, so the
        // reference from back() must not be kept beyond it. The list must not be empty.
        const PrintResult result = LayOutPrintJob({Context.Course, Settings, random, pictures_},
                                                  PlanExamVersions(Context.Course, Exam, Settings).back());
        // EXPECT rather than ASSERT, since a fatal assertion returns void and this function
        // returns a digest.
        EXPECT_TRUE(result) << qPrintable(result.Error);
        QByteArray marks;
        QDataStream out(&marks, QIODevice::WriteOnly);
        for (const Page& page : result.Document.Pages) {
            out << page.Paper;
            for (const PageMark& mark : page.Marks)
                std::visit(MarkWriter{out}, mark);
        }
        return QCryptographicHash::hash(marks, QCryptographicHash::Md5).toHex();
    }

    QByteArray ExpectToChangeOutput(const Steps& steps) {
        // The list needs at least one step. With exactly one, nothing is taken here and the first
        // digest shows the pages as they were.
        std::for_each(steps.begin(), steps.end() - 1, [this](const Step& step) { Take(step); });
        const QByteArray before = Output();
        Take(steps.back());
        const QByteArray after = Output();
        EXPECT_NE(after, before) << steps.back().Control << " has no effect";
        return after;
    }

private:
    PrintPictureSource pictures_ = CachedPrintPictures(Context.Course);
};

}  // namespace

TEST_F(EveryOptionTest, ChangesThePagesAndSurvivesInASavedScheme) {
    Open();
    for (const Steps& steps : kStoredOptions) {
        SCOPED_TRACE(steps.back().Control);
        const QByteArray output = ExpectToChangeOutput(steps);
        const QString stored = FormatPrintScheme(Settings);
        EXPECT_EQ(TextOf(u"cboPrintOpt"_qs), u"(Current Scheme)"_qs);

        // Saved as the default, so that Open after the restart loads it unasked. The delete at the
        // end of the pass removes it again; the window stays open, and the next row starts from
        // what the delete leaves.
        ExpectSaveAs(u"Mine"_qs, true);
        Press(u"cmdPrintOptSave"_qs);
        Restart();
        Open();
        EXPECT_EQ(FormatPrintScheme(Settings), stored);
        EXPECT_EQ(Output(), output);
        Press(u"cmdPrintOptDelete"_qs);
    }
}

TEST_F(EveryOptionTest, OfOneVisitOrOfTheOfficeChangesThePages) {
    Installed.Home().SetOfficeEdition(true);
    for (const Steps& steps : kOptionsOfOneVisit) {
        // Nothing is deleted between these rows, so a restart keeps the steps of one row out of
        // the next.
        Restart();
        Open();
        ExpectToChangeOutput(steps);
    }
}
