/*
 * Sets up what the programs share at start-up, and decides where messages and failures go. A
 * filter over Qt's messages sends library chatter to the debug log and the rest to the handler
 * that was there before; an exception from a command is logged and then shown in a box.
 */
#include "common/ui/application.h"

#include <QApplication>

#include <utility>

#include "common/debug_log.h"
#include "common/ui/message_box.h"
#include "platform/system/failure.h"
#include "platform/system/file_modes.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/focus_return.h"
#include "platform/widgets/screen_fit.h"
#include "platform/widgets/stray_mnemonics.h"
#include "platform/widgets/theme.h"
#include "platform/widgets/waited_program_front.h"

namespace {

QtMessageHandler passedOn = nullptr;

/// The multimedia libraries speak on the terminal of a machine with no sound server, at every start, and a teacher
/// takes that for errors. What the libraries say goes to the debug log; our own words and real failures stay.
bool IsLibraryChatter(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Severity is tested first, so that a critical message is passed on even from a multimedia
    // category.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        return false;
    const QString category = QString::fromLatin1(context.category ? context.category : "");
    // The two text prefixes catch messages that arrive without one of these categories.
    return category.startsWith(u"qt.multimedia"_qs) || category.startsWith(u"qt.speech"_qs) ||
           text.startsWith(u"PulseAudioService:"_qs) || text.startsWith(u"GStreamer"_qs);
}

void QuietLibraryMessages() {
    static bool installed = false;
    // The exchange gives false on the first call and true afterwards. Installing twice would hand
    // our own handler back as the earlier one, and it would then call itself without end.
    if (std::exchange(installed, true))
        return;
    passedOn = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (IsLibraryChatter(type, context, text)) {
            const QString category = QString::fromLatin1(context.category ? context.category : "");
            WriteDebugLog(category.isEmpty() || category == u"default"_qs ? text : category + u": "_qs + text);
        } else if (passedOn) {
            passedOn(type, context, text);
        }
    });
}

}  // namespace

void SetUpApplication(const QString& title) {
    // Comes first, so that whatever the later steps create is already covered.
    KeepNewFilesPrivate();
    SetProgramTitle(title);
    QuietLibraryMessages();
    ApplyTheme();
    ReturnFocusAfterDialogs();
    FitWindowsToTheirScreens();
    DropStrayMnemonics();
    KeepWaitedProgramInFront([](const QString& over) {
        WriteDebugLog(u"The program waited for brought to the front again over %1"_qs.arg(over));
    });
    SetCommandFailureReporter([](const std::exception& error) {
        WriteDebugLog(u"Command failed: "_qs + MessageOf(error));
        MessageBox(nullptr, MessageOf(error), Icon::Critical);
    });
}
