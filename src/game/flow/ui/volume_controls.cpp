#include "game/flow/ui/volume_controls.h"

#include <QStandardPaths>
#include <QWidget>

#include "common/ui/message_box.h"
#include "platform/system/processes.h"

void OpenVolumeControls(QWidget& window) {
    const QString program = QStandardPaths::findExecutable(u"pavucontrol"_qs);
    if (program.isEmpty()) {
        return MessageBox(&window, u"No volume control is installed. Install pavucontrol to set the volume here."_qs,
                          Icon::Exclamation, u"Quovlet!"_qs);
    }
    window.hide();
    const ProgramOutcome outcome = RunAndWait({program});
    window.show();
    if (!outcome.Error.isEmpty())
        MessageBox(&window, outcome.Error, Icon::Exclamation, u"Quovlet!"_qs);
}
