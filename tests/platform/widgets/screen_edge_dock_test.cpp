#include "platform/widgets/screen_edge_dock.h"

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

namespace {

constexpr auto kOnX11 = "ZORVANE_DOCK_ON_X11";

TEST(ScreenEdgeDockTest, PlacesTheBarAlongTheBottomAtItsOwnHeight) {
    QWidget bar;
    bar.resize(300, 90);
    DockAtBottom(bar);
    const QRect usable = bar.screen()->availableGeometry();
    EXPECT_EQ(bar.geometry(), QRect(usable.left(), usable.bottom() + 1 - 90, usable.width(), 90));
    EXPECT_TRUE(bar.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(bar.isVisible());
    if (qEnvironmentVariableIsSet(kOnX11)) {
        QCoreApplication::processEvents();
        // Tell the parent which window to look at.
        std::printf("window %llu\n", static_cast<unsigned long long>(bar.winId()));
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
    const QString server = QStandardPaths::findExecutable(u"Xvfb"_qs);
    const QString xprop = QStandardPaths::findExecutable(u"xprop"_qs);
    if (server.isEmpty() || xprop.isEmpty())
        GTEST_SKIP() << "needs Xvfb and xprop";
    QProcess display;
    // The server picks a free display and tells its number once it is ready.
    display.start(server,
                  {u"-displayfd"_qs, u"1"_qs, u"-screen"_qs, u"0"_qs, u"1024x768x24"_qs, u"-nolisten"_qs, u"tcp"_qs});
    ASSERT_TRUE(display.waitForStarted());
    ASSERT_TRUE(display.waitForReadyRead(10'000));
    const QString number = QString::fromLatin1(display.readAll()).trimmed();

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_qs, u':' + number);
    environment.insert(QString::fromLatin1(kOnX11), u"1"_qs);
    QProcess inside;
    inside.setProcessEnvironment(environment);
    inside.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    inside.start(
        QCoreApplication::applicationFilePath(),
        {u"--gtest_filter=ScreenEdgeDockTest.PlacesTheBarAlongTheBottomAtItsOwnHeight"_qs, u"-platform"_qs, u"xcb"_qs});
    // The bar stays docked for a second, while the parent looks.
    QString window;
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
    query.start(xprop, {u"-id"_qs, window, u"_NET_WM_STRUT_PARTIAL"_qs});
    query.waitForFinished();
    const QString strut = QString::fromLatin1(query.readAll());
    inside.waitForFinished();
    display.kill();
    display.waitForFinished();
    EXPECT_THAT(strut.toStdString(), testing::HasSubstr("= 0, 0, 0, 90, 0, 0, 0, 0, 0, 0, 0, 1023"));
    EXPECT_EQ(inside.exitCode(), 0) << inside.readAll().toStdString();
}

}  // namespace
