/*
 * Turns the autosave's failure signal into a message box; `host` is the connection's context, so
 * its destruction ends the connection.
 */
#include "game/flow/ui/autosave_notice.h"

#include <QWidget>

#include "common/ui/message_box.h"
#include "game/flow/autosave.h"

void TellOfAutosaveFailures(AutosaveKeeper& autosave, QWidget& host) {
    QObject::connect(
        &autosave, &AutosaveKeeper::CannotSave, &host,
        [&host](const QString& problem) { MessageBox(&host, problem, Icon::Exclamation); }, Qt::QueuedConnection);
}
