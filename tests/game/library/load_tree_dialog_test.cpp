/*
 * Drives the tree window that picks a stored session or a vault exam, and checks what each press
 * selects, loads or refuses. Two tests script the modal window first and then call the chooser,
 * whose return value shows what the script picked. The two keyboard tests build the window
 * themselves, send typed keys to it through a responder hub and read the outcome from the debug
 * log. Both ways lean on the selection carrying over from one key to the next, so the order of the
 * presses is part of each test.
 */
#include "game/library/ui/load_tree_dialog.h"

#include <gmock/gmock.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "common/debug_log.h"
#include "database/rows/classroom_rows.h"
#include "game/flow/game_workspace.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/ui/keyboard_presses.h"
#include "support/game_fixture.h"
#include "support/modal_script.h"
#include "support/press_recorder.h"
#include "support/windows.h"

namespace {

class LoadTreeDialogTest : public testing::Test {
protected:
    // A course has to be open before a test body runs, because Course() dereferences the
    // workspace's course without a check.
    LoadTreeDialogTest() { fixture_.Workspace().OpenCourseOf(fixture_.Installation().Course().Record()); }
    const OpenCourse& Course() { return *fixture_.Workspace().Course(); }
    // Hands the press straight to the window, past any hub, and keeps the answer in LastSaid(),
    // where the next Press overwrites it. Keypad 0 acts as the teacher here. A window of another
    // type makes the reference cast throw.
    static void Press(QWidget& window, ResponderKey key, int keypad = 0) {
        LastSaid() = dynamic_cast<LoadTreeDialog&>(window).TakePress({.Keypad = keypad, .Key = key});
    }
    // With nothing selected this gives a null string, so a comparison fails in the test instead of
    // crashing it. The window must hold a tree, as the pointer found is used unchecked.
    static QString Current(QWidget& window) {
        const QTreeWidgetItem* item = window.findChild<QTreeWidget*>()->currentItem();
        return item ? item->text(0) : QString();
    }

    GameFixture fixture_;
    WindowStack windows_;
};

TEST_F(LoadTreeDialogTest, SessionsStandUnderEachClassAndOnlyASessionLoads) {
    // Its windows must fit the smallest projector, where they do not grow.
    if (!OnScreenOf({800, 600}))
        return;
    const auto& classes = Course().TableOf<ClassRow>();
    // The chooser is called for user 41, so of these two classes only Period 1 may appear, which
    // is the single child counted in the script.
    classes.AppendWithNewId({.Teacher = UserId(41), .Section = u"Period 1"_qs});
    classes.AppendWithNewId({.Teacher = UserId(42), .Section = u"Not mine"_qs});
    const auto& sessions = Course().TableOf<SessionRow>();
    // The digits run year, month, day, hour, minute: 203003101200 is listed as 3/10/2030. The
    // older session is added first, so finding the newer one on top shows that the list is sorted
    // and not left in the order of the rows.
    const SessionRow older = sessions.AppendWithNewId({.Name = u"Poll 2"_qs, .DateTime = u"203003091045"_qs});
    const SessionRow newer = sessions.AppendWithNewId({.Name = u"Quiz 3"_qs, .DateTime = u"203003101200"_qs});

    // The script is set up before the chooser is called below and runs while that call holds its
    // window open. It may therefore use the locals by reference, and a failed ASSERT leaves only
    // the script.
    ExpectModal(u"frmLoadActivity"_qs, [&](QWidget& window) {
        Screenshot(window, u"quovlet-load-session"_qs);
        EXPECT_TRUE(FitsSmallScreen(window));
        const auto* tree = window.findChild<QTreeWidget*>(u"tlstSessions"_qs);
        ASSERT_EQ(tree->topLevelItemCount(), 1);
        ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1) << "only the teacher's own classes";
        Press(window, ResponderKey::Down, 7);
        EXPECT_EQ(Current(window), Course().Name()) << "a student's key only marks the first line";
        Press(window, ResponderKey::Up);
        EXPECT_EQ(Current(window), Course().Name()) << "no wrapping round";
        // The selection is still on the course line, which has nothing to load, so the button
        // stays off until a session is selected.
        EXPECT_FALSE(Child<QPushButton>(window, u"cmdLoad"_qs).isEnabled());
        Press(window, ResponderKey::Enter);
        Press(window, ResponderKey::Down);
        EXPECT_EQ(Current(window), u"Period 1"_qs);
        Press(window, ResponderKey::Enter);
        ASSERT_TRUE(window.isVisible()) << "Enter on a class loads nothing";
        // Reads the answer to the Enter just pressed, so no other Press may come between the two.
        EXPECT_EQ(LastSaid()->Reason(), u"the entry selected is not one to open") << "and says so";
        Press(window, ResponderKey::Down);
        EXPECT_EQ(Current(window), u"(3/10/2030)       Quiz 3"_qs) << "newest first";
        EXPECT_TRUE(Child<QPushButton>(window, u"cmdLoad"_qs).isEnabled());
        // A session removed meanwhile is refused, and the list stays.
        sessions.Delete(newer);
        // Expected before Enter is pressed, because the message comes up while that press is being
        // handled.
        ExpectMessage(u"Session data invalid."_qs);
        Press(window, ResponderKey::Enter);
        ASSERT_TRUE(window.isVisible());
        // The refused session is still the selected line, so one Down goes from Quiz 3 to Poll 2,
        // and the Enter after it loads the older session.
        Press(window, ResponderKey::Down);
        Press(window, ResponderKey::Enter);
    });
    // The text passed in is the one the script expects when the removed session is refused. The
    // result is the number of Poll 2, the only session left to load.
    EXPECT_EQ(ChooseStoredSession(Course(), UserId(41), u"Session data invalid."_qs, 0, windows_, nullptr),
              older.Id.Number());

