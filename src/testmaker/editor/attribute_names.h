#pragma once

#include <QStringList>

class CourseSettings;

/// The names of a taxonomy group's entries, from entry 1 to the last that the course names; an entry between them
/// that has no name of its own is called by its number. Empty for a group that names none.
[[nodiscard]] QStringList AttributeNames(const CourseSettings& settings, int group);
