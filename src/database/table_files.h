#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>

/// The table's data file in the folder, spelt as it is on disk when it exists.
QString TableFilePath(const QString& folder, const QString& name);

/// Those of the table's data, index, memo and journal files that exist.
QStringList TableFiles(const QString& folder, const QString& name);

/// Brings the table's files up to date with its journal, if it has one, and syncs them, so that they can be moved or
/// copied on their own. A table too damaged to open keeps its journal, which must then go with it. Throws
/// DatabaseError.
void SettleJournal(const QString& folder, const QString& name);

/// A path as the table engine takes it, and back.
std::filesystem::path EnginePath(const QString& path);
QString FromEnginePath(const std::filesystem::path& path);
