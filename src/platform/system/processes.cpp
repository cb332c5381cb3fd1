#include "platform/system/processes.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QProcess>
#include <QUrl>

#include <climits>

namespace {

void Prepare(QProcess& process, const ProgramCall& call) {
    process.setProgram(call.Program);
    process.setArguments(call.Arguments);
    process.setWorkingDirectory(call.WorkingFolder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
}

}  // namespace

ProgramOutcome RunAndWait(const ProgramCall& call) {
    QProcess process;
    Prepare(process, call);
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    process.start();
    if (!process.waitForStarted(-1))
        return {u"The program %1 could not be started: %2"_qs.arg(call.Program, process.errorString())};
    process.write(call.Input);
    process.closeWriteChannel();
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The loop also ends when the application quits, and the child must not be killed halfway through its work.
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::CrashExit)
        return {u"The program %1 ended unexpectedly."_qs.arg(call.Program)};
    return {{}, process.exitCode()};
}

bool LaunchProgram(const ProgramCall& call) {
    // Qt gives a detached program no pipe, so it opens one of ours that already holds its input.
    int ends[2];
    if (call.Input.size() > PIPE_BUF || pipe2(ends, O_CLOEXEC) != 0)
        return false;
    const bool filled = write(ends[1], call.Input.constData(), call.Input.size()) == call.Input.size();
    QProcess process;
    Prepare(process, call);
    process.setStandardInputFile(u"/dev/fd/%1"_qs.arg(ends[0]));
    const bool started = filled && process.startDetached();
    close(ends[0]);
    close(ends[1]);
    return started;
}

QString SiblingProgram(const QString& name) {
    return QCoreApplication::applicationDirPath() + u'/' + name;
}

bool OpenDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
