/*
 * Drives the vault window through its widgets and checks what it lists and what it leaves in the
 * current exam. The fixture stores two exams, one of them in two versions, clears the current exam
 * and then opens the window, with callbacks that count or record in place of links to the rest of
 * the program. Tests pick a row and click a command, so row numbers follow the list's alphabetical
 * order. Messages, file dialogs and modal dialogs hold up the click that raises them, so each
 * answer is scripted beforehand.
 */
#include "testmaker/vault/ui/vault_window.h"

#include <gmock/gmock.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include "exams/exam_saving.h"
#include "exams/ui/exam_commands.h"
#include "support/exam_fixture.h"
#include "support/modal_script.h"
#include "support/windows.h"

namespace {

using testing::ElementsAre;

class VaultWindowTest : public testing::Test, public ExamFixture {
protected:
    /// Lists "Final (v1)", "Final (v2)" and "Quiz".
    VaultWindowTest() {
        Installed.Home().SetOfficeEdition(true);
        Quiz = Store(u"Quiz"_qs, {4, 5});
        Add({1, 2, 3});
        Exam.SetAnswerSpace({QuestionId(2), true, 12});
        // Saving comes after printing so that both versions go into the vault. The second has the
        // questions reversed, 1,2,3 to 3,2,1, and this is how later tests tell it from the first.
        PrintTwoVersions();
        SaveAsNewExam(Context, {u"Final"_qs, Time.Today(), u"Last year's final "_qs});
        Final = Exam.Id();
        // With nothing current, opening a stored exam raises no question about unsaved work, and a
        // blank id at the end of a test shows that no stored exam is current.
        Exam.Clear();

        // The callbacks capture the fixture and write to its members, so the window must not
        // outlive it.
        Window.emplace(Context,
                       VaultLinks{.ShowCurrentExam = [this] { ++TimesShown; },
                                  .PrintCurrentExam = [] {},
                                  .EditExam = [this](ExamId, int,
                                                     const ExamEntries& entries) { Edited.push_back(IdsOf(entries)); },
                                  .Leave = [] {}});
        Window->resize(1100, 680);
        ShowWindow(*Window);
    }

    QTableView& List() { return Child<QTableView>(*Window, u"tgExams"_qs); }
    QString Titles() {
        QStringList titles;
        for (int row = 0; row < List().model()->rowCount(); ++row)
            titles << List().model()->index(row, 0).data().toString();
        return titles.join(u',');
    }
    // Commands act on the selected row, so the selection has to come before the click.
    void Press(int row, const QString& command) {
        List().selectRow(row);
        Click(*Window, command);
    }
    // Recognises the version by its content, not by its title, so it also works after a rename or
    // in another installation. A failed ASSERT_THAT leaves this helper only; the calling test goes
    // on.
    void ExpectSecondVersionOfFinal(const CurrentExam& exam) {
        ASSERT_THAT(IdsOf(exam.Entries()), ElementsAre(3, 2, 1));
        EXPECT_EQ(exam.At(0).AnswerOrder, u"4321"_qs);
        EXPECT_THAT(exam.ShortAnswers(), ElementsAre(ShortAnswerEntry{QuestionId(2), true, 12}));
    }

