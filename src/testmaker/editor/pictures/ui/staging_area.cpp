/*
 * Fills the area that pictures are cropped from, by pasting, loading a file or typesetting an
 * equation, and hands the result to the owning window. The sources all end in Stage, which shows
 * the picture and calls Filled; crops and whole pictures leave through Deliver. A flag marks an
 * edited equation until it is delivered, saved to an archive or replaced by different contents,
 * and MayBeLeft asks before it is lost.
 */
#include "testmaker/editor/pictures/ui/staging_area.h"

#include <QFileInfo>

#include "common/installation.h"
#include "common/ui/file_dialogs.h"
#include "common/ui/image_import.h"
#include "common/ui/message_box.h"
#include "common/ui/save_choice.h"
#include "platform/richtext/clipboard.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/widgets/controls.h"
#include "testmaker/editor/pictures/ui/equation_dialog.h"

namespace {

const QString kLoadTitle = u"Load Equation from archive"_qs;
const QString kSaveTitle = u"Save equation to archive"_qs;

QString AskArchivePath(QWidget* parent, const QString& folder) {
    for (;;) {
        const QString path = ShowSaveDialog(parent, u"Save Current Equation in Binary File Archive"_qs,
                                            u"Binary (*.bin)"_qs, folder, u"bin"_qs);
        // The empty path is tested first, so that a cancelled dialog does not lead to the question
        // about the extension. Answering no to that question opens the dialog again.
        if (path.isEmpty() || path.endsWith(u".bin", Qt::CaseInsensitive) ||
            Confirm(parent,
                    u"You gave your file an extension other than \".BIN\".\nAre you sure you want to do that?"_qs,
                    u"CONFIRM FILE EXTENSION"_qs))
            return path;
    }
}

}  // namespace

// The commands read staged_ when pressed, not while the buttons are made; at that point staged_ is
// not constructed yet, as it is declared after buttons_. A new equation is an empty one sent
// through the same path as a stored one.
StagingArea::StagingArea(const Installation& installation, QString& imageFolder)
    : CropView(u"stagingArea"_qs),
      installation_(installation),
      imageFolder_(imageFolder),
      buttons_{
          MakeButton(u"cmdCopy"_qs, u"Paste For &Cropping"_qs, u"edit-paste"_qs, [this] { Paste(); }),
          MakeButton(u"cmdLoad"_qs, u"&Load New Image"_qs, u"document-open"_qs, [this] { Load(); }),
          MakeButton(u"btnNewEquation"_qs, u"&New Equation"_qs, u"insert-math-expression"_qs,
                     [this] { EditEquation(EquationToBytes({})); }),
          MakeButton(u"btnEditCropEquation"_qs, u"Edit Cropping Equation"_qs, u"document-edit"_qs,
                     [this] { EditEquation(staged_.EquationFile); }),
          MakeButton(u"btnOldEquation"_qs, u"Load Equation"_qs, u"document-open"_qs, [this] { LoadEquation(); }),
          MakeButton(u"btnSaveCurrent"_qs, u"Save Equation"_qs, u"document-save-as"_qs, [this] { SaveEquation(); }),
      } {
    setAccessibleName(u"Staging area"_qs);
    // There is nothing to crop until Stage enables the view.
    setEnabled(false);
    buttons_.EditEquation->setEnabled(false);
    Chosen = [this](QRect pixels) { Crop(pixels); };
}

bool StagingArea::MayBeLeft() {
    return !holdsUnusedEquation_ ||
           ConfirmDiscard(window(), u"the equation in the staging area, which you have not used yet"_qs);
}

void StagingArea::StageImage(const QImage& image) {
    // Passing on the same equation bytes also keeps the unused flag alive in Stage.
    Stage({.Image = image, .EquationFile = staged_.EquationFile});
}

void StagingArea::EditEquation(const QByteArray& equationFile) {
    const std::optional<Equation> stored = EquationFromBytes(equationFile);
    if (!stored)
        return MessageBox(window(), u"This file is NOT a valid binary equation file!"_qs, Icon::Critical, kLoadTitle);
    if (const std::optional<Equation> equation = ShowEquationDialog(window(), *stored)) {
        Stage({.Image = TypesetEquation(*equation).Image, .EquationFile = EquationToBytes(*equation)});
        // Set after Stage, which clears the flag when the equation's bytes differ from those
        // staged before.
        holdsUnusedEquation_ = true;
    }
}

