/*
 * Drives the reorder window, and the main window's exile dialog, through clicks, keys and drags on
 * a test installation, then compares the grid, the exam, saved data or printed pages with what a
 * user should get. Open starts the program if needed, adds questions to its current exam and shows
 * the window over it; the window and the tests work on that same exam. Dialogs are scripted
 * beforehand: an Expect call has to precede the action that opens its dialog, because the action
 * does not return until the dialog is closed.
 */
#include "testmaker/reorder/ui/reorder_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include "exams/exam_file.h"
#include "exams/exam_saving.h"
#include "exams/ui/exam_commands.h"
#include "platform/system/paths.h"
#include "platform/widgets/controls.h"
#include "printing/job/lay_out_print_job.h"
#include "questions/editing/ui/markup_editor.h"
#include "support/exam_fixture.h"
#include "support/modal_script.h"
#include "support/page_marks.h"
#include "support/pdf_words.h"
#include "support/test_print.h"
#include "support/test_tovrel.h"
#include "support/windows.h"
#include "testmaker/main_window/ui/tovrel_suites.h"
#include "testmaker/reorder/instructions.h"
#include "testmaker/reorder/ui/reorder_grid.h"
#include "testmaker/reorder/ui/reorder_model.h"

using testing::ElementsAre;

namespace {

// Serves as a whole dialog script for ExpectModal: the user closes the dialog without choosing
// anything.
void Close(QWidget& window) {
    window.close();
}

/// Questions 1 to 9, of which 4 to 6 and 8 to 9 are groups, and 1234567, whose id is as long as an id can be.
/// Question 2 begins with "Q2".
QString CourseText() {
    QString text = u"tree: 1 Science\n# 2 Matter\n"_qs;
    for (int id = 1; id <= 9; ++id) {
        text += u"question: %1 Q%1 asks?\n- wrong%1\n* right%1\n- other%1\n"_qs.arg(id);
        // Questions 4 and 8 carry the passages; 5 and 6 then join group 4, and 9 joins group 8.
        // Question 7 stays single.
        if (id == 4 || id == 8)
            text += u"passage: this passage.\n"_qs;
        else if (id > 4 && id != 7)
            text += u"group: %1\n"_qs.arg(id < 7 ? 4 : 8);
    }
    return text + u"question: 1234567 Q7 asks again?\n- wrong\n* right\n"_qs;
}

class ReorderWindowTest : public testing::Test {
protected:
    // Also serves as a restart: the installation and its files remain, while the program is built
    // anew. The window goes first because it was made from the program's main window.
    void Start(Suites suites = TovrelSuites()) {
        window_.reset();
        tovrel_.reset();
        tovrel_.emplace(*installation_, std::move(suites));
    }

    // Adds to the exam and does not replace it, so an empty list shows the current exam as it is.
    void Open(const std::vector<int>& ids) {
        if (!tovrel_)
            Start();
        Exam().AddAll(std::vector<QuestionId>(ids.begin(), ids.end()), Work().Course.Bank());
        window_.emplace(&tovrel_->Window(), tovrel_->Window());
        // A maximized window would not keep the size set next, so its state is cleared first.
        window_->setWindowState(Qt::WindowNoState);
        window_->resize(1280, 720);
        ShowWindow(*window_);
    }

    Workspace& Work() { return tovrel_->Work(); }
    CurrentExam& Exam() { return Work().Exam; }
    std::vector<int> Ids() { return ExamFixture::IdsOf(Exam().Entries()); }
    ReorderGrid& Grid() { return Child<ReorderGrid>(*window_, u"tgQuestions"_qs); }
    // The point is in the viewport's coordinates and shifts when the grid scrolls or is resized,
    // so it should be computed right before use.
    QPoint PointOf(int row) { return Grid().visualRect(Grid().model()->index(row, 3)).center(); }
    void Press(const QString& name) { Click(*window_, name); }
    void Choose(int row) { QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, PointOf(row)); }

