/*
 * Tests the tools around stored exams: the histogram of p-values, the summary, export to a
 * document, pasting an exam from the clipboard, handing an exam to other programs, and small
 * dialogs for a question number or a state. Most call the function behind a command directly, with
 * a null parent, and script the dialogs that it opens. The fixture supplies a course, a vault, a
 * current exam and a context that joins them, and tests that need none of this build a plain
 * installation. Expected IDs and counts depend on the sample course.
 */
#include <gmock/gmock.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QTest>

#include "platform/system/files.h"
#include "support/driven_clock.h"
#include "support/exam_fixture.h"
#include "support/modal_script.h"
#include "support/page_marks.h"
#include "support/windows.h"
#include "testmaker/editor/pasted_exam.h"
#include "testmaker/editor/ui/paste_exam_dialog.h"
#include "testmaker/vault/administering.h"
#include "testmaker/vault/exam_document.h"
#include "testmaker/vault/exam_summary.h"
#include "testmaker/vault/ui/administer_dialog.h"
#include "testmaker/vault/ui/export_command.h"
#include "testmaker/vault/ui/histogram_view.h"
#include "testmaker/vault/ui/p_value_dialog.h"
#include "testmaker/vault/ui/question_number_dialogs.h"
#include "testmaker/vault/ui/state_dialog.h"
#include "testmaker/vault/ui/summary_dialog.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The second base gives the tests their shared members, such as Installed, Exam, Vault and
// Context, which are new for each test.
class VaultToolsTest : public testing::Test, public ExamFixture {};

const ExamId kSampleExam(20000);

TEST(PValueHistogramTest, EveryValueFallsIntoABar) {
    // With a spacing of 5 there are 100 / 5 = 20 bars. 0 falls into bar 0 and 92 into bar 18,
    // while 95 lies on a border and goes up into bar 19 together with 97.
    const std::vector<int> values{0, 92, 95, 97};
    const std::vector<HistogramBar> bars = PValueHistogram(values, 5);
    ASSERT_EQ(bars.size(), 20u);
    EXPECT_EQ(bars[0], (HistogramBar{u"<5"_qs, 1}));
    EXPECT_EQ(bars[18], (HistogramBar{u"90 - 95"_qs, 1}));
    EXPECT_EQ(bars[19], (HistogramBar{u">95"_qs, 2}));
    EXPECT_THAT(PValueHistogram(values, 50), ElementsAre(HistogramBar{u"<50"_qs, 1}, HistogramBar{u">=50"_qs, 3}));
    // 3 does not divide 100 evenly, and the value 0 must still be counted in the first bar.
    EXPECT_EQ(PValueHistogram(values, 3).front().Count, 1);
}

