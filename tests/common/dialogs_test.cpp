/*
 * Drives the program's message, input, list, save, help, progress and file boxes with no one at
 * the screen. A box holds up its caller until it is answered, so a test queues the answer first,
 * through ExpectModal, ExpectMessage, ExpectInput or ExpectFileDialog, and makes the call after
 * it; the queued step then reads the open box and presses its keys or buttons. Steps are used up
 * in the order they were queued. The growth switch, the message presenter and Qt's override
 * pointer outlive a single call, so a test that sets one of them puts it back before the next test
 * runs.
 */
#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <optional>

#include "common/installation.h"
#include "common/program_title.h"
#include "common/ui/box_growth.h"
#include "common/ui/file_dialogs.h"
#include "common/ui/help_window.h"
#include "common/ui/input_box.h"
#include "common/ui/list_choice.h"
#include "common/ui/message_box.h"
#include "common/ui/message_window.h"
#include "common/ui/progress_window.h"
#include "common/ui/save_choice.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/page_scale.h"
#include "platform/widgets/window_stack.h"
#include "support/modal_script.h"
#include "support/windows.h"

namespace {

// Two kinds of file are chosen in two different folders before either is asked for again, so one
// remembered folder shared by all kinds would fail at the first comparison.
TEST(FileDialogs, StartWhereTheLastFileOfTheirKindWasChosen) {
    const QTemporaryDir pdfs;
    const QTemporaryDir pictures;
    // This only queues a step; the next chooser to open runs it, notes its folder and is
    // cancelled. The string is held by reference and so has to outlive that call.
    const auto startFolder = [](QString& seen) {
        ExpectModal(u"frmFileDialog"_qs, [&seen](QWidget& window) {
            seen = Child<QLineEdit>(window, u"txtPath"_qs).text();
            static_cast<QDialog&>(window).reject();
        });
    };
    ExpectFileDialog(pdfs.filePath(u"unit.pdf"_qs));
    ASSERT_FALSE(ShowSaveDialog(nullptr, u"PDF"_qs, u"PDF Files (*.pdf)"_qs, u"first.pdf"_qs, u"pdf"_qs).isEmpty());
    ExpectFileDialog(pictures.filePath(u"a.png"_qs));
    // The picture has to exist before the chooser is answered, since opening refuses a name that
    // is not there. The PDF above needs no file, because it is only a name to save under.
    WriteFileBytes(pictures.filePath(u"a.png"_qs), "png");
    ASSERT_FALSE(ShowOpenDialog(nullptr, u"Picture"_qs, u"Pictures (*.png)"_qs).isEmpty());

    QString seen;
    startFolder(seen);
    std::ignore = ShowSaveDialog(nullptr, u"PDF"_qs, u"PDF Files (*.pdf)"_qs, u"second.pdf"_qs, u"pdf"_qs);
    EXPECT_EQ(seen, QDir(pdfs.path()).absolutePath());
    startFolder(seen);
    std::ignore = ShowOpenDialog(nullptr, u"Picture"_qs, u"Pictures (*.png)"_qs);
    EXPECT_EQ(seen, QDir(pictures.path()).absolutePath());
    // No file has been chosen for this third kind, so neither of the two folders above may turn up
    // here; the start is the user's home folder.
    startFolder(seen);
    std::ignore = ShowOpenDialog(nullptr, u"Exam"_qs, u"Exams (*.qyl)"_qs);
    EXPECT_EQ(seen, QDir::homePath());
}

TEST(FileDialogs, OneChooserOpensWhereItIsToldAndTakesTypedPaths) {
    const QTemporaryDir root;
    const QDir folder(root.path());
    // Making the inner folder makes "units" as well. The one exam written beside "week 1" is what
    // the file list has to show later.
    ASSERT_TRUE(folder.mkpath(u"units/week 1"_qs));
    WriteFileBytes(folder.filePath(u"units/quiz.qyl"_qs), "qyl");
    const QString filter = u"Exams (*.qyl);;All files (*)"_qs;
    // Each chooser is answered by typing into its name box, and its folder and file lists are read meanwhile.
    const auto answer = [](const std::function<void(QWidget&)>& steps) { ExpectModal(u"frmFileDialog"_qs, steps); };
    // Pressing OK does not always end the chooser: a folder's name moves it there and a missing
    // file is refused, so one step may call this several times.
    const auto typeAndChoose = [](QWidget& chooser, const QString& typed) {
        Child<QLineEdit>(chooser, u"txtFileName"_qs).setText(typed);
        Click(chooser, u"btnOK"_qs);
    };

    // A folder that is gone opens the nearest one above it, with its path shown and its files of the kind listed.
    answer([&](QWidget& chooser) {
        // Neither "older" nor "gone" exists, so the chooser climbs two levels to "units". The name
        // box stays empty, as the missing parts are not taken for a file name.
        EXPECT_EQ(Child<QLineEdit>(chooser, u"txtPath"_qs).text(), folder.filePath(u"units"_qs));
        EXPECT_EQ(Child<QLineEdit>(chooser, u"txtFileName"_qs).text(), QString());
        // Only quiz.qyl counts here: "week 1" lies in the same folder but is not listed among the
        // files.
        EXPECT_EQ(Child<QListWidget>(chooser, u"lstFiles"_qs).count(), 1);
        Screenshot(chooser, u"file-chooser"_qs);
        // A folder typed as a name is opened; a file that is not there is refused and the chooser stays.
        typeAndChoose(chooser, u"week 1"_qs);
        EXPECT_EQ(Child<QLineEdit>(chooser, u"txtPath"_qs).text(), folder.filePath(u"units/week 1"_qs));
        // The message opens while the chooser is still waiting, so its answer is queued from
        // inside the chooser's own step, just before the name that brings it up.
        ExpectMessage(u"File not found."_qs);
        typeAndChoose(chooser, u"nothing.qyl"_qs);
        // The name is taken from the folder now shown, "units/week 1", so the two dots lead back
        // to units/quiz.qyl. That file exists, which ends the chooser.
        typeAndChoose(chooser, u"../quiz.qyl"_qs);
    });
    // The path comes back resolved, without the "week 1/.." that was passed through on the way.
    EXPECT_EQ(ShowOpenDialog(nullptr, u"Load Exam"_qs, filter, folder.filePath(u"units/gone/older"_qs)),
              folder.filePath(u"units/quiz.qyl"_qs));

    // A name to propose is shown in the name box; the extension is added to one typed without it.
    answer([&](QWidget& chooser) {
        // The last part of the start path does not name a folder, so it becomes the proposed name
        // and the part before it the folder.
        EXPECT_EQ(Child<QLineEdit>(chooser, u"txtFileName"_qs).text(), u"quiz.qyl"_qs);
        typeAndChoose(chooser, u"final"_qs);
    });
    // "final" becomes final.qyl through the last argument. No such file exists yet, so no question
    // about overwriting has to be queued.
    EXPECT_EQ(ShowSaveDialog(nullptr, u"Save Exam"_qs, filter, folder.filePath(u"units/quiz.qyl"_qs), u"qyl"_qs),
              folder.filePath(u"units/final.qyl"_qs));

    // Choosing a folder lists the folders alone and takes the one shown.
    answer([&](QWidget& chooser) {
        // Visibility is asked relative to the chooser, which tells a list that was hidden on
        // purpose from one whose window is merely not on the screen.
        EXPECT_FALSE(Child(chooser, u"lstFiles"_qs).isVisibleTo(&chooser));
        Click(chooser, u"btnOK"_qs);
    });
    EXPECT_EQ(BrowseForFolder(nullptr, u"Folder"_qs, folder.filePath(u"units/week 1"_qs)),
              folder.filePath(u"units/week 1"_qs));
}

// Escape gives the Cancel button where there is one, Ok where that is the sole button, and no
// reply for Yes and No. Digits count the buttons from 1, so 2 on Retry and Cancel is Cancel.
TEST(MessageBox, KeysPressTheButtons) {
    const struct {
        Buttons Set;
        // The keys are sent one after another to the same box. In the case of 3 and then Y, the 3
        // points past the two buttons and has to leave the box open, or the Y would not give Yes.
        std::vector<Qt::Key> Keys;
        Reply Expected;
    } cases[] = {
        {Buttons::Ok, {Qt::Key_Escape}, Reply::Ok},
        {Buttons::YesNo, {Qt::Key_Escape}, Reply::None},
        {Buttons::YesNoCancel, {Qt::Key_Escape}, Reply::Cancel},
        {Buttons::YesNo, {Qt::Key_3, Qt::Key_Y}, Reply::Yes},
        {Buttons::YesNo, {Qt::Key_Return}, Reply::Yes},
        {Buttons::RetryCancel, {Qt::Key_2}, Reply::Cancel},
        {Buttons::AbortRetryIgnore, {Qt::Key_A}, Reply::Abort},
    };
    for (const auto& c : cases) {
        ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
            for (const Qt::Key key : c.Keys)
                QTest::keyClick(&box, key);
        });
        EXPECT_EQ(MessageBox(nullptr, u"Go on?"_qs, c.Set), c.Expected);
    }
}

