#include "common/ui/application.h"

#include <QApplication>

#include "common/debug_log.h"
#include "common/ui/message_box.h"
#include "platform/system/failure.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/focus_return.h"
#include "platform/widgets/screen_fit.h"
#include "platform/widgets/stray_mnemonics.h"
#include "platform/widgets/theme.h"

void SetUpApplication(const QString& title) {
    SetProgramTitle(title);
    ApplyTheme();
    ReturnFocusAfterDialogs();
    FitWindowsToTheirScreens();
    DropStrayMnemonics();
    SetCommandFailureReporter([](const std::exception& error) {
        WriteDebugLog(u"Command failed: "_qs + MessageOf(error));
        MessageBox(nullptr, MessageOf(error), Icon::Critical);
    });
}
