/*
 * Starts the program and turns failures into messages and an exit code. main creates the
 * application, checks for a display and sets the failure reporter before it calls Run. Run claims
 * the lock, prepares the installation, shows the main window and stays in the event loop until the
 * program quits. Commands go through RunCommand, whose failures reach ReportFailure.
 */
#include <QApplication>
#include <QTimer>

#include <iostream>

#include "common/debug_log.h"
#include "common/ui/application.h"
#include "common/ui/message_box.h"
#include "database/database_error.h"
#include "database/ui/database_messages.h"
#include "platform/system/clock.h"
#include "platform/system/display.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/theme.h"
#include "testmaker/main_window/start_up.h"
#include "testmaker/main_window/ui/last_window_watch.h"
#include "testmaker/main_window/ui/main_window.h"

namespace {

void ReportFailure(const std::exception& error) {
    WriteDebugLog(u"Command failed: "_qs + MessageOf(error));
    const auto* databaseError = dynamic_cast<const DatabaseError*>(&error);
    if (!databaseError)
        return MessageBox(QApplication::activeWindow(), MessageOf(error), Icon::Critical);
    ShowDatabaseError(QApplication::activeWindow(), *databaseError);
    // A fatal database error ends the event loop. Before exec has started, exit has no effect, and
    // main's initial exit code already says failure.
    if (databaseError->IsFatal())
        QApplication::exit(EXIT_FAILURE);
}

int Run() {
    const CommandSwitches switches(QApplication::arguments().mid(1));
    // Claimed before the installation is touched, so a second start stops early. The lock lives in
    // this variable until Run returns.
    const auto onlyInstance = ClaimOnlyInstance(Installation::DefaultTempFolder());
    Installation installation =
        PrepareInstallation(Installation::DefaultProgramFolder(), Installation::DefaultTempFolder(), switches);
    const SystemClock clock;
    MainWindow window({.Home = installation, .Time = clock, .Switches = switches});
    // With no window left, the program asks what leaving asks and ends; kept, it shows its window again.
    const LastWindowWatch watch([&] {
        RunCommand([&] {
            if (window.Exit())
                QApplication::quit();
            else
                window.showMaximized();
        });
    });
    window.showMaximized();
    // The zero timer fires once the event loop runs. The repaint then draws the window before
    // Start begins its work.
    QTimer::singleShot(0, &window, [&] {
        window.repaint();
        WriteDebugLog(u"Started"_qs);
        RunCommand([&] { window.Start(); });
    });
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    // Qt would abort with advice to reinstall; a teacher at a text console needs to hear what is missing.
    const bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    AllowStartWithoutDisplay();
    const QApplication application(argc, argv);
    // A platform chosen through QT_QPA_PLATFORM, such as offscreen, may need no display, so that
    // start is let through.
    if (!platformChosen && !HasDisplay()) {
        std::cerr << "Tovrel needs a graphical session: start it from the desktop, or in a terminal window there."
                  << std::endl;
        return EXIT_FAILURE;
    }
    SetUpApplication(u"Tovrel Test Maker"_qs);
    QApplication::setApplicationVersion(u"" ZORVANE_VERSION ""_qs);
    QApplication::setWindowIcon(ThemeIcon(u":/art/tovrel.svg"_qs));
    SetCommandFailureReporter(ReportFailure);

    // Stays a failure when Run throws, since the assignment is then skipped.
    int exitCode = EXIT_FAILURE;
    RunCommand([&] { exitCode = Run(); });
    return exitCode;
}
