/*
 * Drives the game's question editor as a teacher would, by typing, clicking and pressing keys on a
 * shown panel, and checks the editor's content, the windows it opens and what ends up in the
 * course's question bank. Most tests share a fixture that builds a small course, a teacher and the
 * panel afresh. Windows that block are answered by scripts, which have to be registered before the
 * click or key that opens them. Tests of the window stack hand it to the panel first, and then
 * expect the same windows to run on the stack instead of modally.
 */
#include "game/chooser/ui/question_editor_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "database/signed_on_user.h"
#include "game/chooser/ui/editor_media_panel.h"
#include "game/tools/ui/capture_bar.h"
#include "platform/system/files.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "questions/display/panel/ui/fitted_question.h"
#include "questions/display/panel/ui/question_panel.h"
#include "questions/editing/ui/draft_text_editor.h"
#include "questions/media/ui/media_view.h"
#include "responders/responder_hub.h"
#include "responders/ui/message_box_presses.h"
#include "responders/ui/stack_top_windows.h"
#include "support/modal_script.h"
#include "support/test_installation.h"
#include "support/windows.h"

namespace {

// The tests lean on these numbers: a new question is expected to get 20002, the number after
// 20001, and a cancelled save must leave the course at two questions. The passage of 20001 is what
// the editor shows as its description.
const QString kCourse =
    uR"(
tree: 1 Science
# 2 Matter
question: 101 Which is a metal?
* Iron
- Neon
question: 20001 Which is alive?
passage: Look around the room.
* Moss
- Sand
author: 1
)"_qs;

// gtest builds a new fixture for each test, so a save or deletion in one test is not seen by the
// next. The clipboard belongs to the whole application, so a test that expects something from a
// paste puts its own data there first.
class QuestionEditorPanelTest : public testing::Test {
protected:
    // The panel is shown before the test body runs, because a widget inside a hidden parent never
    // counts as visible and cannot take the focus, and many checks depend on both.
    QuestionEditorPanelTest() {
        panel_.resize(1016, 700);
        ShowWindow(panel_);
    }

    MarkupEditor& Editor(const QString& name) { return Child<MarkupEditor>(panel_, name); }
    QRadioButton& Option(const QString& name) { return Child<QRadioButton>(panel_, name); }
    // Finds the command by its object name and triggers it directly, so the menu need not pop up.
    // The assertion leaves only this helper when the action is missing: the calling test records
    // the failure and goes on.
    void Trigger(const QString& action) {
        QAction* item = panel_.FormattingMenu().findChild<QAction*>(action);
        ASSERT_TRUE(item) << action.toStdString();
        item->trigger();
    }
    // Relies on the rows of the list standing in the order of the AnswerPanel values. Qt emits
    // activated only for a choice made by the user, so after setting the index in code the signal
    // has to be emitted by hand.
    void ChooseType(AnswerPanel type) {
        auto& list = Child<QComboBox>(panel_, u"cboQuestionType"_qs);
        list.setCurrentIndex(static_cast<int>(type));
        emit list.activated(list.currentIndex());
    }

    // The panel is built from the course and the teacher, so both are declared before it: members
    // are built in this order and destroyed in reverse, which lets them outlive the panel.
    TestInstallation place_{kCourse};
    SignedOnUser teacher_{.Id = UserId(1), .Name = u"VIOLIN"_qs};
    QuestionEditorPanel panel_{place_.Course(), teacher_};
};

