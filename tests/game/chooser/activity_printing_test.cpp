/*
 * Checks the printing of activities from the stored questions down to the words on the finished
 * pages. The plain tests turn a board or a sequence straight into print requests. The fixture's
 * tests build a Game, put a ChooserState over it and let ActivityPrinting run its real windows.
 * The printing call returns only when its windows have closed, so the answers to those windows are
 * scripted before the call, and inner windows are scripted inside the handler of the window that
 * opens them. What was printed is then read back from the previewed document or from PDF files.
 */
#include "game/chooser/ui/activity_printing.h"

#include <gmock/gmock.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QTabWidget>

#include <map>
#include <set>
#include <tuple>

#include "common/ui/box_growth.h"
#include "database/open_course.h"
#include "game/chooser/chooser_state.h"
#include "game/library/ui/test_versions_dialog.h"
#include "game/model/game.h"
#include "game/storage/user_questions.h"
#include "platform/pages/page_document.h"
#include "platform/pages/page_output.h"
#include "platform/pages/ui/page_view.h"
#include "platform/system/random_source.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/ui/dialog_presses.h"
#include "responders/ui/message_box_presses.h"
#include "responders/ui/stack_top_windows.h"
#include "support/modal_script.h"
#include "support/pdf_words.h"
#include "support/program_output.h"
#include "support/test_installation.h"
#include "support/test_print.h"
#include "support/windows.h"
#include "trees/classifications.h"

namespace {

using testing::ElementsAre;

// An empty order means that the question has no answer order of its own. The printout then falls
// back on the plain order, as the timeline test below shows with 12345.
PlayQuestion Play(int id, const QString& order = {}) {
    return {.Id = QuestionId(id), .AnswerOrder = order};
}

// Column and row count from 1 here, while the containers count from 0: Put(board, 1, 3, 13) fills
// Columns[0].Slots[2]. The bonus mark is written on each call, so filling a slot again without the
// last argument clears it.
void Put(Board& board, int column, int row, int id, bool bonus = false) {
    BoardSlot& slot = board.Columns.at(static_cast<size_t>(column - 1)).Slots.at(static_cast<size_t>(row - 1));
    slot.Question = Play(id);
    slot.Bonus = bonus ? 1 : 0;
}

// Keeps the order and any duplicates of the entries, so that comparing with ElementsAre checks the
// printing order as well as the choice of questions.
std::vector<int> Ids(const PrintRequest& request) {
    std::vector<int> ids;
    for (const SelectedQuestion& entry : request.Entries)
        ids.push_back(entry.Id.Number());
    return ids;
}

// The row gives the points: row 3 prints as 3 x 100 = 300. The board is read column by column, so
// 13 from the third row of the first column comes before 21 from the first row of the second.
TEST(ActivityPrintoutTest, BoardQuestionsPrintUnderTheirTitlesAndPoints) {
    Board board;
    board.Columns[0].Title = u" History "_qs;
    board.Columns[1].Title = u"Maths"_qs;
    board.Columns[2].Title = u"Moons"_qs;
    Put(board, 1, 1, 11);
    Put(board, 1, 3, 13, true);
    Put(board, 2, 1, 21);
    Put(board, 2, 3, 23);
    // Its first place is empty, and the title goes with the first filled one.
    Put(board, 3, 2, 32);

    const ActivityPrintout printout = BoardPrintout(board);
    ASSERT_EQ(printout.Versions.size(), 1u);
    const PrintRequest& request = printout.Versions[0];
    EXPECT_THAT(Ids(request), ElementsAre(11, 13, 21, 23, 32));
    // The headings are kept by question id and not by place. Asking with at() makes a missing
    // heading fail the test, where operator[] would quietly supply an empty one.
    const auto heading = [&](int id) { return request.Headings.at(QuestionId(id)); };
    // The blanks around " History " are trimmed. The boxed title belongs to the first filled slot
    // of its column, so 13, further down the same column, has just its points.
    EXPECT_EQ(heading(11), u"\r\n<box><b>History</b></box>\r\n\r\n<b>100 Points:</b>"_qs);
    EXPECT_EQ(heading(13), u"\r\n<b>300 Points <i>(Bonus!)</i>:</b>"_qs);
    EXPECT_EQ(heading(21), u"\r\n<box><b>Maths</b></box>\r\n\r\n<b>100 Points:</b>"_qs);
    EXPECT_EQ(heading(23), u"\r\n<b>300 Points:</b>"_qs);
    EXPECT_EQ(heading(32), u"\r\n<box><b>Moons</b></box>\r\n\r\n<b>200 Points:</b>"_qs);
    EXPECT_TRUE(BoardPrintout(Board{}).IsEmpty());
}

// The same questions stand in both versions in a different sequence and with different answer
// orders, so a printout that took its orders from the wrong version would show up here.
TEST(ActivityPrintoutTest, ATimelineTestPrintsEveryVersionWithItsAnswerOrders) {
    GameState timeline(ActivityKind::Timeline);
    Sequence& sequence = *timeline.AsSequence();
    sequence.Version(1).Entries = {Play(5, u"3142"_qs), Play(6), {}};
    sequence.Version(2).Entries = {Play(6, u"21"_qs), Play(5, u"1234"_qs), Play(7)};
    const ActivityPrintout printout = PrintoutOf(timeline);
    ASSERT_EQ(printout.Versions.size(), 2u);
    EXPECT_THAT(Ids(printout.Versions[0]), ElementsAre(5, 6)) << "a blank place prints nothing";
    EXPECT_EQ(printout.Versions[0].Entries[0].AnswerOrder, u"3142"_qs);
    // Question 6 was put in without an order and gets the plain one, with five places because no
    // number of answers is known for it here.
    EXPECT_EQ(printout.Versions[0].Entries[1].AnswerOrder, u"12345"_qs);
    // The printout numbers its versions from 0 and the sequence from 1, so Version(2) of the
    // timeline is printed as version 1.
    EXPECT_EQ(printout.Versions[1].Version, 1);
    EXPECT_THAT(Ids(printout.Versions[1]), ElementsAre(6, 5, 7));

    GameState poll(ActivityKind::Poll);
    poll.AsSequence()->Version(1).Entries = {Play(8)};
    poll.AsSequence()->Version(2).Entries = {Play(9)};
    EXPECT_EQ(PrintoutOf(poll).Versions.size(), 1u) << "only a timeline test has versions";

    // With 0 or 1 answers there is nothing to choose between, and five choices are printed
    // instead. From the cases tested, a real number such as 3 is kept.
    EXPECT_EQ(PrintedAnswerChoices(0), 5);
    EXPECT_EQ(PrintedAnswerChoices(1), 5);
    EXPECT_EQ(PrintedAnswerChoices(3), 3);
}

/// The words of the pages in reading order: page by page, each column down, each line from left to right. The columns
/// are parted where the widest page's are, so that a last page holding one short column is not cut down its middle.
QString ReadingOrder(std::vector<PdfWord> words) {
    // The limits start beyond the expected coordinates, so that the first word replaces both. They
    // are taken over all pages together. With no words at all they stay as they are, and the
    // result is an empty string.
    double left = 1e9;
    double right = 0;
    for (const PdfWord& word : words) {
        left = std::min(left, word.Box.left());
        right = std::max(right, word.Box.right());
    }
    const double middle = (left + right) / 2;
    // Tuples compare member by member: first the page, then the left column before the right,
    // since false sorts before true, then the line, then the place in the line. Dividing by 60 and
    // rounding puts words of slightly different heights on one line: bottoms of 610 and 625 both
    // give 10, and the left edge then decides.
    const auto place = [middle](const PdfWord& word) {
        return std::tuple(word.Page, word.Box.left() >= middle, qRound(word.Box.bottom() / 60), word.Box.left());
    };
    std::ranges::sort(words, [&](const PdfWord& a, const PdfWord& b) { return place(a) < place(b); });
    QStringList texts;
    for (const PdfWord& word : words)
        texts << word.Text;
    return texts.join(u' ');
}

// GoogleTest builds a new fixture for each test, so the installation, the window stack and the
// list of previews start afresh. The members are built in the order in which they are declared and
// destroyed in reverse, so the installation with its course outlives the others.
class ActivityPrintingTest : public testing::Test {
protected:
    /// Some questions of the sample course, by number.
    std::vector<int> BankQuestions(int count) const {
        // The rows are taken in the order of the course's list until there are enough. A course
        // with too few questions gives a shorter list, which is why some callers assert its size
        // before they index into it.
        std::vector<int> ids;
        for (const QuestionHeadRow& row : place_.Course().QuestionHeads().Rows()) {
            if (row.Id.Number() < 19000 && std::ssize(ids) < count)
                ids.push_back(row.Id.Number());
        }
        return ids;
    }

