#include "platform/system/processes.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QUrl>

#include <climits>
#include <utility>

namespace {

/// Set for the run of the program, by its windows.
ProgramWaitWatch waitWatch;

void Prepare(QProcess& process, const ProgramCall& call) {
    process.setProgram(call.Program);
    process.setArguments(call.Arguments);
    process.setWorkingDirectory(call.WorkingFolder);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
}

/// The id of the new process; 0 when it could not be started.
qint64 StartDetached(const ProgramCall& call) {
    // Qt gives a detached program no pipe, so it opens one of ours that already holds its input.
    int ends[2];
    if (call.Input.size() > PIPE_BUF || pipe2(ends, O_CLOEXEC) != 0)
        return 0;
    const bool filled = write(ends[1], call.Input.constData(), call.Input.size()) == call.Input.size();
    QProcess process;
    Prepare(process, call);
    process.setStandardInputFile(u"/dev/fd/%1"_qs.arg(ends[0]));
    qint64 id = 0;
    const bool started = filled && process.startDetached(&id);
    close(ends[0]);
    close(ends[1]);
    return started ? id : 0;
}

/// Tells a process from a later one with the same id. Empty once it has ended.
QByteArray StartTimeOf(qint64 process) {
    constexpr int kStateField = 0;
    constexpr int kStartTimeField = 19;
    QFile file(u"/proc/%1/stat"_qs.arg(process));
    const QByteArray status = file.open(QFile::ReadOnly) ? file.readAll() : QByteArray();
    const QByteArrayList fields = status.mid(status.lastIndexOf(')') + 2).split(' ');
    return fields.value(kStateField) == "Z" ? QByteArray() : fields.value(kStartTimeField);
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
    if (process.state() != QProcess::NotRunning) {
        const std::unique_ptr<QObject> watch = waitWatch ? waitWatch(process.processId()) : nullptr;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The loop also ends when the application quits, and the child must not be killed halfway through its work.
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);
    if (process.exitStatus() == QProcess::CrashExit)
        return {u"The program %1 ended unexpectedly."_qs.arg(call.Program)};
    return {{}, process.exitCode()};
}

void SetProgramWaitWatch(ProgramWaitWatch watch) {
    waitWatch = std::move(watch);
}

bool LaunchProgram(const ProgramCall& call) {
    return StartDetached(call) != 0;
}

bool SoleLauncher::Launch(const ProgramCall& call) {
    if (IsRunning())
        return true;
    process_ = StartDetached(call);
    startTime_ = StartTimeOf(process_);
    return process_ != 0;
}

bool SoleLauncher::IsRunning() const {
    return !startTime_.isEmpty() && StartTimeOf(process_) == startTime_;
}

bool LaunchedProgram::Start(const ProgramCall& call) {
    process_ = StartDetached(call);
    startTime_ = StartTimeOf(process_);
    return process_ != 0;
}

bool LaunchedProgram::IsRunning() const {
    // The start time tells our program from a later one that has been given the same id.
    return process_ != 0 && !startTime_.isEmpty() && StartTimeOf(process_) == startTime_;
}

bool LaunchedProgram::End() {
    const bool running = IsRunning();
    if (running)
        kill(static_cast<pid_t>(process_), SIGTERM);
    process_ = 0;
    startTime_.clear();
    return running;
}

QString SiblingProgram(const QString& name) {
    return QCoreApplication::applicationDirPath() + u'/' + name;
}

bool OpenDocument(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
