#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/debug_log.h"

/// Turns the debug log on into a folder of its own and reads back what has been written to it, for tests of what the
/// log tells one who reads it after a lesson. The log stays on for the rest of the run.
class DebugLogFile {
public:
    DebugLogFile() { StartDebugLog(folder_.path()); }

    /// Every line written since, as one text.
    [[nodiscard]] QString Text() const {
        const QDir logs(folder_.filePath(QStringLiteral("logs")));
        QFile file(logs.filePath(logs.entryList(QDir::Files).value(0)));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }
    /// The last line that holds `text`; empty when none does.
    [[nodiscard]] QString LastLineWith(const QString& text) const {
        const QStringList lines = Text().split(u'\n', Qt::SkipEmptyParts);
        for (auto line = lines.rbegin(); line != lines.rend(); ++line)
            if (line->contains(text))
                return line->trimmed();
        return {};
    }

private:
    QTemporaryDir folder_;
};
