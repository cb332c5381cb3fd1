#pragma once

#include <QString>

#include <set>
#include <vector>

#include "common/areas.h"
#include "database/ids.h"

class Installation;

struct ListedRecord {
    int Id = 0;
    QString Text;
};

/// What one installed course offers to the online-service package.
struct ListedCourse {
    CourseRecord Course;
    std::vector<ListedRecord> Exams;    ///< Newest first.
    std::vector<ListedRecord> Classes;  ///< The user's, but for anonymous ones.
};

/// The courses that pass the filters (an area or course id of -1 filters nothing), each with its exams (outside the
/// office only those from 20000) and the user's classes (none in the office). Courses with nothing are left out.
[[nodiscard]] std::vector<ListedCourse> ListOnlineChoices(const Installation& installation, int areaFilter,
                                                          int courseFilter, UserId user, bool officeMode);

/// The sessions of the course, by name, whose students belong to one of the classes; none in the office.
[[nodiscard]] std::vector<ListedRecord> SessionsOfClasses(const Installation& installation, const CourseRecord& course,
                                                          UserId user, const std::set<int>& classes, bool officeMode);