// The result is the number of the pressed button, counted from 1 in the order of the captions, and
// not a Reply.
TEST(MessageBox, ACallersStandardCaptionTakesTheStandardKey) {
    const struct {
        QStringList Captions;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> Keys;
        int Expected;
    } cases[] = {
        {{u"Yes"_qs, u"No"_qs}, {{Qt::Key_Y, Qt::AltModifier}}, 1},
        {{u"Yes"_qs, u"No"_qs}, {{Qt::Key_N, Qt::AltModifier}}, 2},
        {{u"Yes"_qs, u"No"_qs, u"Cancel"_qs}, {{Qt::Key_N, Qt::NoModifier}}, 2},
        {{u"Yes"_qs, u"No"_qs, u"Yes to All"_qs}, {{Qt::Key_Y, Qt::AltModifier}}, 1},
        {{u"Retry"_qs, u"Cancel"_qs}, {{Qt::Key_R, Qt::AltModifier}}, 1},
        // A key that another caption already claims stays with it; a caption that is no standard word has no key.
        {{u"Yes to &All"_qs, u"Abort"_qs}, {{Qt::Key_A, Qt::AltModifier}}, 1},
        {{u"Continue"_qs, u"Cancel"_qs}, {{Qt::Key_C, Qt::AltModifier}, {Qt::Key_Escape, Qt::NoModifier}}, 2},
    };
    // In the last case a result of 1 would mean that Alt+C had pressed "Continue". Escape gives 2
    // because every box here names its second button as the one for Escape.
    for (const auto& c : cases) {
        ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
            for (const auto& [key, modifiers] : c.Keys)
                QTest::keyClick(&box, key, modifiers);
        });
        EXPECT_EQ(CustomMessageBox(nullptr, {.Text = u"Go on?"_qs, .Captions = c.Captions, .EscapeButton = 2}),
                  c.Expected)
            << c.Captions.join(u", ").toStdString();
    }
    // The caption shown is the caller's; the clipboard has it as given.
    ExpectModal(u"frmMsgBox"_qs, [](QWidget& box) {
        // The key is marked by an ampersand put into the button's caption, though the caller
        // passed a plain "Yes". The copied text below must not show that mark.
        EXPECT_EQ(Child<QPushButton>(box, u"btnButton1"_qs).text(), u"&Yes"_qs);
        // Copying leaves the box open, so the step still has to close it.
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        box.close();
    });
    std::ignore = CustomMessageBox(nullptr, {.Text = u"M"_qs, .Title = u"T"_qs, .Captions = {u"Yes"_qs, u"No"_qs}});
    EXPECT_TRUE(QApplication::clipboard()->text().contains(u"\r\nYes   No   \r\n"_qs));
}

