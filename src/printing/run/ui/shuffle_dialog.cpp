/*
 * Puts a yes or no question in a modal dialog and answers with a flag that only the No button
 * sets.
 */
#include "printing/run/ui/shuffle_dialog.h"

#include "common/ui/help_window.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/window_stack.h"

bool AskShufflePermission(QWidget* parent, int count) {
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmShuffle"_qs, u"Shuffle Answers?"_qs);
    dialog.addAction(MakeAction(
        &dialog, u"actHelp"_qs, u"Help"_qs, [&] { ShowHelp(&dialog, u"printing"_qs); }, {}, Qt::Key_F1));

    // The dialog's own result would not do, because Escape rejects a dialog just as No does, and
    // dismissing it that way must count as permission.
    bool refused = false;
    QLabel* explanation = MakeParagraph(
        u"There are %1 questions that are defaulted to request "
        "permission to shuffle.  These typically have answers in numerical or chronological order.  For further "
        "information press the F1 key and read \"The Shuffle Option\". "_qs.arg(count),
        u"lblshufflecount"_qs);
    explanation->setFixedWidth(420);
    QPushButton* yes = MakePrimaryButton(u"cmdYes"_qs, u"&Yes"_qs, {}, [&] { dialog.accept(); });
    QPushButton* no = MakeButton(u"cmdNo"_qs, u"&No"_qs, {}, [&] {
        refused = true;
        dialog.reject();
    });

    Column{MakeSubheading(u"Do you wish to allow these questions to shuffle?"_qs), explanation, ButtonRow({yes, no})}
        .Spacing(12)
        .AttachTo(&dialog, 20);
    // Ties the window to the size its contents need, which follows from the fixed width of the
    // explanation.
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
    (void)RunProgramDialog(dialog);
    return !refused;
}
