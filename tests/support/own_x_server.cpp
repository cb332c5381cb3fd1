/*
 * Starts an Xvfb process for a test, then runs this test program a second time as a client of it.
 * The display's name doubles as the sign of success: it stays empty when Xvfb is missing, fails to
 * start or prints nothing within ten seconds, and the rerun is then skipped.
 */
#include "support/own_x_server.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>

OwnXServer::OwnXServer(const QString& size) {
    const QString program = QStandardPaths::findExecutable(u"Xvfb"_qs);
    if (program.isEmpty())
        return;
    // The server picks a free display and tells its number once it is ready.
    server_.start(program,
                  {u"-displayfd"_qs, u"1"_qs, u"-screen"_qs, u"0"_qs, size + u"x24"_qs, u"-nolisten"_qs, u"tcp"_qs});
    // With `-displayfd 1` the number comes on standard output: "99" and a line break become ":99".
    if (server_.waitForStarted() && server_.waitForReadyRead(10'000))
        display_ = u':' + QString::fromLatin1(server_.readAll()).trimmed();
}

OwnXServer::~OwnXServer() {
    if (server_.state() == QProcess::NotRunning)
        return;
    server_.kill();
    server_.waitForFinished();
}

QProcessEnvironment OwnXServer::Environment(const char* marker) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_qs, display_);
    environment.insert(QString::fromLatin1(marker), u"1"_qs);
    return environment;
}

void RunOnOwnXServer(const char* marker, const QString& test, const QString& size) {
    const OwnXServer server(size);
    if (!server.Ready())
        GTEST_SKIP() << "needs Xvfb";
    QProcess inside;
    inside.setProcessEnvironment(server.Environment(marker));
    inside.setProcessChannelMode(QProcess::MergedChannels);
    inside.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter="_qs + test, u"-platform"_qs, u"xcb"_qs});
    const bool ended = inside.waitForFinished(120'000);
    const std::string said = QString::fromLocal8Bit(inside.readAll()).toStdString();
    // The exit code counts only once the process has ended, so a timeout stops here.
    ASSERT_TRUE(ended) << said;
    EXPECT_EQ(inside.exitCode(), 0) << said;
    // A skipped test also exits with 0, so only the output tells that nothing was checked.
    EXPECT_THAT(said, testing::Not(testing::HasSubstr("SKIPPED"))) << said;
}