TEST(MessageBox, AnEmptyTitleIsTheProgramsAsALeftOutOneIs) {
    const QString program = ProgramTitle();
    ASSERT_FALSE(program.isEmpty());
    for (const QString& title : {QString(), u""_qs, u"Overwrite"_qs}) {
        const QString expected = title.isEmpty() ? program : title;
        // Each call answers one box, found by its object name, so every box opened below needs a
        // call of its own just before it.
        const auto seeTitle = [&](const QString& name) {
            ExpectModal(name, [&](QWidget& box) {
                EXPECT_EQ(box.windowTitle(), expected) << name.toStdString();
                box.close();
            });
        };
        seeTitle(u"frmMsgBox"_qs);
        MessageBox(nullptr, u"Saved."_qs, Icon::None, title);
        seeTitle(u"frmMsgBox"_qs);
        std::ignore = CustomMessageBox(nullptr, {.Text = u"Go on?"_qs, .Title = title, .Captions = {u"Go"_qs}});
        seeTitle(u"frmMsgBox"_qs);
        // The long time keeps the notice from closing by itself before the step has read its
        // title.
        TimedMessageBox(nullptr, u"Receiver successfully detected on COM port 1."_qs, title, 60'000);
        seeTitle(u"frmInputBox"_qs);
        std::ignore = InputBox(nullptr, u"Name:"_qs, {}, {.Title = title});
    }
}

/// What a teacher reads of a box from across the room: its size, the size of its text, and whether all of it shows.
struct BoxLook {
    // The size after the box has been fitted to its content, not the one it happened to open with.
    QSize Size;
    double Points = 0;
    // It starts as false, so a box whose step never ran fails the check instead of passing unseen.
    bool Whole = false;
};

// The second argument is the object name of the label, not its words. Without such a label the
// box's own font is measured.
BoxLook LookOf(QWidget& box, const QString& text) {
    // The box is fitted to its content first; the measures below would otherwise depend on how far
    // its layout had got when the step ran.
    box.adjustSize();
    const auto* label = box.findChild<QLabel*>(text);
    const auto* field = box.findChild<QLineEdit*>();
    const QRect screen = box.screen()->availableGeometry();
    // A wrapped label needs more height the narrower it is, so its height is compared with what
    // its text takes at the width it really has. A box with a line edit passes without this
    // comparison.
    const bool labelWhole = label && label->height() >= label->heightForWidth(label->width());
    return {box.size(), (label ? label->font() : box.font()).pointSizeF(),
            (labelWhole || field) && box.width() <= screen.width() && box.height() <= screen.height()};
}

// The parameter is the size of the screen; the suite is set up further down with one small and one
// large screen.
class BoxesOnAProjector : public testing::TestWithParam<QSize> {};

// Where boxes grow, at 800 by 600 they are as designed, and at 1920 by 1080 they grow as the pages behind them do,
// their text with them and none of it cut.
TEST_P(BoxesOnAProjector, GrowWithTheScreenWhereTheProgramAsks) {
    const QSize screen = GetParam();
    if (!OnScreenOf(screen))
        return;
    const QString name = u"%1x%2"_qs.arg(screen.width()).arg(screen.height());
    const QString text =
        u"The Quovlet! has detected that a Renaissance Wireless Server has been installed.\r\n\r\nWould you like to "
        "use your Renaissance Responders or Neo2 Laptop, or practice with a Simulated Renaissance Responder?"_qs;
    // Opens a message box and an input box under one setting of the growth switch and returns the
    // looks of both. The switch is set before the boxes are built and is off again on return, so
    // the two calls below do not affect each other.
    const auto ask = [&](bool grow) {
        SetBoxesGrowWithScreen(grow);
        BoxLook message, input;
        // The step writes into locals of the lambda by reference, which works because the box is
        // answered before the call that opens it returns.
        ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
            message = LookOf(box, u"lblMessage"_qs);
            if (grow)
                Screenshot(box, u"message_box-"_qs + name);
            box.close();
        });
        std::ignore = CustomMessageBox(nullptr, {.Text = text,
                                                 .Symbol = Icon::Question,
                                                 .Captions = {u"Yes"_qs, u"No"_qs},
                                                 .EscapeButton = 2,
                                                 .Remember = {nullptr, 2}});
        ExpectModal(u"frmInputBox"_qs, [&](QWidget& box) {
            input = LookOf(box, u"lblPrompt"_qs);
            if (grow)
                Screenshot(box, u"input_box-"_qs + name);
            box.close();
        });
        std::ignore = InputBox(nullptr, u"A teacher PIN has not been set. Please choose a secret PIN:"_qs, {},
                               {.Password = true});
        SetBoxesGrowWithScreen(false);
        return std::pair{message, input};
    };
    const auto [designMessage, designInput] = ask(false);
    const auto [message, input] = ask(true);
    // The same scale that the pages use is the measure, so the boxes are held to the pages and not
    // to a number written here.
    const double growth = PageScaleFor(screen);
    for (const auto& [design, grown] : {std::pair{designMessage, message}, std::pair{designInput, input}}) {
        EXPECT_TRUE(design.Whole && grown.Whole);
        // The text has to follow the scale exactly, while width and height are held to at most one
        // and a half times the design. At a scale of 1.8, text of 10 points must become 18, but a
        // box 400 wide need only reach 600.
        EXPECT_NEAR(grown.Points, design.Points * growth, 0.01);
        EXPECT_GE(grown.Size.width(), design.Size.width() * std::min(growth, 1.5)) << name.toStdString();
        EXPECT_GE(grown.Size.height(), design.Size.height() * std::min(growth, 1.5)) << name.toStdString();
        // At a scale of exactly 1 the switch must change nothing, so the sizes have to be equal
        // and not merely large enough.
        if (growth == 1) {
            EXPECT_EQ(grown.Size, design.Size);
        }
    }
}