    QStringList Labels() {
        QStringList labels;
        for (int row = 0; row < Grid().model()->rowCount(); ++row)
            labels << Grid().model()->index(row, ReorderModel::kLabelColumn).data().toString();
        return labels;
    }

    // Leaves the left button down, so that a test can look at the window or press Escape in
    // mid-drag; Drop ends it. The target may lie outside the viewport.
    void StartDrag(int row, QPoint to) {
        QTest::mousePress(Grid().viewport(), Qt::LeftButton, {}, PointOf(row));
        // As Qt reports moves, no button caused the event, but the left one is listed as held,
        // which marks it as a drag.
        QMouseEvent move(QEvent::MouseMove, to, to, Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(Grid().viewport(), &move);
    }
    void Drop(QPoint at) { QTest::mouseRelease(Grid().viewport(), Qt::LeftButton, {}, at); }
    void Drag(int row, int onto) {
        StartDrag(row, PointOf(onto));
        Drop(PointOf(onto));
    }

    static void ExpectNumber(const QString& window, const QString& box, const QString& text, const QString& ok) {
        // The script runs after this function has returned, so it captures its strings by value;
        // references would dangle.
        ExpectModal(window, [=](QWidget& dialog) {
            TypeInto(dialog, box, text);
            Screenshot(dialog, window);
            Click(dialog, ok);
        });
    }
    static void ExpectMoveTo(const QString& number) {
        ExpectNumber(u"frmMVQuest"_qs, u"txtNumber"_qs, number, u"btnok"_qs);
    }
    static void ExpectSpace(const QString& lines) {
        ExpectNumber(u"frmShortAnswer"_qs, u"txtBlank"_qs, lines, u"cmdOK"_qs);
    }

    // The mode button picks a new text or a template, and the typed text goes in at the cursor,
    // before any text a template brings. The final button decides how the instruction is kept.
    void AddInstruction(const QString& mode, const QString& typed, const QString& button) {
        ExpectModal(u"frmHeader"_qs, [=](QWidget& dialog) {
            Screenshot(dialog, u"instruction_start"_qs);
            Click(dialog, mode);
            QTest::keyClicks(&Child(dialog, u"ATXHeader"_qs), typed);
            Screenshot(dialog, u"instruction_"_qs + button);
            Click(dialog, button);
        });
        Press(u"btnInstruct"_qs);
    }

    // Declared first so that it is destroyed last, after the program and the window that depend on
    // it. A test that wants another course must replace it before Start or Open.
    std::optional<TestInstallation> installation_{CourseText()};
    std::optional<TestTovrel> tovrel_;
    std::optional<ReorderWindow> window_;
};

TEST_F(ReorderWindowTest, AnArrangedExamSurvivesARestartAndPrintsAsTheGridShows) {
    Open({1, 2, 3, 4, 5, 6, 7, 8, 9});
    Drag(0, 2);
    ExpectModal(u"frmMVQuest"_qs, [](QWidget& dialog) { Click(dialog, u"btnok"_qs); });
    Drag(8, 0);
    EXPECT_THAT(Ids(), ElementsAre(8, 9, 2, 3, 1, 4, 5, 6, 7));

    Choose(2);
    // Two dialogs of the same name follow each other: the first takes the number, the second the
    // side. Number 7 is question 5, in the middle of group 4 to 6, so question 2 goes below the
    // group and becomes number 8.
    ExpectMoveTo(u"7"_qs);
    ExpectModal(u"frmMVQuest"_qs, [](QWidget& dialog) {
        Click(dialog, u"Optbelow"_qs);
        Screenshot(dialog, u"move_side"_qs);
        Click(dialog, u"btnok"_qs);
    });
    QTest::mouseDClick(Grid().viewport(), Qt::LeftButton, {}, PointOf(2));
    // No row is chosen again, so the selection must have followed question 2 to its new place.
    ExpectSpace(u"5"_qs);
    Press(u"mnuShortAnswer"_qs);
    // Row 2 now holds question 3. It gets space without becoming a short answer, which the two
    // flags checked after the restart tell apart.
    Choose(2);
    ExpectSpace(u"3"_qs);
    Press(u"mnusetspace"_qs);

    // Row 4 is question 4, the first of its group, so the break can go right before it.
    Choose(4);
    Press(u"vaPageBreak"_qs);
    Choose(0);
    AddInstruction(u"cmdNew"_qs, u"Pencils only."_qs, u"btnSaveTemplate"_qs);
    Choose(6);
    AddInstruction(u"cmdTemplates"_qs, {}, u"btnUseTemplate"_qs);
    const QStringList arranged = Labels();
    EXPECT_THAT(arranged, ElementsAre("INSTRUCTIONS", "8-1  G1", "9-2  G1", "3-3", "1-4", "PAGE BRK.", "INSTRUCTIONS",
                                      "4-5  G2", "5-6  G2", "6-7  G2", "2-8", "7-9"));

    ExpectModal(u"frmSaveExam"_qs, [](QWidget& dialog) {
        TypeInto(dialog, u"txtExamName"_qs, u"Arranged"_qs);
        Click(dialog, u"cmdSaveVault"_qs);
    });
    ExpectMessage(u"has been saved"_qs);
    ExpectMessage(u"also like to save"_qs, u"No"_qs);
    Press(u"mnuSaveExam"_qs);
    const ExamId saved = Exam().Id();
    // Without the autosave, the restarted program has to get the arrangement from the saved exam.
    Work().Autosave.Discard();

    Start();
    ASSERT_TRUE(RetrieveExam(nullptr, Work().Exams, saved));
    Open({});
    EXPECT_EQ(Labels(), arranged);
    EXPECT_EQ(Exam().FindShortAnswer(QuestionId(2)), (ShortAnswerEntry{QuestionId(2), true, 5}));
    EXPECT_EQ(Exam().FindShortAnswer(QuestionId(3)), (ShortAnswerEntry{QuestionId(3), false, 3}));

    const PrintSettings settings = TestPrint::PlainSettings();
    const PrintResult printed = LayOutPrintJob({Work().Course, settings, Work().Random}, PrintRequest::ForExam(Exam()));
    KeepPages(printed.Document, u"arranged"_qs);
    const std::vector<PdfWord> words = PdfWordsOf(printed.Document);
    int number = 0;
    // The printed order, without the break and the instructions. The first four questions, 8, 9, 3
    // and 1, stand before the page break and so on page 0.
    for (const int id : {8, 9, 3, 1, 4, 5, 6, 2, 7}) {
        const PdfWord& word = OnlyWord(words, u"Q%1"_qs.arg(id));
        // Raises the number that the page check below relies on, so the order of these two lines
        // matters.
        EXPECT_EQ(WordBefore(words, word), u"%1."_qs.arg(++number));
        EXPECT_EQ(word.Page, number <= 4 ? 0 : 1) << id;
    }
    // The one template was placed twice, at the top and after the page break.
    EXPECT_EQ(std::ranges::count(words, u"Pencils"_qs, &PdfWord::Text), 2);
    // Question 2 is a short answer and prints no choices, while question 3 merely has extra space
    // and keeps them.
    EXPECT_EQ(std::ranges::count(words, u"wrong2"_qs, &PdfWord::Text), 0);
    EXPECT_EQ(std::ranges::count(words, u"wrong3"_qs, &PdfWord::Text), 1);
}

TEST_F(ReorderWindowTest, WhatIsGivenUpChangesNothing) {
    Open({1, 2, 4, 5});
    // Sets the baseline for the single check at the end, so any of the abandoned steps that
    // touches the exam fails the test.
    Exam().MarkUnchanged();
    Choose(1);
    ExpectModal(u"frmMVQuest"_qs, Close);
    Press(u"cmdMoveQuestion"_qs);
    // The exam has four questions, so 5 is the first number out of range.
    ExpectMoveTo(u"5"_qs);
    ExpectMessage(u"invalid question number"_qs);
    Press(u"cmdMoveQuestion"_qs);
    ExpectModal(u"frmShortAnswer"_qs, Close);
    Press(u"mnusetspace"_qs);
    ExpectMessage(u"deselect question 2, question id: 0000002"_qs, u"No"_qs);
    Press(u"mnuDeleteQuestion"_qs);
    ExpectModal(u"frmMVQuest"_qs, Close);
    // Question 5 belongs to a group, so dragging it onto question 1 raises a dialog, which is
    // closed unanswered.
    Drag(3, 0);

    StartDrag(0, PointOf(1));
    // Escape gives up the drag while the button is still down; the release that follows must not
    // move anything.
    QTest::keyClick(&Grid(), Qt::Key_Escape);
    Drop(PointOf(1));
    QTest::keyClick(&Grid(), Qt::Key_Return);
    EXPECT_TRUE(window_->isVisible());
    EXPECT_FALSE(Exam().IsChanged());
}

TEST_F(ReorderWindowTest, AShortAnswerMadeForThePrintAsksForNoSaveUntilASpaceIsTyped) {
    // Replaces the course before Open starts the program, since the questions used here are not in
    // CourseText.
    installation_.emplace();
    Open({101, 102, 103});
    Exam().MarkUnchanged();
    Choose(0);
    // The space offered is taken as it stands.
    ExpectModal(u"frmShortAnswer"_qs, [](QWidget& dialog) { Click(dialog, u"cmdOK"_qs); });
    Press(u"mnuShortAnswer"_qs);
    EXPECT_TRUE(Exam().IsShortAnswer(QuestionId(101)));
    EXPECT_FALSE(Exam().IsChanged());
    // The same command turns the question back, and no dialog is scripted because none is due.
    Press(u"mnuShortAnswer"_qs);
    EXPECT_FALSE(Exam().IsShortAnswer(QuestionId(101)) || Exam().IsChanged());

    ExpectModal(u"frmShortAnswer"_qs, [](QWidget& dialog) { Click(dialog, u"cmdOK"_qs); });
    Press(u"mnuShortAnswer"_qs);
    ExpectSpace(u"4"_qs);
    Press(u"mnusetspace"_qs);
    EXPECT_TRUE(Exam().IsChanged());
}

TEST_F(ReorderWindowTest, TheMenuAndLabelsFollowTheRowUnderThePointer) {
    installation_.emplace();
    // Sixty questions are more than the grid can show, which the scrolling at the end of the test
    // needs.
    std::vector<int> ids;
    for (int id = 101; id < 161; ++id)
        ids.push_back(id);
    Open(ids);
    Choose(5);
    Press(u"vaPageBreak"_qs);
    // The new page break has become the current row, and a page break cannot be a short answer.
    EXPECT_FALSE(Child<QAction>(*window_, u"mnuShortAnswer"_qs).isEnabled());
    Choose(0);
    AddInstruction(u"cmdNew"_qs, u"Part I. Answer all questions."_qs, u"btnSaveForTest"_qs);

    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, PointOf(1), PointOf(1));
    QApplication::sendEvent(Grid().viewport(), &rightClick);
    QMenu& menu = Child<QMenu>(*window_, u"mnurightclick"_qs);
    // Control is back here while the menu is open, so the menu must be shown without blocking; a
    // blocking one would hang the test.
    EXPECT_TRUE(menu.isVisible());
    Screenshot(menu, u"row_menu"_qs);
    menu.close();
    ExpectSpace(u"4"_qs);
    Press(u"mnuShortAnswer"_qs);
    // The right click alone made row 1 current, so the command and the label both apply to
    // question 101.
    EXPECT_EQ(Child<QLabel>(*window_, u"lblQT"_qs).text(), u"Mult. Choice >> Short Answer"_qs);
    ExpectModal(u"frmPreview"_qs, Close);
    Press(u"mnupreviewquestion"_qs);
    StartDrag(1, PointOf(9));
    Screenshot(*window_, u"reorder"_qs);
    // Asks for less than the layout allows, which leaves the window at its smallest size.
    window_->resize(1, 1);
    EXPECT_TRUE(FitsSmallScreen(*window_));
    // The row is released on itself, with the point taken anew after the resize, so the order
    // stays as it was.
    Drop(PointOf(1));
    Press(u"mnuShortAnswer"_qs);
    EXPECT_TRUE(Exam().ShortAnswers().empty());

