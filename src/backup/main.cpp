/*
 * Sets up the process and the Qt application, then hands the arguments and the services a run
 * needs to RunHennsvik, whose result becomes the exit code.
 */
#include <QApplication>

#include <iostream>

#include "backup/ui/hennsvik.h"
#include "common/installation.h"
#include "common/ui/application.h"
#include "platform/system/clock.h"
#include "platform/system/display.h"
#include "platform/system/freed_memory.h"
#include "platform/widgets/theme.h"

namespace {

// At the end of the input this gives an empty string.
QString ReadInputLine() {
    std::string line;
    std::getline(std::cin, line);
    return QString::fromStdString(line);
}

void WriteErrorLine(const QString& line) {
    std::cerr << line.toStdString() << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    KeepFreedMemoryForReuse();
    // Must come before QApplication, whose constructor already picks and loads the platform
    // plugin.
    AllowStartWithoutDisplay();
    const QApplication application(argc, argv);
    SetUpApplication(u"Zorvane Backup and Restore System"_qs);
    QApplication::setApplicationVersion(u"" ZORVANE_VERSION ""_qs);
    QApplication::setWindowIcon(ThemeIcon(u":/art/hennsvik.svg"_qs));
    // One page closes before the next opens.
    QApplication::setQuitOnLastWindowClosed(false);

    // Declared here so that it outlives the whole run, as RunLog keeps a reference to it.
    const SystemClock clock;
    // The program's name is cut off, as BackupCommandLine does not expect it.
    return RunHennsvik(QApplication::arguments().mid(1), {.HasDisplay = HasDisplay(),
                                                          .TempFolder = Installation::DefaultTempFolder(),
                                                          .Time = clock,
                                                          .ReadPassword = ReadInputLine,
                                                          .WriteError = WriteErrorLine});
}
