/*
 * Plays a user at the windows for saving, loading and building exams, and checks both the messages
 * and what the exam, the Vault and the disk hold afterwards. A modal window keeps its caller
 * waiting until it closes, so each test sets up the expected windows, with their answers, before
 * the click or call that opens them. Answers to messages raised from within a dialog are set up
 * inside that dialog's own handler. Return values matter here, since they tell the caller whether
 * it may go on.
 */
#include <gmock/gmock.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "exams/autosave.h"
#include "exams/exam_saving.h"
#include "exams/ui/add_by_id_dialog.h"
#include "exams/ui/exam_commands.h"
#include "exams/ui/exam_folder_dialogs.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "support/exam_fixture.h"
#include "support/failing_files.h"
#include "support/modal_script.h"
#include "support/windows.h"

namespace {

using testing::ElementsAre;

class ExamWindowsTest : public testing::Test, public ExamFixture {
protected:
    // The path is the same each time, so a new file replaces the one before; use a file before
    // asking for the next.
    QString FileHolding(const QByteArray& bytes) {
        const QString path = Installed.ScratchPath(u"exam.qyl"_qs);
        WriteFileBytes(path, bytes);
        return path;
    }
};

TEST_F(ExamWindowsTest, SavesANewExamAfterBadInputAndThenOverwritesIt) {
    Add({1, 2});
    ExpectModal(u"frmSaveExam"_qs, [](QWidget& dialog) {
        // The slash and the question mark are dropped from the name, which is stored as "Unit 12
        // quiz".
        TypeInto(dialog, u"txtExamName"_qs, u"Unit 1/2 quiz?"_qs);
        Screenshot(dialog, u"frmSaveExam"_qs);
        // 2024 has a February 29 but no February 30. The failed attempt leaves the dialog open, so
        // the date can be corrected and saved from the same window.
        TypeInto(dialog, u"txtExamDate"_qs, u"Feb 30, 2024"_qs);
        ExpectMessage(u"Invalid date entered."_qs);
        ExpectMessage(u"not saved to the Tovrel's Vault"_qs, u"No"_qs);
        Click(dialog, u"cmdSaveVault"_qs);

        TypeInto(dialog, u"txtExamDate"_qs, u"Feb 29, 2024"_qs);
        ExpectMessage(u"saved to the Tovrel's Vault."_qs);
        ExpectMessage(u"also like to save the test to disk"_qs, u"No"_qs);
        Click(dialog, u"cmdSaveVault"_qs);
    });
    ASSERT_TRUE(SaveCurrentExam(nullptr, Context));
    EXPECT_EQ(Vault.CaptionOf(Exam), u"Unit 12 quiz [Feb 29, 2024]"_qs);

    Add({3});
    // After the first save the exam is known to the Vault, so a choice between overwriting and
    // saving anew comes before the save dialog.
    ExpectButton(u"frmESave"_qs, u"btnOverwrite"_qs);
    ExpectModal(u"frmSaveExam"_qs, [](QWidget& dialog) {
        TypeInto(dialog, u"txtExamDate"_qs, u"Mar 05, 2024"_qs);
        ExpectMessage(u"This exam already exists."_qs, u"Yes"_qs);
        ExpectMessage(u"Test updated."_qs);
        ExpectMessage(u"also like to save the test to disk"_qs, u"No"_qs);
        Click(dialog, u"cmdSaveVault"_qs);
    });
    ASSERT_TRUE(SaveCurrentExam(nullptr, Context));
    // A second row would mean that the changed date had made a new exam instead of moving the old
    // one.
    ASSERT_EQ(Vault.All().size(), 1u);
    EXPECT_EQ(Vault.CaptionOf(Exam), u"Unit 12 quiz [Mar 05, 2024]"_qs);
    EXPECT_THAT(IdsOf(Vault.Read(Exam.Id(), 0).Entries), ElementsAre(1, 2, 3));
}

// After a failed Vault save nothing says that the Vault holds the test: the disk is offered in its place.
TEST_F(ExamWindowsTest, AFailedVaultSaveOffersTheDiskInItsPlace) {
    Add({1, 2});
    const QString path = Installed.ScratchPath(u"kept.qyl"_qs);
    ExpectModal(u"frmSaveExam"_qs, [&](QWidget& dialog) {
        TypeInto(dialog, u"txtExamName"_qs, u"Kept"_qs);
        FailingFiles files;
        {
            // The failing layer is in force only within this block, and the object it refers to is
            // declared outside so that it lasts longer.
            const ScopedFileLayer failing(files);
            files.FailCall(0, true);
            // Button texts may hold an ampersand for the shortcut key, so it is taken out before
            // comparing.
            const auto press = [](QWidget& box, const QString& caption) {
                for (QPushButton* button : box.findChildren<QPushButton*>()) {
                    if (button->text().remove(u'&') == caption)
                        button->click();
                }
            };
            ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
                EXPECT_THAT(box.findChild<QLabel*>(u"lblMessage"_qs)->text().toStdString(),
                            testing::HasSubstr("The exam could not be saved."));
                // Failing stops while the error message is still open; the save to disk that
                // follows has to work.
                files.FailCall(-1);
                press(box, u"OK"_qs);
            });
            ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
                EXPECT_THAT(box.findChild<QLabel*>(u"lblMessage"_qs)->text().toStdString(),
                            testing::AllOf(testing::HasSubstr("not saved to the Tovrel's Vault"),
                                           testing::HasSubstr("save it to disk instead?"),
                                           testing::Not(testing::HasSubstr("also"))));
                press(box, u"Yes"_qs);
            });
            ExpectFileDialog(path);
            ExpectMessage(u"Exam saved to disk!"_qs);
            Click(dialog, u"cmdSaveVault"_qs);
        }
        // Saving to disk in place of the Vault does not close the dialog. The test closes it, or
        // SaveCurrentExam would not return.
        EXPECT_TRUE(dialog.isVisible());
        dialog.close();
    });
    EXPECT_TRUE(SaveCurrentExam(nullptr, Context)) << "the test is kept on disk";
    EXPECT_TRUE(Vault.All().empty());
    EXPECT_TRUE(PathExists(path));
}

