#include "platform/widgets/screen_fit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace {

// How far the middle of `window` stands from the middle of `over`, in pixels along either axis.
int OffMiddle(const QWidget& window, const QRect& over) {
    const QPoint off = window.frameGeometry().center() - over.center();
    return std::max(std::abs(off.x()), std::abs(off.y()));
}

// A window is placed as it shows, as the desktop places none: over its owner each time it shows, though its owner has
// moved meanwhile; over the active window when it has no owner; and where its own code put it, once it did.
TEST(ScreenFitTest, AWindowOpensInTheMiddleOfItsOpenerEachTimeItShows) {
    QWidget main;
    main.setGeometry(40, 50, 500, 400);
    main.show();
    QWidget box(&main, Qt::Dialog);
    box.resize(200, 100);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_LE(OffMiddle(box, main.frameGeometry()), 1) << "first showing";
    box.hide();
    main.move(200, 300);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_LE(OffMiddle(box, main.frameGeometry()), 1) << "shown again after its owner moved";
    box.resize(300, 250);
    EXPECT_LE(OffMiddle(box, main.frameGeometry()), 1) << "sized by its code once shown";
    box.hide();

    main.activateWindow();
    QWidget own(nullptr, Qt::Dialog);
    own.resize(120, 80);
    if (QApplication::activeWindow() == &main) {
        own.show();
        EXPECT_LE(OffMiddle(own, main.frameGeometry()), 1) << "no owner: over the active window";
        own.hide();
    }

    QWidget placed(&main, Qt::Dialog);
    placed.setGeometry(5, 6, 100, 60);
    placed.show();
    EXPECT_EQ(placed.geometry().topLeft(), QPoint(5, 6));
    placed.hide();
    placed.show();
    EXPECT_EQ(placed.geometry().topLeft(), QPoint(5, 6)) << "shown again";
}

// An opener near the edge of the screen does not carry the window off it.
TEST(ScreenFitTest, AWindowOverAnOpenerAtTheEdgeStaysOnTheScreen) {
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget main;
    main.setGeometry(free.right() - 150, free.bottom() - 120, 140, 110);
    main.show();
    QWidget box(&main, Qt::Dialog);
    box.resize(400, 300);
    box.show();
    EXPECT_TRUE(free.contains(box.frameGeometry())) << box.frameGeometry().x() << "," << box.frameGeometry().y();
}

}  // namespace
