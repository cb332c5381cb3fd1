/*
 * Builds a program folder with the chosen courses inside a temporary directory and opens the first
 * of them. The public constructors settle which course sources go in and lead to the private one,
 * which must write the folder before it makes the Installation and the OpenCourse on top of it.
 */
#include "support/test_installation.h"

#include "database/source/first_start.h"

namespace {

CourseSource Named(CourseSource course) {
    if (course.Name.isEmpty())
        course.Name = u"Test Course"_qs;
    return course;
}

CourseSource WithoutSavedActivities(CourseSource course) {
    course.SavedActivities.clear();
    return course;
}

}  // namespace

TestInstallation::TestInstallation()
    : TestInstallation(std::vector{WithoutSavedActivities(SampleCourseSource()), EmptyCourseSource()}) {}

TestInstallation::TestInstallation(WithSampleActivities)
    : TestInstallation(std::vector{SampleCourseSource(), EmptyCourseSource()}) {}

TestInstallation::TestInstallation(const QString& courseText) : TestInstallation(ParseCourseSource(courseText)) {}

TestInstallation::TestInstallation(const CourseSource& course) : TestInstallation(std::vector{Named(course)}) {}

TestInstallation::TestInstallation(const std::vector<CourseSource>& courses) {
    const QString programFolder = root_.filePath(u"home"_qs);
    const QString tempFolder = root_.filePath(u"state/zorvane"_qs);
    CreateProgramFolder(programFolder, tempFolder, courses);
    installation_ = std::make_unique<Installation>(programFolder, tempFolder);
    // The list must hold a course, and that course must be found in area 0 by its slot.
    course_ = std::make_unique<OpenCourse>(*installation_, *installation_->FindCourse(0, courses.front().Slot));
}

void TestInstallation::ExportToEnvironment() const {
    // XDG_STATE_HOME names the parent of the constructor's temporary folder, so the two paths must
    // change together.
    qputenv("ZORVANE_HOME", installation_->ProgramFolder().toLocal8Bit());
    qputenv("XDG_STATE_HOME", root_.filePath(u"state"_qs).toLocal8Bit());
}
