/*
 * Runs the capture bar and works it from inside. Each test queues a zero-delay call before Run,
 * and that call clicks the buttons once Run is handling events. Run returns the path of the
 * captured file, or an empty string when the bar was closed. Captures and drawings go to different
 * folders below one temporary folder, so the path tells which kind was made. The last test adds a
 * responder hub and follows key presses through the bar and its slide show in the debug log.
 */
#include "game/tools/ui/capture_bar.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "game/tools/ui/drawing_board.h"
#include "game/tools/ui/impromptu_tools.h"
#include "game/tools/ui/slide_show_window.h"
#include "platform/widgets/window_stack.h"
#include "responders/responder_hub.h"
#include "responders/ui/keyboard_presses.h"
#include "responders/ui/stack_top_windows.h"
#include "support/debug_log_file.h"
#include "support/driven_scheduler.h"
#include "support/modal_script.h"
#include "support/windows.h"

namespace {

TEST(CaptureBarTest, CapturesTheScreenAboveItOrNothingWhenClosed) {
    QTemporaryDir folder;
    WindowStack windows;
    for (const bool capture : {true, false}) {
        SCOPED_TRACE(capture ? "Capture Screenshot" : "the close button");
        CaptureBar bar({.Board = {}, .SavesFolder = folder.filePath(u"SAVES"_qs), .TempFolder = folder.path()});
        // Run does not return until the bar is done, so the clicks must be queued before it. With
        // the bar as context, the call is dropped if the bar is gone by then.
        QTimer::singleShot(0, &bar, [&bar, capture] {
            const QRect usable = bar.screen()->availableGeometry();
            EXPECT_EQ(bar.geometry().bottom(), usable.bottom()) << "docked at the bottom";
            if (capture)
                Screenshot(bar, u"capture-bar"_qs);
            Click(bar, capture ? u"btnCapture"_qs : u"btnClose"_qs);
        });
        const QString file = bar.Run(windows);
        EXPECT_FALSE(bar.isVisible());
        if (capture) {
            EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
            EXPECT_TRUE(file.startsWith(folder.path())) << "in the private temporary folder";
        } else {
            // A null QString equals an empty one, so either form of "no file" passes.
            EXPECT_EQ(file, QString());
        }
    }
}

TEST(CaptureBarTest, ItsDrawingBoardIsWhatItCaptures) {
    QTemporaryDir folder;
    DrivenScheduler time;
    WindowStack windows;
    CaptureBar bar({.Board = {}, .SavesFolder = folder.filePath(u"SAVES"_qs), .TempFolder = folder.path()}, &time);
    QString drawing;
    QTimer::singleShot(0, &bar, [&] {
        Click(bar, u"imgBtnDraw"_qs);
        ASSERT_NE(bar.Tools()->Board(), nullptr);
        EXPECT_TRUE(bar.Tools()->Board()->isVisible()) << "the board is up to be drawn on";
        Screenshot(bar, u"capture-bar-tools"_qs);
        Click(bar, u"btnCapture"_qs);
    });
    const QString file = bar.Run(windows);
    EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    // With no board up, as in the test above, the file goes straight into the temporary folder; a
    // board's picture goes to SAVES.
    EXPECT_TRUE(file.startsWith(folder.filePath(u"SAVES"_qs)))
        << "the drawing, saved where drawings go: " << file.toStdString();
    for (const char* tool : {"imgBtnFileOpen", "imgBtnPowerPoint"})
        EXPECT_NE(bar.findChild<QWidget*>(QString::fromLatin1(tool)), nullptr) << tool;
}

// On the program's window stack the bar takes the presses: it is worked by the mouse alone, and refuses the keys of
// the keyboard and of the remotes with why, each logged. A slide show shown from it stands beside it and keeps its own
// keys, so the teacher steps it at the keyboard; what it passes on, the bar refuses.
TEST(CaptureBarTest, OnTheWindowStackItRefusesEveryKeyWithWhyButItsSlideShowKeepsItsOwn) {
    const DebugLogFile log;
    QTemporaryDir folder;
    DrivenScheduler time;
    ResponderHub hub;
    WindowStack windows;
    // This link makes the top window of the stack the hub's top too. It and the keyboard are built
    // from the hub, so the hub is declared first and outlives them.
    const StackTopWindows onTop(hub, windows);
    const KeyboardPresses keyboard(hub);
    CaptureBar bar({.Board = {}, .SavesFolder = folder.filePath(u"SAVES"_qs), .TempFolder = folder.path()}, &time);
    // The inner block ends the painter and then the writer, which completes the PDF before the
    // slide show reads it.
    QString pdf = folder.filePath(u"lesson.pdf"_qs);
    {
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        painter.drawText(100, 100, u"Slide 1"_qs);
        writer.newPage();
        painter.drawText(100, 100, u"Slide 2"_qs);
    }
    // A failed ASSERT inside the lambda leaves only the lambda. This flag is set after its last
    // check, so the test body can tell that everything ran.
    bool checked = false;
    QTimer::singleShot(0, &bar, [&] {
        // Presses go through the hub's queue, so the log and the pages may be read only once
        // nothing is waiting and no press is being handled.
        const auto settle = [&] { EXPECT_TRUE(QTest::qWaitFor([&] { return hub.Waiting() == 0 && hub.AtRest(); })); };
        EXPECT_EQ(hub.Top(), &bar);
        bar.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&bar));
        QTest::keyClick(&bar, Qt::Key_1);
        QTest::keyClick(&bar, Qt::Key_Return);
        // A remote's press goes to the hub directly and is logged under its keypad as Wand = 7;
        // the keyboard's presses are logged as Wand = 0.
        hub.Deliver({.Keypad = 7, .Key = ResponderKey::Key2});
        settle();
        for (const char* line : {"Refused Input: Wand = 0, Key = 321 (1) by frmActivityBar, the bar takes no keys",
                                 "Refused Input: Wand = 0, Key = 382 (Enter) by frmActivityBar, the bar takes no keys",
                                 "Refused Input: Wand = 7, Key = 322 (2) by frmActivityBar, the bar takes no keys"})
            EXPECT_TRUE(log.Text().contains(QLatin1String(line))) << line << "\n" << log.Text().toStdString();
        EXPECT_TRUE(bar.isVisible()) << "no key works its buttons";

        ImpromptuTools& tools = *bar.Tools();
        // The answer 0 leads on to the file dialog, which must be scripted before the click that
        // opens it.
        tools.AskPresentation = [] { return 0; };
        ExpectFileDialog(pdf);
        Click(bar, u"imgBtnPowerPoint"_qs);
        SlideShowWindow* slides = tools.Slides();
        ASSERT_NE(slides, nullptr);
        ASSERT_EQ(slides->PageCount(), 2);
        slides->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(slides));
        QTest::keyClick(slides, Qt::Key_Right);
        QTest::keyClick(slides, Qt::Key_3);
        settle();
        // Pages count from 0: Right steps from 0 to 1, and 3 is no key of the show's, so it moves
        // nothing and goes on to the bar.
        EXPECT_EQ(slides->Page(), 1);
        EXPECT_TRUE(
            log.Text().contains(u"Refused Input: Wand = 0, Key = 323 (3) by frmPowerPoint to frmActivityBar"_qs))
            << log.Text().toStdString();
        checked = true;
        Click(bar, u"btnClose"_qs);
    });
    EXPECT_EQ(bar.Run(windows), QString());
    EXPECT_TRUE(checked);
    EXPECT_EQ(hub.Top(), nullptr) << "the bar has left the stack";
}

}  // namespace
