#pragma once

#include <QString>

/// Moves all files of both folders into the new folder `target`; of two with one name, the user's is kept. The emptied
/// folders stay. When `target` exists, nothing is moved and `Install.abort` in `programFiles` tells the installer so.
/// Throws a Failure, then too.
void MigrateInstallation(const QString& programFiles, const QString& target, const QString& userContent);

/// Where a course of this installation lies in the one at `programFolder`: under the same four folder names.
QString SameCourseFolderIn(const QString& programFolder, const QString& courseFolder);
