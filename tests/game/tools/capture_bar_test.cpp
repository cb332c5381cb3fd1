#include "game/tools/ui/capture_bar.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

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

}  // namespace
