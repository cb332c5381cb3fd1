/*
 * Measures how fast Tovrel starts and opens a course, and how much memory it takes at its peak.
 * The program folder is created once in a temporary home, which the environment variables must
 * name before the default folders are asked for. Start and memory are taken from separate Tovrel
 * processes, the opening of a course from a main window inside this one. Memory comes last because
 * it changes a setting that stays in the shared installation.
 */
#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "common/ui/application.h"
#include "database/accounts.h"
#include "database/source/first_start.h"
#include "database/source/generated_course.h"
#include "measure.h"
#include "platform/system/clock.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "program_start.h"
#include "testmaker/main_window/ui/main_window.h"

namespace {

constexpr int kRuns = 7;
const int kSettlingMilliseconds = Sized(2000, 500);

/// Tovrel logs when its window is up and its event loop runs.
void StartToSignOn(const Installation& installation) {
    StartUntilLogged(installation, u"tovrel"_qs, "Started");
}

// Starts Tovrel directly on the first course and reads its peak while the process still runs,
// since the figure is looked up by process id.
double MegabytesWithCourseOpen(const Installation& installation) {
    installation.SetSetting(u"Edition"_qs, u"AutoLogin"_qs, u"1"_qs);
    const int course = installation.Areas().front().Courses.front().CourseId;
    QProcess tovrel;
    tovrel.start(BuiltProgram(u"tovrel"_qs), {u"/CourseID=%1"_qs.arg(course)});
    // The wait serves as a pause: running into the time limit is the expected case, and an earlier
    // end means there is nothing to measure.
    if (tovrel.waitForFinished(kSettlingMilliseconds))
        throw Failure(u"Tovrel ended early."_qs);
    const double megabytes = PeakMegabytes(tovrel.processId());
    tovrel.kill();
    tovrel.waitForFinished();
    return megabytes;
}

double OpenCourseMilliseconds(Installation& installation, const QString& backupProgram) {
    const SystemClock clock;
    MainWindow window({.Home = installation, .Time = clock, .BackupProgram = backupProgram});
    window.show();
    // Signing on happens once, before the timing. A missing default user makes value() throw.
    window.SignOn(SignedOnAs(Accounts(installation).Find(kDefaultUserId).value()));
    // Each run enters the same course again; the events that this posts are part of the time.
    return MedianMilliseconds(kRuns, [&] {
        window.EnterCourse(installation.Areas().front().Courses.front());
        QCoreApplication::processEvents();
    });
}

}  // namespace

int main(int argc, char** argv) {
    const QTemporaryDir root;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZORVANE_HOME", root.filePath(u"home"_qs).toLocal8Bit());
    qputenv("XDG_STATE_HOME", root.path().toLocal8Bit());
    const QApplication application(argc, argv);
    SetUpApplication(u"Tovrel Test Maker"_qs);

    CreateProgramFolder(Installation::DefaultProgramFolder(), Installation::DefaultTempFolder(),
                        {GeneratedCourseSource(Sized(18'000, 1'000))});
    Installation installation(Installation::DefaultProgramFolder(), Installation::DefaultTempFolder());
    Report("start_to_sign_on", MedianMilliseconds(kRuns, [&] { StartToSignOn(installation); }), "ms");
    Report("open_course_18000", OpenCourseMilliseconds(installation, {}), "ms");
    // The same measurement with a backup program given, so the difference from the figure above is
    // the cost of that check.
    Report("open_course_18000_with_backup_check", OpenCourseMilliseconds(installation, BuiltProgram(u"hennsvik"_qs)),
           "ms");
    Report("tovrel_peak_18000", MegabytesWithCourseOpen(installation), "MB");
}