TEST_F(ExamWindowsTest, TheVaultSaveThatFollowsADiskSaveGoesByTheTypedDate) {
    const ExamId quiz = Store(u"Quiz"_qs, {1});
    Vault.Retrieve(quiz, 0, Exam);
    Add({2});
    ExpectButton(u"frmESave"_qs, u"btnOverwrite"_qs);
    ExpectModal(u"frmSaveExam"_qs, [&](QWidget& dialog) {
        // The typed date differs from that of the stored quiz. Although overwriting was chosen,
        // the Vault save then makes a new exam, and the stored one keeps its single question.
        TypeInto(dialog, u"txtExamDate"_qs, u"Jan 05, 1999"_qs);
        ExpectFileDialog(Installed.ScratchPath(u"quiz.qyl"_qs));
        ExpectMessage(u"Exam saved to disk!"_qs);
        ExpectMessage(u"also like to save the test to the Tovrel's Vault"_qs, u"Yes"_qs);
        ExpectMessage(u"has been saved to the Tovrel's Vault."_qs);
        Click(dialog, u"cmdSaveDisk"_qs);
    });
    ASSERT_TRUE(SaveCurrentExam(nullptr, Context));
    EXPECT_NE(Exam.Id(), quiz);
    EXPECT_THAT(IdsOf(Vault.Read(quiz, 0).Entries), ElementsAre(1));
}

