#pragma once

#include <QString>

#include <memory>

#include "platform/dbf/file_system.h"

class Clock;
class Installation;

/// hennsvik.log in the program folder, which grows with every run. A run whose log cannot be written fails, as the
/// log is the record of what it did. Passwords do not belong in it.
class RunLog {
public:
    /// The clock must outlive the log.
    RunLog(const Installation& installation, const Clock& clock);

    QString Path() const { return path_; }

    /// Opens the file and writes the "Begin Log" line. Throws a Failure.
    void Begin();
    /// Other programs can read the line at once. Does nothing unless the log is open; throws a Failure.
    void Write(const QString& line);
    /// Writes the "End Log" line and closes the file. Throws a Failure.
    void End();
    void Close() { file_.reset(); }

private:
    QString path_;
    std::unique_ptr<dbf::File> file_;
    const Clock& clock_;
};
