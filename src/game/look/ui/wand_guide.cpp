/*
 * Finds the picture for a responder kind and page and shows it in a dialog that blocks until
 * closed, or reports the path that could not be loaded.
 */
#include "game/look/ui/wand_guide.h"

#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "common/ui/message_box.h"
#include "platform/system/paths.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

QString WandGuideFolder(int responderKind) {
    switch (responderKind) {
        case 1: return u"bitmaps/Wand Help"_qs;
        case 2: return u"bitmaps/Wand Help/Small"_qs;
        case 4: return u"bitmaps/Wand Help/VIZE"_qs;
        default: return {};
    }
}

void ShowWandGuide(QWidget* parent, const QString& programFolder, int responderKind, const QString& page) {
    // Kind 2 with page "Join" asks for "bitmaps/Wand Help/Small/Join.bmp" under the program
    // folder.
    const QString path = ResolvePath(programFolder, WandGuideFolder(responderKind) + u'/' + page + u".bmp"_qs);
    const QImage picture(path);
    // The image is null also for a file that exists but cannot be decoded, so that case gets the
    // same message.
    if (picture.isNull()) {
        return MessageBox(parent, u"Unable to display Wand Guide in this situation.  \"%1\" is missing."_qs.arg(path),
                          Icon::Exclamation, u"Quovlet!"_qs);
    }
    QDialog guide(parent);
    NameWindow(&guide, u"frmWandGuide"_qs, u"Quovlet!"_qs);
    auto* image = new QLabel;
    image->setObjectName(u"imgGuide"_qs);
    image->setPixmap(QPixmap::fromImage(picture));
    Column{image, Row{Stretch{}, MakePrimaryButton(u"cmdClose"_qs, u"&Close"_qs, {}, [&] { guide.accept(); })}}
        .AttachTo(&guide);
    guide.exec();
}