    // Clear gives up the choice, which the caller sees as an empty result and not as some session
    // number.
    ExpectModal(u"frmLoadActivity"_qs, [](QWidget& window) { Press(window, ResponderKey::Clear); });
    EXPECT_EQ(ChooseStoredSession(Course(), UserId(41), {}, 0, windows_, nullptr), std::nullopt);
}

// At the keyboard the list takes its keys as from the teacher's keypad: Enter typed on a class, which loads nothing,
// was logged as acting.
TEST_F(LoadTreeDialogTest, TheKeyboardsEnterOnALineThatLoadsNothingIsRefusedSayingSo) {
    QTemporaryDir folder;
    // Logging starts before any key is typed, since the test judges the keys by their log lines.
    // The folder is declared first and so outlives all that follows.
    StartDebugLog(folder.path());
    Course().TableOf<ClassRow>().AppendWithNewId({.Teacher = UserId(41), .Section = u"Period 1"_qs});
    // Neither line carries an Id, so there is nothing in this tree for Enter to load.
    LoadTreeDialog dialog(u"frmLoadActivity"_qs, u"Load"_qs, u"Choose a session"_qs,
                          {{.Text = u"Course"_qs, .Children = {{.Text = u"Period 1"_qs}}}}, 2, 0);
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    dialog.show();
    // Presses waiting in the hub go to its top window, so without this the typed keys would not
    // reach the dialog.
    hub.SetTop(&dialog);
    dialog.activateWindow();
    // Activation is up to the window system and may come late, and keys typed before it could miss
    // the tree.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto& tree = Child<QTreeWidget>(dialog, u"tlstSessions"_qs);
    tree.setFocus();
    // The tree has two lines, so the second Down finds no line left below Period 1. That gives the
    // refusal looked for at the end, and Return then falls on the class.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
        QTest::keyClick(&tree, key);
    // A typed key becomes a press that waits in the hub, so the selection and the log can be
    // judged only after the queue is empty. The events still pending are then run as well.
    ASSERT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0; }, 5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(Current(dialog), u"Period 1"_qs);
    EXPECT_TRUE(dialog.isVisible());
    const QStringList logs = QDir(folder.filePath(u"logs"_qs)).entryList(QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    QFile file(folder.filePath(u"logs/"_qs + logs[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string log = QString::fromLatin1(file.readAll()).toStdString();
    // Wand = 0 shows that the keyboard's Enter was taken as one from the teacher's keypad.
    EXPECT_THAT(log, testing::HasSubstr("Refused Input: Wand = 0, Key = 382 (Enter) by frmLoadActivity, the entry "
                                        "selected is not one to open"));
    EXPECT_THAT(log, testing::HasSubstr("(Down) by frmLoadActivity, the last entry is selected"));
    // The hub and the keyboard were declared after the dialog and are destroyed before it, so the
    // window is taken down while both still exist.
    dialog.hide();
}

TEST_F(LoadTreeDialogTest, TheVaultListsTheCoursesExamsAndLoadsOnlyAnExam) {
    // The exam is added before the chooser runs, and its Id is the value the chooser must return.
    const ExamRow exam = Course().Exams().AppendWithNewId({.Name = u"Unit 1 Test"_qs, .Date = QDate(2026, 3, 9)});
    ExpectModal(u"frmLoadJovVault"_qs, [&](QWidget& window) {
        Screenshot(window, u"quovlet-load-vault-exam"_qs);
        Press(window, ResponderKey::Enter);
        ASSERT_TRUE(window.isVisible()) << "Enter on the course loads nothing";
        // Left folds the course, which leaves no visible line below it for Down to reach. Right
        // unfolds it again for the search.
        Press(window, ResponderKey::Left);
        Press(window, ResponderKey::Down);
        EXPECT_EQ(Current(window), Course().Name()) << "a folded course hides its exams";
        Press(window, ResponderKey::Right);
        // The exam is looked for by the end of its line, as the date comes first and its place in
        // the list is not assumed. A Down that moves nothing means the end was reached, and the
        // ASSERT then stops a loop that would otherwise run forever.
        while (!Current(window).endsWith(u"Unit 1 Test"_qs)) {
            const QString before = Current(window);
            Press(window, ResponderKey::Down);
            ASSERT_NE(Current(window), before) << "the exam is listed";
        }
        EXPECT_TRUE(Current(window).startsWith(u"(3/9/2026)       "_qs));
        Press(window, ResponderKey::Enter);
    });
    EXPECT_EQ(ChooseVaultExam(Course(), 0, windows_, nullptr), exam.Id);

    ExpectModal(u"frmLoadJovVault"_qs, [](QWidget& window) { Click(window, u"cmdBack"_qs); });
    EXPECT_EQ(ChooseVaultExam(Course(), 0, windows_, nullptr), std::nullopt);
}

// At the keyboard each arrow moves the list one line and Enter loads the line it stands on, once: the list moved a
// second line as the key came up, so that two Downs from the course stood on its second session, and Enter loaded
// as it went down and was then logged as dropped, its window gone.
TEST_F(LoadTreeDialogTest, AtTheKeyboardEachKeyMovesTheListOnceAndEnterLoadsAsLogged) {
    QTemporaryDir folder;
    StartDebugLog(folder.path());
    // Only the three lowest lines carry an Id, so Enter has something to load on these alone.
    LoadTreeDialog dialog(u"frmLoadActivity"_qs, u"Load"_qs, u"Choose a session"_qs,
                          {{.Text = u"Course"_qs,
                            .Children = {{.Text = u"Period 1"_qs,
                                          .Children = {{.Text = u"Quiz"_qs, .Id = 7},
                                                       {.Text = u"Poll"_qs, .Id = 8},
                                                       {.Text = u"Test"_qs, .Id = 9}}}}}},
                          2, 0);
    ResponderHub hub;
    const KeyboardPresses keyboard(hub);
    dialog.show();
    hub.SetTop(&dialog);
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto& tree = Child<QTreeWidget>(dialog, u"tlstSessions"_qs);
    tree.setFocus();
    // Starting from the course makes each expected line below a count of single steps.
    tree.setCurrentItem(tree.topLevelItem(0));
    // Types one key, waits until it is handled and returns the line then selected. Checking after
    // each key catches a double step where it happens: the first Down would give Quiz instead of
    // Period 1. The wait uses EXPECT because ASSERT cannot stand in a lambda that returns a value.
    const auto type = [&](Qt::Key key) {
        QTest::keyClick(&tree, key);
        EXPECT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0; }, 5000));
        QCoreApplication::processEvents();
        return Current(dialog);
    };
    EXPECT_EQ(type(Qt::Key_Down), u"Period 1"_qs);
    EXPECT_EQ(type(Qt::Key_Down), u"Quiz"_qs);
    EXPECT_EQ(type(Qt::Key_Down), u"Poll"_qs);
    EXPECT_EQ(type(Qt::Key_Up), u"Quiz"_qs);
    // Accepting closes the window but does not destroy it, as it lives on the test's stack, so its
    // selection can still be read.
    EXPECT_EQ(type(Qt::Key_Return), u"Quiz"_qs);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const QStringList logs = QDir(folder.filePath(u"logs"_qs)).entryList(QDir::Files);
    ASSERT_EQ(logs.size(), 1);
    QFile file(folder.filePath(u"logs/"_qs + logs[0]));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string log = QString::fromLatin1(file.readAll()).toStdString();
    EXPECT_THAT(log, testing::HasSubstr("Acted Input: Wand = 0, Key = 382 (Enter) by frmLoadActivity"));
    // A second press from the same Enter would find the window closed and be logged as dropped.
    EXPECT_THAT(log, testing::Not(testing::HasSubstr("Dropped Input")));
}

}  // namespace
