/*
 * Lets the teacher fill a question's answer pictures and hands the result to Save. Pictures
 * delivered by the staging area and pictures pasted directly meet in Put, which gives them to the
 * selected answer; ShowAnswers then redraws everything from outcome_. The entries of
 * outcome_.Answers and controls_ belong together by index, so an operation that changes the
 * answers must keep their number. Saving and choosing by number both end in Finish, the one place
 * that accepts the dialog.
 */
#include "testmaker/editor/pictures/ui/answer_picture_window.h"

#include <QClipboard>
#include <QGuiApplication>

#include "common/installation.h"
#include "common/ui/save_choice.h"
#include "platform/images/pictures.h"
#include "platform/richtext/clipboard.h"
#include "platform/widgets/layout.h"
#include "testmaker/editor/pictures/ui/paint_program.h"
#include "testmaker/editor/pictures/ui/picture_id_dialogs.h"
#include "testmaker/editor/pictures/ui/staging_area.h"

AnswerPictureWindow::AnswerPictureWindow(QWidget* parent, const Installation& installation,
                                         std::vector<AnswerPicture> answers, QString& imageFolder)
    : QDialog(parent),
      installation_(installation),
      outcome_{.Answers = std::move(answers)},
      staging_(new StagingArea(installation, imageFolder)),
      instructions_(MakeHint(u"Paste or load a picture, or write an equation."_qs, u"instructions"_qs)) {
    NameWindow(this, u"frmAnswerImageSelection"_qs, u"Answer Image Selection"_qs);
    staging_->setMinimumSize(300, 180);
    QCheckBox* secure = MakeCheckBox(u"chkSecure"_qs, u"Secure Images (user can't edit)"_qs);
    const auto save = [this, secure] {
        outcome_.IsSecured = secure->isChecked();
        Finish(outcome_);
    };
    // BuildAnswers fills controls_ and BuildCommands makes editEquation_. Select and ShowAnswers
    // use both, so nothing may be selected before this point.
    Column{
        Grow(BuildAnswers()),
        Grow(Row{Grow(Column{Grow(staging_), instructions_}), BuildCommands()}, 2),
        ButtonRow({MakePrimaryButton(u"cmdSave"_qs, u"&Save and Exit"_qs, {}, save), MakeCancelButton(this)}, {secure}),
    }
        .AttachTo(this);
    secure->setVisible(installation.OfficeEdition());

    staging_->Delivered = [this](const WorkPicture& picture) { Put(picture); };
    // Goes round: with four answers, index 3 is followed by 0.
    staging_->RightClicked = [this] { Select((selected_ + 1) % controls_.size()); };
    staging_->Filled = [this] {
        instructions_->setText(
            u"Select an answer above.  Then click and drag in the staging area on the left to crop the pasted image "
            "to that answer."_qs +
            u"  The space bar takes all of it."_qs);
    };
    // Needs at least one answer, as Selected() reads the entry at this index.
    Select(0);
    resize(940, 640);
}

void AnswerPictureWindow::reject() {
    // An equation still waiting in the staging area counts as work, though no answer has changed
    // yet.
    const bool holdsWork =
        staging_->HoldsUnusedEquation() || std::ranges::any_of(outcome_.Answers, &AnswerPicture::IsChanged);
    if (!holdsWork || ConfirmDiscard(this, u"the changes to the pictures"_qs))
        QDialog::reject();
}

QWidget* AnswerPictureWindow::BuildAnswers() {
    Row row;
    for (size_t index = 0; index < outcome_.Answers.size(); ++index) {
        // Names and labels count from 1, while indexes count from 0.
        const QString number = QString::number(index + 1);
        const AnswerControls answer{new PictureBox(u"imAnswers"_qs + number),
                                    MakeRadioButton(u"optAnswers"_qs + number, u"Answer &"_qs + number),
                                    MakeLabel({}, u"lblAnswersPicNum"_qs + number)};
        answer.Picture->setMinimumSize(110, 80);
        answer.Picture->Clicked = [this, index] { Select(index); };
        connect(answer.Option, &QRadioButton::clicked, this, [this, index] { Select(index); });
        row.Add(Grow(Column{Grow(answer.Picture), Aligned(answer.Option, Qt::AlignHCenter),
                            Aligned(answer.Number, Qt::AlignHCenter)}));
        controls_.push_back(answer);
    }
    QWidget* card = Card(Grow(row));
    // Set only after the card has been built, because Qt shows a widget without a parent as a
    // window of its own.
    for (const AnswerControls& answer : controls_)
        answer.Number->setVisible(installation_.OfficeEdition());
    return card;
}

