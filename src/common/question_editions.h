#pragma once

#include <optional>

#include "common/areas.h"

// A course's questions come in yearly editions, which its YearLimits describe.

/// The newest year that has content, not looking past a gap of more than nine years. 0 when there is none.
[[nodiscard]] int GetLatestCourseYear(const CourseRecord& course);

/// Which edition, from 1, the year's content is. A year that added ten questions or fewer is no new edition.
[[nodiscard]] int EditionOfYear(const CourseRecord& course, int year);

/// The year of the upgrade that follows the installed content: the first that adds at least 30 questions. There are no
/// upgrades for the years up to 2004.
[[nodiscard]] std::optional<int> SupplementalUpgradeYear(const CourseRecord& course, int installedYear);

/// The year of the content installed for the course: [Strings] ContentYear of its settings, else the latest year.
[[nodiscard]] int InstalledContentYear(const CourseRecord& course, const QString& contentYearSetting);

/// The name of the course's next question upgrade, "3005_2010": the course key and the upgrade's year. Empty when
/// the installed content is the newest, or no upgrade follows it.
[[nodiscard]] QString SupplementalUpdateName(const CourseRecord& course, int installedYear);

/// "3rd (2010)".
[[nodiscard]] QString EditionText(const CourseRecord& course, int year);
