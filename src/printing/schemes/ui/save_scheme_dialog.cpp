/*
 * Asks for the name under which the present print settings are to be stored and writes them
 * through PrintSchemeStore. The constructor offers the captions of the existing schemes; OK runs
 * Save, which tidies the typed text and takes one of three ways: the shared scheme, a reserved
 * name that is turned down, or a scheme of the user's own. Both savers load what the store
 * returned into options_ before they accept, so the caller finds the new scheme loaded. A refusal
 * or a No leaves the dialog open.
 */
#include "printing/schemes/ui/save_scheme_dialog.h"

#include <QApplication>

#include "common/ui/message_box.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "printing/schemes/print_options.h"
#include "printing/schemes/scheme_store.h"

namespace {

const QString kSharedNotice = u"This is the default printer scheme shared between all users.  "_qs;

bool MayOverwrite(QWidget* parent, const QString& question) {
    return MessageBox(parent, question, Buttons::YesNo, Icon::Question, {}, 2) == Reply::Yes;
}

}  // namespace

SaveSchemeDialog::SaveSchemeDialog(QWidget* parent, PrintOptions& options)
    : QDialog(parent),
      options_(options),
      name_(MakeComboBox(u"cboPrintOpt"_qs)),
      makeDefault_(MakeCheckBox(u"chkDefaultScheme"_qs, u"Set as &default scheme"_qs)) {
    NameWindow(this, u"frmSavePrintOpt"_qs, u"Save Scheme As"_qs);
    QStringList captions;
    QString chosen;
    for (const PrintSchemeChoice& choice : options.Schemes().Choices) {
        if (choice.Id.IsBlank())
            continue;
        captions << choice.Caption;
        if (choice.Id == options.Scheme())
            chosen = choice.Caption;
    }
    captions.sort(Qt::CaseInsensitive);
    name_->addItems(captions);
    name_->setEditable(true);
    name_->setInsertPolicy(QComboBox::NoInsert);
    // Completion would turn the new name "Quiz" into the old "Quiz 2".
    name_->setCompleter(nullptr);
    // addItems has already selected the first entry, so the loaded scheme is put in its place
    // here. If no listed scheme is the loaded one, chosen is empty, findText gives -1 and the box
    // starts blank.
    name_->setCurrentIndex(name_->findText(chosen));
    name_->lineEdit()->selectAll();
    name_->setMinimumWidth(280);

    Column{
        Form{{u"Scheme &name:"_qs, name_}, {{}, makeDefault_}},
        ButtonRow({MakePrimaryButton(u"cmdOK"_qs, u"&OK"_qs, {}, [this] { Save(); }),
                   MakeButton(u"cmdCancel"_qs, u"&Cancel"_qs, {}, [this] { reject(); })}),
    }
        .AttachTo(this);
}

void SaveSchemeDialog::Save() {
    QString name = name_->currentText().trimmed();
    if (name.endsWith(kDefaultSchemeMark))
        name.chop(kDefaultSchemeMark.size());
    // The mark comes off before the cut, which could otherwise split it and leave a piece in the
    // name. The cut may end just after a space, hence the second trim.
    name = name.left(PrintSchemeStore::kMaxNameLength).trimmed();
    // Tested first, so that this caption reaches SaveShared even if the store counts it among the
    // reserved names.
    if (name == kSharedSchemeCaption) {
        SaveShared();
    } else if (PrintSchemeStore::IsReservedName(name)) {
        QApplication::beep();
        name_->setFocus();
        name_->lineEdit()->selectAll();
    } else {
        SaveOwn(name);
    }
}

void SaveSchemeDialog::SaveOwn(const QString& name) {
    const UserId user = options_.Context().User.Id;
    const PrintSchemeStore store(options_.Context().Course);
    if (store.FindOwn(user, name) &&
        !MayOverwrite(this, u"A printing scheme named %1 already exists.  Do you wish to overwrite it?"_qs.arg(name)))
        return;
    options_.LoadScheme(store.SaveOwn(user, name, options_.Settings(), makeDefault_->isChecked()));
    accept();
}

void SaveSchemeDialog::SaveShared() {
    // Checked before the question, so that nobody confirms an overwrite that is then refused.
    if (!options_.Context().User.IsAdministrator) {
        MessageBox(this,
                   kSharedNotice +
                       u"Only administrators are allowed to change the default printer scheme.\n\n"
                       "Give your scheme its own name by typing a name into the 'Scheme name' box."_qs,
                   Icon::Exclamation);
        return;
    }
    if (!MayOverwrite(this,
                      kSharedNotice +
                          u"If you change this scheme, any user that has not set their own default printer scheme "
                          "will use these settings by default.\n\n"
                          "Are you sure you wish to overwrite the shared default printer scheme?"_qs))
        return;
    options_.LoadScheme(PrintSchemeStore(options_.Context().Course).SaveShared(options_.Settings()));
    accept();
}