TEST(PValueDialogTest, FollowsTheSpacingAndPrints) {
    const TestInstallation sample;
    PValueDialog dialog(nullptr, sample.Course(), kSampleExam);
    ShowWindow(dialog);
    Screenshot(dialog, u"frmPValGraph"_qs);
    EXPECT_EQ(Child<QLineEdit>(dialog, u"txtSpacing"_qs).text(), u"5"_qs);
    const PageDocument page = dialog.PrintedPage();
    KeepPages(page, u"p-value-chart"_qs);

    // The cast is to a reference, so a child of another type throws and fails the test. The same
    // chart is read after each entry, which shows that it is updated and not replaced.
    const auto& chart = dynamic_cast<HistogramView&>(Child(dialog, u"chart"_qs));
    // Zero and text that is no number both end as a spacing of 1, which gives 100 bars. A spacing
    // of 80 gives 2, one below 80 and one for the rest.
    const std::pair<QString, size_t> cases[] = {{u"0"_qs, 100}, {u"x"_qs, 100}, {u"80"_qs, 2}};
    for (const auto& [typed, bars] : cases) {
        TypeInto(dialog, u"txtSpacing"_qs, typed);
        QTest::keyClick(&Child(dialog, u"txtSpacing"_qs), Qt::Key_Return);
        EXPECT_EQ(chart.Bars().size(), bars);
    }
    // Return in the box applies the spacing and must not also close the dialog as a default button
    // would.
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(VaultToolsTest, TheSummaryCountsQuestionsByLevelAndCategory) {
    Add({4, 7, 1, 19000, 2});
    const ExamSummary summary = SummarizeExam(Installed.Course(), Exam.Entries());
    // Only questions with a level enter the average. The one at index 2 has level 2, so the other
    // must have 3: (2 + 3) / 2 = 2.5. With no level at all the text is None, and a whole average
    // keeps its decimal point.
    EXPECT_EQ(summary.AverageLevel, u"2.5 - 2 Q's"_qs);
    // Counts add up towards the root: node 4 has 1 and node 3 has 2, so node 2 and node 1 above it
    // have 3 each.
    EXPECT_THAT(summary.Categories, ElementsAre(CategoryCount{1, 3, {{2, 3, {{4, 1}, {3, 2}}}}}));
    EXPECT_EQ(SummarizeExam(Installed.Course(), {Exam.At(0)}).AverageLevel, u"None"_qs);
    EXPECT_EQ(SummarizeExam(Installed.Course(), {Exam.At(2)}).AverageLevel, u"2. - 1 Q's"_qs);

    ExpectModal(u"frmExamInfo"_qs, [](QWidget& dialog) {
        Screenshot(dialog, u"frmExamInfo"_qs);
        EXPECT_EQ(Child<QLabel>(dialog, u"lblTotal"_qs).text(), u"3"_qs);
        Click(dialog, u"btnBack"_qs);
    });
    ShowExamSummary(nullptr, Context, [](QWidget*) {});
}

TEST_F(VaultToolsTest, TheExportListsEachQuestionWithItsAnswerAndStandards) {
    // The name holds a backslash command, braces and a tag. They must appear as typed, so neither
    // RTF nor markup may be read into a name.
    const ExamId exam = Store(u"A \\par {b} <b>"_qs, {11, 6});
    const std::string text = ExamAsDocument(Installed.Course(), exam).Text().toStdString();
    EXPECT_THAT(text, testing::StartsWith("A \\par {b} <b> (Mar 01, 2024)\n\n0000011:\nBase your answer on the "
                                          "following:\nFirst passage.\nQuestion 11?\n(A) one\n(B) two\n"));
    EXPECT_THAT(text, HasSubstr("Correct Answer: B\n\nStandards:\n- I.2. Compounds\n_______________ \n0000006:"));
}

TEST_F(VaultToolsTest, TheExportWritesStackedFractionsWithASlash) {
    Question question = Installed.Course().Bank().Find(QuestionId(6)).value();
    // Three ways of stacking a fraction are mixed here: raised and lowered digits, an underlined 3
    // with the 4 on the next line, and the frac tag. Each must become one line with a slash.
    question.Text = u"Add <sup>1</sup><sub>2</sub> to <u>3</u>\r\n4 and <frac><sup>5</sup><sub>6</sub></frac>."_qs;
    Installed.Course().Bank().Update(question);
    EXPECT_THAT(ExamAsDocument(Installed.Course(), Store(u"Fractions"_qs, {6})).Text().toStdString(),
                HasSubstr("Add 1/2 to 3/4 and 5/6."));
}

TEST(ExportCommandTest, WritesPicturesAndSaysCompleteOnlyWhenItIs) {
    const TestInstallation sample;
    // An empty name stands for a cancelled dialog. No message is scripted, since cancelling must
    // end the export quietly.
    ExpectFileDialog({});
    ExportExamToWord(nullptr, sample.Course(), kSampleExam);
    // A folder that is not there cannot be written to, even by root, and the next dialog has no business in it.
    ExpectFileDialog(sample.ScratchPath(u"missing/unwritable.doc"_qs));
    ExpectMessage(u"unwritable.doc"_qs);
    ExportExamToWord(nullptr, sample.Course(), kSampleExam);

    const QString path = sample.ScratchPath(u"exam.doc"_qs);
    ExpectFileDialog(path);
    ExpectMessage(u"Complete"_qs);
    ExportExamToWord(nullptr, sample.Course(), kSampleExam);
    // \pict is the RTF word that starts a picture, so finding it shows that the pictures were
    // written into the file itself.
    EXPECT_TRUE(ReadFileBytes(path).contains("\\pict"));
    if (qEnvironmentVariableIsSet("SCREENSHOT_DIR"))
        CopyFileReplacing(path, qEnvironmentVariable("SCREENSHOT_DIR") + u"/exported_exam.doc"_qs);
}

TEST_F(VaultToolsTest, APastedTestBecomesUnclassifiedQuestionsWithTheBoldAnswerCorrect) {
    // Whatever an earlier test left on the clipboard would otherwise be pasted. With nothing there
    // the user gets a message, no dialog opens, and the list of IDs is empty.
    QGuiApplication::clipboard()->clear();
    ExpectMessage(u"Nothing to paste!"_qs);
    EXPECT_TRUE(PasteExam(nullptr, Context).empty());

    // The clipboard takes ownership in setMimeData, so this object must not be deleted here.
    auto* copied = new QMimeData;
    // In question 1 the bold group is around answer C, which gives index 2, and the lowered 2
    // inside it must not disturb that. Question 2 has no bold answer and small letters as labels,
    // and its correct index is 0.
    copied->setData(
        u"text/rtf"_qs,
        R"({\rtf1\ansi 1. Which gas do green plants take from the air to make {\i sugar}?\par A. oxygen\par )"
        R"(B. nitrogen\par C. {\b CO{\sub 2}}\par D. argon\par\par\par )"
        R"(2. Which is a metal?\par a) iron\par b) sulphur\par})");
    QGuiApplication::clipboard()->setMimeData(copied);
    // A node with the same text but another key. The pasted questions must go to kUnclassifiedNode
    // and not to the first node that happens to bear this name.
    Installed.Course().Standards().Append({.Key = {1, 50}, .Parent = 1, .Order = 9, .Text = u"Unclassified"_qs});
    ExpectModal(u"frmPasteFromWord"_qs, [](QWidget& dialog) {
        Screenshot(dialog, u"frmPasteFromWord"_qs);
        // Scripted inside the dialog, because Import raises it while the dialog is still open.
        ExpectMessage(u"2 questions have been added to your exam."_qs);
        Click(dialog, u"btnImport"_qs);
    });
    const std::vector<QuestionId> ids = PasteExam(nullptr, Context);

    ASSERT_EQ(ids.size(), 2u);
    const Question first = Bank.Find(ids[0]).value();
    EXPECT_THAT(first.Text.toStdString(), HasSubstr("make <i>sugar</i>?"));
    EXPECT_EQ(first.AnswerCount(), 4);
    EXPECT_EQ(first.CorrectIndex, 2);
    EXPECT_EQ(Bank.Find(ids[1])->CorrectIndex, 0);
    EXPECT_EQ(Installed.Course().Standards().Find(StandardRow::ByKey, kUnclassifiedNode).value().Text,
              u"Unclassified"_qs);
    // Its name is stored in plain text; the node added above was enciphered.
    const QByteArray table = ReadFileBytes(QDir(Installed.Course().Folder()).filePath(u"standard.dbf"_qs));
    EXPECT_EQ(table.count("Unclassified"), 1);
    // Both pasted questions are filed under the special node, and none under node 50.
    EXPECT_EQ(Installed.Course().Classifications().Rows(ClassificationRow::ByKey, kUnclassifiedNode).Count(), 2);
}

TEST(PastedExamTest, TakesTheTeachersOwnIdsInTheOfficeEditionToo) {
    const TestInstallation installed;
    installed.Home().SetOfficeEdition(true);
    // The course is opened a second time, after the edition was set, so that this opening has the
    // office's range of IDs.
    const OpenCourse office(installed.Home(), installed.Course().Record());
    // If the office range held the first user-made ID, the check at the end could not tell the two
    // ranges apart.
    ASSERT_FALSE(office.QuestionIdRange().Contains(kUserMadeIdRange.First));
    const SignedOnUser user{.Id = UserId(1)};
    CurrentExam exam;
    const DrivenClock time;
    std::vector<QuestionId> stored;
    StorePastedQuestions({office, user, exam, time}, {{.Text = RichText(u"Is it?")}, {.Text = RichText(u"Or?")}},
                         stored);
    ASSERT_EQ(stored.size(), 2);
    for (const QuestionId id : stored)
        EXPECT_GE(id.Number(), kUserMadeIdRange.First);
}

TEST_F(VaultToolsTest, NoProgramGetsThePasswordOnItsCommandLine) {
    for (const ExamProgram program : {ExamProgram::Game, ExamProgram::NetworkTest, ExamProgram::Gradebook}) {
        const ProgramCall call = CallToAdminister(Context, ExamId(20007), program, {});
        EXPECT_FALSE(call.Arguments.join(u' ').contains(User.Password));
        EXPECT_FALSE(call.Arguments.join(u' ').contains(u"/Password"));
        // The password goes to the program's standard input, as one line with its line feed.
        // Arguments can be seen in the system's list of processes, so neither the password nor a
        // switch for it may be among them.
        EXPECT_EQ(call.Input, "open sesame\n");
    }

    // A stand-in for the gradebook, which notes its arguments.
    const QString folder = CreateFolderPath(Installed.ScratchPath(u"book.two"_qs));
    const QString other = CreateFolderPath(Installed.ScratchPath(u"other"_qs));
    WriteFileBytes(folder + u"/vevazivuz.oze"_qs, "");
    WriteFileBytes(other + u"/vevazivuz.oze"_qs, "");
    // The script first writes one line of its input to a file and then its arguments, each
    // followed by a semicolon, to another.
    WriteFileBytes(folder + u"/Brintel.exe"_qs,
                   "#!/bin/sh\nhead -n 1 > \"$0.input\"\nprintf '%s;' \"$@\" > \"$0.args\"\n");
    QFile::setPermissions(folder + u"/Brintel.exe"_qs, QFile::ReadOwner | QFile::ExeOwner);

    ExpectModal(u"frmAdministerExam"_qs, [&](QWidget& dialog) {
        Screenshot(dialog, u"frmAdministerExam"_qs);
        // The three clicks on the gradebook button go from no program found, to no gradebook
        // found, to a choice of gradebooks. The settings are changed between them while the dialog
        // is open, so they must be read at each click.
        ExpectMessage(u"Brintel.exe was not found"_qs);
        Click(dialog, u"btnGradebook"_qs);
        Installed.Home().SetSetting(u"Rizodadod"_qs, u"RizodadodType"_qs, u"BENCHMARK"_qs);
        ExpectMessage(u"No gradebooks found!"_qs);
        Click(dialog, u"btnGradebook"_qs);

        // The list of paths also has an empty entry and a folder that does not exist, and both
        // must be passed over without harm.
        Installed.Home().SetSetting(u"Rizodadod"_qs, u"RizodadodPath"_qs, u"%1,,/missing,%2"_qs.arg(other, folder));
        ExpectModal(u"frmSelectRizodadod"_qs, [](QWidget& choice) {
            QListWidget& list = Child<QListWidget>(choice, u"lstRizodadods"_qs);
            // The folder book.two is listed as BOOK, in capitals and without what follows the dot.
            // It is picked by name, so its place in the list does not matter.
            list.setCurrentItem(list.findItems(u"BOOK"_qs, Qt::MatchExactly).at(0));
            Screenshot(choice, u"frmSelectRizodadod"_qs);
            Click(choice, u"btnOk"_qs);
        });
        Click(dialog, u"btnGradebook"_qs);
        Click(dialog, u"cmdClose"_qs);
    });
    SoleLauncher launcher;
    ShowAdministerDialog(nullptr, Context, Store(u"Quiz"_qs, {1}), launcher);
    // The program runs on its own after the dialog has closed, so its output is waited for. Until
    // the file exists an empty text is compared. The arguments are written last, so once they are
    // complete the input file is complete too.
    EXPECT_TRUE(QTest::qWaitFor([&] {
        return TryReadFileBytes(folder + u"/Brintel.exe.args"_qs)
            .value_or("")
            .endsWith("/UserID=0000001;/ExamID=0020000;");
    }));
    EXPECT_EQ(TryReadFileBytes(folder + u"/Brintel.exe.input"_qs), "open sesame\n");
}

TEST_F(VaultToolsTest, JumpsOnlyToANumberThatTheExamHas) {
    const ExamId exam = Store(u"Quiz"_qs, {4, 2, 5});
    ExpectModal(u"frmGoTo"_qs, [](QWidget& dialog) {
        Screenshot(dialog, u"frmGoTo"_qs);
        Click(dialog, u"btnLast"_qs);
    });
    // The exam has three questions, and the last one is question 5. The result gives the question
    // itself, not just its place.
    EXPECT_EQ(AskQuestionToJumpTo(nullptr, Vault, exam, 2).value().Question, QuestionId(5));
    ExpectModal(u"frmGoTo"_qs, [](QWidget& dialog) {
        TypeInto(dialog, u"txtQuestionNum"_qs, u"12"_qs);
        Click(dialog, u"btnOk"_qs);
    });
    // 12 is more than the 3 questions of the exam, so OK gives no result instead of the nearest
    // question.
    EXPECT_FALSE(AskQuestionToJumpTo(nullptr, Vault, exam, 0));
}

TEST(StateDialogTest, StartsAtTheCurrentState) {
    const TestInstallation sample;
    ExpectModal(u"frmStateSelection"_qs, [](QWidget& dialog) {
        Screenshot(dialog, u"frmStateSelection"_qs);
        QListWidget& list = Child<QListWidget>(dialog, u"lstStates"_qs);
        // The move is relative to the row selected at the start. Only a dialog that opened at
        // state 402 can end at 401, and closing the window is enough to keep the choice.
        list.setCurrentRow(list.currentRow() - 1);
        dialog.close();
    });
    EXPECT_EQ(ChooseGoalsState(nullptr, sample.Course(), 402), 401);
}

}  // namespace
