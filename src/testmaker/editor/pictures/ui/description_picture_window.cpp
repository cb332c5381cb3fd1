/*
 * Makes a single picture, moving it from the staging area or the clipboard to the side that is
 * kept. outcome_ holds the state: Keep replaces its picture, Delete empties it, and ShowKept
 * brings the display and buttons into line. The window starts empty, and ShowPresent puts in the
 * existing picture without counting it as a change. Choosing a stored number passes by outcome_
 * and goes straight to Finish.
 */
#include "testmaker/editor/pictures/ui/description_picture_window.h"

#include "common/installation.h"
#include "common/ui/save_choice.h"
#include "database/open_course.h"
#include "platform/richtext/clipboard.h"
#include "platform/widgets/layout.h"
#include "testmaker/editor/pictures/ui/paint_program.h"
#include "testmaker/editor/pictures/ui/picture_id_dialogs.h"
#include "testmaker/editor/pictures/ui/staging_area.h"

DescriptionPictureWindow::DescriptionPictureWindow(QWidget* parent, const OpenCourse& course, const QString& title,
                                                   QString& imageFolder)
    : QDialog(parent),
      course_(course),
      staging_(new StagingArea(course.Home(), imageFolder)),
      kept_(new PictureBox(u"keptPicture"_qs)),
      number_(MakeLabel({}, u"lblDescriptpicnum"_qs)),
      instructions_(MakeHint(u"Paste or load a picture, or write an equation."_qs, u"lblInstructions"_qs)),
      secure_(MakeCheckBox(u"chkSecure"_qs, u"Secure Image (user can't edit)"_qs)) {
    NameWindow(this, u"frmDescriptionImageSelection"_qs, title);
    save_ = MakePrimaryButton(u"cmdSave"_qs, u"&Save and Exit"_qs, {}, [this] {
        outcome_.IsSecured = secure_->isChecked();
        Finish(outcome_);
    });
    // BuildAreas makes transfer_, and BuildCommands makes editEquation_ and delete_. The lines
    // below and ShowKept use them, so they have to come later.
    Column{
        Grow(BuildAreas()),
        instructions_,
        BuildCommands(),
        ButtonRow({save_, MakeCancelButton(this)}, {secure_}),
    }
        .AttachTo(this);
    // Set once the layout has given the box a parent; without one, Qt would show it as a separate
    // window.
    secure_->setVisible(course.Home().OfficeEdition());
    number_->setVisible(course.Home().OfficeEdition());

    staging_->Delivered = [this](const WorkPicture& picture) { Keep(picture); };
    staging_->Filled = [this] {
        // The arrow has nothing to take until the staging area has been filled.
        transfer_->setEnabled(true);
        instructions_->setText(u"Click and drag in the staging area on the left to crop the pasted image."_qs +
                               u"  The arrow takes all of it."_qs);
    };
    transfer_->setEnabled(false);
    ShowPresent({}, {});
    resize(900, 640);
}

void DescriptionPictureWindow::ShowPresent(const WorkPicture& picture, PictureId id) {
    // IsChanged stays as it is, so closing the window straight away asks nothing.
    outcome_.Picture = picture;
    number_->setText(id.IsBlank() ? QString() : id.Key());
    // With no picture there is nothing to save yet; Keep enables the button later.
    save_->setEnabled(!picture.IsEmpty());
    ShowKept();
}

void DescriptionPictureWindow::reject() {
    // An equation not yet taken over counts as work, even while the kept picture is unchanged.
    const bool holdsWork = staging_->HoldsUnusedEquation() || outcome_.IsChanged;
    if (!holdsWork || ConfirmDiscard(this, u"the changes to the picture"_qs))
        QDialog::reject();
}

QWidget* DescriptionPictureWindow::BuildAreas() {
    transfer_ = MakeIconButton(u"btnTransfer"_qs, u"Take the whole picture"_qs, u"go-next"_qs,
                               [this] { staging_->DeliverAll(); });
    transfer_->setAutoRaise(false);
    transfer_->setMinimumSize(40, 120);
    staging_->setMinimumSize(300, 180);
    kept_->setMinimumSize(300, 180);
    return Row{
        Grow(Column{MakeSubheading(u"Left Staging Area"_qs, u"lblLeft"_qs), Grow(staging_)}),
        transfer_,
        Grow(Column{Row{MakeSubheading(u"Right Staging Area"_qs, u"lblRight"_qs), Stretch{}, number_}, Grow(kept_)}),
    }
        .ToWidget();
}

