#pragma once

#include <QString>

#include <array>
#include <vector>

inline constexpr int kCourseSlots = 20;
inline constexpr int kFirstContentYear = 1998;
inline constexpr int kContentYears = 16;

/// An installed course: a folder holding course.ini ([General] CourseID, Name, Hidden, ShelfPosition).
struct CourseRecord {
    int AreaId = -1;
    int CourseId = -1;  ///< The course's slot in its area, 0 to 19.
    QString Name;
    QString Folder;
    bool Hidden = false;
    int ShelfPosition = 0;
    /// From course.dat ([Years] 1998=...): the question id limit of each content year, 0 for a year without content.
    std::array<int, kContentYears> YearLimits{};
};

/// A subject area: a folder holding area.ini ([General] AreaID, Name), with a subfolder per course.
struct AreaRecord {
    int AreaId = -1;
    QString Name;
    QString Folder;
    std::vector<CourseRecord> Courses;  ///< The installed ones only, in slot order.

    /// Null when the slot is empty.
    [[nodiscard]] const CourseRecord* FindCourse(int courseId) const;
};

/// The areas in the subfolders of `folder`, in id order; none when it is missing. An area or course without a valid
/// id is left out, and one without a name is called after its folder.
[[nodiscard]] std::vector<AreaRecord> LoadAreas(const QString& folder);

/// Null when there is no such area or course.
[[nodiscard]] const AreaRecord* FindArea(const std::vector<AreaRecord>& areas, int areaId);
[[nodiscard]] const CourseRecord* FindCourse(const std::vector<AreaRecord>& areas, int areaId, int courseId);