    ActivityPrinting Printing(ChooserState& state) {
        // CheckVersionCounts, ActivityName and TeacherKeypad stay at their defaults. Tests that
        // depend on one of them fill in the context themselves.
        return ActivityPrinting(
            {.Course = place_.Course(), .User = user_, .State = state, .Random = random_, .Windows = windows_});
    }

    /// The same on the window stack, as over the chooser, where the teacher's keypad is a student's number, 3, so
    /// that keypad 0 is not his.
    ActivityPrinting StackedPrinting(ChooserState& state, WindowStack& windows) {
        // The stack comes from the test and not from windows_, because the test also ties the
        // responder hub to it. A press finds the print window only when both work with the same
        // stack.
        return ActivityPrinting({.Course = place_.Course(),
                                 .User = user_,
                                 .State = state,
                                 .Random = random_,
                                 .Windows = windows,
                                 .TeacherKeypad = 3});
    }

    /// Expects the print window, previews what it offers and closes it.
    void ExpectPrintWindow() {
        // The preview is scripted inside the print window's handler and before the click, as the
        // click returns only when the preview has closed. Closing the print window at the end lets
        // the printing call return.
        ExpectModal(u"frmPrint"_qs, [this](QWidget& window) {
            Screenshot(window, u"activity_print"_qs);
            EXPECT_TRUE(FitsSmallScreen(window));
            // A board or a list of the teacher's own questions is offered without tabs. A timeline
            // test does have them, so this helper does not suit one and such tests script the
            // window themselves.
            EXPECT_EQ(window.findChild<QTabWidget*>(u"vstTabs"_qs), nullptr) << "a list for the teacher";
            ExpectModal(u"frmPreview"_qs, [this](QWidget& preview) {
                // The document is stored in the fixture before Cancel closes the preview, so the
                // test can still read it when the windows are gone.
                previewed_.push_back(Child<PageView>(preview, {}).Document());
                // Kept beside the screenshots, so that the printed pages can be looked at too.
                if (const QString folder = qEnvironmentVariable("SCREENSHOT_DIR"); !folder.isEmpty()) {
                    // Naming the file after the running test keeps one test from overwriting the
                    // pages of another.
                    const QString test =
                        QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name());
                    // The file is an extra for looking at, so a failure to write it does not fail
                    // the test.
                    std::ignore = WritePdf(previewed_.back(), QDir(folder).filePath(u"printed-%1.pdf"_qs.arg(test)));
                }
                Screenshot(preview, u"activity_print_preview"_qs);
                Click(preview, u"cmdCancel"_qs);
            });
            Click(window, u"cmdPreview"_qs);
            window.close();
        });
    }

