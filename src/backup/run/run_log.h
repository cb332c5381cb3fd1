#pragma once

#include <QString>

#include <memory>

#include "platform/dbf/error.h"
#include "platform/dbf/file_system.h"

class Clock;
class Installation;

/// hennsvik.log in the program folder, which grows with every run. A log that cannot be written fails no run: the
/// work it records is done or undone by itself. The first such problem is kept, for the run to warn of once it has
/// ended, and nothing more is written. Passwords do not belong in it.
class RunLog {
public:
    /// The clock must outlive the log.
    RunLog(const Installation& installation, const Clock& clock);

    QString Path() const { return path_; }

    /// Opens the file and writes the "Begin Log" line.
    void Begin();
    /// Other programs can read the line at once. Does nothing unless the log is open.
    void Write(const QString& line);
    /// Writes the "End Log" line and closes the file.
    void End();
    void Close() { file_.reset(); }

    /// The teacher's words for the first write that failed; empty while none did.
    [[nodiscard]] const QString& Problem() const { return problem_; }

private:
    void Fail(const dbf::Error& error);

    QString path_;
    std::unique_ptr<dbf::File> file_;
    const Clock& clock_;
    QString problem_;
};
