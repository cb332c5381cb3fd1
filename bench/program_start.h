#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QProcess>

#include "common/installation.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"

/// The path of a program built beside the benchmarks; throws when it has not been built.
inline QString BuiltProgram(const QString& name) {
    const QString path = QCoreApplication::applicationDirPath() + u"/../bin/"_qs + name;
    if (!QFile::exists(path))
        throw Failure(u"Build %1 first."_qs.arg(name));
    return path;
}

/// Starts the program `name` with its log on, waits until the log holds `line`, and ends it: the time from the start
/// of a process to a point that it logs.
inline void StartUntilLogged(const Installation& installation, const QString& name, const QByteArray& line) {
    const QString logs = installation.ProgramFile(u"logs"_qs);
    DeleteFolderTree(logs);
    QProcess program;
    program.start(BuiltProgram(name), {u"/LOG"_qs});
    while (!TryReadFileBytes(ListFiles(logs).value(0)).value_or("").contains(line)) {
        if (program.waitForFinished(1))
            throw Failure(u"%1 ended early."_qs.arg(name));
    }
    program.kill();
    program.waitForFinished();
}