// A game's screen that styles its own buttons by a style sheet, as the tug of war's does, leaves the buttons of a box
// asked over it to grow as the box does: a style sheet above them stops the box's font from reaching them by itself.
TEST(MessageBox, OverAStyledScreenItsButtonsGrowWithIt) {
    if (!OnScreenOf(QSize(1920, 1080)))
        return;
    SetBoxesGrowWithScreen(true);
    // The guard also switches growth off when the assertion below ends the test early; later tests
    // would otherwise open grown boxes.
    const auto restore = qScopeGuard([] { SetBoxesGrowWithScreen(false); });
    QWidget screen;
    screen.setObjectName(u"styledScreen"_qs);
    // The second rule reaches only direct children of the screen, so it does not set the size of
    // the box's own buttons. The mere presence of the sheet is what matters here.
    screen.setStyleSheet(u"#styledScreen { background: black; } #styledScreen > QPushButton { font-size: 14px; }"_qs);
    ShowWindow(screen);
    const double growth = PageScaleFor(QSize(1920, 1080));
    // The last check asks for the program's font times the scale less 0.1. With a scale above 1.2
    // that is more than 1.1 times the plain font, so a button that did not grow cannot pass.
    ASSERT_GT(growth, 1.2);
    double message = 0, button = 0;
    ExpectModal(u"frmMsgBox"_qs, [&](QWidget& box) {
        message = box.findChild<QLabel*>(u"lblMessage"_qs)->font().pointSizeF();
        button = box.findChild<QPushButton*>(u"btnButton1"_qs)->font().pointSizeF();
        Screenshot(box, u"message_box-over-a-styled-screen"_qs);
        box.close();
    });
    std::ignore = MessageBox(&screen, u"Would you like to save the game to resume at a later time?"_qs,
                             Buttons::YesNoCancel, Icon::Question, u"Quovlet!"_qs);
    EXPECT_GT(button, QApplication::font().pointSizeF() * (growth - 0.1)) << "message " << message;
}