TEST_F(QuestionEditorPanelTest, ANewQuestionWithStylesFractionSymbolAndPastedPictureSavesAndReopens) {
    panel_.StartNewQuestion();
    EXPECT_EQ(Child<QLabel>(panel_, u"lblEditQuestId"_qs).text(), u"0020002"_qs);
    // A question that has not been stored has nothing to delete. The button is expected to come on
    // once the saved question is opened again at the end of the test.
    EXPECT_FALSE(Child<QWidget>(panel_, u"btnDeleteQuest"_qs).isEnabled());
    MarkupEditor& question = Editor(u"ATXNewQuest"_qs);
    question.setFocus();
    QTest::keyClicks(&question, u"Take "_qs);
    // Bold is a toggle: this click starts it for the word "half", and the next one ends it before
    // " of " is typed.
    Click(panel_, u"btnBold"_qs);
    QTest::keyClicks(&question, u"half"_qs);
    Click(panel_, u"btnBold"_qs);
    QTest::keyClicks(&question, u" of "_qs);
    Trigger(u"mnuChar10"_qs);  // Delta, in the symbol font
    QTest::keyClicks(&question, u"x "_qs);
    // The fraction's window blocks inside the menu command, so its answers are lined up before the
    // command is triggered.
    ExpectModal(u"frmFrac"_qs, [](QWidget& window) {
        QTest::keyClicks(&Child(window, u"txtNumerator"_qs), u"1"_qs);
        QTest::keyClicks(&Child(window, u"txtDenominator"_qs), u"2"_qs);
        Click(window, u"cmdOK"_qs);
    });
    Trigger(u"mnuFrac"_qs);
    EXPECT_TRUE(question.Markup().contains(u"<b>half"_qs)) << question.Markup().toStdString();
    // The symbol is kept as the plain letter D between font marks. The <f0> has to follow at once,
    // or the x typed next would be shown in the symbol font too.
    EXPECT_TRUE(question.Markup().contains(u"<f2>D<f0>x"_qs)) << "typing goes on in the former font";
    EXPECT_TRUE(question.Markup().contains(u"<frac>"_qs));

    // The clipboard holds an image and no text here, so the paste button has only the picture to
    // take and makes it the question's medium.
    QImage picture(80, 60, QImage::Format_RGB32);
    picture.fill(Qt::magenta);
    QApplication::clipboard()->setImage(picture);
    Click(panel_, u"cmdPasteQuest"_qs);
    EXPECT_FALSE(panel_.Content().Media.File.isEmpty());

    // This is the second box, and the first stays empty, so the save has a gap to close: the text
    // is expected back as answer 0. Its option is usable as soon as the box holds text.
    MarkupEditor& answer = Editor(u"atxNewAnswer1"_qs);
    QTest::keyClicks(&answer, u"one half"_qs);
    EXPECT_TRUE(Option(u"optNewAnswer1"_qs).isEnabled());
    Screenshot(panel_, u"quovlet-question-editor-new"_qs);

    // A signal spy records only what is emitted after it is attached, so it is set up before the
    // save.
    QSignalSpy saved(&panel_, &QuestionEditorPanel::Saved);
    panel_.Editing().Classification().Standards = {{1, 2}};
    // Saving the new question brings up the classification window, and the save goes through only
    // after the script has pressed OK there.
    ExpectModal(u"frmFamilyTree"_qs, [](QWidget& window) {
        Screenshot(window, u"quovlet-question-editor-classification"_qs);
        Click(window, u"cmdOK"_qs);
    });
    Click(panel_, u"cmdSaveEdit"_qs);
    ASSERT_EQ(saved.count(), 1);
    // The signal's first argument is the number under which the question was stored; the overwrite
    // test below reads the second one.
    const QuestionId id = saved.at(0).at(0).value<QuestionId>();
    EXPECT_EQ(id, QuestionId(20002));
    // Read from the bank and not from the panel, so that the checks see what was stored and not
    // what the editor still holds.
    const Question stored = place_.Course().Bank().Get(id);
    EXPECT_EQ(stored.Answers[0].Text, u"one half"_qs) << "moved up from the second box";
    EXPECT_EQ(stored.CorrectIndex, 0) << "a single answer is the correct one";
    EXPECT_EQ(stored.Type, QuestionType::ShortAnswer);
    EXPECT_FALSE(stored.Description.Picture.IsBlank());
    // The picture's key is a file name without its extension, so the course folder is searched
    // with a wildcard for the file that belongs to it.
    EXPECT_FALSE(ListFiles(place_.Course().Folder(), {stored.Description.Picture.Key() + u".*"_qs}).isEmpty());

    // Opening the question again closes the round trip: the editor's markup has to equal the
    // stored text exactly, while the checks after it make sure that the styles, the symbol and the
    // fraction were in that text at all.
    ASSERT_TRUE(panel_.OpenQuestion(id));
    EXPECT_EQ(Editor(u"ATXNewQuest"_qs).Markup(), stored.Text);
    EXPECT_TRUE(stored.Text.contains(u"<b>half"_qs) && stored.Text.contains(u"<f2>D"_qs) &&
                stored.Text.contains(u"<frac>"_qs));
    EXPECT_TRUE(Child<QWidget>(panel_, u"btnDeleteQuest"_qs).isEnabled());
}

