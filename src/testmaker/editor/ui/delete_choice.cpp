/*
 * Asks in a modal dialog whether to delete something only here or everywhere. WordingOf supplies
 * the texts for the kind of thing, and AskDeleteChoice builds the dialog, runs it and turns the
 * checked button into the answer. The wider choice needs a second confirmation before the dialog
 * closes.
 */
#include "testmaker/editor/ui/delete_choice.h"

#include <QRadioButton>

#include "common/ui/message_box.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

struct DeleteWording {
    QString Heading;
    QString Here;
    QString Everywhere;
};

DeleteWording WordingOf(DeletedThing thing) {
    switch (thing) {
        case DeletedThing::Image:
            return {u"Delete Image"_qs, u"Delete Image only from current question"_qs,
                    u"Delete Image from entire database"_qs};
        case DeletedThing::AnswerImages:
            return {u"Delete Answer Images"_qs, u"Delete Images only from current question"_qs,
                    u"Delete Images from entire database"_qs};
        default:
            return {u"Delete Question"_qs, u"Delete Question only from current exam"_qs,
                    u"Delete Question from entire database"_qs};
    }
}

}  // namespace

DeleteChoice AskDeleteChoice(QWidget* parent, DeletedThing thing, const QString& title) {
    const DeleteWording wording = WordingOf(thing);
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmDelete"_qs, title.isEmpty() ? u"Deletion"_qs : title);

    // Checked at the start, so that pressing OK at once takes the narrower deletion.
    auto* here = MakeRadioButton(u"optDelete0"_qs, wording.Here, true);
    auto* everywhere = MakeRadioButton(u"optDelete1"_qs, wording.Everywhere);
    // The handler captures local variables by reference, which holds because exec below returns
    // before they go out of scope. If the warning is declined the dialog stays open, and the user
    // can still choose the other option or cancel.
    auto* ok = MakePrimaryButton(u"btnOK"_qs, u"OK"_qs, {}, [&] {
        const QString warning =
            u"Are you sure you want to delete the question from the database?\n\n"
            "This will permanently remove the question."_qs;
        // No is the default: Enter must not remove a question for good.
        if (here->isChecked() || MessageBox(&dialog, warning, Buttons::YesNo, Icon::Critical, {}, 2) == Reply::Yes)
            dialog.accept();
    });
    Column{
        MakeHeading(wording.Heading, u"lblDelete"_qs),
        Card(Column{here, everywhere}),
        ButtonRow({ok, MakeCancelButton(&dialog)}),
    }
        .AttachTo(&dialog);

    // Cancel, Escape and closing the window all end up here.
    if (dialog.exec() != QDialog::Accepted)
        return DeleteChoice::Cancel;
    return here->isChecked() ? DeleteChoice::Here : DeleteChoice::Everywhere;
}
