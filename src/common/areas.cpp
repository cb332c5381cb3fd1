/*
 * Builds the list of areas and their courses from a tree of folders, and looks entries up in it.
 * LoadAreas reads each area folder and hands the new record to LoadCourses, which adds the courses
 * that LoadCourse reads from the folders below. The lookups return pointers into these vectors, so
 * they hold only while the vectors are neither changed nor destroyed.
 */
#include "common/areas.h"

#include <QFileInfo>

#include <algorithm>

#include "platform/system/files.h"
#include "platform/system/ini_file.h"
#include "platform/system/paths.h"

namespace {

const QString kGeneral = u"General"_qs;

QString NameOf(const IniFile& ini, const QString& folder) {
    const QString name = ini.GetString(kGeneral, u"Name"_qs);
    return name.isEmpty() ? QFileInfo(folder).fileName() : name;
}

CourseRecord LoadCourse(const QString& folder, int areaId) {
    const IniFile ini = IniFile::Load(ResolvePath(folder, u"course.ini"_qs));
    CourseRecord course{.AreaId = areaId,
                        .CourseId = ini.GetInteger(kGeneral, u"CourseID"_qs, -1),
                        .Name = NameOf(ini, folder),
                        .Folder = folder,
                        .Hidden = ini.GetFlag(kGeneral, u"Hidden"_qs)};
    // Set after the initializer because the fallback is the course's own id: without a
    // ShelfPosition, course 7 stands at 7.
    course.ShelfPosition = ini.GetInteger(kGeneral, u"ShelfPosition"_qs, course.CourseId);
    const IniFile data = IniFile::Load(ResolvePath(folder, u"course.dat"_qs));
    // The keys run from 1998 to 2013; index 3 holds the limit of 2001.
    for (int year = 0; year < kContentYears; ++year)
        course.YearLimits[year] = data.GetInteger(u"Years"_qs, QString::number(kFirstContentYear + year));
    return course;
}

void LoadCourses(AreaRecord& area) {
    for (const QString& folder : ListFolders(area.Folder)) {
        CourseRecord course = LoadCourse(folder, area.AreaId);
        // Of two folders with the same id the one listed first stays. An id of 20 is already
        // refused.
        if (course.CourseId >= 0 && course.CourseId < kCourseSlots && !area.FindCourse(course.CourseId))
            area.Courses.push_back(std::move(course));
    }
    std::ranges::sort(area.Courses, {}, &CourseRecord::CourseId);
}

}  // namespace

const CourseRecord* AreaRecord::FindCourse(int courseId) const {
    const auto found = std::ranges::find(Courses, courseId, &CourseRecord::CourseId);
    return found == Courses.end() ? nullptr : &*found;
}

std::vector<AreaRecord> LoadAreas(const QString& folder) {
    std::vector<AreaRecord> areas;
    for (const QString& areaFolder : ListFolders(folder)) {
        const IniFile ini = IniFile::Load(ResolvePath(areaFolder, u"area.ini"_qs));
        const int id = ini.GetInteger(kGeneral, u"AreaID"_qs, -1);
        if (id >= 0)
            LoadCourses(areas.emplace_back(AreaRecord{id, NameOf(ini, areaFolder), areaFolder, {}}));
    }
    // Areas with the same id are all kept; the stable sort leaves them in folder order, and
    // FindArea returns the first.
    std::ranges::stable_sort(areas, {}, &AreaRecord::AreaId);
    return areas;
}

const AreaRecord* FindArea(const std::vector<AreaRecord>& areas, int areaId) {
    const auto found = std::ranges::find(areas, areaId, &AreaRecord::AreaId);
    return found == areas.end() ? nullptr : &*found;
}

const CourseRecord* FindCourse(const std::vector<AreaRecord>& areas, int areaId, int courseId) {
    const AreaRecord* area = FindArea(areas, areaId);
    return area ? area->FindCourse(courseId) : nullptr;
}
