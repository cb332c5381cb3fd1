/*
 * Fills a new program folder through a draft that CreateWholeFolder supplies, and accepts a folder
 * that has been filled by someone else in the meantime.
 */
#include "database/source/first_start.h"

#include "common/installation.h"
#include "database/blank_database.h"
#include "database/source/course_builder.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"

void CreateProgramFolder(const QString& programFolder, const QString& tempFolder,
                         const std::vector<CourseSource>& courses) {
    CreateWholeFolder(programFolder, [&](const QString& draft) {
        CopyFolder(u":/installation"_qs, draft);
        // Opened on the draft, not on `programFolder`, so that the paths below lead into the
        // folder being filled.
        const Installation installation(draft, tempFolder);
        BuildBlankDatabase(installation.BlankFolder(), installation);
        CreateMissingTables(installation.BrandFolder(), TableLocation::ManagementFolder, installation);
        CreateMissingTables(installation.DatabasesFolder(), TableLocation::DatabasesFolder, installation);
        // Each course gets a folder named after it in the first area, so the names must differ.
        for (const CourseSource& course : courses)
            BuildCourse(installation, course, ResolvePath(installation.Areas().front().Folder, course.Name));
    });
}

void CreateProgramFolderIfMissing(const QString& programFolder, const QString& tempFolder) {
    // A folder with any content is left as it is.
    if (!IsMissingOrEmptyFolder(programFolder))
        return;
    try {
        CreateProgramFolder(programFolder, tempFolder, {SampleCourseSource(), EmptyCourseSource()});
    } catch (const Failure&) {
        // Another program of the suite may have been started at the same moment, and been quicker.
        if (IsMissingOrEmptyFolder(programFolder))
            throw;
    }
}