// The keys are sent to an answer's box, not to the question's text, to show that formatting goes
// to the editor with the focus. Ctrl+F2 puts <f2> before the p, and Ctrl+F1 goes back to the
// normal font, which is written <f0>, before the b.
TEST_F(QuestionEditorPanelTest, TheFormattingKeysActOnTheEditorInUse) {
    panel_.StartNewQuestion();
    MarkupEditor& answer = Editor(u"atxNewAnswer0"_qs);
    answer.setFocus();
    QTest::keyClicks(&answer, u"a"_qs);
    QTest::keyClick(&answer, Qt::Key_F2, Qt::ControlModifier);
    QTest::keyClicks(&answer, u"p"_qs);
    QTest::keyClick(&answer, Qt::Key_F1, Qt::ControlModifier);
    QTest::keyClicks(&answer, u"b"_qs);
    EXPECT_EQ(answer.Markup(), u"a<f2>p<f0>b"_qs);
    QTest::keyClick(&answer, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClicks(&answer, u"c"_qs);
    EXPECT_EQ(answer.Markup(), u"a<f2>p<f0>b<b>c"_qs) << "Ctrl+B acts once and types nothing";
    // The toolbar button follows the key, so it shows the state of the text at the caret even when
    // bold was not switched on by a click.
    EXPECT_TRUE(Child<QToolButton>(panel_, u"btnBold"_qs).isChecked());
}

// The decision depends on the key event alone, so no panel or window is needed: each row is turned
// into a key press that is handed to the function and never sent to a widget.
TEST(GameEditorKeys, TypedCharactersGoOnAndOnlyTheEditorsOwnKeysAct) {
    struct Case {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        QString Text;
        bool Taken;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
    // Modifiers decide as much as keys: Left passes plain but not with Ctrl, and Insert passes
    // with Shift or Ctrl but not alone. Having text is not enough either, as Ctrl with a letter
    // carries a control character: Ctrl+K and Ctrl+S are taken, Ctrl+A and Ctrl+N are not.
    // Ctrl+Shift+V is refused, although plain Ctrl+V pastes in a test below.
    const Case cases[] = {
        {Qt::Key_A, none, u"a"_qs, true},
        {Qt::Key_A, shift, u"A"_qs, true},
        {Qt::Key_1, shift, u"!"_qs, true},
        {Qt::Key_Space, none, u" "_qs, true},
        {Qt::Key_Comma, none, u","_qs, true},
        {Qt::Key_5, Qt::KeypadModifier, u"5"_qs, true},
        {Qt::Key_Return, none, u"\r"_qs, true},
        {Qt::Key_Left, none, {}, true},
        {Qt::Key_Down, shift, {}, true},
        {Qt::Key_Backspace, none, {}, true},
        {Qt::Key_Delete, shift, {}, true},
        {Qt::Key_Insert, shift, {}, true},
        {Qt::Key_Insert, ctrl, {}, true},
        {Qt::Key_K, ctrl, u"\x0b"_qs, true},
        {Qt::Key_S, ctrl, u"\x13"_qs, true},
        {Qt::Key_F2, ctrl, {}, true},
        {Qt::Key_Home, none, {}, false},
        {Qt::Key_End, shift, {}, false},
        {Qt::Key_PageDown, none, {}, false},
        {Qt::Key_Insert, none, {}, false},
        {Qt::Key_Left, ctrl, {}, false},
        {Qt::Key_Backspace, ctrl, {}, false},
        {Qt::Key_A, ctrl, u"\x01"_qs, false},
        {Qt::Key_N, ctrl, u"\x0e"_qs, false},
        {Qt::Key_V, ctrl | shift, u"\x16"_qs, false},
    };
    for (const Case& item : cases) {
        const QKeyEvent key(QEvent::KeyPress, item.Key, item.Modifiers, item.Text);
        EXPECT_EQ(GameEditorTakesKey(key), item.Taken)
            << QKeySequence(item.Key | item.Modifiers).toString().toStdString();
    }
}

TEST_F(QuestionEditorPanelTest, KeysTheEditorsDoNotTakeChangeNothingAndCtrlKActsOnce) {
    panel_.StartNewQuestion();
    MarkupEditor& answer = Editor(u"atxNewAnswer0"_qs);
    answer.setFocus();
    QTest::keyClicks(&answer, u"x+y, z"_qs);
    // The exclamation mark tells whether these two keys did anything. Had Home moved the caret, it
    // would stand first; had Ctrl+A selected the text, it would have replaced all of it.
    QTest::keyClick(&answer, Qt::Key_Home);
    QTest::keyClick(&answer, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&answer, u"!"_qs);
    EXPECT_EQ(answer.Markup(), u"x+y, z!"_qs) << "Home and Ctrl+A leave the caret where it was";
    // Two steps to the left with Shift select backwards from the end, first "!" and then "z", so
    // Ctrl+K has "z!" to wrap. A key handled twice would not leave exactly one pair of marks.
    for (int i = 0; i < 2; ++i)
        QTest::keyClick(&answer, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(&answer, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(answer.Markup(), u"x+y, <keep>z!</keep>"_qs);
}

TEST_F(QuestionEditorPanelTest, PastingTakesAPictureBeforeTextAndSpreadsAQuestionOverTheBoxes) {
    Click(panel_, u"cmdPasteQuest"_qs);  // outside the editor it does nothing
    panel_.StartNewQuestion();
    // The clipboard takes ownership of the data in setMimeData, so it is allocated here and not
    // deleted by the test.
    auto* both = new QMimeData;
    QImage picture(20, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    both->setImageData(picture);
    both->setText(u"What is 2 + 2?\nA. 3\nB. 4"_qs);
    QApplication::clipboard()->setMimeData(both);
    Click(panel_, u"cmdPasteQuest"_qs);
    EXPECT_TRUE(panel_.Content().Text.isEmpty()) << "the picture is taken, the text left alone";
    EXPECT_EQ(QFileInfo(panel_.Content().Media.File).fileName(), u"qyltemp.bmp"_qs);

    // Starting again drops the picture of the first half. Option 5 is clicked before the paste so
    // that the check for no mark at the end covers a choice made earlier as well.
    panel_.StartNewQuestion();
    Click(panel_, u"optNewAnswer5"_qs);
    QApplication::clipboard()->setText(u"What is 2 + 2?\nA. 3\nB. 4"_qs);
    Click(panel_, u"cmdPasteQuest"_qs);
    const EditorContent content = panel_.Content();
    // The text is split at its lettered lines. The first line becomes the question, and "A. 3" and
    // "B. 4" lose their letters and fill boxes 0 and 1. Option 1 can therefore be marked, while
    // option 2 has no answer and stays disabled.
    EXPECT_EQ(content.Text, u"What is 2 + 2?"_qs);
    EXPECT_EQ(content.Answers[0], u"3"_qs);
    EXPECT_EQ(content.Answers[1], u"4"_qs);
    EXPECT_EQ(content.TextMark, std::nullopt) << "no answer was bold, so none is marked";
    EXPECT_TRUE(Option(u"optNewAnswer1"_qs).isEnabled());
    EXPECT_FALSE(Option(u"optNewAnswer2"_qs).isEnabled());
}

TEST(SelectWord, OnlyBlanksSeparateWordsAndACaretBeforeABlankTakesTheNextWord) {
    QTextEdit editor;
    editor.setPlainText(u"2+2=4 is true"_qs);
    // The blanks stand at 5 and 8. A caret at 5 is after "2+2=4" but takes "is", and one at 8
    // takes "true". At 13, the end of the text, there is no next word, so the last one is taken.
    // The signs in "2+2=4" do not split it.
    for (const auto& [position, word] : {std::pair{1, u"2+2=4"_qs}, std::pair{5, u"is"_qs}, std::pair{8, u"true"_qs},
                                         std::pair{13, u"true"_qs}, std::pair{0, u"2+2=4"_qs}}) {
        SelectWord(editor, position);
        EXPECT_EQ(editor.textCursor().selectedText(), word) << position;
    }
}

TEST_F(QuestionEditorPanelTest, ACaptureKeepsTheWindowRunningWhereItWas) {
    // This test runs its window itself and works the capture with its own timers, in place of the
    // scripts that the other tests register.
    SuspendModalScript();
    QDialog window;
    // A panel of its own is put inside a dialog, so that the test can see whether a capture moves
    // or ends the window around the editor.
    auto* panel = new QuestionEditorPanel(place_.Course(), teacher_);
    Column{panel}.AttachTo(&window, 0);
    panel->StartNewQuestion();
    WindowStack stack;
    panel->SetWindows(&stack, 0);
    bool closedByTest = false;
    QRect before;
    QRect after;
    bool barShown = false;
    // Running the window on the stack blocks until it closes, so the steps are queued beforehand
    // and start once its event loop turns.
    QTimer::singleShot(0, &window, [&] {
        before = window.geometry();
        // The capture waits on the bar docked at the bottom, whose button takes the picture.
        auto* look = new QTimer(&window);
        // The click on the capture button does not return while the bar is waiting, so the bar has
        // to be found from a timer that keeps looking among the top-level windows until it is
        // visible.
        QObject::connect(look, &QTimer::timeout, &window, [&barShown, look] {
            for (QWidget* shown : QApplication::topLevelWidgets())
                if (auto* bar = qobject_cast<CaptureBar*>(shown); bar && bar->isVisible()) {
                    barShown = true;
                    // The timer stops before the bar is used. If events ran during the screenshot
                    // or the capture, another tick would find the bar again and press it a second
                    // time.
                    look->stop();
                    Screenshot(*bar, u"editor-capture-bar"_qs);
                    bar->Capture();
                    return;
                }
        });
        look->start(10);
        Click(*panel, u"btnMediaCapture"_qs);
        // Read after the click has returned, when the capture is over and the window should be
        // back in its former place.
        after = window.geometry();
        // The close is delayed and leaves a flag. If the capture itself had ended the window, the
        // stack would return before this timer fires and the flag would still be false.
        QTimer::singleShot(50, &window, [&] {
            closedByTest = true;
            window.close();
        });
    });
    stack.Run(window, WindowStack::Beneath::Hide);
    EXPECT_TRUE(closedByTest) << "the capture ended the window";
    EXPECT_TRUE(barShown);
    EXPECT_EQ(after, before);
    const QString file = panel->Content().Media.File;
    // A capture that yields no file is accepted, but if a file is named it has to load as a
    // picture with a width.
    EXPECT_TRUE(file.isEmpty() || QImage(file).width() > 0) << file.toStdString();
}

TEST_F(QuestionEditorPanelTest, CancelAtTheOverwriteQuestionWritesNothingAndKeepsTheEditorOpen) {
    ASSERT_TRUE(panel_.OpenQuestion(QuestionId(20001)));
    EXPECT_EQ(panel_.Content().Description, u"Look around the room."_qs);
    MarkupEditor& question = Editor(u"ATXNewQuest"_qs);
    question.moveCursor(QTextCursor::End);
    QTest::keyClicks(&question, u" Now"_qs);
    QSignalSpy saved(&panel_, &QuestionEditorPanel::Saved);

    // The first attempt gets as far as the overwrite question and is cancelled there, so no signal
    // may follow.
    ExpectMessage(u"DO YOU WANT TO OVERWRITE"_qs, u"Cancel"_qs);
    Click(panel_, u"cmdSaveEdit"_qs);
    EXPECT_EQ(saved.count(), 0);
    // The arrow cannot be stored. Only the message about it is scripted, since this refusal comes
    // before the overwrite question is asked.
    question.insertPlainText(u"→"_qs);
    ExpectMessage(u"These characters cannot be stored in a question: →"_qs);
    Click(panel_, u"cmdSaveEdit"_qs);
    EXPECT_EQ(saved.count(), 0);
    // Takes the arrow out again, so that the last save stores the old text with " Now" and nothing
    // more.
    QTest::keyClick(&question, Qt::Key_Backspace);
    // Neither attempt may leave a trace: the editor still has the existing question open, the bank
    // holds the old text, and the count of 2 shows that no copy was added.
    EXPECT_EQ(panel_.Editing().Mode(), EditorMode::Existing);
    EXPECT_EQ(place_.Course().Bank().Get(QuestionId(20001)).Text, u"Which is alive?"_qs);
    EXPECT_EQ(place_.Course().Questions().Rows().Count(), 2);

    ExpectMessage(u"DO YOU WANT TO OVERWRITE"_qs, u"Yes"_qs);
    Click(panel_, u"cmdSaveEdit"_qs);
    ASSERT_EQ(saved.count(), 1);
    // The second argument is expected to be false when an existing question was overwritten.
    EXPECT_FALSE(saved.at(0).at(1).toBool());
    EXPECT_EQ(place_.Course().Bank().Get(QuestionId(20001)).Text, u"Which is alive? Now"_qs);
}

TEST_F(QuestionEditorPanelTest, DeletingAsksFirstAndThenRemovesTheQuestion) {
    ASSERT_TRUE(panel_.OpenQuestion(QuestionId(20001)));
    QSignalSpy deleted(&panel_, &QuestionEditorPanel::Deleted);
    // The first round declines, which must leave both the bank and the signal untouched, so that
    // the second round still has a question to delete.
    ExpectMessage(u"Are you sure you want to delete this question?"_qs, u"Keep Question"_qs);
    Click(panel_, u"btnDeleteQuest"_qs);
    EXPECT_EQ(deleted.count(), 0);
    EXPECT_TRUE(place_.Course().Bank().Contains(QuestionId(20001)));

    ExpectMessage(u"Are you sure you want to delete this question?"_qs, u"Delete Question"_qs);
    // Both messages appear during the one click, the confirmation first and the report after it,
    // so both are lined up before it.
    ExpectMessage(u"Question deleted successfully"_qs);
    Click(panel_, u"btnDeleteQuest"_qs);
    ASSERT_EQ(deleted.count(), 1);
    EXPECT_FALSE(place_.Course().Bank().Contains(QuestionId(20001)));
    // With its question gone the editor has nothing left to show and goes back to choosing one.
    EXPECT_EQ(panel_.Editing().Mode(), EditorMode::Selecting);
}

TEST_F(QuestionEditorPanelTest, MediaKindsFollowTheTypeAndAnotherKindDropsTheMedium) {
    panel_.StartNewQuestion();
    EXPECT_FALSE(Option(u"optMediaTypeUrl"_qs).isVisible()) << "text answers offer no web page";
    EXPECT_FALSE(Option(u"optMediaTypeFile"_qs).isVisible());
    EXPECT_FALSE(Child<QWidget>(panel_, u"fraMediaOptions"_qs).isVisible());

    // The web page kind is hidden for text answers, so the type has to change before that option
    // can be clicked.
    ChooseType(AnswerPanel::MediaOnly);
    EXPECT_TRUE(Child<QWidget>(panel_, u"vseMediaAnswers"_qs).isVisible());
    Click(panel_, u"optMediaTypeUrl"_qs);
    ExpectInput(u"Enter the URL of the website to display:"_qs, u"example.org/a"_qs);
    Click(panel_, u"btnAddMedia"_qs);
    EXPECT_EQ(panel_.Content().Media.File, u"http://example.org/a"_qs);
    ExpectModal(u"frmInputBox"_qs, [](QWidget& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    Click(panel_, u"btnAddMedia"_qs);
    EXPECT_EQ(panel_.Content().Media.File, u"http://example.org/a"_qs) << "Cancel keeps the address";
    EXPECT_TRUE(Option(u"optNewAnswer3"_qs).isEnabled()) << "with a medium every answer may be marked";
    Screenshot(panel_, u"quovlet-question-editor-media-only"_qs);

    Click(panel_, u"optMediaTypeFlash"_qs);
    EXPECT_TRUE(panel_.Content().Media.File.isEmpty()) << "another kind drops the address";
    const QString animation = place_.ScratchPath(u"spin.swf"_qs);
    // Three bytes are enough here: the animation is taken by its path, unlike the picture below,
    // which is refused when its content cannot be read.
    WriteFileBytes(animation, "FWS");
    ExpectFileDialog(animation);
    Click(panel_, u"btnAddMedia"_qs);
    EXPECT_EQ(panel_.Content().Media.File, animation);
    // An empty path stands for a file dialog that was cancelled, which must leave the medium
    // chosen before in place.
    ExpectFileDialog({});
    Click(panel_, u"btnAddMedia"_qs);
    EXPECT_EQ(panel_.Content().Media.File, animation) << "Cancel keeps the animation";

    Click(panel_, u"optMediaTypeImage"_qs);
    EXPECT_EQ(panel_.Content().Media.Kind, MediaKind::Picture);
    EXPECT_TRUE(panel_.Content().Media.File.isEmpty()) << "the address is not saved as a picture";

    ChooseType(AnswerPanel::Pictures);
    EXPECT_TRUE(Child<QWidget>(panel_, u"vsePictureAnswers"_qs).isVisible());
    // The name ends like a picture's but the content is not one, so the refusal can only come from
    // reading the file. The answer's picture stays empty afterwards.
    const QString notPicture = place_.ScratchPath(u"notes.png"_qs);
    WriteFileBytes(notPicture, "not a picture");
    ExpectFileDialog(notPicture);
    ExpectMessage(u"This picture cannot be read: notes.png"_qs);
    Click(panel_, u"btnLoadImageAnswer0"_qs);
    EXPECT_TRUE(panel_.Content().Pictures[0].File.isEmpty());
    // With pictures as answers the question has no medium of its own to choose, so that whole area
    // is gone.
    EXPECT_FALSE(Child<QWidget>(panel_, u"vseMedia"_qs).isVisible());
    Screenshot(panel_, u"quovlet-question-editor-pictures"_qs);
}

// The preview of the question being written shows it as the class would see it: on the class's large screen it is as
// much larger, its text with it.
class DraftPreviewTest : public QuestionEditorPanelTest, public testing::WithParamInterface<QSize> {};

TEST_P(DraftPreviewTest, GrowsWithTheScreen) {
    // Where a screen of this size cannot be had, the case returns without checking anything and
    // counts as passed, not as skipped.
    if (!OnScreenOf(GetParam()))
        return;
    ASSERT_TRUE(panel_.OpenQuestion(QuestionId(101)));
    WindowStack windows;
    panel_.SetWindows(&windows, 0);
    const QSize screen = GetParam();
    // The checks run inside the script. Without this flag, a button that opened no preview would
    // leave them unrun and the failure would say less.
    bool seen = false;
    ExpectModal(u"frmQuestionPreview"_qs, [&](QWidget& window) {
        seen = true;
        Screenshot(window, u"quovlet-question-preview-%1x%2"_qs.arg(screen.width()).arg(screen.height()));
        // Growth is measured from 800 by 600, and the smaller ratio counts so that both sides fit.
        // A screen of 1024 by 768 gives 1.28 and skips the checks on growth; 1920 by 1080 gives
        // 2.4 and 1.8, so 1.8, and the window must be wider than 1280.
        const double grown = std::min(screen.width() / 800.0, screen.height() / 600.0);
        EXPECT_TRUE(window.screen()->availableGeometry().contains(window.frameGeometry()));
        if (grown > 1.5) {
            EXPECT_GT(window.width(), screen.width() * 2 / 3);
            EXPECT_GT(Child<QuestionPanel>(window, u"questPanel"_qs).FontSize(), kLargestQuestionSize)
                << "a short question beyond the largest size of a panel on the least screen";
        }
        Click(window, u"btnClose"_qs);
    });
    Click(panel_, u"btnPreview"_qs);
    EXPECT_TRUE(seen);
}

INSTANTIATE_TEST_SUITE_P(Screens, DraftPreviewTest, testing::Values(QSize(1024, 768), QSize(1920, 1080)));

// Over the chooser the preview stands on the window stack, where the on-screen remote stays usable and the teacher's
// remote closes it. Here the teacher's keypad is a student's number, so keypad 0's press is not his.
TEST_F(QuestionEditorPanelTest, OnTheWindowStackThePreviewIsClosedByTheTeachersRemote) {
    ResponderHub hub;
    WindowStack windows;
    // Ties the hub to the stack for the length of the test, so that a delivered press is reported
    // with the name of the window on top.
    const StackTopWindows windowsOnTop(hub, windows);
    panel_.SetWindows(&windows, 3);
    std::vector<std::pair<int, QString>> taken;
    QObject::connect(&hub, &ResponderHub::Delivered, &hub, [&taken](const AnswerPress& press, const QString& window) {
        taken.emplace_back(press.Keypad, window);
    });
    ASSERT_TRUE(panel_.OpenQuestion(QuestionId(101)));
    ExpectModal(u"frmQuestionPreview"_qs, [&hub](QWidget& window) {
        // A window on the stack is not modal to the application, which is what leaves the
        // on-screen remote usable beside it.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(WindowStack::IsRunning(window));
        // The student's keypad goes first. Had its press closed the preview, the second press
        // could not be reported for that window, so the two entries expected below also show that
        // keypad 0 left it standing.
        for (const int keypad : {0, 3})
            hub.Deliver({.Keypad = keypad, .Key = ResponderKey::Clear});
    });
    Click(panel_, u"btnPreview"_qs);
    EXPECT_EQ(taken,
              (std::vector<std::pair<int, QString>>{{0, u"frmQuestionPreview"_qs}, {3, u"frmQuestionPreview"_qs}}));
    EXPECT_EQ(windows.Top(), nullptr);
}

// Over the chooser every window that the editor opens stands on the window stack as the preview does, and the
// teacher's Clear closes it, changing nothing; keypad 0 is a student's here. Without a stack they stay modal, as in
// the test maker.
TEST_F(QuestionEditorPanelTest, OnTheWindowStackTheEditorsWindowsAreClosedByTheTeachersRemote) {
    ResponderHub hub;
    WindowStack windows;
    const StackTopWindows windowsOnTop(hub, windows);
    panel_.SetWindows(&windows, 3);
    std::vector<QString> closedBy;
    QObject::connect(&hub, &ResponderHub::Delivered, &hub,
                     [&closedBy](const AnswerPress& press, const QString& window) {
                         // Only the teacher's presses are kept, so the list names the windows in
                         // the order in which his Clear reached them.
                         if (press.Keypad == 3)
                             closedBy.push_back(window);
                     });
    panel_.StartNewQuestion();
    Editor(u"ATXNewQuest"_qs).setFocus();
    QTest::keyClicks(&Editor(u"ATXNewQuest"_qs), u"Rain"_qs);
    const QString before = Editor(u"ATXNewQuest"_qs).Markup();
    auto& media = Child<EditorMediaPanel>(panel_, {});
    // Each row pairs a window with the way a teacher opens it, so that one loop can put all four
    // to the same test.
    const struct {
        const char16_t* Window;
        std::function<void()> Open;
    } openers[] = {
        {u"frmFrac", [&] { Trigger(u"mnuFrac"_qs); }},
        {u"frmSpecialCharacters", [&] { Trigger(u"mnuFontMapper"_qs); }},
        {u"frmFamilyTree", [&] { Click(panel_, u"cmdNewQuestStandard"_qs); }},
        {u"frmSoundRecorder",
         [&] {
             // The capture button serves more than one kind of medium, and it is the chosen kind
             // that makes it open the recorder and not the screen capture.
             media.ChooseKind(MediaKind::Sound);
             Click(panel_, u"btnMediaCapture"_qs);
         }},
    };
    for (const auto& opener : openers) {
        const QString name = QString::fromUtf16(opener.Window);
        ExpectModal(name, [&hub, name](QWidget& window) {
            Screenshot(window, u"quovlet-editor-stacked-"_qs + name);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << name.toStdString();
            EXPECT_TRUE(WindowStack::IsRunning(window)) << name.toStdString();
            // The student's Clear comes first and must leave the window visible. The teacher's
            // then closes it, which lets the call that opened it return.
            hub.Deliver({.Keypad = 0, .Key = ResponderKey::Clear});
            EXPECT_TRUE(window.isVisible()) << name.toStdString();
            hub.Deliver({.Keypad = 3, .Key = ResponderKey::Clear});
        });
        opener.Open();
        EXPECT_EQ(windows.Top(), nullptr) << name.toStdString();
    }
    EXPECT_EQ(closedBy, (std::vector<QString>{u"frmFrac"_qs, u"frmSpecialCharacters"_qs, u"frmFamilyTree"_qs,
                                              u"frmSoundRecorder"_qs}));
    // Closing by remote counts as a cancel: no fraction or sign has reached the text typed before,
    // and the recorder has left no medium.
    EXPECT_EQ(Editor(u"ATXNewQuest"_qs).Markup(), before);
    EXPECT_TRUE(panel_.Content().Media.File.isEmpty());

    // A fraction's lines are editors too: the symbols that their Ctrl+M opens stand on the stack over the fraction.
    ExpectModal(u"frmFrac"_qs, [](QWidget& fraction) {
        // Registered from inside the fraction's script, because the symbols open only while the
        // fraction stands. They are rejected first and the fraction after them, so the stack
        // empties from the top down.
        ExpectModal(u"frmSpecialCharacters"_qs, [](QWidget& window) {
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
            EXPECT_TRUE(WindowStack::IsRunning(window));
            static_cast<QDialog&>(window).reject();
        });
        QTest::keyClick(&Child(fraction, u"txtNumerator"_qs), Qt::Key_M, Qt::ControlModifier);
        static_cast<QDialog&>(fraction).reject();
    });
    Trigger(u"mnuFrac"_qs);
    EXPECT_EQ(windows.Top(), nullptr);

    // Without a stack the panel falls back to modal windows, so the same command now makes the
    // fraction the active modal window.
    panel_.SetWindows(nullptr, 0);
    ExpectModal(u"frmFrac"_qs, [](QWidget& window) {
        EXPECT_EQ(QApplication::activeModalWidget(), &window);
        EXPECT_FALSE(WindowStack::IsRunning(window));
        static_cast<QDialog&>(window).reject();
    });
    Trigger(u"mnuFrac"_qs);
}

// The keys of a fraction go on in the text they were typed in, after its window has stood over the editor; Ctrl+V of
// a picture in any box takes it as the question's picture, as the paste button does.
TEST_F(QuestionEditorPanelTest, AfterAFractionTypingGoesOnAndCtrlVPastesAPicture) {
    // The editor stands on the stack, as in the chooser, so that the fraction's window covers it.
    WindowStack windows;
    panel_.SetWindows(&windows, 3);
    panel_.StartNewQuestion();
    // The fixture has already shown the panel on its own. It is hidden here so that the stack can
    // show it as one of its windows.
    panel_.hide();
    // This script answers the panel itself, so it runs inside the last line of the test, once the
    // stack has put the panel up.
    ExpectModal(u"vseQuestEditing"_qs, [this](QWidget&) {
        panel_.activateWindow();
        // The focus takes effect only in the active window, so the test waits for that before it
        // types or asks which widget has the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&panel_));
        MarkupEditor& question = Editor(u"ATXNewQuest"_qs);
        question.setFocus();
        QTest::keyClicks(&question, u"Add "_qs);
        ExpectModal(u"frmFrac"_qs, [](QWidget& window) {
            QTest::keyClicks(&Child(window, u"txtNumerator"_qs), u"1"_qs);
            QTest::keyClicks(&Child(window, u"txtDenominator"_qs), u"2"_qs);
            Click(window, u"cmdOK"_qs);
        });
        // Ctrl+F opens the same window as the menu's fraction command, and the call returns after
        // the script has pressed OK.
        QTest::keyClick(&question, Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(question.Markup().contains(u"<frac>"_qs));
        EXPECT_EQ(panel_.focusWidget(), &question) << "the focus is back in the question's text";

        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::cyan);
        QApplication::clipboard()->setImage(picture);
        MarkupEditor& description = Editor(u"ATXNewDescript"_qs);
        description.setFocus();
        QTest::keyClick(&description, Qt::Key_V, Qt::ControlModifier);
        EXPECT_FALSE(panel_.Content().Media.File.isEmpty()) << "the picture is the question's";
        EXPECT_TRUE(description.toPlainText().isEmpty());
        // Hiding the panel ends its run on the stack, so that the call below can return.
        panel_.hide();
    });
    windows.Run(panel_, WindowStack::Beneath::Hide);
}

// The game's editor offers no reference tables, even in a course that has them; a question keeps its own.
TEST(GameEditorClassification, OffersNoReferenceTablesAndKeepsAQuestionsOwn) {
    // The default installation takes the place of the fixture's small course, since the check
    // means something only in a course that has reference tables.
    const TestInstallation place;
    ASSERT_TRUE(place.Course().ReferenceTables().Exists()) << "the sample course has reference tables";
    const SignedOnUser teacher{.Id = UserId(1), .Name = u"VIOLIN"_qs};
    QuestionEditorPanel panel(place.Course(), teacher);
    ShowWindow(panel);
    panel.StartNewQuestion();
    // Set directly on the classification, because the window offers no way to choose a table here.
    panel.Editing().Classification().ReferenceTable = ReferenceTableId(3);
    panel.Editing().Classification().Standards = {{1, 5}};
    ExpectModal(u"frmFamilyTree"_qs, [](QWidget& window) {
        const auto& tables = Child<QComboBox>(window, u"cboRefTable"_qs);
        EXPECT_EQ(tables.count(), 1);
        EXPECT_EQ(tables.currentText(), u"(None for this course)"_qs);
        EXPECT_FALSE(tables.isEnabled());
        Screenshot(window, u"quovlet-classification-no-reference-tables"_qs);
        Click(window, u"cmdOK"_qs);
    });
    Click(panel, u"cmdNewQuestStandard"_qs);
    // Pressing OK while the list shows its single entry for no table must not write that entry
    // back, so table 3 is still there.
    EXPECT_EQ(panel.Editing().Classification().ReferenceTable, ReferenceTableId(3));
}

// On the window stack the editor's windows are read from across the room: on the class's large screen they grow as
// its pages do, and the sound recorder, kept and opened again, does not grow a second time. Without the stack they
// keep their own size, as in the test maker.
class StackedEditorWindowsTest : public QuestionEditorPanelTest, public testing::WithParamInterface<QSize> {};

TEST_P(StackedEditorWindowsTest, GrowWithTheScreen) {
    // As in the preview's test, a size that cannot be had ends the case early and counts as
    // passed.
    if (!OnScreenOf(GetParam()))
        return;
    const QSize screen = GetParam();
    const bool large = screen.width() >= 1920;
    WindowStack windows;
    panel_.SetWindows(&windows, 3);
    panel_.StartNewQuestion();
    Editor(u"ATXNewQuest"_qs).setFocus();
    auto& media = Child<EditorMediaPanel>(panel_, {});
    const struct {
        const char16_t* Window;
        std::function<void()> Open;
    } openers[] = {
        {u"frmFrac", [&] { Trigger(u"mnuFrac"_qs); }},
        {u"frmSpecialCharacters", [&] { Trigger(u"mnuFontMapper"_qs); }},
        {u"frmFamilyTree", [&] { Click(panel_, u"cmdNewQuestStandard"_qs); }},
        {u"frmSoundRecorder",
         [&] {
             media.ChooseKind(MediaKind::Sound);
             Click(panel_, u"btnMediaCapture"_qs);
         }},
    };
    // Gets one size from the script at the first opening and one from the timer at the second, so
    // two entries are expected at the end.
    std::vector<QSize> recorderSizes;
    for (const auto& opener : openers) {
        const QString name = QString::fromUtf16(opener.Window);
        ExpectModal(name, [&](QWidget& window) {
            Screenshot(window, u"quovlet-editor-%1-%2x%3"_qs.arg(name).arg(screen.width()).arg(screen.height()));
            EXPECT_TRUE(WindowStack::IsRunning(window)) << name.toStdString();
            EXPECT_TRUE(window.screen()->availableGeometry().contains(window.frameGeometry())) << name.toStdString();
            if (large) {
                // The bound of 1.5 is a floor and not the exact scale. On the small screen the
                // scale has to be exactly 1, so any growth there fails.
                EXPECT_GT(PageScaleOf(window), 1.5) << name.toStdString();
                EXPECT_GT(window.font().pointSizeF(), 1.5 * QApplication::font().pointSizeF()) << name.toStdString();
            } else {
                EXPECT_EQ(PageScaleOf(window), 1.0) << name.toStdString();
            }
            if (name == u"frmSoundRecorder")
                recorderSizes.push_back(window.size());
            if (name == u"frmSpecialCharacters") {
                const QTableWidget& grid = Child<QTableWidget>(window, u"gridCharacters"_qs);
                // Comparing with the flag checks both ways: above 21 points on the large screen,
                // and not above it on the small one.
                EXPECT_EQ(grid.item(0, 0)->font().pointSizeF() > 1.5 * 14, large) << "the signs grow with the window";
            }
            static_cast<QDialog&>(window).reject();
        });
        opener.Open();
        EXPECT_EQ(windows.Top(), nullptr) << name.toStdString();
    }
    // The test's script answers a stacked window once, so the kept recorder is closed here when it stands again.
    QTimer::singleShot(0, &panel_, [&recorderSizes] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            // The recorder is kept after it is closed, so the name alone could match a hidden
            // window; the visible one is the one to measure and close.
            if (window->objectName() == u"frmSoundRecorder" && window->isVisible()) {
                recorderSizes.push_back(window->size());
                static_cast<QDialog*>(window)->reject();
            }
        }
    });
    // The kind of medium is still sound from the loop above, so the capture button opens the
    // recorder again without choosing it anew.
    Click(panel_, u"btnMediaCapture"_qs);
    // Stops the test here if either opening was missed, since the next line reads both entries by
    // index.
    ASSERT_EQ(recorderSizes.size(), 2u);
    EXPECT_EQ(recorderSizes[1], recorderSizes[0]) << "opened again, the recorder keeps the size it grew to";

    panel_.SetWindows(nullptr, 0);
    // The scale has to be 1 here on the large screen too, because growing belongs to the stack and
    // not to the screen.
    ExpectModal(u"frmFrac"_qs, [](QWidget& window) {
        EXPECT_EQ(PageScaleOf(window), 1.0);
        static_cast<QDialog&>(window).reject();
    });
    Trigger(u"mnuFrac"_qs);
}

// One size that must not grow and one that must, so both branches of the test are run.
INSTANTIATE_TEST_SUITE_P(Screens, StackedEditorWindowsTest, testing::Values(QSize(800, 600), QSize(1920, 1080)));

TEST_F(QuestionEditorPanelTest, FitsTheSmallestAndALargeScreen) {
    ASSERT_TRUE(panel_.OpenQuestion(QuestionId(20001)));
    for (const QSize size : {QSize(800, 600), QSize(1920, 1080)}) {
        panel_.resize(size);
        // A resize settles the layout through events, so they are processed before any positions
        // are read; otherwise the controls could still stand where the former size had put them.
        QApplication::processEvents();
        for (const QString& name : {u"cmdSaveEdit"_qs, u"cmdPasteQuest"_qs, u"lblEditQuestId"_qs, u"btnAddMedia"_qs}) {
            const QWidget& control = Child<QWidget>(panel_, name);
            // The controls may sit inside nested containers, so each corner is mapped into the
            // panel's coordinates first. The whole rectangle has to lie within the panel, so a
            // control cut off at an edge fails as well.
            const QRect inPanel(control.mapTo(&panel_, QPoint()), control.size());
            EXPECT_TRUE(panel_.rect().contains(inPanel)) << name.toStdString() << " at " << size.width();
        }
        Screenshot(panel_, u"quovlet-question-editor-%1"_qs.arg(size.width()));
    }
}

}  // namespace