    // A row that is held at the lower edge scrolls the grid, so that it can go anywhere.
    const QPoint edge(200, Grid().viewport()->height() + 5);
    QScrollBar& bar = *Grid().verticalScrollBar();
    // Stops just short of the end, so there is something left to scroll but the end is reached
    // within the wait.
    bar.setValue(bar.maximum() - 2);
    const int dragged = Grid().rowAt(5);
    StartDrag(dragged, edge);
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.value() == bar.maximum(); }));
}

// Every column's title reads whole, from a small projector up, the answers' too beside a group's longer labels.
TEST_F(ReorderWindowTest, TheGridsTitlesReadWholeOnEveryScreen) {
    Open({1234567, 4, 5, 6});
    for (const QSize size : {QSize(800 - 8, 600 - 32), QSize(1024 - 8, 768 - 32), QSize(1280, 720)}) {
        window_->resize(size);
        // The header shares out its width once the events have run.
        EXPECT_TRUE(QTest::qWaitFor([&] { return bool(ColumnsReadWhole(Grid())); }))
            << size.width() << ": " << ColumnsReadWhole(Grid()).message();
        Screenshot(*window_, u"reorder-%1"_qs.arg(size.width()));
    }
}

TEST_F(ReorderWindowTest, AnEditedTemplateCanBeOverwrittenAndUnstorableTextIsNotLost) {
    Open({1, 2});
    const QuestionId id = SaveInstruction(Work().Exams, u"Read."_qs, InstructionUse::Template);
    AddInstruction(u"cmdTemplates"_qs, u"First: "_qs, u"btnOverwrite"_qs);
    // Overwriting keeps the template's id, and the instruction is also placed in the exam.
    EXPECT_EQ(Exam().At(0).Id, id);
    EXPECT_EQ(Work().Course.Bank().Get(id).Description.Text, u"First: Read."_qs);

    ExpectModal(u"frmHeader"_qs, [](QWidget& dialog) {
        Click(dialog, u"cmdNew"_qs);
        // Nothing has been typed yet, and an empty instruction cannot be saved.
        EXPECT_FALSE(Child(dialog, u"btnSaveForTest"_qs).isEnabled());
        // Inserted directly because QTest's simulated typing cannot produce characters outside
        // Latin-1.
        Child<MarkupEditor>(dialog, u"ATXHeader"_qs).insertPlainText(u"試験"_qs);
        ExpectMessage(u"cannot be saved"_qs);
        Click(dialog, u"btnSaveForTest"_qs);
        // Each way out of the text asks first, and a No has to leave both the dialog and the text
        // as they were.
        for (const QString& button : {u"cmdNew"_qs, u"cmdTemplates"_qs, u"btnCancel"_qs}) {
            ExpectMessage(u"Discard"_qs, u"No"_qs);
            Click(dialog, button);
        }
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(Child<MarkupEditor>(dialog, u"ATXHeader"_qs).toPlainText(), u"試験"_qs);
        ExpectMessage(u"Discard"_qs, u"Yes"_qs);
        dialog.close();
    });
    Press(u"btnInstruct"_qs);
    EXPECT_EQ(Exam().EntryCount(), 3);

    // Puts the instruction behind both questions, so that sorting multiple choice first has to
    // bring it back to the top.
    Drag(0, 2);
    ExpectMessage(u"moved to the top"_qs, u"Yes"_qs);
    Press(u"cmdMCFirst"_qs);
    EXPECT_THAT(Ids(), ElementsAre(id.Number(), 1, 2));
}

