#include <gmock/gmock.h>

#include <QApplication>
#include <QStorageInfo>
#include <QTemporaryDir>

#include "common/ui/application.h"
#include "support/modal_script.h"

int main(int argc, char** argv) {
    // Tests sync thousands of small files, which costs nothing in memory.
    if (qEnvironmentVariableIsEmpty("TMPDIR") && QStorageInfo(u"/dev/shm"_qs).bytesAvailable() > qint64{2} << 30)
        qputenv("TMPDIR", "/dev/shm");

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
    SetUpApplication(u"Tovrel Test Maker"_qs);
    InstallModalScript();
    return RUN_ALL_TESTS();
}
