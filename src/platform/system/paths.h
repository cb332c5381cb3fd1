#pragma once

#include <QString>

#include <optional>

// Stored paths may use '\' and any letter case. Everything that opens or creates a file by such a name resolves it
// here first, so that no twin arises that differs only by case.

/// `path` with '/' separators and each component spelt as it is on disk. Components that do not exist stay as given,
/// so the result also serves to create the file.
QString ResolvePath(const QString& path);

/// ResolvePath of `name` within `folder`. For names of our own; see ResolveInside for names from outside.
QString ResolvePath(const QString& folder, const QString& name);

/// Resolves a relative `name` that came from outside (an archive, a table, a download). Nothing when it is empty,
/// absolute or climbs out of `folder`.
[[nodiscard]] std::optional<QString> ResolveInside(const QString& folder, const QString& name);

/// Whether `name` names a file without any folder part.
bool IsBareFileName(const QString& name);

/// Whether a file or folder exists under any spelling of `path`.
bool PathExists(const QString& path);

/// An absolute, upper-cased form with links followed and a closing '/'. For comparing, never for opening.
QString NormalizePath(const QString& path);

bool IsSamePath(const QString& first, const QString& second);

/// Whether `path` is `folder` or lies anywhere below it.
bool IsInsideFolder(const QString& path, const QString& folder);
