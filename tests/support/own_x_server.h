#pragma once

#include <QProcess>
#include <QString>

/// An X server of a test's own, on a display it picks free, for what only a real window system shows. It is stopped
/// with the object.
class OwnXServer {
public:
    /// Starts one with a screen of `size` ("1024x768"). Where the machine has no Xvfb it starts none.
    explicit OwnXServer(const QString& size);
    ~OwnXServer();
    OwnXServer(const OwnXServer&) = delete;
    OwnXServer& operator=(const OwnXServer&) = delete;

    /// Whether it stands, ready for windows.
    [[nodiscard]] bool Ready() const { return !display_.isEmpty(); }
    /// The environment of a program drawing on it, with `marker` set so that the test run there knows it.
    [[nodiscard]] QProcessEnvironment Environment(const char* marker) const;

private:
    QProcess server_;
    QString display_;
};

/// Runs this test program's `test` again on an X server of its own of `size`, `marker` set in its environment, and
/// fails unless it ran to its end and passed there. Skips where the machine has no Xvfb.
void RunOnOwnXServer(const char* marker, const QString& test, const QString& size);