    TestInstallation place_;
    SignedOnUser user_{.Id = UserId(1), .Name = u"VIOLIN"_qs};
    RandomSource random_{3};
    WindowStack windows_;
    // One document for each preview that was opened, in order. Its size therefore also proves that
    // the scripted preview really came up.
    std::vector<PageDocument> previewed_;
};

TEST_F(ActivityPrintingTest, ABoardPrintsWithItsTitlesAndPointsAfterTheOptionalHeader) {
    const std::vector<int> ids = BankQuestions(3);
    ASSERT_EQ(ids.size(), 3u);
    Game game(ActivityKind::TeamBoard);
    {
        // The edit lives only in this block, so it is finished before the ChooserState is set up
        // over the game.
        GameEdit edit = game.Edit(GamePart::Content);
        Board& board = *edit->AsBoard();
        board.Columns[0].Title = u"Volcanoes"_qs;
        board.Columns[1].Title = u"Rivers"_qs;
        Put(board, 1, 1, ids[0]);
        Put(board, 1, 2, ids[1], true);
        Put(board, 2, 3, ids[2]);
    }
    ChooserState state(game);
    ActivityPrinting printing = Printing(state);

    // The header is asked for first and the print window follows. Both are scripted ahead, because
    // PrintAll does not come back until they have been dealt with.
    ExpectInput(u"Optional header for printout:"_qs, u"Friday Review"_qs);
    ExpectPrintWindow();
    printing.PrintAll(nullptr);
    ASSERT_EQ(previewed_.size(), 1u);
    const QString text = FlatText(previewed_[0]);
    for (const QString& printed : {u"Friday Review"_qs, u"Volcanoes"_qs, u"100 Points:"_qs, u"200 Points (Bonus!):"_qs,
                                   u"Rivers"_qs, u"300 Points:"_qs})
        EXPECT_TRUE(text.contains(printed)) << printed.toStdString();
    // And so it comes out of a PDF file.
    QStringList words;
    for (const PdfWord& word : PdfWordsOf(previewed_[0]))
        words << word.Text;
    // The PDF gives single words, so "200 Points (Bonus!):" is looked for as three of them. A
    // superset ignores their order and the other words on the page.
    EXPECT_THAT(words, testing::IsSupersetOf(
                           {u"Volcanoes"_qs, u"Rivers"_qs, u"200"_qs, u"Points"_qs, u"(Bonus!):"_qs, u"Review"_qs}));
    // The mark is set though the pages were just previewed and the preview was cancelled. It says
    // that printing was gone through, not that paper came out.
    EXPECT_TRUE(printing.ActivityPrinted());
}

// Both versions hold the same four questions, the second in reverse and with one answer order of
// its own. Each kind of page must thus appear once per version, which the counts at the end rely
// on.
TEST_F(ActivityPrintingTest, APaperTestPrintsEveryPageItOffersToAFile) {
    const std::vector<int> ids = BankQuestions(4);
    ASSERT_EQ(ids.size(), 4u);
    Game game(ActivityKind::Timeline);
    {
        GameEdit edit = game.Edit(GamePart::Content);
        edit->AsSequence()->Version(1).Entries = {Play(ids[0]), Play(ids[1]), Play(ids[2]), Play(ids[3])};
        edit->AsSequence()->Version(2).Entries = {Play(ids[3]), Play(ids[2]), Play(ids[1]), Play(ids[0], u"4321"_qs)};
    }
    ChooserState state(game);
    // The callback answers true, and printing goes on. Both versions have four questions, so their
    // numbers agree as well.
    ActivityPrinting printing({.Course = place_.Course(),
                               .User = user_,
                               .State = state,
                               .Random = random_,
                               .Windows = windows_,
                               .CheckVersionCounts = [] { return true; }});
    const QString folder = place_.ScratchPath(u"printed"_qs);
    ASSERT_TRUE(QDir().mkpath(folder));

    ExpectInput(u"Optional header for printout:"_qs, u"Friday Quiz"_qs);
    ExpectModal(u"frmPrint"_qs, [&folder](QWidget& window) {
        auto& printers = Child<QComboBox>(window, u"cboQVPrinterName"_qs);
        const int pdf = printers.findText(u"PDF File"_qs);
        // findText gives -1 when there is no such entry. The assertion leaves just this handler,
        // not the test around it.
        ASSERT_GE(pdf, 0);
        printers.setCurrentIndex(pdf);
        // Setting the index from code does not send activated(), which Qt keeps for a choice by
        // the user, so it is sent by hand for the window to react as it would to a real choice.
        emit printers.activated(pdf);
        for (const QString& box :
             {u"chkQVTeacherCopy"_qs, u"chkQVTeacherStudentAnswer0"_qs, u"chkQVQuestionGenealogy0"_qs,
              u"chkQVQuestionGenealogy1"_qs, u"chkQVQuestionID0"_qs, u"chkQVQuestionID1"_qs}) {
            // A click toggles, so a box that is already ticked must be left alone. Clicking,
            // unlike setChecked(), also sends the signals of a user's click.
            auto& check = Child<QAbstractButton>(window, box);
            if (!check.isChecked())
                check.click();
        }
        // Each version goes to a file of its own.
        for (const QString& version : {u"A"_qs, u"B"_qs})
            ExpectFileDialog(QDir(folder).filePath(u"version-%1.pdf"_qs.arg(version)));
        // The file dialogs are queued before this click, A before B, because the click runs
        // through both versions and asks for a file name for each.
        Click(window, u"cmdPrint"_qs);
        window.close();
    });
    printing.PrintAll(nullptr);

    QString text;
    for (const QString& version : {u"A"_qs, u"B"_qs}) {
        const QString path = QDir(folder).filePath(u"version-%1.pdf"_qs.arg(version));
        // With "-" as its output file pdftotext writes to standard output, where the text can be
        // picked up. The texts of both files are joined, so what stands once in each is found
        // twice.
        text += OutputOf(u"pdftotext"_qs, {u"-layout"_qs, path, u"-"_qs});
        // Kept beside the screenshots, so that every kind of page can be looked at.
        if (const QString shots = qEnvironmentVariable("SCREENSHOT_DIR"); !shots.isEmpty())
            std::ignore = QFile::copy(path, QDir(shots).filePath(u"printed-paper-test-%1.pdf"_qs.arg(version)));
    }
    for (const QString& printed : {u"Friday Quiz"_qs, u"Version A"_qs, u"Version B"_qs})
        EXPECT_TRUE(text.contains(printed)) << printed.toStdString();
    // Each version has its key, its lists of ids, its genealogies and its answer sheet.
    for (const QString& page :
         {u"Answer Key"_qs, u"QuestionID Info"_qs, u"Genealogy by Question"_qs, u"Total Questions: 4"_qs, u"Class"_qs})
        EXPECT_EQ(text.count(page), 2) << page.toStdString();
}

