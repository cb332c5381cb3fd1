/*
 * Appends lines to the log file while it is open. The first failure closes it, which turns later
 * writes into no-ops, so callers need not check for errors.
 */
#include "backup/run/run_log.h"

#include "backup/archive/backup_info.h"
#include "common/installation.h"
#include "platform/system/clock.h"
#include "platform/system/file_layer.h"
#include "platform/system/text_encoding.h"

RunLog::RunLog(const Installation& installation, const Clock& clock)
    : path_(installation.ProgramFile(u"hennsvik.log"_qs)), clock_(clock) {}

void RunLog::Begin() {
    FileLayer& files = SuiteFiles();
    const std::filesystem::path path = NativePath(path_);
    try {
        // An existing log is opened for writing without being created anew, which keeps the lines
        // of earlier runs.
        file_ = files.Open(path, files.Exists(path) ? dbf::OpenMode::ReadWrite : dbf::OpenMode::Create);
    } catch (const dbf::Error& error) {
        Fail(error);
        return;
    }
    Write(u"Begin Log: "_qs + FormatBackupTime(clock_.Now()));
}

void RunLog::Write(const QString& line) {
    if (!file_)
        return;
    const QByteArray bytes = ToWindows1252(line) + "\r\n";
    try {
        // The size is asked for at each write, so the line lands at the current end of the file.
        file_->Write(file_->Size(), std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())));
    } catch (const dbf::Error& error) {
        Fail(error);
    }
}

void RunLog::Fail(const dbf::Error& error) {
    file_.reset();
    // A later failure must not hide the first one.
    if (problem_.isEmpty())
        problem_ = u"The file %1 could not be written: %2"_qs.arg(path_, ProblemOf(error));
}

void RunLog::End() {
    Write(u"End Log: "_qs + FormatBackupTime(clock_.Now()));
    Close();
}
