#pragma once

#include "backup/run/backup_command_line.h"
#include "backup/transfer/transfer_settings.h"
#include "common/areas.h"

class Installation;

enum class RunMode {
    UserContent = 0,
    DirectCopy = 1,
    Recover = 2,
    InstallStandardTrees = 3,
    CreateSupplementalPackage = 4,
    AppendPackage = 5,
    RestorePoints = 6,
    RizodadodUpdate = 7,
    RepairCorruptTable = 8,
    NewUpgrade = 9,
    MakeInstallers = 10,
    FixCourseDat = 11,
    FixMegaDelete = 12,
    Distribution = 13,
    TovrelTMBackup = 14,
    UpdateFullStandards = 15
};

/// What the command line and TOVREL.INI ask of a run.
struct RunSettings {
    RunMode Mode = RunMode::UserContent;
    /// Absolute, and the folder exists. Empty when the command line names none.
    QString BackupPath;
    /// The outermost folder that reading made for `BackupPath`: empty when that was there already.
    QString BackupPathMade;
    /// Holds the users.
    QString BrandFolder;
    /// Their folders are empty when there is no such area or course.
    AreaRecord Area;
    CourseRecord Course;
    TransferSettings Transfer;
};

/// Throws a Failure for an unknown mode.
RunMode ReadRunMode(const BackupCommandLine& line);

/// Whether this key of [Hennsvik] is TRUE.
bool IsHennsvikSwitchOn(const Installation& installation, const QString& key);

/// The way of renumbering that the office tools stored. Nothing when the setting is not valid.
std::optional<RemapMode> StoredRemapMode(const Installation& installation);

/// Also makes the chosen brand the installation's, and creates the backup folder. Throws a Failure.
RunSettings ReadRunSettings(const BackupCommandLine& line, Installation& installation);

/// Answers the folder's path as spelt on disk. Throws a Failure.
QString CreateBackupFolder(const Installation& installation, const QString& folder);
