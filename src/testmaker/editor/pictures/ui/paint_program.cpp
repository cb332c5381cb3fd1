/*
 * Runs an external paint program on the teacher's pictures, with the program's location kept in
 * the settings. The two functions that take a single picture share HandOver, which writes it to a
 * temporary GIF and pairs that path with the program; one then just launches it, while the other
 * waits and reads the same file back. For answer pictures the clipboard is used instead, and the
 * program starts without a file. The chooser writes the setting that PaintProgram reads at the
 * next start.
 */
#include "testmaker/editor/pictures/ui/paint_program.h"

#include <QButtonGroup>
#include <QClipboard>
#include <QGuiApplication>

#include "common/installation.h"
#include "common/ui/file_browser.h"
#include "common/ui/message_box.h"
#include "platform/images/pictures.h"
#include "platform/system/failure.h"
#include "platform/system/ini_file.h"
#include "platform/system/processes.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

const QString kSection = u"Graphic"_qs;
const QString kKey = u"Location"_qs;

// Passes MSPaint as the default, so callers have a name to run before the teacher has chosen
// anything.
QString PaintProgram(const Installation& installation) {
    return installation.Setting(kSection, kKey, u"MSPaint"_qs);
}

// Asks with an empty default, because the result of PaintProgram cannot tell a chosen program from
// the fallback.
bool IsChosen(const Installation& installation) {
    return !installation.Setting(kSection, kKey, {}).isEmpty();
}

Failure CannotRun(const ProgramCall& call) {
    return Failure(
        u"The image editing application \"%1\" could not be run.\n\nChoose yours with \"Set Image Editing "
        "Application\" in the window for the description's picture."_qs.arg(call.Program));
}

void Launch(const ProgramCall& call) {
    if (!LaunchProgram(call))
        throw CannotRun(call);
}

/// Writes the copy. Nothing when there is no picture.
std::optional<ProgramCall> HandOver(QWidget* parent, const Installation& installation, const QImage& picture) {
    if (picture.isNull()) {
        MessageBox(parent, u"No image to edit."_qs, Icon::Exclamation);
        return std::nullopt;
    }
    const QString path = installation.TempFile(u"edit.gif"_qs);
    SavePictureFile(picture, path);
    return ProgramCall{PaintProgram(installation), {path}};
}

}  // namespace

void ChoosePaintProgram(QWidget* parent, const Installation& installation) {
    QDialog dialog(parent);
    NameWindow(&dialog, u"SetEditImagePath"_qs, u"Set Edit Image Path"_qs);
    const QFileInfo present(PaintProgram(installation));
    // Starts in the present program's folder if the setting is an absolute path. A bare name such
    // as MSPaint has no folder to show, so /usr/bin is listed instead.
    auto* browser = new FileBrowser(present.isAbsolute() ? present.path() : u"/usr/bin"_qs, {}, QDir::Executable);

    const auto save = [&] {
        // Returning without accept keeps the dialog open, so the setting is never overwritten with
        // an empty path.
        if (browser->SelectedFile().isEmpty())
            return MessageBox(&dialog, u"Please select the program that is to edit your pictures."_qs);
        WriteIniString(installation.SettingsFile(), kSection, kKey, browser->SelectedFile());
        dialog.accept();
    };
    Column{
        MakeParagraph(IsChosen(installation) ? u"Pictures are now edited with: "_qs + present.filePath()
                                             : u"Choose the program that is to edit your pictures."_qs,
                      u"lblProgram"_qs),
        Grow(browser),
        ButtonRow({MakePrimaryButton(u"btnSave"_qs, u"Save"_qs, {}, save), MakeCancelButton(&dialog)}),
    }
        .AttachTo(&dialog);
    dialog.resize(560, 420);
    dialog.exec();
}

void OpenInPaintProgram(QWidget* parent, const Installation& installation, const QImage& picture) {
    if (const std::optional<ProgramCall> call = HandOver(parent, installation, picture))
        Launch(*call);
}

QImage EditInPaintProgram(QWidget* parent, const Installation& installation, const QImage& picture) {
    const std::optional<ProgramCall> call = HandOver(parent, installation, picture);
    if (!call)
        return {};
    // After a failed run the file is not read back, since it would still be the untouched copy and
    // pass for an edited picture.
    if (!RunAndWait(*call).Error.isEmpty())
        throw CannotRun(*call);
    const QImage edited = LoadPictureFile(call->Arguments.front());
    // A null result already means that there was nothing to edit, so an unreadable file has to
    // throw.
    if (edited.isNull())
        throw Failure(u"The edited picture %1 cannot be read."_qs.arg(call->Arguments.front()));
    return edited;
}

void OfferAnswerToPaintProgram(QWidget* parent, const Installation& installation, const std::vector<QImage>& answers) {
    QDialog dialog(parent);
    NameWindow(&dialog, u"FrmOptAnsPic"_qs, u"Answer Picture Choice"_qs);
    QButtonGroup group;
    Column options;
    // Button ids are indexes into the answers, while the labels count from one: index 0 reads
    // "Answer 1". The first is checked from the start, so checkedId is valid as long as there is
    // at least one answer.
    for (int index = 0; index < std::ssize(answers); ++index) {
        auto* option = MakeRadioButton(u"OptPic%1"_qs.arg(index), u"Answer &%1"_qs.arg(index + 1), index == 0);
        group.addButton(option, index);
        options.Add(option);
    }
    Column{
        MakeLabel(u"Which Answer Picture do you want to edit?"_qs),
        Card(options),
        ButtonRow({MakePrimaryButton(u"btnOk"_qs, u"OK"_qs, {}, [&] { dialog.accept(); }), MakeCancelButton(&dialog)}),
    }
        .AttachTo(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The picture goes to the clipboard first, so that it can be pasted as soon as the program is
    // up.
    QGuiApplication::clipboard()->setImage(answers.at(group.checkedId()));
    Launch({PaintProgram(installation)});
}
