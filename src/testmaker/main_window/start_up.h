#pragma once

#include <QLockFile>

#include <memory>

#include "common/installation.h"

class CommandSwitches;

/// Makes this the only running Tovrel of the user for as long as the lock lives. Throws a Failure when another one
/// runs. A crash leaves nothing that blocks the next start.
[[nodiscard]] std::unique_ptr<QLockFile> ClaimOnlyInstance(const QString& tempFolder);

/// Creates the program folder if it is missing, checks it, and applies the switches for brand, edition and log.
/// Throws a Failure that names what is wrong and where.
[[nodiscard]] Installation PrepareInstallation(const QString& programFolder, const QString& tempFolder,
                                               const CommandSwitches& switches);