// Questions put in the chooser have no answer order of their own, and printing with one version's order for all
// would give every version the same key.
TEST_F(ActivityPrintingTest, ScrambledVersionsPrintTheirOwnAnswerOrdersAndKeys) {
    // The test goes from the scrambling dialog to the PDF files. It works out each version's key
    // from the stored orders, then compares it with the printed key and with the labels on the
    // question pages.
    const QuestionBank& bank = place_.Course().Bank();
    std::vector<QuestionId> ids;
    for (QuestionId id : bank.IdsOfType(QuestionType::MultipleChoice)) {
        const std::optional<Question> question = bank.Find(id);
        // Four answers give orders of four digits, which is checked below. Answers in words rather
        // than pictures can be found in the PDF text, and without a correct answer there would be
        // no letter for the key.
        if (ids.size() < 11 && question && question->AnswerCount() == 4 && !question->HasAnswerPictures() &&
            question->CorrectIndex && question->Shuffling == AnswerShuffling::Allow &&
            question->Description.Text.isEmpty())
            ids.push_back(id);
    }
    ASSERT_EQ(ids.size(), 11u);
    // A question whose answers are never to be shuffled, such as one that names labels in a picture.
    const QuestionId neverShuffled(109);
    ASSERT_EQ(bank.Get(neverShuffled).Shuffling, AnswerShuffling::Never);
    // It joins the others as the twelfth question, so that a single test run covers shuffled and
    // unshuffled answers together.
    ids.push_back(neverShuffled);
    Game game(ActivityKind::Timeline);
    for (QuestionId id : ids)
        game.Edit(GamePart::Content)->AsSequence()->Version(1).Entries.push_back(PlayQuestion{.Id = id});

    TestVersionsDialog dialog;
    ExpectInput(u"How many versions will this test contain(1-4)?"_qs, u"3"_qs);
    ExpectModal(u"frmTestVer"_qs, [](QWidget& window) {
        Child<QCheckBox>(window, u"chkAnswer"_qs).setChecked(true);
        Click(window, u"btnOkay"_qs);
    });
    // The dialog works on a copy of the state. The game takes it over through Replace only after
    // the dialog has succeeded, so a failed assertion leaves the game as it was.
    GameState scrambled = game.State();
    WindowStack windows;
    ASSERT_TRUE(dialog.ShowDialog(scrambled, bank, 0, true, 1, windows));
    game.Replace(scrambled);
    const Sequence& sequence = *game.State().AsSequence();
    ASSERT_EQ(sequence.Versions.size(), 3u);

    // What each version's key must say, question by question as it prints.
    std::vector<QString> expected;
    // One string for each version goes in here. Equal strings fall together in a set, so three
    // members mean that no two versions are alike.
    std::set<QString> orders;
    for (const QuestionGroup& version : sequence.Versions) {
        QString key;
        QString allOrders;
        for (const PlayQuestion& question : version.Entries) {
            const Question stored = bank.Get(question.Id);
            if (question.Id == neverShuffled) {
                // For a question that is never shuffled, no order and the default order mean the
                // same thing, so either may be stored.
                EXPECT_TRUE(question.AnswerOrder.isEmpty() || question.AnswerOrder == stored.DefaultAnswerOrder());
            } else {
                EXPECT_EQ(question.AnswerOrder.size(), 4) << question.Id.Number();
            }
            // Positions count from 1, so a correct answer in position 3 gives 'A' + 3 - 1 = 'C'.
            key += QChar(u'A' + *stored.CorrectPosition(question.AnswerOrder) - 1);
            // The id stands with each order, as in "109:1234 ", so the string records which
            // question had which order and in what sequence.
            allOrders += u"%1:%2 "_qs.arg(question.Id.Number()).arg(question.AnswerOrder);
        }
        expected.push_back(key);
        orders.insert(allOrders);
    }
    EXPECT_EQ(orders.size(), 3u) << "each version has its own answer orders";

    ChooserState state(game);
    // The activity's name differs from the header typed below, "Cells Quiz", so the line under the
    // key's heading can be told from the header.
    ActivityPrinting printing({.Course = place_.Course(),
                               .User = user_,
                               .State = state,
                               .Random = random_,
                               .Windows = windows_,
                               .CheckVersionCounts = [] { return true; },
                               .ActivityName = [] { return u"Cell Review"_qs; }});
    const QString folder = place_.ScratchPath(u"scrambled"_qs);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QStringList letters{u"A"_qs, u"B"_qs, u"C"_qs};
    ExpectInput(u"Optional header for printout:"_qs, u"Cells Quiz"_qs);
    ExpectModal(u"frmPrint"_qs, [&](QWidget& window) {
        auto& printers = Child<QComboBox>(window, u"cboQVPrinterName"_qs);
        const int pdf = printers.findText(u"PDF File"_qs);
        ASSERT_GE(pdf, 0);
        printers.setCurrentIndex(pdf);
        emit printers.activated(pdf);
        auto& key = Child<QAbstractButton>(window, u"chkQVTeacherStudentAnswer1"_qs);
        if (!key.isChecked())
            key.click();
        for (const QString& version : letters)
            ExpectFileDialog(QDir(folder).filePath(u"version-%1.pdf"_qs.arg(version)));
        Click(window, u"cmdPrint"_qs);
        window.close();
    });
    printing.PrintAll(nullptr);

    for (int version = 0; version < 3; ++version) {
        const QString path = QDir(folder).filePath(u"version-%1.pdf"_qs.arg(letters[version]));
        if (const QString shots = qEnvironmentVariable("SCREENSHOT_DIR"); !shots.isEmpty())
            std::ignore = QFile::copy(path, QDir(shots).filePath(u"printed-scrambled-%1.pdf"_qs.arg(letters[version])));
        // The key, as printed after the test.
        const QString text = OutputOf(u"pdftotext"_qs, {u"-layout"_qs, path, u"-"_qs});
        // The key is printed after the questions, and everything from here on belongs to it. A
        // result of -1 means that no key was printed, and the assertion then ends the test.
        const qsizetype keyStart = text.indexOf(u"Answer Key"_qs);
        ASSERT_GE(keyStart, 0);
        // Under the heading stands the activity's name, not that of an exam that does not exist.
        EXPECT_EQ(text.mid(keyStart).section(u'\n', 1, 1).trimmed(), u"Cell Review"_qs);
        EXPECT_FALSE(text.contains(u"[New Exam]"_qs));
        QString key;
        // Matches a line holding nothing but a question's number and one digit, such as "  3.  2".
        // MultilineOption lets ^ and $ match at each line instead of just at the ends of the text.
        static const QRegularExpression keyLine(u"^\\s*(\\d+)\\.\\s+(\\d)\\s*$"_qs,
                                                QRegularExpression::MultilineOption);
        for (const QRegularExpressionMatch& line : keyLine.globalMatch(text.mid(keyStart))) {
            // The printed number must be one more than the answers read so far, so a line that is
            // missing, repeated or out of turn is noticed.
            EXPECT_EQ(line.captured(1).toInt(), key.size() + 1);
            // The key prints digits, which become letters to compare with the expected ones: 2
            // gives 'A' + 2 - 1 = 'B'.
            key += QChar(u'A' + line.captured(2).toInt() - 1);
        }
        EXPECT_EQ(key, expected[version]) << "version " << letters[version].toStdString();
        // And on the test pages each question shows its correct answer under the label that the key gives.
        const QString pages = ReadingOrder(PdfWordsOfFile(path)).section(u"Answer Key"_qs, 0, 0);
        const QuestionGroup& printed = sequence.Versions[version];
        for (int n = 1; n <= std::ssize(printed.Entries); ++n) {
            // "1. " also stands inside "11. ", but indexOf gives the first place found, and
            // question 1 is printed ahead of question 11.
            const qsizetype from = pages.indexOf(u"%1. "_qs.arg(n));
            ASSERT_GE(from, 0) << n;
            const Question stored = bank.Get(printed.Entries[n - 1].Id);
            // Just the first word of the answer is looked for, because a longer answer may be
            // broken over several lines. CorrectIndex counts from 0 in the stored order, unlike
            // the position used for the key.
            const QString correct = stored.Answers[*stored.CorrectIndex].Text.split(u' ').front();
            // Turns the key's letter back into the printed label: 'C' - 'A' + 1 = 3, so an answer
            // starting with "Mars" would be sought as "(3) Mars".
            const QString label = u"(%1) %2"_qs.arg(key[n - 1].unicode() - u'A' + 1).arg(correct);
            // On a page of two columns the words of a question's last lines may be read after the next question's
            // number, so its answers are looked for from its own number on.
            EXPECT_TRUE(pages.mid(from).contains(label))
                << "version " << letters[version].toStdString() << ", question " << n << ": " << label.toStdString();
        }
    }
}

