/*
 * Runs a modal-style dialog that pairs a file browser with a preview and hands back the path
 * picked. Selecting a file loads it into the preview; the Import button and a double click share
 * one handler, which accepts the dialog only when a file is selected.
 */
#include "common/ui/image_import.h"

#include "common/ui/file_browser.h"
#include "common/ui/message_box.h"
#include "platform/images/pictures.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/picture_box.h"
#include "platform/widgets/window_stack.h"

QString ShowImageImport(QWidget* parent, QString& folder) {
    const QString patterns =
        u"*.pcx;*.tif;*.bmp;*.dib;*.tga;*.eps;*.wmf;*.gif;*.img;*.wpg;*.jpg;*.jpe;*.dcx;*.pcd;*.png;*.dxf"
        ";*.jpeg;*.tiff;*.emf"_qs;

    QDialog dialog(parent);
    NameWindow(&dialog, u"ImageImport"_qs, u"Import Image"_qs);
    auto* browser = new FileBrowser(folder, patterns.split(u';'));
    auto* preview = new PictureBox(u"imPreview"_qs);
    preview->setMinimumSize(240, 240);

    // With nothing selected the notice shows and the dialog stays open, so an accepted dialog had
    // a selection at that moment.
    const auto import = [&] {
        if (browser->SelectedFile().isEmpty())
            return MessageBox(&dialog, u"No File Selected: Please Click on a File"_qs);
        dialog.accept();
    };
    browser->FileDoubleClicked = import;
    browser->FileSelected = [=] { preview->SetPicture(LoadPictureFile(browser->SelectedFile())); };
    Column{
        Grow(Row{Grow(browser, 2), Grow(Card(u"Preview:"_qs, Grow(preview)))}),
        ButtonRow({MakePrimaryButton(u"cmdImport"_qs, u"Import"_qs, {}, import), MakeCancelButton(&dialog)}),
    }
        .AttachTo(&dialog);
    dialog.resize(780, 420);

    const bool chosen = RunProgramDialog(dialog) == QDialog::Accepted;
    // Written back on cancel too, so browsing without importing still moves the caller's folder.
    folder = browser->Folder();
    return chosen ? browser->SelectedFile() : QString();
}
