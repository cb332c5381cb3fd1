#pragma once

#include <QFile>

class Clock;
class Installation;

/// hennsvik.log in the program folder, which grows with every run. No work depends on it, so nothing here fails.
/// Passwords do not belong in it.
class RunLog {
public:
    /// The clock must outlive the log.
    RunLog(const Installation& installation, const Clock& clock);

    QString Path() const { return file_.fileName(); }

    /// Opens the file and writes the "Begin Log" line.
    void Begin();
    /// Other programs can read the line at once. Does nothing unless the log is open.
    void Write(const QString& line);
    /// Writes the "End Log" line and closes the file.
    void End();
    void Close() { file_.close(); }

private:
    QFile file_;
    const Clock& clock_;
};
