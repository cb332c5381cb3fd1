#include <QApplication>
#include <QTimer>

#include "common/debug_log.h"
#include "common/ui/application.h"
#include "common/ui/message_box.h"
#include "game/flow/start_request.h"
#include "game/program/ui/quovlet_program.h"
#include "platform/system/failure.h"
#include "platform/system/standard_input.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/theme.h"

namespace {

/// Our programs hand the password over on standard input, never on the command line.
void ReadPasswordFromInput(StartRequest& request) {
    if (request.AwaitsPassword())
        request.Password = ReadHandedOverLine();
}

void ReportFailure(const std::exception& error) {
    WriteDebugLog(u"Command failed: "_qs + MessageOf(error));
    MessageBox(QApplication::activeWindow(), MessageOf(error), Icon::Critical);
}

}  // namespace

int main(int argc, char** argv) {
    // No exception leaves an event handler: it is shown as a message and the game goes on.
    GuardedApplication application(argc, argv);
    SetUpApplication(u"Quovlet!"_qs);
    QApplication::setApplicationVersion(u"" ZORVANE_VERSION ""_qs);
    QApplication::setWindowIcon(ThemeIcon(u":/art/quovlet.svg"_qs));
    QApplication::setDesktopFileName(u"quovlet"_qs);
    // Screens close before the next one opens.
    QApplication::setQuitOnLastWindowClosed(false);
    SetCommandFailureReporter(ReportFailure);

    StartRequest request = StartRequest::Parse(QApplication::arguments().mid(1));
    ReadPasswordFromInput(request);
    int exitCode = EXIT_FAILURE;
    RunCommand([&] { exitCode = RunQuovlet(std::move(request)); });
    return exitCode;
}
