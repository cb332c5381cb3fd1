/*
 * Brings what a run has to say either to a message box or to standard error, depending on whether
 * there is a display. WriteError has to be filled in beforehand, since an empty std::function
 * throws when it is called.
 */
#include "backup/ui/run_messages.h"

#include "backup/run/run_failures.h"
#include "database/database_error.h"
#include "database/ui/database_messages.h"

void RunMessages::Tell(const QString& text, Icon icon, QWidget* parent) const {
    if (HasDisplay)
        MessageBox(parent, text, icon);
    else
        WriteError(text);
}

void RunMessages::Diagnose(const QString& step, QWidget* parent) const {
    if (DiagnosticMode)
        Tell(step, Icon::None, parent);
}

void RunMessages::ReportFailure(const std::exception& error) const {
    WriteError(MessageOf(error));
    // The line is already written at this point, so a QuietFailure loses only its box.
    if (!HasDisplay || dynamic_cast<const QuietFailure*>(&error))
        return;
    if (const auto* databaseError = dynamic_cast<const DatabaseError*>(&error))
        ShowDatabaseError(nullptr, *databaseError);
    else
        MessageBox(nullptr, MessageOf(error), Icon::Critical);
}

void RunMessages::RequireDisplay(const QString& question) const {
    if (HasDisplay)
        return;
    throw Failure(question.isEmpty() ? u"This mode needs a display, and there is none."_qs
                                     : u"There is no display on which to ask this question:\n"_qs + question);
}