TEST_F(ExamWindowsTest, NoWayOfNotSavingCountsAsConsentToDiscard) {
    Vault.Retrieve(Store(u"Quiz"_qs, {1}), 0, Exam);
    Add({2});
    // Three ways of not saving follow: cancelling the question, cancelling the choice of how to
    // save, and a save that fails. Each must return false and leave the exam changed, or the next
    // attempt would not ask again.
    ExpectMessage(u"You have NOT saved"_qs, u"Cancel"_qs);
    EXPECT_FALSE(ClearCurrentExam(nullptr, Context));

    ExpectMessage(u"You have NOT saved"_qs, u"Yes"_qs);
    ExpectButton(u"frmESave"_qs, u"btnCancel"_qs);
    EXPECT_FALSE(ClearCurrentExam(nullptr, Context));

    ExpectMessage(u"You have NOT saved"_qs, u"Yes"_qs);
    ExpectButton(u"frmESave"_qs, u"btnSaveAsNew"_qs);
    ExpectModal(u"frmSaveExam"_qs, [this](QWidget& dialog) {
        // The folder "missing" does not exist, so the file can't be written.
        ExpectFileDialog(Installed.ScratchPath(u"missing/unwritable.qyl"_qs));
        ExpectMessage(u"could not be saved"_qs);
        Click(dialog, u"cmdSaveDisk"_qs);
        dialog.close();
    });
    EXPECT_FALSE(ClearCurrentExam(nullptr, Context));
    EXPECT_THAT(Ids(), ElementsAre(1, 2));
    EXPECT_TRUE(Exam.IsChanged());
}

TEST_F(ExamWindowsTest, ABadFileOrACancelledReplacementLeavesTheExamAlone) {
    Add({1});
    // In order: a record cut off in the middle, binary data with its length given because of the
    // nulls, an empty file, and a file whose only question is not in the bank. An empty file
    // counts as one without questions, not as damaged.
    const std::pair<QByteArray, QString> cases[] = {
        {"\"\",\"\"\r\n\"0000002|1234\"\r\n\"000", u"is damaged"_qs},
        {QByteArray("\x89PNG\r\n\x1a\n\0\0", 10), u"is damaged"_qs},
        {"", u"holds no exam questions"_qs},
        {"\"\",\"\"\r\n\"0000998|1234\"\r\n", u"None of the questions"_qs},
    };
    for (const auto& [bytes, message] : cases) {
        ExpectFileDialog(FileHolding(bytes));
        ExpectMessage(message);
        EXPECT_FALSE(LoadExamFile(nullptr, Context));
    }

    const QString path = FileHolding("\"\",\"\"\r\n\"0000002|4321\"\r\n\"0000998|\"\r\n");
    ExpectFileDialog(path);
    // Answering No asks for the current exam to be replaced, which brings up the question about
    // unsaved changes; cancelling that leaves question 1 alone.
    ExpectMessage(u"add the questions to the current exam"_qs, u"No"_qs);
    ExpectMessage(u"You have NOT saved"_qs, u"Cancel"_qs);
    EXPECT_FALSE(LoadExamFile(nullptr, Context));
    EXPECT_THAT(Ids(), ElementsAre(1));

    // With Yes the load succeeds although 998 is missing: 2 is added and the missing id is named
    // in a message.
    ExpectFileDialog(path);
    ExpectMessage(u"add the questions to the current exam"_qs, u"Yes"_qs);
    ExpectMessage(u"Question ID 998 not found."_qs);
    EXPECT_TRUE(LoadExamFile(nullptr, Context));
    EXPECT_THAT(Ids(), ElementsAre(1, 2));
}

