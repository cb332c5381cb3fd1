#pragma once

#include <optional>

#include "database/database_settings.h"
#include "database/signed_on_user.h"

enum class OperationKind { Backup = 1, Restore = 2, GradebookExport = 3, Migration = 4 };

/// How an import numbers what it brings in. The ranges are those of [Hennsvik] in TOVREL.INI; see docs/backups.md.
enum class RemapMode {
    Normal = 1,
    ToZorvane = 2,  ///< Into the published range.
    Nothing = 3,    ///< Every id stays, and overwrites the row that has it.
    ToRange = 4,
    Offset = 5,
    ByCourse = 6,
    FromId = 7
};

enum class StandardImportMode { RemapAllToUserRange = 1, KeepPublishedNodes = 2 };

struct TransferSettings {
    /// Whether a teacher is there to be asked. Only then are owners matched by name, and `User` is needed.
    bool Interactive = false;
    SignedOnUser User{};
    bool OfficeMode = false;
    RemapMode Remap = RemapMode::Normal;
    StandardImportMode StandardImport = StandardImportMode::KeepPublishedNodes;
    int SchemaLevel = 3;

    /// Whether exams take part. The suite installs its three programs together, so both groups always take part
    /// unless a caller leaves one out; a backup never loses tables for want of a program beside it.
    bool TestMakerInstalled = true;
    /// Whether classes, students, sessions and activities take part.
    bool RizodadodInstalled = true;

    /// Whether an import brings the teacher's own tree nodes. One without windows always does.
    bool ImportClassificationTree = false;
    /// The source is a package of the game program: it is read as it is, and its activity files are renumbered.
    bool IsGameImport = false;

    /// By default those of the installation.
    std::optional<DatabaseSettings> Tables{};
};
