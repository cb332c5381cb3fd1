#pragma once

#include <QLockFile>

#include <memory>

/// Makes this the only running copy of `program` for the user as long as the lock lives, with a lock file of that
/// name in `tempFolder`. Throws a Failure with `alreadyRunning` when another one runs. A crash leaves nothing that
/// blocks the next start.
[[nodiscard]] std::unique_ptr<QLockFile> ClaimOnlyInstance(const QString& tempFolder, const QString& program,
                                                           const QString& alreadyRunning);

/// Throws a Failure that asks for full permissions when nothing can be written in the folder.
void RequireWritable(const QString& folder);
