#pragma once

#include "database/source/course_source.h"

class Installation;

/// Writes the course's tables, pictures and settings into `folder`, which must be missing or empty. The folder
/// appears complete or not at all. Needs a QGuiApplication to draw SVG pictures. Throws a Failure.
void BuildCourse(const Installation& installation, const CourseSource& source, const QString& folder);
