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

namespace {

constexpr int kRuns = 7;

QString BuiltProgram(const QString& name) {
    const QString path = QCoreApplication::applicationDirPath() + u"/../bin/"_qs + name;
    if (!QFile::exists(path))
        throw Failure(u"Build %1 first."_qs.arg(name));
    return path;
}

/// From the start of the process until Quovlet logs that its login window is up and its event loop runs.
void StartToLogin(const Installation& installation) {
    const QString logs = installation.ProgramFile(u"logs"_qs);
    DeleteFolderTree(logs);
    QProcess quovlet;
    quovlet.start(BuiltProgram(u"quovlet"_qs), {u"/LOG"_qs});
    while (!TryReadFileBytes(ListFiles(logs).value(0)).value_or("").contains("Login shown")) {
        if (quovlet.waitForFinished(1))
            throw Failure(u"Quovlet ended early."_qs);
    }
    quovlet.kill();
    quovlet.waitForFinished();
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
                        {GeneratedCourseSource()});
    const Installation installation(Installation::DefaultProgramFolder(), Installation::DefaultTempFolder());
    StartToLogin(installation);  // The first start adds the game's files to the folder.
    Report("quovlet_start_to_login", MedianMilliseconds(kRuns, [&] { StartToLogin(installation); }), "ms");
    return 0;
}