INSTANTIATE_TEST_SUITE_P(Screens, BoxesOnAProjector, testing::Values(QSize(800, 600), QSize(1920, 1080)),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so the sides are joined by an x, as in 800x600.
                             return std::to_string(info.param.width()) + "x" + std::to_string(info.param.height());
                         });

// With a presenter set, the message box hands itself over instead of running modal, and the reply
// still comes back through the ordinary call.
TEST(MessageBox, APresenterRunsItOnAWindowStack) {
    SuspendModalScript();
    WindowStack stack;
    MessageWindow::SetPresenter([&](MessageWindow& box) {
        // The key press is scheduled before the stack runs the box, because Run returns only when
        // the box is answered. The timer fires inside the event loop that Run keeps going.
        QTimer::singleShot(0, &box, [&box] {
            EXPECT_FALSE(box.isModal());
            QTest::keyClick(&box, Qt::Key_N);
        });
        stack.Run(box, WindowStack::Beneath::Disable);
    });
    EXPECT_EQ(MessageBox(nullptr, u"Go on?"_qs, Buttons::YesNo), Reply::No);
    // The presenter refers to the local stack, so it has to be taken away before the stack is
    // destroyed.
    MessageWindow::SetPresenter({});
}

// A box waits for the teacher, so the caller's busy pointer gives way to the arrow over it, whether the box runs
// modal or on the window stack, and comes back once it is answered.
TEST(MessageBox, ShowsTheArrowOverTheCallersBusyPointer) {
    // Modal first: the box on the stack leaves the modal windows of the rest of the test to the test itself.
    for (const bool onStack : {false, true}) {
        // Each pass has a stack and a noted pointer of its own, so a shape seen in the modal pass
        // cannot stand in for one missed in the other.
        WindowStack stack;
        // It stays empty if no override pointer is set while the box is open, and an empty value
        // does not equal the arrow, so that case fails too.
        std::optional<Qt::CursorShape> whileAsked;
        const auto answer = [&whileAsked](QWidget& box) {
            if (const QCursor* pointer = QApplication::overrideCursor())
                whileAsked = pointer->shape();
            QTest::keyClick(&box, Qt::Key_N);
        };
        if (onStack) {
            SuspendModalScript();
            MessageWindow::SetPresenter([&](MessageWindow& box) {
                // The answer is copied into the timer's function, but it still writes to the same
                // noted shape through its reference.
                QTimer::singleShot(0, &box, [&box, answer] { answer(box); });
                stack.Run(box, WindowStack::Beneath::Disable);
            });
        } else {
            ExpectModal(u"frmMsgBox"_qs, answer);
        }
        // The busy pointer is set last, just before the call, so that it is in force when the box
        // opens.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        EXPECT_EQ(MessageBox(nullptr, u"Go on?"_qs, Buttons::YesNo), Reply::No);
        MessageWindow::SetPresenter({});
        EXPECT_EQ(whileAsked, Qt::ArrowCursor) << "on the stack: " << onStack;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor) << "on the stack: " << onStack;
        QApplication::restoreOverrideCursor();
        // Qt keeps override pointers on a stack. After the test has taken off its own one, nothing
        // may be left, which shows that the box removed as many as it added.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// The copy is a rule of 27 dashes, the title, a rule, the text, a rule, the captions with three
// spaces after each, and a closing rule, all with Windows line ends. The single argument fills all
// four places of the rule.
TEST(MessageBox, CopiesItselfAsText) {
    ExpectModal(u"frmMsgBox"_qs, [](QWidget& box) {
        QTest::keyClick(&box, Qt::Key_C, Qt::ControlModifier);
        box.close();
    });
    EXPECT_EQ(MessageBox(nullptr, u"M"_qs, Buttons::OkCancel, Icon::None, u"T"_qs), Reply::Cancel);
    EXPECT_EQ(QApplication::clipboard()->text(),
              u"%1\r\nT\r\n%1\r\nM\r\n%1\r\nOK   Cancel   \r\n%1\r\n"_qs.arg(QString(27, u'-')));
}

TEST(MessageBox, ARememberedAnswerIsNotAskedAgain) {
    const QTemporaryDir folder;
    const Installation installation(folder.path(), folder.filePath(u"temp"_qs));
    // The last argument names where the answer is kept and under which number: 5 here, which
    // becomes the key Type5 in the file.
    const auto ask = [&] {
        return MessageBox(nullptr, u"Do you want to save the changes to this exam before you go on?"_qs, Buttons::YesNo,
                          Icon::Question, {}, 1, {&installation, 5});
    };
    ExpectModal(u"frmMsgBox"_qs, [](QWidget& box) {
        // The box is ticked before the button is pressed, since the button closes the window and
        // the tick is read with the answer.
        Click(box, u"chkRemember"_qs);
        Screenshot(box, u"message_box"_qs);
        Click(box, u"btnButton1"_qs);
    });
    ExpectMessage(u"Your choice has been recorded"_qs);
    EXPECT_EQ(ask(), Reply::Yes);
    // Nothing is queued for this second call, so a box that opened again would fail the test. The
    // Yes has to come from the file.
    EXPECT_EQ(ask(), Reply::Yes);
    EXPECT_TRUE(ReadTextFile(folder.filePath(u"MessageBoxDefaults.ini"_qs)).contains(u"Type5=6"));
}

// The step only looks and does not close the notice. There is no button to press, so the call
// returns once the short time has run out.
TEST(MessageBox, ATimedNoticeClosesItself) {
    ExpectModal(u"frmMsgBox"_qs, [](QWidget& box) {
        EXPECT_EQ(box.findChild<QPushButton*>(), nullptr);
        Screenshot(box, u"message_timed"_qs);
    });
    TimedMessageBox(nullptr, u"A long notice wraps onto as many lines as it needs. "_qs.repeated(5), {}, 50);
}

// RunCommand stops the Failure from going further: its text is shown in a box and the caller gets
// false.
TEST(MessageBox, ReportsACommandThatFails) {
    ExpectMessage(u"The disk is full."_qs);
    EXPECT_FALSE(RunCommand([] { throw Failure(u"The disk is full."_qs); }));
}

TEST(ModalScript, AnUnexpectedBoxFailsInsteadOfHanging) {
    // GoogleTest's macro passes only if the statement raises exactly one non-fatal failure whose
    // text contains "Surprise", so the script has to name the box it did not expect.
    EXPECT_NONFATAL_FAILURE(MessageBox(nullptr, u"Surprise"_qs), "Surprise");
}

// The three inputs and the two complaints alternate within one call: a word is no number, 12345 is
// over the limit, and " 12" counts as 12 despite its leading space.
TEST(InputBox, AsksUntilItGetsANumber) {
    ExpectInput(u"How many"_qs, u"many"_qs);
    ExpectMessage(u"Please enter a number."_qs);
    ExpectInput(u"How many"_qs, u"12345"_qs);
    ExpectMessage(u"Input value is too large"_qs);
    ExpectInput(u"How many"_qs, u" 12"_qs);
    EXPECT_EQ(InputBoxInteger(nullptr, u"How many questions?"_qs, 5), 12);

    ExpectModal(u"frmInputBox"_qs, [](QWidget& box) {
        Screenshot(box, u"input_box"_qs);
        Click(box, u"btnCancel"_qs);
    });
    // Cancelling gives no value at all, not the 5 that was passed in, so a caller can tell a
    // cancelled question from an accepted proposal.
    EXPECT_EQ(InputBoxInteger(nullptr, u"How many questions?"_qs, 5), std::nullopt);
}

// A question that the class reads from across the room, as the kind of on-screen remote, has large rows, all in view
// and nothing blank beneath them, under a prompt on one line, on the test's screen and grown on a large one. Such a
// window offers no resizing, which would only show blank room.
void ExpectAListForTheClassShowsLargeRowsAllInView(const QString& picture) {
    const QStringList items{u"Large Wand"_qs, u"Mini Wand"_qs, u"H-ITT Remote"_qs, u"No Wand"_qs};
    double plainPoints = 0;
    // The plain list has to come first: its font size is noted in the first pass and is the
    // measure for the second, which asks for at least 1.4 times as much.
    for (const bool forTheClass : {false, true}) {
        ExpectModal(u"frmQMenu"_qs, [&](QWidget& dialog) {
            auto& list = Child<QListWidget>(dialog, u"lstMenu"_qs);
            if (!forTheClass) {
                plainPoints = list.font().pointSizeF();
            } else {
                EXPECT_GE(list.font().pointSizeF(), 1.4 * plainPoints);
                EXPECT_FALSE(list.verticalScrollBar()->isVisible()) << "every row is in view";
                // The row's rectangle is in the coordinates of the viewport, so its bottom can be
                // compared directly with the viewport's height. Index 3 is the last of the four
                // items.
                const int lastRow = list.visualItemRect(list.item(3)).bottom();
                EXPECT_LE(lastRow, list.viewport()->height());
                // The room allowed beneath the last row follows the list's spacing: with a spacing
                // of 4 it is 10 pixels.
                EXPECT_LE(list.viewport()->height() - lastRow, 2 * list.spacing() + 2) << "blank beneath the rows";
                const auto& prompt = *dialog.findChild<QLabel*>();
                EXPECT_LT(prompt.height(), 2 * prompt.fontMetrics().lineSpacing()) << "the prompt on one line";
                // Equal smallest and largest sizes are how a Qt window is fixed.
                EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "offered for resizing";
                EXPECT_TRUE(ReadsWholeOnItsScreen(dialog, 0));
                Screenshot(dialog, picture);
            }
            dialog.close();
        });
        std::ignore = ChooseFromList(nullptr,
                                     {.Name = u"frmQMenu"_qs,
                                      .Title = u"Virtual Wand"_qs,
                                      .Prompt = u"Would you like to use a Virtual Wand?"_qs,
                                      .ListName = u"lstMenu"_qs,
                                      .ForTheClass = forTheClass},
                                     items);
    }
}

TEST(ListChoice, OneForTheClassShowsLargeRowsAllInView) {
    ExpectAListForTheClassShowsLargeRowsAllInView(u"list_choice_for_the_class"_qs);
}

TEST(ListChoice, OneForTheClassGrowsWithALargeScreen) {
    if (OnScreenOf({1920, 1080}))
        ExpectAListForTheClassShowsLargeRowsAllInView(u"list_choice_for_the_class-1920x1080"_qs);
}

// Opened over a main window that has not yet filled the screen, as on a busy machine at the start, a list for the
// class still stands in the middle of the screen.
TEST(ListChoice, OneForTheClassStandsInTheMiddleOfTheScreenBeforeItsParentFillsIt) {
    QWidget parent;
    // The parent is small and in the corner, so a list centred on it would stand near the point
    // 100, 75, far from the middle of the screen.
    parent.setGeometry(0, 0, 200, 150);
    parent.show();
    bool seen = false;
    ExpectModal(u"frmQMenu"_qs, [&](QWidget& dialog) {
        seen = true;
        const QPoint off = dialog.frameGeometry().center() - dialog.screen()->availableGeometry().center();
        // A few pixels are allowed between the two centres, for the window's frame and for
        // rounding.
        EXPECT_LE(off.manhattanLength(), 16) << off.x() << "," << off.y() << " from the middle";
        dialog.close();
    });
    std::ignore = ChooseFromList(&parent,
                                 {.Name = u"frmQMenu"_qs,
                                  .Title = u"Virtual Wand"_qs,
                                  .Prompt = u"Would you like to use a Virtual Wand?"_qs,
                                  .ListName = u"lstMenu"_qs,
                                  .ForTheClass = true},
                                 {u"Large Wand"_qs, u"Mini Wand"_qs});
    EXPECT_TRUE(seen);
}

// The guide asks for room to read a page; on a projector of 800 by 600 it gives way, so that nothing of it, Close
// included, stands off the screen.
TEST(HelpWindow, FitsASmallScreenWithItsPageStillReadable) {
    if (!OnScreenOf({800, 600}))
        return;
    bool seen = false;
    ExpectModal(u"frmHelp"_qs, [&](QWidget& help) {
        seen = true;
        Screenshot(help, u"help-800x600"_qs);
        EXPECT_TRUE(FitsSmallScreen(help));
        const QRect free = help.screen()->availableGeometry();
        const auto& close = Child<QPushButton>(help, u"btnClose"_qs);
        // The button's own position is relative to its parent widget, so it is turned into screen
        // coordinates before it is compared with the free area.
        EXPECT_TRUE(free.contains(QRect(close.mapToGlobal(QPoint()), close.size())));
        EXPECT_GE(Child<QWidget>(help, u"txtPage"_qs).width(), 400);
        help.close();
    });
    ShowHelp(nullptr, u"printing"_qs);
    EXPECT_TRUE(seen);
}

TEST(ListChoice, TakesTheRowChosenUnlessCancelled) {
    const QStringList items{u"Biology"_qs, u"Chemistry"_qs, u"Physics"_qs};
    // Row 1 is current when the list opens, so a result of 1 means that the proposal was taken,
    // and the cases that choose another row can be told from it.
    const auto choose = [&](bool canCancel, const std::function<void(QWidget&, QListWidget&)>& act) {
        ExpectModal(u"frmChoice"_qs, [&](QWidget& dialog) { act(dialog, Child<QListWidget>(dialog, u"lstItems"_qs)); });
        return ChooseFromList(
            nullptr,
            {.Name = u"frmChoice"_qs,
             .Prompt = u"There are several installed on your system. Please select the one you would like to use."_qs,
             .ListName = u"lstItems"_qs,
             .Current = 1,
             .CanCancel = canCancel},
            items);
    };
    EXPECT_EQ(choose(true,
                     [](QWidget& dialog, QListWidget&) {
                         Screenshot(dialog, u"list_choice"_qs);
                         Click(dialog, u"btnOK"_qs);
                     }),
              1);
    EXPECT_EQ(choose(true,
                     [](QWidget&, QListWidget& list) {
                         list.setCurrentRow(2);
                         // The signal is emitted by hand in place of a real double click, so the
                         // row has to be made current first.
                         emit list.itemDoubleClicked(list.currentItem());
                     }),
              2);
    EXPECT_EQ(choose(true, [](QWidget& dialog, QListWidget&) { Click(dialog, u"btnCancel"_qs); }), std::nullopt);
    // Without a Cancel button, closing the window cannot mean no choice: it gives the row current
    // at that moment, here 0.
    EXPECT_EQ(choose(false,
                     [](QWidget& dialog, QListWidget& list) {
                         EXPECT_EQ(dialog.findChild<QWidget*>(u"btnCancel"_qs), nullptr);
                         list.setCurrentRow(0);
                         dialog.close();
                     }),
              0);
}

TEST(FileDialogs, AnExistingFileIsChosenOnlyOnYes) {
    const QTemporaryDir folder;
    WriteFileBytes(folder.filePath(u"old.qyl"_qs), "x");
    // The chooser gets "old", which becomes old.qyl and exists. As the question is not answered
    // with Yes, the chooser asks again, and the second answer is the one returned.
    ExpectFileDialog(folder.filePath(u"old"_qs));
    ExpectMessage(u"File exists, overwrite?"_qs, {});
    ExpectFileDialog(folder.filePath(u"new"_qs));
    EXPECT_EQ(ShowSaveDialog(nullptr, u"Save"_qs, {}, folder.path(), u"qyl"_qs), folder.filePath(u"new.qyl"_qs));
}

TEST(SaveChoice, ReturnsThePressedChoiceAndOffersNoOverwriteWhereThereIsNone) {
    // An empty button name stands for closing the window itself, which has to count as Cancel.
    const auto press = [](const QString& button, bool canOverwrite = true) {
        ExpectModal(u"frmESave"_qs, [=](QWidget& dialog) {
            EXPECT_EQ(Child(dialog, u"btnOverwrite"_qs).isEnabled(), canOverwrite);
            Screenshot(dialog, u"save_choice"_qs);
            if (button.isEmpty())
                dialog.close();
            else
                Click(dialog, button);
        });
        return AskSaveChoice(nullptr, u"Save Question"_qs, SavedThing::Question, canOverwrite);
    };
    EXPECT_EQ(press(u"btnOverwrite"_qs), SaveChoice::Overwrite);
    EXPECT_EQ(press(u"btnSaveAsNew"_qs, false), SaveChoice::SaveAsNew);
    EXPECT_EQ(press(u"btnCancel"_qs), SaveChoice::Cancel);
    EXPECT_EQ(press({}), SaveChoice::Cancel);
}

TEST(ProgressWindow, ShowsOnlyWhileThereIsWork) {
    ProgressWindow progress;
    progress.ShowProgress(u"Extracting images, this may take a few minutes."_qs, 2, 5);
    EXPECT_TRUE(progress.isVisible());
    Screenshot(progress, u"progress"_qs);
    // Zero of zero means that no work is left, and it hides the window.
    progress.ShowProgress({}, 0, 0);
    // Visibility is checked before each call, so the window must stay hidden after nine calls and
    // appear with the tenth. Short work therefore does not make it flash up.
    for (int tick = 1; tick <= 10; ++tick) {
        EXPECT_FALSE(progress.isVisible());
        progress.ShowWorking({});
    }
    EXPECT_TRUE(progress.isVisible());
}

}  // namespace
