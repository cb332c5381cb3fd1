#include "platform/widgets/screen_edge_dock.h"

#include <gmock/gmock.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

TEST(ScreenEdgeDockTest, PlacesTheBarAlongTheBottomAtItsOwnHeight) {
    QWidget bar;
    bar.resize(300, 90);
    DockAtBottom(bar);
    const QRect usable = bar.screen()->availableGeometry();
    EXPECT_EQ(bar.geometry(), QRect(usable.left(), usable.bottom() + 1 - 90, usable.width(), 90));
    EXPECT_TRUE(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(bar.isVisible());
    Undock(bar);
    EXPECT_FALSE(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    QWidget never;
    Undock(never);  // harmless for a bar that was never docked
    EXPECT_FALSE(never.isVisible());
}

}  // namespace
