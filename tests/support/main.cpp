#include <gmock/gmock.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <memory>

#include "common/ui/application.h"
#include "support/modal_script.h"

namespace {

/// The variable that tells a test's children (a death test run again, a program that a journey starts) the folder of
/// the run that they belong to.
constexpr const char* kRunFolderVariable = "ZORVANE_TEST_RUN_FOLDER";

/// The start of the name of each run's own temporary folder; the process that made it follows.
const QString kRunFolderPrefix = u"zorvane-test-run-"_qs;

/// Removes the folders of earlier runs whose process is gone: one killed, by a timeout or by hand, or one that
/// crashed, could not remove its own.
void RemoveFoldersOfEndedRuns(const QString& temporary) {
    static const QRegularExpression runFolder(u"^"_qs + QRegularExpression::escape(kRunFolderPrefix) + u"(\\d+)-"_qs);
    const QDir folder(temporary);
    for (const QString& name : folder.entryList({kRunFolderPrefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QRegularExpressionMatch match = runFolder.match(name);
        bool number = false;
        const pid_t process = match.hasMatch() ? match.captured(1).toInt(&number) : 0;
        // A process that still runs, or that may (another user's), keeps its folder.
        if (!number || process <= 0 || process == getpid() || kill(process, 0) == 0 || errno != ESRCH)
            continue;
        QDir(folder.filePath(name)).removeRecursively();
    }
}

/// The program whose windows a suite's tests open, found from the suite's name ("game_polls_tests"): each goes by that
/// program's name, as the running program does, so that its boxes carry the title the teacher sees.
QString ProgramTitleOfSuite(const QString& suite) {
    if (suite.startsWith(u"game_"_qs) || suite.startsWith(u"responders_"_qs))
        return u"Quovlet!"_qs;
    if (suite.startsWith(u"backup_"_qs))
        return u"Zorvane Backup and Restore System"_qs;
    return u"Tovrel Test Maker"_qs;
}

}  // namespace

int main(int argc, char** argv) {
    // Tests sync thousands of small files, which costs nothing in memory.
    if (qEnvironmentVariableIsEmpty("TMPDIR") && QStorageInfo(u"/dev/shm"_qs).bytesAvailable() > qint64{2} << 30)
        qputenv("TMPDIR", "/dev/shm");

    // Everything that the run puts in the temporary folder goes into one folder of its own, which goes with all it
    // holds when the run ends: what its children leave there too, those that end at once (death tests, children that
    // exit without unwinding) and those that a test kills. A child of the run keeps to its parent's folder.
    std::unique_ptr<QTemporaryDir> run;
    if (qEnvironmentVariableIsEmpty(kRunFolderVariable)) {
        const QString temporary = QDir::tempPath();
        RemoveFoldersOfEndedRuns(temporary);
        run = std::make_unique<QTemporaryDir>(
            QDir(temporary).filePath(kRunFolderPrefix + QString::number(getpid()) + u"-XXXXXX"_qs));
        if (run->isValid()) {
            // As the system's temporary folder is: tests that work as another user than root make folders there too.
            if (geteuid() == 0)
                std::ignore = chmod(qPrintable(run->path()), 01777);
            qputenv(kRunFolderVariable, run->path().toLocal8Bit());
            qputenv("TMPDIR", run->path().toLocal8Bit());
        }
    }

    // No test may reach a real display or the files of whoever runs it.
    const QTemporaryDir sandbox;
    // ZORVANE_TEST_PLATFORM may name an offscreen screen of another size, to see windows on it.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("ZORVANE_TEST_PLATFORM", u"offscreen"_qs).toLocal8Bit());
    qunsetenv("ZORVANE_HOME");
    for (const char* variable : {"XDG_DATA_HOME", "XDG_STATE_HOME", "XDG_CONFIG_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, sandbox.path().toLocal8Bit());

    testing::InitGoogleMock(&argc, argv);
    // The offscreen platform complains about every window.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        if (!text.startsWith(u"This plugin does not support"))
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    QApplication application(argc, argv);
    SetUpApplication(ProgramTitleOfSuite(QCoreApplication::applicationName()));
    InstallModalScript();
    return RUN_ALL_TESTS();
}