QWidget* DescriptionPictureWindow::BuildCommands() {
    // Goes straight to the side that is kept, without passing through the staging area.
    const auto paste = [this] { Keep({.Image = PastePictureFromClipboard()}); };
    const StagingArea::CommandButtons& source = staging_->Commands();
    editEquation_ = MakeButton(u"btnEditDescEquation"_qs, u"Edit Description Equation"_qs, u"document-edit"_qs,
                               [this] { staging_->EditEquation(outcome_.Picture.EquationFile); });
    delete_ = MakeButton(u"cmdDeleteDesc"_qs, u"&Delete Description Image"_qs, u"edit-delete"_qs, [this] { Delete(); });

    const Column pictures{
        source.Paste,
        source.Load,
        MakeButton(u"cmdEdit"_qs, u"&Edit Picture"_qs, u"draw-brush"_qs, [this] { EditPicture(); }),
        MakeButton(u"btnSetImagePath"_qs, u"Set Image Editing Application"_qs, u"configure"_qs,
                   [this] { ChoosePaintProgram(this, course_.Home()); }),
    };
    const Column equations{source.NewEquation, source.EditEquation, source.LoadEquation, source.SaveEquation};
    const Column result{
        MakeButton(u"cmdDescription"_qs, u"&Paste to Description"_qs, u"edit-paste"_qs, paste),
        MakeButton(u"AddPic"_qs, u"Add Picture By &ID Number"_qs, u"insert-image"_qs, [this] { ChooseById(); }),
        editEquation_,
        delete_,
    };
    return Row{Grow(Card(u"Picture"_qs, pictures)), Grow(Card(u"Equation"_qs, equations)),
               Grow(Card(u"Picture to Keep"_qs, result))}
        .ToWidget();
}

void DescriptionPictureWindow::ShowKept() {
    kept_->SetPicture(outcome_.Picture.Image);
    // Equations can be edited only where the kept picture brought its equation file along.
    editEquation_->setEnabled(outcome_.Picture.HasEquation());
    delete_->setEnabled(!outcome_.Picture.IsEmpty());
}

void DescriptionPictureWindow::Keep(const WorkPicture& picture) {
    // An empty picture leaves the kept one alone; removing it is left to Delete.
    if (picture.IsEmpty())
        return;
    // The whole WorkPicture is taken, including its equation file, so that the equation can be
    // edited again.
    outcome_.Picture = picture;
    outcome_.IsChanged = true;
    save_->setEnabled(true);
    ShowKept();
}

void DescriptionPictureWindow::Delete() {
    outcome_.Deletion = AskDescriptionDeletion(this);
    if (outcome_.Deletion != DeleteChoice::Cancel) {
        // save_ is not touched. Delete can be pressed only while there is a picture, and
        // ShowPresent and Keep enable saving whenever there is one, so the deletion can be saved.
        outcome_.Picture = {};
        ShowKept();
    }
}

void DescriptionPictureWindow::ChooseById() {
    // A blank number means that none was chosen. Otherwise a new outcome carries the number alone,
    // with an empty picture and IsChanged false. outcome_ keeps the teacher's work in case Save
    // refuses.
    if (const PictureId id = AskPictureId(this, course_.Folder()); !id.IsBlank())
        Finish({.Stored = id});
}

void DescriptionPictureWindow::EditPicture() {
    const WorkPicture& staged = staging_->Staged();
    // The staged picture comes first, and the kept one serves only when nothing is staged. No
    // picture is handed back here, unlike in the window for answers.
    OpenInPaintProgram(this, course_.Home(), staged.IsEmpty() ? outcome_.Picture.Image : staged.Image);
}

void DescriptionPictureWindow::Finish(const Outcome& outcome) {
    // Save is called only if the staging area may be left, and the window closes only if Save
    // returns true.
    if (staging_->MayBeLeft() && Save(outcome))
        accept();
}

DeleteChoice AskDescriptionDeletion(QWidget* parent) {
    // Offers the choices used for answer images, under a title of its own.
    return AskDeleteChoice(parent, DeletedThing::AnswerImages, u"Delete Description Picture"_qs);
}
