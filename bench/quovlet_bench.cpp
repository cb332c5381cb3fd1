#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include "common/installation.h"
#include "common/ui/application.h"
#include "database/source/first_start.h"
#include "database/source/generated_course.h"
#include "measure.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "program_start.h"

namespace {

constexpr int kRuns = 7;

/// From the start of the process until Quovlet logs that its login window is up and its event loop runs.
void StartToLogin(const Installation& installation) {
    StartUntilLogged(installation, u"quovlet"_qs, "Login shown");
}

}  // namespace

int main(int argc, char** argv) {
    const QTemporaryDir root;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZORVANE_HOME", root.filePath(u"home"_qs).toLocal8Bit());
    qputenv("XDG_STATE_HOME", root.path().toLocal8Bit());
    const QApplication application(argc, argv);
    SetUpApplication(u"Quovlet!"_qs);

    CreateProgramFolder(Installation::DefaultProgramFolder(), Installation::DefaultTempFolder(),
                        {GeneratedCourseSource(Sized(18'000, 1'000))});
    const Installation installation(Installation::DefaultProgramFolder(), Installation::DefaultTempFolder());
    StartToLogin(installation);  // The first start adds the game's files to the folder.
    Report("quovlet_start_to_login", MedianMilliseconds(kRuns, [&] { StartToLogin(installation); }), "ms");
    return 0;
}