void StagingArea::Stage(WorkPicture picture) {
    // Has to run before the move, as it compares the new equation with the old one. It can clear
    // the flag but never set it: touched-up pixels with the same equation keep it, another picture
    // drops it.
    holdsUnusedEquation_ &= picture.EquationFile == staged_.EquationFile;
    staged_ = std::move(picture);
    SetPicture(staged_.Image);
    setEnabled(true);
    setFocus();
    buttons_.EditEquation->setEnabled(staged_.HasEquation());
    // The owner must have assigned Filled and Delivered by now, since calling an empty
    // std::function throws.
    Filled();
    // A vector picture cannot be cropped, so it is delivered whole at once.
    if (staged_.IsVector())
        DeliverAll();
}

void StagingArea::Deliver(const WorkPicture& picture) {
    // Covers a DeliverAll before anything is staged, and keeps the flag when nothing is handed
    // over.
    if (picture.IsEmpty())
        return;
    holdsUnusedEquation_ = false;
    Delivered(picture);
}

void StagingArea::Paste() {
    const QImage image = PastePictureFromClipboard();
    if (image.isNull())
        return MessageBox(window(), u"Could not paste clipboard data."_qs);
    StageImage(image);
}

void StagingArea::Load() {
    const QString path = ShowImageImport(window(), imageFolder_);
    if (path.isEmpty())
        return;
    WorkPicture picture = LoadWorkPicture(path);
    // The message depends on the extension. A damaged .png, or a file without an extension, is
    // reported as unreadable, while photo.webp is reported as being in the WEBP format. Either way
    // the throw comes before Stage, so the picture staged earlier stays.
    if (picture.IsEmpty()) {
        static const QStringList kRead{u"GIF"_qs, u"PNG"_qs,  u"JPG"_qs, u"JPE"_qs, u"JPEG"_qs, u"BMP"_qs, u"DIB"_qs,
                                       u"TIF"_qs, u"TIFF"_qs, u"TGA"_qs, u"PCX"_qs, u"WMF"_qs,  u"EMF"_qs};
        const QString format = QFileInfo(path).suffix().toUpper();
        const QString what =
            format.isEmpty() || kRead.contains(format)
                ? u"%1 cannot be read as a picture."_qs.arg(path)
                : u"%1 is a picture in the %2 format, which this program cannot read."_qs.arg(path, format);
        throw Failure(what + u"\n\nGIF, PNG, JPEG, BMP, TIFF, TGA, PCX, WMF and EMF files can be used."_qs);
    }
    Stage(std::move(picture));
}

void StagingArea::Crop(QRect pixels) {
    if (staged_.IsVector())
        return MessageBox(window(), u"Vector images may not be cropped."_qs, Icon::Information);
    Deliver(staged_.Cropped(pixels));
}

void StagingArea::LoadEquation() {
    const QString path = ShowOpenDialog(window(), u"Open Existing Binary Equation File"_qs,
                                        u"Binary (*.bin *.equ);;All files (*)"_qs, ArchiveFolder());
    if (path.isEmpty())
        return;
    try {
        // Reading may throw a Failure, which is shown here under the archive's title; contents
        // that are no equation are reported by EditEquation itself.
        EditEquation(ReadFileBytes(path));
    } catch (const Failure& failure) {
        MessageBox(window(), MessageOf(failure), Icon::Critical, kLoadTitle);
    }
}

void StagingArea::SaveEquation() {
    if (!staged_.HasEquation())
        return MessageBox(window(), u"There is no equation in the staging area to save."_qs, Icon::Critical,
                          kSaveTitle);
    try {
        if (const QString path = AskArchivePath(window(), CreateFolderPath(ArchiveFolder())); !path.isEmpty()) {
            WriteFileBytes(path, staged_.EquationFile);
            // Reached only when the write did not throw, so after a failed save the equation still
            // counts as unused.
            holdsUnusedEquation_ = false;
        }
    } catch (const Failure& failure) {
        MessageBox(window(), MessageOf(failure), Icon::Critical, kSaveTitle);
    }
}

QString StagingArea::ArchiveFolder() const {
    return installation_.ProgramFile(u"equatns"_qs);
}
