/*
 * Answers the calls of a transfer by passing steps to the progress window, lines to the run's log
 * and the rest to message boxes. The progress window doubles as the parent of the boxes, and a
 * null one is passed on as no parent.
 */
#include "backup/ui/transfer_dialogue.h"

#include "backup/ui/import_results_window.h"
#include "backup/ui/transfer_progress_window.h"
#include "common/ui/input_box.h"

void TransferDialogue::Log(const QString& line) {
    run_.Log.Write(line);
}

void TransferDialogue::Diagnose(const QString& step) {
    run_.Messages.Diagnose(step, progress_);
}

void TransferDialogue::Progress(const QString& operation, const QString& name) {
    if (progress_)
        progress_->ShowStep(operation, name);
}

void TransferDialogue::Inform(const QString& text) {
    // Hidden, the window stays so until one of its Show… calls that begin new work; ShowStep alone
    // does not bring it back.
    if (progress_)
        progress_->hide();
    run_.Messages.Tell(text, Icon::Information);
}

void TransferDialogue::Warn(const QString& text) {
    // Without a progress window a warning goes to standard error even if there is a display, so
    // such a run does not stop at it.
    if (!progress_)
        return run_.Messages.WriteError(text);
    progress_->hide();
    run_.Messages.Tell(text, Icon::Exclamation);
}

bool TransferDialogue::Confirm(const QString& question) {
    run_.Messages.RequireDisplay(question);
    return ::Confirm(progress_, question);
}

OverwriteAnswer TransferDialogue::AskOverwrite(const QString& question) {
    run_.Messages.RequireDisplay(question);
    const int button = CustomMessageBox(progress_, {.Text = question,
                                                    .Title = u"Overwrite"_qs,
                                                    .Symbol = Icon::Question,
                                                    .Captions = {u"&Yes"_qs, u"&No"_qs, u"Yes to &All"_qs},
                                                    .EscapeButton = 2});
    // Buttons count from 1 in the order of the captions. Whatever is neither 1 nor 3 means No,
    // Escape included.
    return button == 1 ? OverwriteAnswer::Yes : button == 3 ? OverwriteAnswer::YesToAll : OverwriteAnswer::No;
}

bool TransferDialogue::ConfirmImport(const ImportPreview& preview) {
    if (ImportResultsWindow(progress_, preview).exec() == QDialog::Accepted)
        return true;
    Inform(u"Nothing was imported."_qs);
    return false;
}

QString TransferDialogue::AskText(const QString& title, const QString& prompt) {
    // A cancelled box and an empty entry both come back as an empty string.
    return InputBox(progress_, prompt, {}, {.Title = title}).value_or(QString());
}
