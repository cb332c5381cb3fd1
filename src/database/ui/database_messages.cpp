/*
 * Picks the critical icon for a fatal error, the exclamation icon otherwise, and shows details in
 * a second box.
 */
#include "database/ui/database_messages.h"

#include "common/ui/message_box.h"
#include "database/database_error.h"

void ShowDatabaseError(QWidget* parent, const DatabaseError& error) {
    MessageBox(parent, MessageOf(error), error.IsFatal() ? Icon::Critical : Icon::Exclamation);
    if (!error.Details().isEmpty())
        MessageBox(parent, error.Details(), Icon::Information);
}