TEST_F(ExamWindowsTest, BuildsAnExamFromTypedIds) {
    std::vector<int> previewed;
    const auto preview = [&](QWidget*, QuestionId id, int) {
        previewed.push_back(id.Number());
        // The size is taken after the id was noted, so the first two calls go on and the third
        // closes the preview.
        return previewed.size() < 3 ? PreviewStep::Next : PreviewStep::Close;
    };
    AddByIdDialog dialog(nullptr, Context, {.PreviewQuestion = preview});
    ShowWindow(dialog);
    QLineEdit& box = Child<QLineEdit>(dialog, u"txtQuestID"_qs);
    // Real key strokes are sent, so whatever the box does to typed characters is tested too.
    const auto enter = [&](const char* keys) {
        QTest::keyClicks(&box, QString::fromLatin1(keys));
        QTest::keyClick(&box, Qt::Key_Return);
    };

    enter("5");
    // The x is dropped, and the resulting 22 brings in its whole group, 21 to 23.
    enter("2x2");
    enter("003");
    ExpectMessage(u"Question ID 5 already exists in the test!"_qs);
    enter("05");
    // The box keeps nine of the fourteen digits, hence the id in the message.
    ExpectMessage(u"Question ID 999999999 not found."_qs);
    enter("99999999999999");
    EXPECT_THAT(Ids(), ElementsAre(5, 21, 22, 23, 3));

    box.clear();
    Click(dialog, u"cmdPreview"_qs);
    EXPECT_THAT(previewed, ElementsAre(5, 21, 22));
    Screenshot(dialog, u"frmQuestIDs"_qs);
    // The preview was closed on 22, so that is the question removed. The rest of its group stays,
    // which leaves four.
    Click(dialog, u"cmdRemove"_qs);
    EXPECT_EQ(Child<QLabel>(dialog, u"lblQuestionCount"_qs).text(), u"4"_qs);

    // An id typed but not entered is not lost on closing: the dialog asks whether to add it.
    TypeInto(dialog, u"txtQuestID"_qs, u"4"_qs);
    ExpectMessage(u"Did you want to add question 4 to your test?"_qs, u"Yes"_qs);
    dialog.close();
    EXPECT_THAT(Ids(), ElementsAre(5, 21, 23, 3, 4));
}

TEST_F(ExamWindowsTest, TheCountOfQuestionsLeavesOutPageBreaks) {
    Add({5, 3, 4});
    // The exam now has four entries, of which the label must count three.
    std::ignore = Context.Exam.InsertPageBreak(1);
    AddByIdDialog dialog(nullptr, Context, {});
    ShowWindow(dialog);
    EXPECT_EQ(Child<QLabel>(dialog, u"lblQuestionCount"_qs).text(), u"3"_qs) << "as the selection's header counts";
}

TEST_F(ExamWindowsTest, ACrashedExamThatWasDeclinedIsNotOfferedAgain) {
    {
        const ExamAutosave autosave(Context);
        Add({1});
    }
    // The first autosave ended without a discard, which looks like a crash to this one. Declining
    // has to discard the saved exam, or the third would offer it again.
    ExamAutosave second(Context);
    ExpectMessage(u"The Tovrel Test Maker did not shutdown properly"_qs, u"No"_qs);
    EXPECT_FALSE(OfferCrashRestore(nullptr, Context, second));
    ExamAutosave third(Context);
    EXPECT_FALSE(OfferCrashRestore(nullptr, Context, third));
}

TEST_F(ExamWindowsTest, TheFolderChoosersWorkInTheSavesFolder) {
    ExpectModal(u"frmDrive"_qs, [](QWidget& dialog) {
        // The first click goes with the suggested name, "../elsewhere", which is refused, and the
        // dialog stays open. The name typed next is trimmed and has its .txt replaced by .qyl.
        ExpectMessage(u"There was a problem saving"_qs);
        Click(dialog, u"cmdSave"_qs);
        TypeInto(dialog, u"txtFilename"_qs, u" quiz.txt "_qs);
        Screenshot(dialog, u"frmDrive"_qs);
        Click(dialog, u"cmdSave"_qs);
    });
    const QString path = ChooseExamSavePath(nullptr, Installed.Course(), u"../elsewhere"_qs);
    ASSERT_EQ(path, Installed.Course().Folder() + u"/Saves/quiz.qyl"_qs);

    // An empty file is enough, as the chooser only has to list it and hand back its path.
    WriteFileBytes(path, "");
    ExpectModal(u"frmGetExam"_qs, [](QWidget& dialog) {
        Child<QListWidget>(dialog, u"lstFiles"_qs).setCurrentRow(0);
        Screenshot(dialog, u"frmGetExam"_qs);
        Click(dialog, u"cmdRetrieve"_qs);
    });
    EXPECT_EQ(ChooseExamToRetrieve(nullptr, Installed.Course()), path);
}

}  // namespace
