#pragma once

#include <vector>

#include "database/source/course_source.h"

/// Makes a program folder with the default settings, the blank database, the default accounts and one area (id 0)
/// that holds `courses`. The folder must be missing or empty, and appears complete or not at all. Throws a Failure.
void CreateProgramFolder(const QString& programFolder, const QString& tempFolder,
                         const std::vector<CourseSource>& courses);

/// What each program does before it reads its installation: a missing or empty program folder is created with the
/// sample course and an empty one. Needs a QGuiApplication. Throws a Failure.
void CreateProgramFolderIfMissing(const QString& programFolder, const QString& tempFolder);
