#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

/// A program and its arguments. No shell ever sees them.
struct ProgramCall {
    QString Program;
    QStringList Arguments = {};
    /// Written to the program's standard input, which is then closed. The way to hand over a password.
    QByteArray Input = {};
    QString WorkingFolder = {};
};

struct [[nodiscard]] ProgramOutcome {
    /// Empty when the program ran to its own end; otherwise why it did not start, or that it crashed.
    QString Error;
    int ExitCode = -1;

    [[nodiscard]] bool Succeeded() const { return Error.isEmpty() && ExitCode == 0; }
};

/// Runs the program to its end. Windows go on painting meanwhile, but take no input.
ProgramOutcome RunAndWait(const ProgramCall& call);

/// What the program's windows do while RunAndWait waits for another program, told that program's process id as it
/// starts: the object made then lives until that program has ended (KeepWaitedProgramInFront). Unset, they do nothing.
using ProgramWaitWatch = std::function<std::unique_ptr<QObject>(qint64 process)>;
void SetProgramWaitWatch(ProgramWaitWatch watch);

/// Starts the program and lets it outlive this one. False when it could not be started.
[[nodiscard]] bool LaunchProgram(const ProgramCall& call);

/// Launches one program at a time.
class SoleLauncher {
public:
    /// As LaunchProgram, but does nothing, and is no failure, while the program that it started last still runs.
    [[nodiscard]] bool Launch(const ProgramCall& call);
    [[nodiscard]] bool IsRunning() const;

private:
    qint64 process_ = 0;
    QByteArray startTime_;
};

/// A program started for the user that can be ended again, as when what it was started for goes away. It remembers
/// only the program started last.
class LaunchedProgram {
public:
    LaunchedProgram() = default;
    LaunchedProgram(const LaunchedProgram&) = delete;
    LaunchedProgram& operator=(const LaunchedProgram&) = delete;

    /// As LaunchProgram, and remembers the new program.
    [[nodiscard]] bool Start(const ProgramCall& call);
    [[nodiscard]] bool IsRunning() const;
    /// Asks the program started last to end, when it still runs, and forgets it. False when none ran.
    bool End();

private:
    qint64 process_ = 0;
    QByteArray startTime_;
};

/// The path of another program of the suite, which lies beside the running one.
[[nodiscard]] QString SiblingProgram(const QString& name);

/// Opens a file in the program that the desktop has for its type.
[[nodiscard]] bool OpenDocument(const QString& path);
