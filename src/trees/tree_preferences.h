#pragma once

class OpenCourse;

/// The trees last chosen in a course. One value is shared by all windows on that course.
struct TreePreferences {
    int LastStateTreeID = 0;
    int LastTreeID = 0;
};

/// From [Trees] of the course folder's UserPref.INI; 0 for what is missing.
[[nodiscard]] TreePreferences ReadTreePreferences(const OpenCourse& course);
/// Stores that no tree is to be brought back next time. A file that cannot be written stays as it is.
void ForgetLastTree(const OpenCourse& course);
