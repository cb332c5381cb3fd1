#include "game/tools/ui/capture_bar.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include "game/tools/ui/drawing_board.h"
#include "game/tools/ui/impromptu_tools.h"
#include "support/driven_scheduler.h"
#include "support/windows.h"

namespace {

TEST(CaptureBarTest, CapturesTheScreenAboveItOrNothingWhenClosed) {
    QTemporaryDir folder;
    for (const bool capture : {true, false}) {
        SCOPED_TRACE(capture ? "Capture Screenshot" : "the close button");
        CaptureBar bar({.Board = {}, .SavesFolder = folder.filePath(u"SAVES"_qs), .TempFolder = folder.path()});
        QTimer::singleShot(0, &bar, [&bar, capture] {
            const QRect usable = bar.screen()->availableGeometry();
            EXPECT_EQ(bar.geometry().bottom(), usable.bottom()) << "docked at the bottom";
            if (capture)
                Screenshot(bar, u"capture-bar"_qs);
            Click(bar, capture ? u"btnCapture"_qs : u"btnClose"_qs);
        });
        const QString file = bar.Run();
        EXPECT_FALSE(bar.isVisible());
        if (capture) {
            EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
            EXPECT_TRUE(file.startsWith(folder.path())) << "in the private temporary folder";
        } else {
            EXPECT_EQ(file, QString());
        }
    }
}

TEST(CaptureBarTest, ItsDrawingBoardIsWhatItCaptures) {
    QTemporaryDir folder;
    DrivenScheduler time;
    CaptureBar bar({.Board = {}, .SavesFolder = folder.filePath(u"SAVES"_qs), .TempFolder = folder.path()}, &time);
    QString drawing;
    QTimer::singleShot(0, &bar, [&] {
        Click(bar, u"imgBtnDraw"_qs);
        ASSERT_NE(bar.Tools()->Board(), nullptr);
        EXPECT_TRUE(bar.Tools()->Board()->isVisible()) << "the board is up to be drawn on";
        Screenshot(bar, u"capture-bar-tools"_qs);
        Click(bar, u"btnCapture"_qs);
    });
    const QString file = bar.Run();
    EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    EXPECT_TRUE(file.startsWith(folder.filePath(u"SAVES"_qs)))
        << "the drawing, saved where drawings go: " << file.toStdString();
    for (const char* tool : {"imgBtnFileOpen", "imgBtnPowerPoint"})
        EXPECT_NE(bar.findChild<QWidget*>(QString::fromLatin1(tool)), nullptr) << tool;
}

}  // namespace
