#pragma once

class Installation;
struct CourseRecord;

// The suite's preferences in the settings file. One that cannot be written is simply not remembered.

enum class DisplayOrder { OldestFirst = 0, NewestFirst = 1, ByLevel = 2 };

[[nodiscard]] DisplayOrder StoredDisplayOrder(const Installation& home);
void StoreDisplayOrder(const Installation& home, DisplayOrder order);

/// Percent, from 50 to 500.
[[nodiscard]] int LimitedZoom(int percent);
[[nodiscard]] int StoredZoom(const Installation& home);
void StoreZoom(const Installation& home, int percent);

/// The backup program proposes this course.
void StoreLastCourse(const Installation& home, const CourseRecord& course);
