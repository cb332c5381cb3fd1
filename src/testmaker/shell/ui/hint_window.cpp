/*
 * Shows a hint in a modal window with a box that turns further hints off.
 */
#include "testmaker/shell/ui/hint_window.h"

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "testmaker/shell/hints.h"

void ShowHint(QWidget* parent, Hints& hints, const QString& text, int hintNumber) {
    // This also uses up the hint's turn, so a second call with the same number ends here.
    if (!hints.TakeTurn(hintNumber))
        return;
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmHint"_qs, u"Hint"_qs);
    QLabel* hint = MakeParagraph(QString(text).remove(u'\r'), u"lblHint"_qs);
    hint->setFixedWidth(380);
    QCheckBox* off = MakeCheckBox(u"chkNoHints"_qs, u"&Turn hints off"_qs);
    Column{
        Row{Aligned(MakeIconLabel(u":/art/message_information.svg"_qs, 40), Qt::AlignTop), hint}.Spacing(16),
        ButtonRow({MakePrimaryButton(u"btnOK"_qs, u"OK"_qs, {}, [&] { dialog.accept(); })}, {off}),
    }
        .AttachTo(&dialog);
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
    dialog.exec();
    // Read however the window was closed, so a ticked box counts without OK too.
    if (off->isChecked())
        hints.SetEnabled(false);
}
