/*
 * Brings delivered courses from the install folder into the installation. The constructor collects
 * the courses in `courses_`, and the later operations work through that list: CreateCourseFolders
 * makes the folders of wanted courses and reloads the areas, and UnpackCourseData extracts the
 * packages, passes on the resources and drops the courses that failed. FolderOf then tells where
 * the tables of a course lie. Tables are not transferred here.
 */
#include "backup/upgrade/install_folder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "backup/upgrade/old_edition.h"
#include "common/installation.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/system/zip_archive.h"

namespace {

QString NameIn(const QString& folder, const QString& file) {
    return ResolvePath(folder, QFileInfo(file).fileName());
}

/// -1 when the folder's name is not a number.
int NumberOf(const QString& folder) {
    bool isNumber = false;
    // A folder "12" gives 12, and "Algebra" gives -1.
    const int number = QFileInfo(folder).fileName().toInt(&isNumber);
    return isNumber ? number : -1;
}

void MoveBitmaps(const QString& source, const QString& target) {
    const QString bitmaps = CreateFolderPath(ResolvePath(target, u"Bitmaps"_qs));
    for (const QString& file : ListFiles(ResolvePath(source, u"Bitmaps"_qs)))
        MoveFileReplacing(file, NameIn(bitmaps, file));
}

/// Everything of a course and its area but the tables.
void TransferCourseResources(const QString& source, const QString& target) {
    // A course folder lies directly in its area's folder, so the parent is the area.
    const QString sourceArea = QFileInfo(source).path();
    const QString targetArea = QFileInfo(target).path();
    MoveBitmaps(source, target);
    MoveBitmaps(sourceArea, targetArea);
    if (const QString settings = ResolvePath(sourceArea, u"area.ini"_qs); PathExists(settings))
        CopyFileReplacing(settings, NameIn(targetArea, settings));

    for (const QString& file : ListFiles(source)) {
        // For example, "maps.eia" is moved, "quests.cdx" stays where it is, and "notes.txt" is
        // copied.
        const QString ending = file.right(3).toUpper();
        if (ending == u"EIA")
            MoveFileReplacing(file, NameIn(target, file));
        else if (ending != u"DBF" && ending != u"CDX" && ending != u"FPT")
            CopyFileReplacing(file, NameIn(target, file));
    }
}

}  // namespace

InstallFolder::InstallFolder(Installation& installation)
    : installation_(installation), path_(ResolvePath(installation.DatabasesFolder(), u"ZorvaneInst"_qs)) {
    for (const AreaRecord& area : LoadAreas(path_)) {
        for (const CourseRecord& course : area.Courses) {
            // FolderOf searches what has been collected so far, so of two folders with the same
            // area and course ids the first one counts.
            if (FolderOf(course).isEmpty())
                courses_.push_back(course);
        }
    }
    // Works on the finished list, since it changes the folders of courses already in it.
    for (const QString& folder : ListFolders(path_))
        Align(folder);
}

bool InstallFolder::Exists() const {
    return PathExists(path_);
}

void InstallFolder::CreateCourseFolders(bool createNewFolders, const OldEdition& edition) {
    for (const CourseRecord& course : courses_) {
        if (!IsWanted(course, createNewFolders, edition))
            continue;
        TransferCourseResources(course.Folder, CreateFolderPath(TargetOf(course)));
        // Reloaded after each course, so that the lookups for the next one take account of the
        // folder just made. Two new courses of one new area can thus meet in the same area folder.
        installation_.ReloadAreas();
    }
}

QStringList InstallFolder::UnpackCourseData() {
    QStringList problems;
    std::vector<CourseRecord> unpacked;
    for (const CourseRecord& course : courses_) {
        const QString package = ResolvePath(course.Folder, u"data.zip"_qs);
        // A course without a package passes as unpacked, with its folder as delivered.
        if (const ZipResult result = PathExists(package) ? ExtractZip(package, course.Folder) : ZipResult(); !result) {
            problems += result.Error;
            continue;
        }
        unpacked.push_back(course);
        if (const CourseRecord* installed = installation_.FindCourse(course.AreaId, course.CourseId))
            TransferCourseResources(course.Folder, installed->Folder);
    }
    // Assigned only after the loop, which runs over `courses_` itself. The reload also waits until
    // no result of FindCourse is in use.
    courses_ = std::move(unpacked);
    installation_.ReloadAreas();
    return problems;
}

QString InstallFolder::FolderOf(const CourseRecord& installed) const {
    const auto found = std::ranges::find_if(courses_, [&](const CourseRecord& course) {
        return course.AreaId == installed.AreaId && course.CourseId == installed.CourseId;
    });
    return found == courses_.end() ? QString() : found->Folder;
}

void InstallFolder::Align(const QString& numberedAreaFolder) {
    for (const QString& folder : ListFolders(numberedAreaFolder)) {
        for (CourseRecord& course : courses_) {
            // With area 2 and course 5, the folder "2/5" takes over. A folder whose name is no
            // number gives -1 and so matches no ordinary id.
            if (course.AreaId != NumberOf(numberedAreaFolder) || course.CourseId != NumberOf(folder))
                continue;
            // Has to come before the assignment, as `course.Folder` is still the source here.
            TransferCourseResources(course.Folder, folder);
            course.Folder = folder;
        }
    }
}

bool InstallFolder::IsWanted(const CourseRecord& course, bool createNewFolders, const OldEdition& edition) const {
    const auto movesHere = [&](const CourseRecord& dissolved) {
        // True if a course of the dissolved area has its new address at this course.
        return NewAddressOf(dissolved.CourseId) == CourseAddress{course.AreaId, course.CourseId};
    };
    const auto becomesThis = [&](const QString& oldFolder) {
        return course.AreaId == edition.AreaId() && course.CourseId == edition.SlotOfFolder(oldFolder);
    };
    const AreaRecord* dissolvedArea = installation_.FindArea(kDissolvedAreaId);
    // Any one reason is enough: new folders are allowed and the delivery has tables, the course is
    // installed, a course of the dissolved area moves to it, or a folder of the old edition
    // becomes it.
    return (createNewFolders && !ListFiles(course.Folder, {u"*.dbf"_qs}).isEmpty()) ||
           installation_.FindCourse(course.AreaId, course.CourseId) ||
           (dissolvedArea && std::ranges::any_of(dissolvedArea->Courses, movesHere)) ||
           std::ranges::any_of(edition.CourseFolders(), becomesThis);
}

QString InstallFolder::TargetOf(const CourseRecord& course) const {
    // Take "Maths/Algebra" in the install folder. An installed course keeps its own folder, an
    // area installed as "Mathematics" gives "Mathematics/Algebra" there, and otherwise
    // "Maths/Algebra" is made in the brand folder.
    if (const CourseRecord* installed = installation_.FindCourse(course.AreaId, course.CourseId))
        return installed->Folder;
    // A second folder for an area that is installed under another name would hide one of the two.
    if (const AreaRecord* area = installation_.FindArea(course.AreaId))
        return NameIn(area->Folder, course.Folder);
    return ResolvePath(installation_.BrandFolder(), QDir(path_).relativeFilePath(course.Folder));
}