TEST_F(ActivityPrintingTest, ATimelineTestPrintsItsVersionsAndKeepsTheirAnswerOrders) {
    const std::vector<int> ids = BankQuestions(3);
    Game game(ActivityKind::Timeline);
    {
        GameEdit edit = game.Edit(GamePart::Content);
        edit->AsSequence()->Version(1).Entries = {Play(ids[0], u"4321"_qs), Play(ids[1], u"2413"_qs)};
        edit->AsSequence()->Version(2).Entries = {Play(ids[1], u"3142"_qs), Play(ids[0])};
    }
    ChooserState state(game);
    // Version 2 has to be on the timeline before the question is appended, as the appended one
    // goes to the version on screen and not yet to the game.
    state.SwitchVersion(2);
    // The version on screen gains a question that was never stored.
    (void)state.Append(QuestionId(ids[2]));
    int checked = 0;
    ActivityPrinting printing({.Course = place_.Course(),
                               .User = user_,
                               .State = state,
                               .Random = random_,
                               .Windows = windows_,
                               .CheckVersionCounts = [&checked] { return ++checked > 0; }});

    // An empty header is an accepted answer, and the print window still opens. Cancelling the box
    // is a different thing and stops the printing.
    ExpectInput(u"Optional header for printout:"_qs, {});
    ExpectModal(u"frmPrint"_qs, [](QWidget& window) {
        EXPECT_TRUE(Child<QRadioButton>(window, u"optQVVersions1"_qs).isChecked()) << "the version asked for";
        // The list counts from 0, so index 1 is version 2.
        EXPECT_EQ(Child<QComboBox>(window, u"cboQVVersionList"_qs).currentIndex(), 1);
        window.close();
    });
    printing.PrintVersion(nullptr, 2);
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(state.CurrentVersion(), 2) << "the printed version stays on the timeline";
    ASSERT_EQ(state.TimelineCount(), 3);
    EXPECT_EQ(state.Timeline()[0].AnswerOrder, u"3142"_qs);
    const Sequence& sequence = *game.State().AsSequence();
    // Two stored questions and the appended one make three: printing first writes the timeline
    // back to its version in the game.
    EXPECT_EQ(sequence.Versions[1].Entries.size(), 3u) << "stored before it was printed";
    EXPECT_EQ(sequence.Versions[0].Entries[0].AnswerOrder, u"4321"_qs);

    ExpectInput(u"Optional header for printout:"_qs, {});
    ExpectModal(u"frmPrint"_qs, [](QWidget& window) {
        EXPECT_TRUE(Child<QRadioButton>(window, u"optQVVersions0"_qs).isChecked()) << "all versions";
        window.close();
    });
    printing.PrintAll(nullptr);
    // Printing all versions leaves version 1 on the timeline, although version 2 was there before.
    // Its orders must come back with it, and 2413 is the one stored for its second question.
    EXPECT_EQ(state.CurrentVersion(), 1) << "the first version after all";
    EXPECT_EQ(state.Timeline()[1].AnswerOrder, u"2413"_qs);
}