QWidget* AnswerPictureWindow::BuildCommands() {
    // An equation just written waits in the staging area rather than on the clipboard, and is what the teacher
    // means to paste until it has been used.
    const auto paste = [this] {
        if (staging_->HoldsUnusedEquation())
            return staging_->DeliverAll();
        Put({.Image = PastePictureFromClipboard()});
    };
    // The staging area supplies these buttons, and this window only arranges them. Paste gets
    // another label here to tell it from "Paste to Answer", which skips the cropping.
    const StagingArea::CommandButtons& source = staging_->Commands();
    source.Paste->setText(u"Paste for &Cropping"_qs);
    editEquation_ = MakeButton(u"btnEditAnswerEquation"_qs, u"Edit Answer Equation"_qs, u"document-edit"_qs,
                               [this] { staging_->EditEquation(Selected().Picture.EquationFile); });

    const Column staged{source.Paste,        source.Load,         Space{},  source.NewEquation, source.EditEquation,
                        source.LoadEquation, source.SaveEquation, Stretch{}};
    const Column answers{
        MakeButton(u"cmdPasteToAnswer"_qs, u"Paste to &Answer"_qs, u"edit-paste"_qs, paste),
        MakeButton(u"AddPic"_qs, u"Add &Pictures by ID"_qs, u"insert-image"_qs, [this] { ChooseByIds(); }),
        Space{},
        MakeButton(u"cmdEdit"_qs, u"&Edit Picture"_qs, u"draw-brush"_qs, [this] { EditPicture(); }),
        editEquation_,
        MakeButton(u"btnDeleteSelected"_qs, u"&Delete Selected"_qs, u"edit-delete"_qs, [this] { DeleteSelected(); }),
        MakeButton(u"cmdDelete"_qs, u"Delete All"_qs, u"edit-delete"_qs, [this] { DeleteAll(); }),
        Stretch{},
    };
    return Row{Card(u"Staging Area"_qs, Grow(staged)), Card(u"Answers"_qs, Grow(answers))}.ToWidget();
}

void AnswerPictureWindow::ShowAnswers() {
    for (size_t index = 0; index < controls_.size(); ++index) {
        const AnswerPicture& answer = outcome_.Answers[index];
        controls_[index].Picture->SetPicture(answer.Picture.Image);
        // The second answer reads "2:" followed by its picture's key. An answer without a stored
        // picture shows nothing, even if it has a new one.
        controls_[index].Number->setText(answer.Id.IsBlank() ? QString()
                                                             : u"%1:  %2"_qs.arg(index + 1).arg(answer.Id.Key()));
    }
    // Depends on the selection as well as on the pictures, which is why Select redraws too.
    editEquation_->setEnabled(Selected().Picture.HasEquation());
}

void AnswerPictureWindow::Select(size_t index) {
    selected_ = index;
    // Does not emit clicked, so the connection made in BuildAnswers does not call Select again.
    controls_[index].Option->setChecked(true);
    ShowAnswers();
}

void AnswerPictureWindow::Put(const WorkPicture& picture) {
    // An empty picture must not wipe out the one that the answer has.
    if (picture.IsEmpty())
        return;
    // Takes over the image and the equation file only; the other members of Picture go back to
    // their defaults. Id and Pending still describe the draft, and IsChanged tells Save that
    // Picture has replaced them.
    Selected().Picture = {.Image = picture.Image, .EquationFile = picture.EquationFile};
    Selected().IsChanged = true;
    ShowAnswers();
}

void AnswerPictureWindow::EditPicture() {
    const QImage edited = EditInPaintProgram(this, installation_, Selected().Picture.Image);
    if (edited.isNull())
        return;
    // Reduced to 256 colours first and then to black and white. The dithering turns shades into
    // patterns of dots, which a plain threshold would lose.
    const QImage twoColours = ReducedTo256Colours(edited).convertToFormat(QImage::Format_Mono, Qt::DiffuseDither);
    // The result goes back to the staging area and not to the answer, so that it can be cropped
    // again. The copy on the clipboard is there for "Paste to Answer".
    staging_->StageImage(twoColours);
    QGuiApplication::clipboard()->setImage(twoColours);
}

void AnswerPictureWindow::ChooseByIds() {
    std::vector<PictureId> ids;
    for (const AnswerPicture& answer : outcome_.Answers)
        ids.push_back(answer.Id);
    const std::optional<std::vector<PictureId>> chosen = AskAnswerPictureIds(this, ids);
    if (!chosen)
        return;
    // Built apart from outcome_, so that the teacher's work is still there if Finish does not
    // close the window. It holds numbers only: pictures made in this window are not part of it.
    Outcome outcome;
    for (const PictureId id : *chosen)
        outcome.Answers.push_back({.Id = id, .From = outcome.Answers.size()});
    Finish(outcome);
}

void AnswerPictureWindow::DeleteSelected() {
    // Later answers move up and an empty slot fills the end. With A, B, C, D and B selected, the
    // result is A, C, D and an empty one. C still has From 2 although it is now at index 1, and
    // that is how the correct mark can follow it. The count stays the same, so selected_ remains
    // valid.
    outcome_.Answers.erase(outcome_.Answers.begin() + static_cast<std::ptrdiff_t>(selected_));
    outcome_.Answers.emplace_back();
    ShowAnswers();
}

void AnswerPictureWindow::DeleteAll() {
    const DeleteChoice choice = AskDeleteChoice(this, DeletedThing::AnswerImages);
    if (choice == DeleteChoice::Cancel)
        return;
    // As many empty slots as there are controls, none with a From. The choice travels with them,
    // so that Save learns how far to delete.
    outcome_ = {std::vector<AnswerPicture>(controls_.size()), choice};
    ShowAnswers();
}

void AnswerPictureWindow::Finish(const Outcome& outcome) {
    // The staging area is asked first; if it may not be left, Save is not called. A throw from
    // Save passes through before accept, which keeps the window open.
    if (staging_->MayBeLeft() && Save(outcome))
        accept();
}