TEST_F(ReorderWindowTest, AnEditShowsInTheGridAtOnce) {
    Open({1, 2});
    Choose(1);
    ExpectModal(u"frmMain"_qs, [](QWidget& editor) {
        // The editor holds several text fields, so the right one is found by the text it shows.
        for (MarkupEditor* text : editor.findChildren<MarkupEditor*>()) {
            if (text->toPlainText() == u"Q2 asks?"_qs)
                QTest::keyClicks(text, u"First: "_qs);
        }
        ExpectModal(u"frmESave"_qs, [](QWidget& choice) { Click(choice, u"btnOverwrite"_qs); });
        Click(editor, u"btnSave"_qs);
        editor.close();
    });
    Press(u"mnuEditQuestion"_qs);
    EXPECT_EQ(Grid().currentIndex().siblingAtColumn(ReorderModel::kQuestionColumn).data().toString(),
              u"First: Q2 asks?"_qs);
}

TEST_F(ReorderWindowTest, AQuestionDeletedInTheEditorLeavesAndAnEmptiedExamClosesTheWindow) {
    Suites suites = TovrelSuites();
    // Stands in for the editor and returns an empty outcome, which the window treats as the
    // question being gone.
    suites.ShowEditor = [](QWidget*, Shell&, const EditRequest&) { return EditOutcome(); };
    Start(suites);
    Open({1, 2});
    Choose(1);
    Press(u"mnuEditQuestion"_qs);
    EXPECT_THAT(Labels(), ElementsAre("1-1"));

    // The remaining question is current without being chosen, and removing it leaves the exam
    // empty, hence the second message.
    ExpectMessage(u"deselect question 1"_qs, u"Yes"_qs);
    ExpectMessage(u"Select Some Questions"_qs);
    Press(u"mnuDeleteQuestion"_qs);
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(ReorderWindowTest, ThePrintingSuiteOpensOnceTheWindowHasGoneUnlessItIsOpenBeneath) {
    int opened = 0;
    Suites suites = TovrelSuites();
    suites.ShowPrinting = [&](QWidget*, Shell&, int) { ++opened; };
    Start(suites);
    Exam().AddAll({QuestionId(1)}, Work().Course.Bank());
    QDialog printing;
    printing.setModal(true);
    // From the main window, the print command opens the printing suite once the reorder window has
    // closed, raising the count to 1. From a modal dialog, which plays the printing suite beneath,
    // it opens nothing, so the count stays at 1.
    for (QWidget* parent : std::initializer_list<QWidget*>{&tovrel_->Window(), &printing}) {
        ExpectModal(u"frmreorder"_qs, [](QWidget& window) { Click(window, u"mnuprint"_qs); });
        suites.ShowReorder(parent, tovrel_->Window());
        EXPECT_EQ(opened, 1);
    }
}

// On a projector of 800x600 the Vault's exams are chosen from a list of several rows, the folders giving up the room.
TEST_F(ReorderWindowTest, TheExilesVaultListShowsSeveralRowsOnASmallScreen) {
    // On a screen of another size the test passes without checking anything.
    if (!OnScreenOf({800, 600}))
        return;
    Start();
    // Eight exams are more than the list can show at once, so the scroll bar checked below has to
    // appear.
    for (int exam = 1; exam <= 8; ++exam) {
        Exam().AddAll({QuestionId(1)}, Work().Course.Bank());
        SaveAsNewExam(Work().Exams, {u"Unit %1 quiz"_qs.arg(exam), QDate(2024, 3, exam)});
        Exam().Clear();
    }
    ExpectModal(u"frmExileID"_qs, [](QWidget& dialog) {
        auto& list = Child<QTreeWidget>(dialog, u"lstExams"_qs);
        const int row = list.visualItemRect(list.topLevelItem(0)).height();
        EXPECT_TRUE(QTest::qWaitFor([&] { return list.viewport()->height() >= 5 * row; }))
            << list.viewport()->height() << " for rows of " << row;
        EXPECT_TRUE(QTest::qWaitFor([&] { return list.verticalScrollBar()->isVisible(); }));
        Screenshot(dialog, u"exiles-small"_qs);
        dialog.close();
    });
    Click(tovrel_->Window(), u"mnuExile"_qs);
}

TEST_F(ReorderWindowTest, AnExiledQuestionIsAddedOnlyAfterTheWarning) {
    Start();
    Exam().AddAll({QuestionId(1), QuestionId(2)}, Work().Course.Bank());
    SaveAsNewExam(Work().Exams, {u"Last term"_qs, QDate(2024, 3, 1)});
    Exam().Clear();
    // The file written below names another print scheme; exiling its questions must not bring that
    // scheme into the current exam.
    const ExamPrintScheme scheme = Exam().PrintScheme();

    const QDir saves(ResolvePath(Work().Course.Folder(), u"Saves"_qs));
    ASSERT_TRUE(saves.mkpath(u"."_qs));
    QFile file(saves.filePath(u"Quiz.QYL"_qs));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Question 70000 is not in the course, yet its id must still be listed among the exiles.
    file.write(FormatExamFile({.PrintScheme = ExamPrintScheme{PrintSchemeId(5), u"7 Wide"_qs},
                               .Questions = {{QuestionId(3)}, {QuestionId(70000)}}}));
    file.close();

    ExpectModal(u"frmExileID"_qs, [](QWidget& dialog) {
        Click(dialog, u"cmdExile"_qs);
        ExpectMessage(u"Please select an exam first."_qs);
        // The first click shows the files, and the second exiles the questions of the selected
        // one.
        Click(dialog, u"cmdEXDRIVe"_qs);
        Child<QListWidget>(dialog, u"lstFiles"_qs).setCurrentRow(0);
        Click(dialog, u"cmdEXDRIVe"_qs);
        Screenshot(dialog, u"exiles"_qs);
        dialog.resize(1, 1);
        EXPECT_TRUE(FitsSmallScreen(dialog));
        Click(dialog, u"cmdCancel"_qs);
    });
    Click(tovrel_->Window(), u"mnuExile"_qs);
    // 1 and 2 belong to the saved exam, 3 and 70000 to the file. Leaving by the cancel button did
    // not take the file's questions off the list.
    EXPECT_THAT(Work().Exams.ListedExiles, ElementsAre(QuestionId(1), QuestionId(2), QuestionId(3), QuestionId(70000)));
    EXPECT_EQ(Exam().PrintScheme(), scheme);

    ExpectMessage(u"has been exiled"_qs, u"No"_qs);
    EXPECT_FALSE(AddQuestionById(nullptr, Work().Exams, QuestionId(2)));
    ExpectMessage(u"has been exiled"_qs, u"Yes"_qs);
    EXPECT_TRUE(AddQuestionById(nullptr, Work().Exams, QuestionId(3)));

    ExpectModal(u"frmExileID"_qs, [](QWidget& dialog) {
        Click(dialog, u"cmdErase"_qs);
        dialog.close();
    });
    Click(tovrel_->Window(), u"mnuExile"_qs);
    // Question 2 was turned down above; with the list erased it goes in, and no warning is
    // scripted because none is due.
    EXPECT_TRUE(AddQuestionById(nullptr, Work().Exams, QuestionId(2)));
}

}  // namespace
