#pragma once

#include "backup/run/run_log.h"
#include "backup/run/run_settings.h"
#include "backup/ui/run_messages.h"
#include "common/installation.h"

/// All that a mode and its windows work with. It lasts as long as the run.
struct BackupRun {
    Installation& Home;
    const BackupCommandLine& Line;
    RunSettings Settings;
    RunLog& Log;
    const RunMessages& Messages;
    const Clock& Time;
    std::function<QString()> ReadPassword;
};