TEST_F(ActivityPrintingTest, APaperTestOfOneVersionPrintsAsATest) {
    Game game(ActivityKind::Timeline);
    game.Edit(GamePart::Content)->AsSequence()->Version(1).Entries = {Play(BankQuestions(1).at(0))};
    ChooserState state(game);
    ActivityPrinting printing = Printing(state);
    ExpectInput(u"Optional header for printout:"_qs, {});
    ExpectModal(u"frmPrint"_qs, [](QWidget& window) {
        EXPECT_NE(window.findChild<QTabWidget*>(u"vstTabs"_qs), nullptr) << "with all the tabs of a test";
        Screenshot(window, u"activity_print_test"_qs);
        // A width of 780 leaves 20 pixels of an 800 pixel screen for the window's frame.
        EXPECT_LE(window.minimumSizeHint().width(), 780) << "it fits a screen of 800 by 600 with its frame";
        EXPECT_TRUE(FitsSmallScreen(window));
        // Tries the tabs at 784 by 560, which is 16 and 40 pixels less than a screen of 800 by
        // 600.
        ExpectTabsFitAcross(window, u"vstTabs"_qs, {784, 560}, u"activity_print_test-800"_qs);
        window.close();
    });
    printing.PrintAll(nullptr);
}

TEST_F(ActivityPrintingTest, TheTeachersOwnQuestionsOfTheTreeArePrinted) {
    const OpenCourse& course = place_.Course();
    Question question;
    question.Text = u"Name the closest star."_qs;
    question.Answers[0].Text = u"the Sun"_qs;
    // Both questions have the same text and differ by their filing alone, so the lists below have
    // to tell them apart by id.
    const QuestionId own = CreateUserQuestion(course, question, QDate(2026, 12, 1));
    const QuestionId unfiled = CreateUserQuestion(course, question, QDate(2026, 12, 1));
    // The teacher's questions are numbered from 20000 up. BankQuestions stops below 19000 and so
    // never hands one out.
    ASSERT_GE(own.Number(), 20000);
    // The first number of each pair is the one that CollectUserMadeQuestions is asked with: 1
    // finds just the first question, while 401 finds both.
    SaveClassifications(course, own, {{1, 5}, {401, 3}});
    SaveClassifications(course, unfiled, {{401, 3}});
    EXPECT_THAT(CollectUserMadeQuestions(course, 1), ElementsAre(own));
    EXPECT_THAT(CollectUserMadeQuestions(course, 401), ElementsAre(own, unfiled));

    // The poll stays empty, so whatever is printed must have come from the tree and not from the
    // game.
    Game game(ActivityKind::Poll);
    ChooserState state(game);
    ActivityPrinting printing = Printing(state);
    ExpectInput(u"Optional header for printout:"_qs, {});
    ExpectPrintWindow();
    printing.PrintUserMade(nullptr, 1);
    ASSERT_EQ(previewed_.size(), 1u);
    EXPECT_TRUE(FlatText(previewed_[0]).contains(u"Name the closest star."_qs));
    EXPECT_TRUE(printing.ActivityPrinted());
}

TEST_F(ActivityPrintingTest, DictationIsOfferedForPrintOnlyWhileNothingWasPrinted) {
    Game game(ActivityKind::Poll);
    game.Edit(GamePart::Content)->AsSequence()->Version(1).Entries = {Play(BankQuestions(1).at(0))};
    ChooserState state(game);
    ActivityPrinting printing = Printing(state);
    // No window is scripted for this call. The single ordinary question must not bring one up.
    printing.OfferDictationPrint(nullptr);  // no dictation: nothing is asked

    // The question goes straight into the game, not through the chooser's timeline, and the offer
    // made afterwards still finds it.
    game.Edit(GamePart::Content)->AsSequence()->Version(1).Entries.push_back(Play(139));
    ASSERT_TRUE(HasDictationQuestion(place_.Course(), game.State()));
    ExpectMessage(
        u"This activity contains one or more dictation questions. Would you like to print these questions?"_qs,
        u"Yes"_qs);
    // ExpectInput types a text and accepts it, so to cancel the header its box is scripted
    // directly and rejected.
    ExpectModal(u"frmInputBox"_qs, [](QWidget& box) { static_cast<QDialog&>(box).reject(); });
    printing.OfferDictationPrint(nullptr);
    EXPECT_TRUE(printing.ActivityPrinted()) << "even though the header was cancelled";
    // The Yes above has already marked the activity as printed, so this call must end without a
    // question. Again no window is scripted for it.
    printing.OfferDictationPrint(nullptr);  // not again
}