    ExamId Quiz;
    ExamId Final;
    int TimesShown = 0;
    std::vector<std::vector<int>> Edited;
    // Declared last and so destroyed first, while the counters and the exam context that the
    // window refers to still exist.
    std::optional<VaultWindow> Window;
};

// Row 1 is the second version of "Final". The name belongs to the exam, so renaming from this row
// changes the titles of both versions.
TEST_F(VaultWindowTest, AVersionSurvivesRenamingRenumberingAndReview) {
    Screenshot(*Window, u"frmExams"_qs);
    Press(1, u"btnRename"_qs);
    TypeInto(*Window, u"txtExam"_qs, u"June final"_qs);
    TypeInto(*Window, u"txtDate"_qs, u"31/31/2024"_qs);
    // The refused date must leave the box open, since the test then corrects the date in the same
    // box and saves with Return.
    ExpectMessage(u"Invalid date entered."_qs);
    Click(*Window, u"btnSave"_qs);
    Screenshot(*Window, u"frmExams-renaming"_qs);
    TypeInto(*Window, u"txtDate"_qs, u"Jun 10, 2024"_qs);
    QTest::keyClick(&Child<QLineEdit>(*Window, u"txtDate"_qs), Qt::Key_Return);
    EXPECT_EQ(Titles(), u"June final (v1),June final (v2),Quiz"_qs);

    // Closing the input box changes nothing and raises no message. The same command is then run
    // again with a real number.
    ExpectModal(u"frmInputBox"_qs, [](QWidget& dialog) { dialog.close(); });
    Press(1, u"mnuOffset"_qs);
    ExpectModal(u"frmInputBox"_qs, [](QWidget& dialog) {
        TypeInto(dialog, u"txtOffset"_qs, u"51"_qs);
        Screenshot(dialog, u"frmInputBox"_qs);
        ExpectMessage(u"Question Numbers modified."_qs);
        Click(dialog, u"btnRemap"_qs);
    });
    Press(1, u"mnuOffset"_qs);

    Press(1, u"btnReview"_qs);
    EXPECT_EQ(TimesShown, 1);
    ExpectSecondVersionOfFinal(Exam);
    EXPECT_EQ(Exam.FirstNumber(), 51);
    // Versions count from zero here but from one in the titles, so 1 is "(v2)".
    EXPECT_EQ(Exam.Version(), 1);
}

// On a small projector the list still shows every column whole.
TEST_F(VaultWindowTest, TheListKeepsEveryColumnInSightOnASmallScreen) {
    Window->resize(800 - 8, 600 - 32);
    // Lets pending layout and resize events run before the columns are measured.
    QApplication::processEvents();
    EXPECT_TRUE(ColumnsReadWhole(List()));
}

// A source that says little leaves its room to the exams' names.
TEST_F(VaultWindowTest, ALongExamNameReadsWholeBesideAShortSource) {
    const QString name = u"Unit 4 Review: Photosynthesis"_qs;
    Store(name, {6});
    for (const int version : {0, 1})
        Context.Store().DeleteVersion(Final, version);
    // Once both versions of "Final" are gone, "Quiz" sorts before "Unit 4 Review" and is the row
    // that loses its source.
    ExpectMessage(u"Removed Source Exam Information."_qs);
    Press(0, u"mnuRemoveSource"_qs);
    Window->resize(800 - 8, 600 - 32);
    // Qt's item views pad text by the focus frame margin plus one pixel on either side, so a
    // column must be wider than the bare text by twice this amount.
    const int margin = List().style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &List()) + 1;
    const int needs = List().fontMetrics().horizontalAdvance(name) + 2 * margin;
    const QHeaderView& header = *List().horizontalHeader();
    // The column may get its width only after further events, so the check polls instead of
    // reading the size once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return header.sectionSize(VaultListModel::kExamColumn) >= needs; }))
        << header.sectionSize(VaultListModel::kExamColumn) << " of " << needs << ", the source "
        << header.sectionSize(VaultListModel::kSourceColumn);
    Screenshot(*Window, u"frmExams-small"_qs);
    EXPECT_TRUE(ColumnsReadWhole(List()));
}

// Question 6 makes a current exam that was not saved. Each of the three commands would load the
// chosen row over it, so each has to ask first, and Cancel must leave question 6, the blank id and
// the count of zero as they were.
TEST_F(VaultWindowTest, UnsavedWorkIsNeverReplacedWithoutAsking) {
    Add({6});
    for (const QString& command : {u"btnReview"_qs, u"btnPreview"_qs, u"btnSaveToDisk"_qs}) {
        ExpectMessage(u"You have NOT saved"_qs, u"Cancel"_qs);
        Press(0, command);
    }
    EXPECT_THAT(Ids(), ElementsAre(6));
    EXPECT_TRUE(Exam.Id().IsBlank());
    EXPECT_EQ(TimesShown, 0);
}

TEST_F(VaultWindowTest, AFileCarriesAVersionToAnotherInstallation) {
    const QString path = Installed.ScratchPath(u"final.qyl"_qs);
    ExpectFileDialog(path);
    ExpectMessage(u"Exam saved to disk!"_qs);
    Press(1, u"btnSaveToDisk"_qs);

    // A second fixture has a vault and a current exam of its own, so what arrives there can only
    // have come through the file.
    ExamFixture other;
    VaultWindow otherVault(other.Context, {});
    otherVault.resize(1000, 640);
    ShowWindow(otherVault);
    Screenshot(otherVault, u"frmExams-empty"_qs);
    ExpectFileDialog(path);
    Click(otherVault, u"btnGetDisk"_qs);
    ExpectSecondVersionOfFinal(other.Exam);
}

