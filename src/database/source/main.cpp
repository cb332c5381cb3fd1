#include <QGuiApplication>
#include <QTextStream>

#include "common/installation.h"
#include "database/source/course_builder.h"
#include "database/source/first_start.h"
#include "database/source/generated_course.h"
#include "platform/system/failure.h"
#include "platform/system/file_modes.h"

namespace {

constexpr const char* kUsage =
    "usage: make_course SOURCE FOLDER\n"
    "Builds a course in FOLDER, which must be missing or empty. SOURCE is a course's text file or its folder\n"
    "(see docs/course-source.md), or --generated for 18,000 made-up questions.\n";

void MakeCourse(const QString& source, const QString& folder) {
    const CourseSource course = source == u"--generated" ? GeneratedCourseSource() : LoadCourseSource(source);
    // The installation supplies the key word and the archive password that will be used to read the course.
    CreateProgramFolderIfMissing(Installation::DefaultProgramFolder(), Installation::DefaultTempFolder());
    const Installation installation(Installation::DefaultProgramFolder(), Installation::DefaultTempFolder());
    BuildCourse(installation, course, folder);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    KeepNewFilesPrivate();
    const QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    QTextStream errors(stderr);
    if (arguments.size() != 3) {
        errors << kUsage;
        return 2;
    }
    try {
        MakeCourse(arguments[1], arguments[2]);
        return 0;
    } catch (const std::exception& error) {
        errors << "make_course: " << MessageOf(error) << '\n';
        return 1;
    }
}
