#include "backup/run/run_log.h"

#include "backup/archive/backup_info.h"
#include "common/installation.h"
#include "platform/system/clock.h"
#include "platform/system/text_encoding.h"

RunLog::RunLog(const Installation& installation, const Clock& clock)
    : file_(installation.ProgramFile(u"hennsvik.log"_qs)), clock_(clock) {}

void RunLog::Begin() {
    if (file_.open(QIODevice::Append | QIODevice::Unbuffered))
        Write(u"Begin Log: "_qs + FormatBackupTime(clock_.Now()));
}

void RunLog::Write(const QString& line) {
    if (file_.isOpen())
        file_.write(ToWindows1252(line) + "\r\n");
}

void RunLog::End() {
    Write(u"End Log: "_qs + FormatBackupTime(clock_.Now()));
    Close();
}
