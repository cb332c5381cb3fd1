#pragma once

#include <QStringList>

#include <functional>
#include <optional>

#include "database/database_settings.h"

class Installation;

/// How an upgrade tells what it is doing. Every member may be left as it is.
struct UpgradeObserver {
    /// A caption such as "Creating directories".
    std::function<void(const QString&)> StepStarted = [](const QString&) {};
    /// Called often during long work.
    std::function<void()> Working = [] {};
    /// Something that the user must be told now; the upgrade goes on afterwards.
    std::function<void(const QString&)> Warn = [](const QString&) {};
    std::function<void(const QString&)> Log = [](const QString&) {};
};

struct UpgradeOptions {
    /// Whether a course that only the install folder has is installed.
    bool CreateNewFolders = true;
    /// The install folder's courses are packages, `data.zip`, for courses that are installed already.
    bool UnpackPackages = false;
    /// By default those of the installation.
    std::optional<DatabaseSettings> Tables;
};

struct [[nodiscard]] UpgradeReport {
    /// Tables and packages that could not be read, and were left as they are. With any, the upgrade is incomplete.
    QStringList Problems;
    /// Old folders that still hold rows for which there was no place.
    QStringList KeptFolders;
    /// Those of them that were courses of the dissolved area, whose questions moved to their new course: they are
    /// hidden from the shelf.
    QStringList HiddenCourses;
};

/// Brings every table of the installation to the current structure and to the folder where it now belongs, and takes in
/// the install folder. See docs/upgrades.md.
///
/// Throws a Failure when something cannot be written, or another upgrade is running. No row is lost then, nor when the
/// program is killed, and the next call finishes the work.
UpgradeReport UpgradeDatabases(Installation& installation, const UpgradeOptions& options = {},
                               const UpgradeObserver& observer = {});

/// Brings the tables of one folder, such as the work copy of a backup, to the current structure. Nothing is moved or
/// added, and a table that is current is not touched. Throws a Failure, also for a table that cannot be read.
void UpgradeFolderInPlace(const Installation& installation, const QString& folder,
                          const UpgradeObserver& observer = {});