// Saving the new exam hands an empty question list to the editor, the first entry in Edited. Row 2
// is then "Final (v2)", whose 3,2,1 reaches the editor as 3,1 because question 2 is exiled for
// this user.
TEST_F(VaultWindowTest, ANewExamOpensInTheEditorAndExilesStayOutOfIt) {
    Click(*Window, u"btnNew"_qs);
    ExpectMessage(u"Please enter an exam description."_qs);
    Click(*Window, u"btnSave"_qs);
    TypeInto(*Window, u"txtExam"_qs, u"Blank"_qs);
    Click(*Window, u"btnSave"_qs);
    EXPECT_EQ(Titles(), u"Blank,Final (v1),Final (v2),Quiz"_qs);
    ExpectMessage(u"an exam with no questions"_qs);
    Press(0, u"btnReview"_qs);

    Installed.Course().ExilesOf(User.Id).Add(QuestionId(2));
    Press(2, u"btnEdit"_qs);
    EXPECT_THAT(Edited, ElementsAre(ElementsAre(), ElementsAre(3, 1)));
}

// The first version is made current, then deleted. Answering No keeps it; answering Yes removes it
// and blanks the current exam's id. The remaining version loses its "(v2)" suffix but keeps its
// own question and answer order.
TEST_F(VaultWindowTest, DeleteRemovesOneVersionAndFreesTheCurrentExamFromIt) {
    Press(0, u"btnReview"_qs);
    ExpectMessage(u"delete this test"_qs, u"No"_qs);
    Press(0, u"btnDelete"_qs);
    ExpectMessage(u"delete this test"_qs, u"Yes"_qs);
    Press(0, u"btnDelete"_qs);
    EXPECT_EQ(Titles(), u"Final,Quiz"_qs);
    EXPECT_TRUE(Exam.Id().IsBlank());

    Press(0, u"btnReview"_qs);
    ExpectSecondVersionOfFinal(Exam);
}

TEST_F(VaultWindowTest, RenamingAnExamThatIsGoneWritesToNoOther) {
    Press(2, u"btnRename"_qs);
    // Deletes the exam directly in the vault while its rename box is open, so the save finds its
    // target gone.
    Vault.DeleteVersion(Quiz, 0);
    ExpectMessage(u"no longer in the Vault"_qs);
    Click(*Window, u"btnSave"_qs);
    EXPECT_EQ(Titles(), u"Final (v1),Final (v2)"_qs);
}

// The left list's row 1 is "Quiz" and the right list's row 0 is "Final". Merging right adds 4,5 to
// the first version of "Final", giving 1,2,3,4,5, while its second version stays 3,2,1.
TEST_F(VaultWindowTest, MergingNeedsTwoExams) {
    ExpectModal(u"frmMergeSuite"_qs, [](QWidget& dialog) {
        Child<QTableView>(dialog, u"flexM1"_qs).selectRow(1);
        Click(dialog, u"chkDelete"_qs);
        ExpectMessage(u"Please select the 2 exams"_qs);
        Click(dialog, u"cmdMergeRight"_qs);

        Child<QTableView>(dialog, u"flexM2"_qs).selectRow(0);
        Screenshot(dialog, u"frmMergeSuite"_qs);
        ExpectModal(u"frameNewName"_qs, [](QWidget& naming) {
            TypeInto(naming, u"txtNewName"_qs, u"Both"_qs);
            Screenshot(naming, u"frameNewName"_qs);
            Click(naming, u"btnNewMerge"_qs);
        });
        Click(dialog, u"cmdMergeNew"_qs);
        ExpectMessage(u"Complete."_qs);
        // "Quiz" must still exist after the merge into a new exam, because this one uses it again.
        // Afterwards it is deleted, so the next click finds only one exam selected and asks for
        // two.
        Click(dialog, u"cmdMergeRight"_qs);
        ExpectMessage(u"Please select the 2 exams"_qs);
        Click(dialog, u"cmdMergeRight"_qs);
        Click(dialog, u"cmdBack"_qs);
    });
    Click(*Window, u"cmdMerge"_qs);
    EXPECT_EQ(Titles(), u"Both,Final (v1),Final (v2)"_qs);
    EXPECT_THAT(IdsOf(Vault.Read(Final, 0).Entries), ElementsAre(1, 2, 3, 4, 5));
    Press(2, u"btnReview"_qs);
    ExpectSecondVersionOfFinal(Exam);

    EXPECT_EQ(List().model()->index(1, VaultListModel::kSourceColumn).data().toString(),
              u"Quiz(Mar 01, 2024), Final(Mar 14, 2024) (scrambled questions and answers)"_qs);
    // Removing the source clears the names of the merged exams but keeps the note about
    // scrambling, which is not part of the source.
    ExpectMessage(u"Removed Source Exam Information."_qs);
    Press(1, u"mnuRemoveSource"_qs);
    EXPECT_EQ(List().model()->index(1, VaultListModel::kSourceColumn).data().toString(),
              u"(scrambled questions and answers)"_qs);
}

}  // namespace