TEST_F(ActivityPrintingTest, QuestionsTheGameCannotPlayAreNamedAndTakenOutFirst) {
    // 106 is a free-response question, which a graded board cannot play.
    Game game(ActivityKind::GradedBoard);
    {
        GameEdit edit = game.Edit(GamePart::Content);
        edit->AsBoard()->Columns[0].Title = u"Cells"_qs;
        Put(*edit->AsBoard(), 1, 1, 106);
    }
    ChooserState state(game);
    ActivityPrinting printing = Printing(state);
    ExpectMessage(
        u"Catalog # 106 is not a valid question for use with the Quovlet!\r\n\r\nFree Response questions are "
        "not valid for this activity."_qs);
    printing.PrintAll(nullptr);
    // The question is removed from the game itself and not merely from the printout, so the slot
    // stays blank afterwards.
    EXPECT_TRUE(game.State().AsBoard()->Columns[0].Slots[0].Question.IsBlank());
    EXPECT_FALSE(printing.ActivityPrinted()) << "nothing was left to print";

    Put(*game.Edit(GamePart::Content)->AsBoard(), 1, 2, 106);
    // Question 106 goes to the second row and 101 to the third. When 106 has been taken out, the
    // 200 point heading must vanish with it, while 101 keeps its 300 points and does not move up.
    Put(*game.Edit(GamePart::Content)->AsBoard(), 1, 3, 101);
    ExpectMessage(u"Catalog # 106 is not a valid question"_qs);
    ExpectInput(u"Optional header for printout:"_qs, {});
    ExpectPrintWindow();
    printing.PrintAll(nullptr);
    ASSERT_EQ(previewed_.size(), 1u);
    EXPECT_TRUE(FlatText(previewed_[0]).contains(u"300 Points:"_qs));
    EXPECT_FALSE(FlatText(previewed_[0]).contains(u"200 Points:"_qs));
}

// The wording depends on the way in: an empty board, an empty poll and an empty branch of the tree
// each have their own message. The first and the last differ just in the final mark.
TEST_F(ActivityPrintingTest, EmptyActivitiesAndCancelsPrintNothing) {
    Game board(ActivityKind::GradedBoard);
    ChooserState boardState(board);
    ActivityPrinting boardPrinting = Printing(boardState);
    ExpectMessage(u"There are no questions to print!"_qs);
    boardPrinting.PrintAll(nullptr);

    Game poll(ActivityKind::Poll);
    ChooserState pollState(poll);
    ActivityPrinting pollPrinting = Printing(pollState);
    ExpectMessage(u"Please select some questions first."_qs);
    pollPrinting.PrintAll(nullptr);

    ExpectMessage(u"There are no questions to print."_qs);
    pollPrinting.PrintUserMade(nullptr, 1);

    // The list on screen is what is printed, though it was never stored.
    (void)pollState.Append(QuestionId(BankQuestions(1).at(0)));
    ExpectModal(u"frmInputBox"_qs, [](QWidget& box) { static_cast<QDialog&>(box).reject(); });
    pollPrinting.PrintAll(nullptr);
    EXPECT_TRUE(previewed_.empty());
    // The appended question has reached the game although the header was cancelled, so the
    // timeline is stored before the header is asked for.
    EXPECT_EQ(poll.State().AsSequence()->Versions[0].Entries.size(), 1u);
}

// Over the chooser the print window stands on the window stack, where the on-screen remote stays usable and the
// teacher's remote closes it as Back does.
TEST_F(ActivityPrintingTest, OnTheWindowStackTheTeachersRemoteClosesThePrintWindow) {
    ResponderHub hub;
    WindowStack windows;
    // Ties the hub to the stack, so that a press goes to the window on top. It is set up before
    // printing starts, because the presses are sent while the print window is open.
    const StackTopWindows windowsOnTop(hub, windows);
    std::vector<std::pair<int, QString>> taken;
    // Records the keypad together with the name of the window that got the press, which shows
    // afterwards where each one went.
    QObject::connect(&hub, &ResponderHub::Delivered, &hub, [&taken](const AnswerPress& press, const QString& window) {
        taken.emplace_back(press.Keypad, window);
    });
    Game poll(ActivityKind::Poll);
    ChooserState state(poll);
    (void)state.Append(QuestionId(BankQuestions(1).at(0)));
    ActivityPrinting printing = StackedPrinting(state, windows);
    ExpectInput(u"Optional header for printout:"_qs, {});
    ExpectModal(u"frmPrint"_qs, [&hub](QWidget& window) {
        // An application-modal window would block all the others, the on-screen remote among them.
        // The window must therefore run on the stack without being modal.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(WindowStack::IsRunning(window));
        // Keypad 0 is not the teacher's here, so the same key that closes the window for keypad 3
        // must leave it open.
        hub.Deliver({.Keypad = 0, .Key = ResponderKey::Left});
        EXPECT_TRUE(window.isVisible());
        // Nothing else closes the window, so PrintAll returns only if this press works.
        hub.Deliver({.Keypad = 3, .Key = ResponderKey::Left});
    });
    printing.PrintAll(nullptr);
    // Both presses reached the print window, the one from keypad 0 too. It was delivered and had
    // no effect, rather than being lost on the way.
    EXPECT_EQ(taken, (std::vector<std::pair<int, QString>>{{0, u"frmPrint"_qs}, {3, u"frmPrint"_qs}}));
    EXPECT_EQ(windows.Top(), nullptr);
}

