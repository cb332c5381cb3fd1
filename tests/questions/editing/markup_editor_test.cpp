/*
 * Drives a markup editor and its formatting bar through real key presses and clicks in a shown
 * window, then compares the markup the editor gives back. Each test starts from a fresh window
 * with the focus in the editor. Tests that open a dialog or menu queue their script first, because
 * the script has to act while the call that opened it is still running. The spelling tests share a
 * word store in a temporary folder.
 */
#include "questions/editing/ui/markup_editor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include "platform/widgets/commands.h"
#include "platform/widgets/layout.h"
#include "questions/editing/ui/formatting_bar.h"
#include "questions/editing/ui/spell_check.h"
#include "support/modal_script.h"
#include "support/printers.h"
#include "support/windows.h"

namespace {

class MarkupEditorTest : public testing::Test {
protected:
    MarkupEditorTest() {
        bar_->LinkTo(editor_);
        Column{bar_, editor_}.AttachTo(&window_);
        window_.resize(620, 240);
        ShowWindow(window_);
        editor_->setFocus();
    }

    // Positions count characters of the document, not of the markup: tags take no place and a line
    // break takes one. The first setPosition also moves the anchor, so only the second may keep
    // it.
    void Select(int start, int end) {
        QTextCursor cursor(editor_->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        editor_->setTextCursor(cursor);
    }

    void Control(Qt::Key key) { QTest::keyClick(editor_, key, Qt::ControlModifier); }
    void Type(const QString& text) { QTest::keyClicks(editor_, text); }

    // Reads the marks laid over the view, which are not part of the document's own formatting.
    QStringList MarkedWords() const {
        QStringList words;
        for (const QTextEdit::ExtraSelection& mark : editor_->extraSelections())
            words << mark.cursor.selectedText();
        return words;
    }

    // Must stay declared before spelling_, which needs the path when it is built and is destroyed
    // before the folder is removed.
    QTemporaryDir databases_;
    CourseSpelling spelling_ = OpenCourseSpelling(u"English"_qs, databases_.path());
    QWidget window_;
    FormattingBar* bar_ = new FormattingBar(u"Question"_qs);
    MarkupEditor* editor_ = new MarkupEditor({});
};

TEST_F(MarkupEditorTest, EachKeyActsOnTheSelectionAndIsUndoneInOneStep) {
    // Claims Ctrl+B for the window as well, so the test fails if the focused editor lets the
    // shortcut pass.
    window_.addAction(MakeAction(
        &window_, {}, {}, [] { FAIL() << "the window took the key"; }, {}, Qt::CTRL | Qt::Key_B));
    // Most keys wrap the selected b, but not all: Ctrl+N puts its tag at the head of the entry,
    // Ctrl+X cuts, and Ctrl+L replaces the selection with a line of 37 signs in f1 and a line
    // break.
    const std::pair<Qt::Key, QString> cases[] = {
        {Qt::Key_B, u"a<b>b</b>c"_qs},
        {Qt::Key_I, u"a<i>b</i>c"_qs},
        {Qt::Key_U, u"a<u>b</u>c"_qs},
        {Qt::Key_P, u"a<sup>b</sup>c"_qs},
        {Qt::Key_O, u"a<sub>b</sub>c"_qs},
        {Qt::Key_N, u"<1column>abc"_qs},
        {Qt::Key_K, u"a<keep>b</keep>c"_qs},
        {Qt::Key_E, u"a<box>b</box>c"_qs},
        {Qt::Key_D, u"a<box2>b</box>c"_qs},
        {Qt::Key_T, u"a<speak>b</speak>c"_qs},
        {Qt::Key_BracketLeft, u"a<square>c"_qs},
        {Qt::Key_X, u"ac"_qs},
        {Qt::Key_L, u"<1column>a<f1>%1<f0>\r\nc"_qs.arg(QString(37, u'\xFD'))},
    };
    for (const auto& [key, markup] : cases) {
        editor_->SetMarkup(u"abc"_qs);
        Select(1, 2);
        Control(key);
        EXPECT_EQ(editor_->Markup(), markup);
        // One undo has to bring back abc, even for Ctrl+L, which changes the text and the column
        // tag together.
        Control(Qt::Key_Z);
        EXPECT_EQ(editor_->Markup(), u"abc"_qs) << markup.toStdString();

        editor_->setReadOnly(true);
        Select(1, 2);
        // Ctrl+B is left out because the window's action would fail the test if a read-only editor
        // passed the key on.
        if (key != Qt::Key_B)
            Control(key);
        EXPECT_EQ(editor_->Markup(), u"abc"_qs);
        editor_->setReadOnly(false);
    }
}

TEST_F(MarkupEditorTest, TypingFollowsTheCommands) {
    // Leaves the cursor in bold f2 text before the entry is emptied. Were that format to survive,
    // the click on btnBold would switch bold off and x would come out plain.
    editor_->SetMarkup(u"<b><f2>old"_qs);
    Select(1, 2);
    editor_->SetMarkup({});
    Click(window_, u"btnBold"_qs);
    Type(u"x"_qs);
    Control(Qt::Key_B);
    Control(Qt::Key_O);
    Type(u"1"_qs);
    // Superscript is switched on but nothing is typed before the line break, so it leaves no tag
    // and does not reach the next line.
    Control(Qt::Key_P);
    QTest::keyClick(editor_, Qt::Key_Return, Qt::ShiftModifier);
    Control(Qt::Key_E);
    Type(u"in"_qs);
    EXPECT_EQ(editor_->Markup(), u"<b>x<sub></b>1</sub>\r\n<box>in</box>"_qs);
}

TEST_F(MarkupEditorTest, SignsKeepTheirMeaning) {
    editor_->SetMarkup(u"<i><f2>p\xB0"_qs);
    editor_->selectAll();
    // Takes away the italics but keeps f2, since in another font the same character codes would
    // show other signs. Text typed after it is in f0, while the pasted copy brings f2 along.
    Click(window_, u"btnFont"_qs);
    Control(Qt::Key_C);
    editor_->moveCursor(QTextCursor::End);
    Type(u"r2"_qs);
    Control(Qt::Key_V);
    EXPECT_EQ(editor_->Markup(), u"<f2>p\xB0<f0>r2<f2>p\xB0"_qs);
}

TEST_F(MarkupEditorTest, IndentsAreSetChangedAndRemoved) {
    // Block numbers start at zero, so this is the margin of the second line, b.
    const auto margin = [&] { return editor_->document()->findBlockByNumber(1).blockFormat().leftMargin(); };
    editor_->SetMarkup(u"a\r\nb\r\nc"_qs);
    Select(2, 3);
    editor_->Run(EditorCommand::IndentFive);
    EXPECT_EQ(editor_->Markup(), u"a\r\n<indent>b</indent>\r\nc"_qs);
    editor_->Run(EditorCommand::IndentTen);
    EXPECT_EQ(editor_->Markup(), u"a\r\n<indent10>b</indent>\r\nc"_qs);
    EXPECT_EQ(margin(), 54);
    // Repeating the indent already in force removes it, whereas the other indent command replaced
    // it above.
    editor_->Run(EditorCommand::IndentTen);
    EXPECT_EQ(editor_->Markup(), u"a\r\nb\r\nc"_qs);
    EXPECT_EQ(margin(), 0);
    editor_->undo();
    EXPECT_EQ(margin(), 54);
}

TEST_F(MarkupEditorTest, TheMenuActsOnItsEditor) {
    editor_->SetMarkup(u"one\r\ntwo\r\nthree"_qs);
    // Position 8 lies just before three, so the selection takes in both line breaks. Only the one
    // between one and two becomes a space; the one that ends the selection stays.
    Select(0, 8);
    // Set before the click because it has to run while the menu is open; without an active popup
    // the dereference would be invalid.
    QTimer::singleShot(0, [] {
        QWidget& menu = *QApplication::activePopupWidget();
        Screenshot(menu, u"entry_commands"_qs);
        EXPECT_FALSE(Child<QAction>(menu, u"mnuPasteQuestion"_qs).isEnabled()) << "no host takes it";
        Click(menu, u"mnuRemoveHardReturns"_qs);
        menu.close();
    });
    Click(window_, u"btnMore"_qs);
    EXPECT_EQ(editor_->Markup(), u"one two\r\nthree"_qs);
}

TEST_F(MarkupEditorTest, InsertsAFraction) {
    ExpectModal(u"frmFrac"_qs, [](QWidget& dialog) {
        QTest::keyClicks(&Child(dialog, u"txtNumerator"_qs), u"3x"_qs);
        QTest::keyClicks(&Child(dialog, u"txtDenominator"_qs), u"4"_qs);
        Screenshot(dialog, u"fraction"_qs);
        QTest::keyClick(&Child(dialog, u"txtDenominator"_qs), Qt::Key_Return);
    });
    Control(Qt::Key_F);
    // Confirming the dialog with nothing typed adds nothing, so the markup still holds a single
    // fraction.
    ExpectModal(u"frmFrac"_qs, [](QWidget& dialog) { Click(dialog, u"cmdOK"_qs); });
    Control(Qt::Key_F);
    EXPECT_EQ(editor_->Markup(), u"<frac><sup>3x</sup><sub>4</sub></frac>"_qs);
}

TEST_F(MarkupEditorTest, InsertsSpecialCharacters) {
    ExpectModal(u"frmSpecialCharacters"_qs, [](QWidget& dialog) {
        auto& grid = Child<QTableWidget>(dialog, u"gridCharacters"_qs);
        for (const int row : {0, 9}) {
            // Cell rectangles are in viewport coordinates, so the click goes to the viewport and
            // not to the grid itself.
            const QPoint cell = grid.visualRect(grid.model()->index(row, 7)).center();
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
        }
        Click(dialog, u"cmdSubscript"_qs);
        // Superscript replaces the subscript chosen just before and applies only to what follows:
        // n is raised, the sign already picked is not.
        Click(dialog, u"cmdSuperscript"_qs);
        QTest::keyClicks(&grid, u"n"_qs);
        Screenshot(dialog, u"special_characters"_qs);
        Click(dialog, u"cmdInsert"_qs);
    });
    Click(window_, u"btnSymbol"_qs);
    EXPECT_EQ(editor_->Markup(), u"<f1>\xA8<sup><f0>n</sup>"_qs);
}

TEST_F(MarkupEditorTest, MarksMisspellingsWithoutChangingTheText) {
    // Only Teh may be marked. The rest are things the check must pass over, such as formulas,
    // capitals with an ending, f2 text, a picture number and words with an apostrophe.
    const QString markup =
        u"<indentnum>Teh H2O, NASA's mRNA isn't <f2>abgd<f0> x<sup>2</sup> <image-l>1</image-l> "
        "\xAE CO<sub>2</sub></indent>\r\n<b>Which</b> "_qs;
    editor_->TrackSpelling(spelling_.Checker.get());
    editor_->SetMarkup(markup);
    EXPECT_EQ(MarkedWords(), QStringList{u"Teh"_qs});
    EXPECT_FALSE(editor_->document()->isModified());
    EXPECT_FALSE(editor_->document()->isUndoAvailable());

    editor_->moveCursor(QTextCursor::End);
    Type(u"wrod"_qs);
    // The cursor is still within wrod, so the word is not judged yet; Home leaves it and the
    // second mark appears.
    QTest::keyClick(editor_, Qt::Key_Left);
    EXPECT_EQ(MarkedWords().size(), 1) << "still being typed";
    QTest::keyClick(editor_, Qt::Key_Home);
    EXPECT_EQ(MarkedWords().size(), 2);
    editor_->moveCursor(QTextCursor::End);
    // The d joins the word to make wrodd, whose mark follows the change, and the final space
    // completes anser.
    Type(u"d anser "_qs);
    EXPECT_EQ(MarkedWords(), (QStringList{u"Teh"_qs, u"wrodd"_qs, u"anser"_qs}));
    Screenshot(window_, u"editor"_qs);
}

TEST_F(MarkupEditorTest, TheSpellCheckWalksThroughAllEditors) {
    MarkupEditor answer({});
    editor_->SetMarkup(u"<b>Recieve</b> a zork, a blorp and wich zork"_qs);
    answer.SetMarkup(u"wich blorp"_qs);
    // Four answers settle seven words: Recieve is changed, zork ignored, blorp added and wich
    // changed throughout. The later zork, wich and blorp raise no question, even in the second
    // editor.
    ExpectModal(u"frmSpelling"_qs, [](QWidget& dialog) {
        Screenshot(dialog, u"spell_check"_qs);
        Click(dialog, u"btnChange"_qs);
        Click(dialog, u"btnIgnoreAll"_qs);
        Click(dialog, u"btnAdd"_qs);
        TypeInto(dialog, u"txtChangeTo"_qs, u"which"_qs);
        Click(dialog, u"btnChangeAll"_qs);
    });
    ExpectMessage(u"The spell check is complete."_qs);
    PerformSpellCheck(&window_, spelling_, {editor_, &answer});
    EXPECT_EQ(editor_->Markup(), u"<b>Receive</b> a zork, a blorp and which zork"_qs);
    EXPECT_EQ(answer.Markup(), u"which blorp"_qs);
    // Opening the spelling again from the same folder shows that the added word was stored, not
    // just remembered by spelling_.
    EXPECT_TRUE(OpenCourseSpelling(u"English"_qs, databases_.path()).Checker->IsCorrect(u"blorp"_qs));

    // The dialog comes up again for zork, so Ignore All holds for one run only.
    ExpectModal(u"frmSpelling"_qs, [](QWidget& dialog) { Click(dialog, u"btnCancel"_qs); });
    PerformSpellCheck(&window_, spelling_, {editor_});
    ExpectMessage(u"required dictionary files"_qs);
    PerformSpellCheck(&window_, OpenCourseSpelling(u"Klingon"_qs, databases_.path()), {editor_});
}

}  // namespace
