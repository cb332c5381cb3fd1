#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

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

    /// Every line that holds one of `marks`, in order, without the time it begins with: for a test of what a run of
    /// presses and clicks left in the log.
    [[nodiscard]] std::vector<std::string> LinesWith(const QStringList& marks) const {
        std::vector<std::string> lines;
        for (const QString& line : Text().split(u'\n', Qt::SkipEmptyParts))
            if (std::ranges::any_of(marks, [&line](const QString& mark) { return line.contains(mark); }))
                lines.push_back(line.section(u' ', 1).trimmed().toStdString());
        return lines;
    }

private:
    QTemporaryDir folder_;
};
