/*
 * Lets the user switch the Go On and Stop footer signs on and choose a picture for each. The
 * dialog works on its own copies of the two paths, which the choosers change and show at once.
 * Keep writes the paths and the check box to the options in one edit, so Cancel leaves the
 * settings as they were. The image folder is the caller's string, held by reference, and has to
 * outlive the dialog.
 */
#include "printing/schemes/ui/go_on_stop_dialog.h"

#include <QDir>
#include <QKeyEvent>

#include "common/ui/image_import.h"
#include "common/ui/message_box.h"
#include "platform/images/pictures.h"
#include "platform/widgets/controls.h"
#include "printing/schemes/print_options.h"

namespace {

constexpr QSize kPictureSize{176, 150};

/// A file that cannot be read prints the built-in sign, and so shows it too.
void ShowPicture(QToolButton* frame, PageSign sign, const QString& path) {
    // An empty path stands for the built-in sign and skips the loading. Both that and a failed
    // load leave a null image, which the next lines test.
    const QImage own = path.isEmpty() ? QImage() : LoadPictureFile(path);
    frame->setIcon(QPixmap::fromImage(own.isNull() ? BuiltInPageSign(sign) : own));
    frame->setToolTip(own.isNull() ? u"Standard image"_qs : QDir::toNativeSeparators(path));
}

}  // namespace

GoOnStopDialog::GoOnStopDialog(QWidget* parent, PrintOptions& options, QString& imageFolder)
    : QDialog(parent),
      options_(options),
      imageFolder_(imageFolder),
      goOnPath_(options.Settings().GoOnImagePath),
      stopPath_(options.Settings().StopImagePath),
      enabled_(
          MakeCheckBox(u"chkGoOnStop"_qs, u"Print Go On/Stop images in right footer"_qs, options.Settings().GoOnStop)) {
    NameWindow(this, u"frmGoOnStop"_qs, u"Go On/Stop Images"_qs);
    Column{
        enabled_,
        MakeHint(
            u"This option will print a 'Go On' image in the right footer of all pages of your exam except the last "
            "page, which will have a 'Stop' image."_qs),
        MakeHint(u"To add a 'Stop' image to a page within your exam, go to the Reorder Suite and insert a section "
                 "break.  A section break acts like a regular page break, except that it puts a 'Stop' image on the "
                 "page before the break."_qs),
        Row{Card(PictureChooser(PageSign::GoOn, goOnPath_)), Card(PictureChooser(PageSign::Stop, stopPath_))},
        ButtonRow({MakePrimaryButton(u"cmdOK"_qs, u"OK"_qs, {}, [this] { Keep(); }),
                   MakeButton(u"cmdClose"_qs, u"Cancel"_qs, {}, [this] { reject(); })}),
    }
        .AttachTo(this);
}

void GoOnStopDialog::keyPressEvent(QKeyEvent* event) {
    // Escape keeps the choices as OK does, where QDialog would reject them. The Cancel button
    // still rejects.
    if (event->matches(QKeySequence::Cancel))
        RunCommand([this] { Keep(); });
    else
        QDialog::keyPressEvent(event);
}

// The path is one of the dialog's two path members. The button's lambda holds a reference to it,
// so a temporary or local string must not be passed here.
Column GoOnStopDialog::PictureChooser(PageSign sign, QString& path) {
    const QString name = sign == PageSign::Stop ? u"Stop"_qs : u"GoOn"_qs;
    const QString caption = sign == PageSign::Stop ? u"Stop"_qs : u"Go On"_qs;
    auto* frame = new QToolButton;
    frame->setObjectName(u"im"_qs + name);
    // Keeps the picture out of the tab order. The button below does the same and can take the
    // focus.
    frame->setFocusPolicy(Qt::NoFocus);
    frame->setIconSize(kPictureSize);
    frame->setMinimumSize(kPictureSize.grownBy({8, 8, 8, 8}));
    frame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    frame->setAccessibleName(u"'%1' Image"_qs.arg(caption));
    ShowPicture(frame, sign, path);

    const QString title = u"Choose '%1' Image"_qs.arg(caption);
    QPushButton* choose = MakeButton(u"cmd"_qs + name, title + u"..."_qs, {}, [this, frame, sign, &path] {
        const QString chosen = ShowImageImport(this, imageFolder_);
        // An empty result means that no picture was chosen, so the former path and picture stay.
        if (chosen.isEmpty())
            return;
        path = chosen;
        ShowPicture(frame, sign, path);
    });
    // Clicking the picture clicks the button, so both ways run the same handler.
    connect(frame, &QToolButton::clicked, choose, &QPushButton::click);
    return Column{MakeSubheading(u"'%1' Image:"_qs.arg(caption)), frame, choose};
}

void GoOnStopDialog::Keep() {
    const PrintSettings& stored = options_.Settings();
    // Asks just when a path differs from the stored one while the box is off, since the new
    // picture would then not print. This must come before the edit below, which makes the stored
    // paths equal to the new ones.
    if (!enabled_->isChecked() && (goOnPath_ != stored.GoOnImagePath || stopPath_ != stored.StopImagePath)) {
        const Reply reply = MessageBox(this,
                                       u"You have chosen new Go On/Stop images.\n\n"
                                       "Do you wish to print these Go On/Stop images in the footers of your exam?"_qs,
                                       Buttons::YesNoCancel);
        // Cancel returns to the open dialog with nothing stored. After No, the box stays off but
        // the new paths are still kept.
        if (reply == Reply::Cancel)
            return;
        enabled_->setChecked(reply == Reply::Yes);
    }
    options_.Edit([this](PrintSettings& settings) {
        settings.GoOnStop = enabled_->isChecked();
        settings.GoOnImagePath = goOnPath_;
        settings.StopImagePath = stopPath_;
    });
    accept();
}
