#pragma once

#include "backup/ui/backup_run.h"

/// Does the work of the run's mode. Throws a Failure when it was not done, unless the user called it off.
void RunBackupMode(BackupRun& run);
