#include "common/ui/save_choice.h"

#include "common/ui/message_box.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/hover_text.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/window_stack.h"

namespace {

struct Wording {
    QString Overwrite;
    QString SaveAsNew;
    QString OverwriteExplanation;
    QString SaveAsNewExplanation;
};

Wording WordingFor(SavedThing thing) {
    switch (thing) {
        case SavedThing::Exam:
            return {u"&Overwrite Existing Exam"_qs, u"Save as &New Exam"_qs, u"This will replace the existing exam."_qs,
                    u"This will save as a new Exam."_qs};
        case SavedThing::Picture:
            return {u"&Overwrite"_qs, u"Save As &New"_qs, u"This will replace the existing picture."_qs,
                    u"This will save as a new Picture."_qs};
        case SavedThing::Question: break;
    }
    return {u"&Overwrite"_qs, u"Save As &New"_qs, u"This will replace the existing question."_qs,
            u"This will save as a new question."_qs};
}

}  // namespace

SaveChoice AskSaveChoice(QWidget* parent, const QString& title, SavedThing thing, bool canOverwrite) {
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmESave"_qs, title);
    SaveChoice choice = SaveChoice::Cancel;
    const auto choose = [&](SaveChoice chosen) {
        return [&, chosen] {
            choice = chosen;
            dialog.accept();
        };
    };

    const Wording wording = WordingFor(thing);
    auto* overwrite =
        MakeButton(u"btnOverwrite"_qs, wording.Overwrite, u"document-save"_qs, choose(SaveChoice::Overwrite));
    auto* saveAsNew =
        MakeButton(u"btnSaveAsNew"_qs, wording.SaveAsNew, u"document-save-as"_qs, choose(SaveChoice::SaveAsNew));
    auto* cancel = MakeCancelButton(&dialog);
    overwrite->setEnabled(canOverwrite);

    QLabel* explanation = MakeHint(u"Please select one of the options above."_qs, u"lblExplanation"_qs);
    explanation->setAlignment(Qt::AlignCenter);
    ShowTextOnHover(overwrite, explanation, wording.OverwriteExplanation);
    ShowTextOnHover(saveAsNew, explanation, wording.SaveAsNewExplanation);
    ShowTextOnHover(cancel, explanation, u"This will cancel your save."_qs);

    Column{Row{overwrite, saveAsNew, cancel}, explanation}.AttachTo(&dialog);
    RunProgramDialog(dialog);
    return choice;
}

bool ConfirmDiscard(QWidget* parent, const QString& work) {
    return MessageBox(parent, u"Discard %1?"_qs.arg(work), Buttons::YesNo, Icon::Question, {}, 2) == Reply::Yes;
}
