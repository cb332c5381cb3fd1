#pragma once

#include "backup/ui/backup_run.h"

// What a teacher is led through. Each throws a Failure when there is no display or the work fails.

/// The main window, and then the export, import or recovery that is chosen there. The run must have a user and a
/// course.
void ShowContentWindows(BackupRun& run);

/// Offers the automatic backups of the run's area, and recovers the chosen one.
void RecoverContent(const BackupRun& run);

void RepairContent(const BackupRun& run);
