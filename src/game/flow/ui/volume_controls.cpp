#include "game/flow/ui/volume_controls.h"

#include <QStandardPaths>
#include <QWidget>

#include "common/ui/message_box.h"
#include "platform/system/processes.h"
#include "responders/responder_hub.h"

void OpenVolumeControls(QWidget& window) {
    const QString program = QStandardPaths::findExecutable(u"pavucontrol"_qs);
    if (program.isEmpty()) {
        return MessageBox(&window, u"No volume control is installed. Install pavucontrol to set the volume here."_qs,
                          Icon::Exclamation, u"Quovlet!"_qs);
    }
    ProgramOutcome outcome;
    {
        // The teacher's keys and clicks pressed meanwhile were meant for the volume controls, not for the window that
        // comes back, and the game's clocks stand. The window is back before they end, so that what the toolkit held
        // back meanwhile comes straight after, however long the window takes to show.
        const ResponderHub::StandingAside aside(u"the volume controls"_qs, window.objectName());
        window.hide();
        outcome = RunAndWait({program});
        window.show();
    }
    if (!outcome.Error.isEmpty())
        MessageBox(&window, outcome.Error, Icon::Exclamation, u"Quovlet!"_qs);
}
