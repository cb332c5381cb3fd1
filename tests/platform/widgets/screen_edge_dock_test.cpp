/*
 * Checks that a docked bar lies along the bottom of the usable screen and, on X11, that the strip
 * is reserved. The second test runs this same program again on an X server of its own, filtered to
 * the first test. That inner run prints its window's id and stays docked for a while, so that the
 * outer one can ask xprop about the window.
 */
#include "platform/widgets/screen_edge_dock.h"

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include "support/own_x_server.h"

namespace {

// Set in the inner run's environment: it makes the first test announce its window and wait, and
// the second skip itself rather than start yet another run.
constexpr auto kOnX11 = "ZORVANE_DOCK_ON_X11";

TEST(ScreenEdgeDockTest, PlacesTheBarAlongTheBottomAtItsOwnHeight) {
    QWidget bar;
    bar.resize(300, 90);
    DockAtBottom(bar);
    const QRect usable = bar.screen()->availableGeometry();
    // QRect::bottom() is the last row inside, hence the + 1: with rows 0 to 767 the bar starts at
    // 768 - 90 = 678.
    EXPECT_EQ(bar.geometry(), QRect(usable.left(), usable.bottom() + 1 - 90, usable.width(), 90));
    EXPECT_TRUE(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(bar.isVisible());
    if (qEnvironmentVariableIsSet(kOnX11)) {
        QCoreApplication::processEvents();
        // Tell the parent which window to look at.
        std::printf("window %llu\n", static_cast<unsigned long long>(bar.winId()));
        // Output to a pipe is buffered, so without the flush the id could reach the parent only
        // after the bar is gone.
        std::fflush(stdout);
        QProcess::execute(u"sleep"_qs, {u"1"_qs});
    }
    Undock(bar);
    EXPECT_FALSE(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    QWidget never;
    Undock(never);  // harmless for a bar that was never docked
    EXPECT_FALSE(never.isVisible());
}

/// On a real X server the window manager is told to keep the strip free.
TEST(ScreenEdgeDockTest, ReservesTheStripOnX11) {
    if (qEnvironmentVariableIsSet(kOnX11))
        GTEST_SKIP() << "the run inside";
    const QString xprop = QStandardPaths::findExecutable(u"xprop"_qs);
    const OwnXServer display(u"1024x768"_qs);
    if (!display.Ready() || xprop.isEmpty())
        GTEST_SKIP() << "needs Xvfb and xprop";
    const QProcessEnvironment environment = display.Environment(kOnX11);
    QProcess inside;
    inside.setProcessEnvironment(environment);
    inside.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    inside.start(
        QCoreApplication::applicationFilePath(),
        {u"--gtest_filter=ScreenEdgeDockTest.PlacesTheBarAlongTheBottomAtItsOwnHeight"_qs, u"-platform"_qs, u"xcb"_qs});
    // The bar stays docked for a second, while the parent looks.
    QString window;
    // Reads on past other test output until the id is found, and gives up when nothing arrives for
    // ten seconds or the run ends.
    while (window.isEmpty() && (inside.canReadLine() || inside.waitForReadyRead(10'000))) {
        while (window.isEmpty() && inside.canReadLine()) {
            const QString line = QString::fromLatin1(inside.readLine()).trimmed();
            if (line.startsWith(u"window "))
                window = line.section(u' ', 1, 1);
        }
    }
    ASSERT_FALSE(window.isEmpty()) << inside.readAll().toStdString();
    QProcess query;
    query.setProcessEnvironment(environment);
    // Has to happen before waiting for the inner run to finish, as the property goes with the
    // window.
    query.start(xprop, {u"-id"_qs, window, u"_NET_WM_STRUT_PARTIAL"_qs});
    query.waitForFinished();
    const QString strut = QString::fromLatin1(query.readAll());
    inside.waitForFinished();
    // The fourth number is the height reserved at the bottom, 90 as the bar's; the last two are
    // the strip's first and last columns, 0 to 1023 on a screen 1024 wide.
    EXPECT_THAT(strut.toStdString(), testing::HasSubstr("= 0, 0, 0, 90, 0, 0, 0, 0, 0, 0, 0, 1023"));
    EXPECT_EQ(inside.exitCode(), 0) << inside.readAll().toStdString();
}

}  // namespace