// The dialogs that the print window opens of its own, as Save Scheme As, stand on the stack above it as the program
// runs such dialogs, where the teacher's Clear closes them with the print window still open beneath.
TEST_F(ActivityPrintingTest, ThePrintWindowsOwnDialogsStandOnTheStackAsTheProgramRunsThem) {
    ResponderHub hub;
    WindowStack windows;
    const StackTopWindows windowsOnTop(hub, windows);
    // This setting outlasts the test and refers to the local stack. The guard below is declared
    // after the stack, so it is destroyed before it and clears the setting in time, even when the
    // test is left early.
    SetProgramDialogRun(
        [&windows](QDialog& dialog) { RunWithTeacherPresses(dialog, windows, 3, DialogPresses::Keys::CloseOrAnswer); });
    const auto runGone = qScopeGuard([] { SetProgramDialogRun({}); });
    Game test(ActivityKind::Timeline);
    ChooserState state(test);
    (void)state.Append(QuestionId(BankQuestions(1).at(0)));
    ActivityPrinting printing = StackedPrinting(state, windows);
    ExpectInput(u"Optional header for printout:"_qs, {});
    ExpectModal(u"frmPrint"_qs, [&hub](QWidget& window) {
        ExpectModal(u"frmSavePrintOpt"_qs, [&hub](QWidget& dialog) {
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_TRUE(WindowStack::IsRunning(dialog));
            // Closes the inner dialog, which lets the click on the save button return. The print
            // window must then still be open to take the last press.
            hub.Deliver({.Keypad = 3, .Key = ResponderKey::Clear});
        });
        Click(window, u"cmdPrintOptSave"_qs);
        EXPECT_TRUE(window.isVisible());
        hub.Deliver({.Keypad = 3, .Key = ResponderKey::Left});
    });
    printing.PrintAll(nullptr);
    EXPECT_EQ(windows.Top(), nullptr);
}

// The preview that the print window opens stands on the stack above it, and the teacher's Clear closes it, with the
// print window still open beneath.
class StackedPreviewTest : public ActivityPrintingTest, public testing::WithParamInterface<QSize> {};

TEST_P(StackedPreviewTest, TheTeachersClearClosesThePreview) {
    // The test is over at once, without any checks, when OnScreenOf answers false for this size.
    if (!OnScreenOf(GetParam()))
        return;
    // As in Quovlet, where the boxes grow with the class's screen.
    SetBoxesGrowWithScreen(true);
    // The growth of the boxes is switched on for the whole program, so the guard switches it off
    // again however the test ends.
    const auto growthGone = qScopeGuard([] { SetBoxesGrowWithScreen(false); });
    ResponderHub hub;
    WindowStack windows;
    const StackTopWindows windowsOnTop(hub, windows);
    std::vector<std::pair<int, QString>> taken;
    QObject::connect(&hub, &ResponderHub::Delivered, &hub, [&taken](const AnswerPress& press, const QString& window) {
        taken.emplace_back(press.Keypad, window);
    });
    Game poll(ActivityKind::Poll);
    ChooserState state(poll);
    (void)state.Append(QuestionId(BankQuestions(1).at(0)));
    ActivityPrinting printing = StackedPrinting(state, windows);
    ExpectInput(u"Optional header for printout:"_qs, {});
    // The checks on the preview are made inside a handler. This flag proves that the handler ran,
    // as otherwise they could be skipped unnoticed.
    bool previewed = false;
    ExpectModal(u"frmPrint"_qs, [&](QWidget& window) {
        ExpectModal(u"frmPreview"_qs, [&](QWidget& preview) {
            previewed = true;
            Screenshot(preview, u"activity_print_preview-%1x%2"_qs.arg(GetParam().width()).arg(GetParam().height()));
            // The frame geometry includes the title bar and borders, so these must lie on the
            // screen as well.
            EXPECT_TRUE(preview.screen()->availableGeometry().contains(preview.frameGeometry()));
            // It takes most of the class's screen, and its buttons' text grows with it.
            const QSize room = preview.screen()->availableSize();
            EXPECT_GE(preview.height(), room.height() * 0.85);
            // The preview need not fill a wide screen: the smaller of two bounds counts. At a
            // scale of 1 they are 85% of the width and 1120 x 0.95 = 1064 pixels, so a room 800
            // wide asks for 680 and one 1920 wide for 1064.
            EXPECT_GE(preview.width(), std::min(room.width() * 0.85, 1120.0 * PageScaleFor(GetParam()) * 0.95));
            for (const QString& text : {u"cmdCancel"_qs, u"lblpage"_qs})
                EXPECT_GE(QFontInfo(Child(preview, text).font()).pixelSize(), 11 * PageScaleFor(GetParam()))
                    << text.toStdString();
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_TRUE(WindowStack::IsRunning(preview));
            EXPECT_EQ(windows.Top(), &preview);
            // A stranger's Clear comes first and must change nothing. If the teacher's press came
            // first, the preview would be gone and this could not be tested.
            hub.Deliver({.Keypad = 0, .Key = ResponderKey::Clear});
            EXPECT_TRUE(preview.isVisible());
            hub.Deliver({.Keypad = 3, .Key = ResponderKey::Clear});
        });
        Click(window, u"cmdPreview"_qs);
        EXPECT_TRUE(window.isVisible());
        // With the preview gone, the print window is on top again, so the teacher's next press
        // goes to it.
        EXPECT_EQ(windows.Top(), &window);
        hub.Deliver({.Keypad = 3, .Key = ResponderKey::Left});
    });
    printing.PrintAll(nullptr);
    EXPECT_TRUE(previewed);
    // The names follow the stack: two presses go to the preview while it is on top, and the third
    // to the print window beneath it.
    EXPECT_EQ(taken, (std::vector<std::pair<int, QString>>{
                         {0, u"frmPreview"_qs}, {3, u"frmPreview"_qs}, {3, u"frmPrint"_qs}}));
    EXPECT_EQ(windows.Top(), nullptr);
}

// Runs the test once for each screen size. The size is also part of the screenshot's name, so the
// pictures do not overwrite one another.
INSTANTIATE_TEST_SUITE_P(Screens, StackedPreviewTest,
                         testing::Values(QSize(800, 600), QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)));

}  // namespace
