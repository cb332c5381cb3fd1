#pragma once

#include <QLockFile>

#include <memory>

#include "common/installation.h"

struct StartRequest;

/// Makes this the only running Quovlet of the user for as long as the lock lives. Throws a Failure when another one
/// runs. A crash leaves nothing that blocks the next start.
[[nodiscard]] std::unique_ptr<QLockFile> ClaimOnlyQuovlet(const QString& tempFolder);

/// Creates the program folder if it is missing, adds the game's own files where they are missing (a folder that
/// Tovrel made has none), selects the brand and applies the edition and the log. Throws a Failure that names what is
/// wrong and where.
[[nodiscard]] Installation PrepareGameInstallation(const QString& programFolder, const QString& tempFolder,
                                                   const StartRequest& request);

/// QUOVLET.INI in the program folder.
[[nodiscard]] QString GameSettingsFile(const Installation& installation);
