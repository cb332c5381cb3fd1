/*
 * Checks that the drawing board, the slide show and an opened file take turns on the screen. The
 * tools hide the board instead of destroying it, so Refresh can bring back the same object with
 * its drawing.
 */
#include "game/tools/ui/impromptu_tools.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "game/tools/ui/drawing_board.h"
#include "game/tools/ui/slide_show_window.h"
#include "support/driven_scheduler.h"
#include "support/modal_script.h"

namespace {

TEST(ImpromptuTools, OneOfTheBoardAndTheSlidesShowsAndThePutAwayOneComesBackAsItWas) {
    QTemporaryDir folder;
    DrivenScheduler scheduler;
    QWidget owner;
    ImpromptuTools tools({folder.filePath(u"SAVES"_qs), folder.path()}, scheduler, owner, {}, [] { return 0; });
    tools.ShowDrawing();
    DrawingBoard* board = tools.Board();
    ASSERT_NE(board, nullptr);
    EXPECT_TRUE(board->isVisible());

    // Showing slides puts the board away; a cancelled choice of presentation closes the slide show.
    ExpectFileDialog({});
    tools.ShowPresentation();
    EXPECT_FALSE(board->isVisible());
    // The closed show may be gone already or merely hidden; both count as not showing.
    EXPECT_FALSE(tools.Slides() && tools.Slides()->isVisible());
    EXPECT_FALSE(tools.StepSlides(1)) << "no slide show to step";
    tools.Refresh();
    EXPECT_EQ(tools.Board(), board) << "the same board, with its drawing";
    EXPECT_TRUE(board->isVisible());

    tools.HideAll();
    EXPECT_FALSE(board->isVisible());
    tools.Refresh();
    EXPECT_TRUE(board->isVisible());

    QString opened;
    // Both hooks are replaced, so OpenFile asks no dialog and starts no other program; the path
    // chosen must reach Open unchanged.
    tools.ChooseFile = [] { return u"/tmp/lesson.pdf"_qs; };
    tools.Open = [&opened](const QString& file) { opened = file; };
    tools.OpenFile();
    EXPECT_EQ(opened, u"/tmp/lesson.pdf");
    EXPECT_FALSE(board->isVisible()) << "the file is shown in its place";
}

}  // namespace
