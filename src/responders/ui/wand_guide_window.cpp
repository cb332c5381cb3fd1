#include "responders/ui/wand_guide_window.h"

#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QUrl>

#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/theme.h"
#include "responders/ui/remote_pictures.h"

namespace {

/// The remote beside what its keys do anywhere in a game.
QPixmap DrawnGuide(ResponderKind kind) {
    QPixmap picture(640, 400);
    picture.fill(Theme::Surface);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPixmap remote = kind == ResponderKind::Clicker ? RemotePictures::Clicker()
                                                          : RemotePictures::Wand(kind == ResponderKind::MiniWand, true);
    painter.drawPixmap(24, 16, remote.scaledToHeight(368, Qt::SmoothTransformation));
    QFont font = painter.font();
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Theme::Text);
    painter.drawText(QRect(220, 24, 400, 32), u"The teacher's remote"_qs);
    font.setPixelSize(16);
    font.setBold(false);
    painter.setFont(font);
    const bool mini = kind == ResponderKind::MiniWand;
    const bool clicker = kind == ResponderKind::Clicker;
    const QStringList lines{
        clicker ? u"J/0  goes on, and chooses"_qs
        : mini  ? u"\u26A1  goes on, and chooses"_qs
                : u"\u25CF  goes on, and chooses"_qs,
        clicker ? u"<<  >>  move left and right"_qs : u"\u25C0  \u25B6  move left and right"_qs,
        clicker ? u"H/8  I/9  move up and down"_qs : u"\u25B2  \u25BC  move up and down"_qs,
        clicker ? u"G/7  opens the teacher's menu"_qs
        : mini  ? u"\u2605  opens the teacher's menu"_qs
                : u"?  opens the teacher's menu"_qs,
        mini ? u"A to D  answer"_qs : u"1 to 6  answer"_qs,
    };
    for (int i = 0; i < int(lines.size()); ++i)
        painter.drawText(QRect(220, 80 + i * 44, 400, 36), Qt::AlignVCenter, lines[i]);
    return picture;
}

}  // namespace

QString GuideFolder(const QString& programFolder, ResponderKind kind) {
    const QString help = QDir(programFolder).filePath(u"bitmaps/Wand Help"_qs);
    if (kind == ResponderKind::MiniWand)
        return help + u"/Small"_qs;
    if (kind == ResponderKind::Clicker)
        return help + u"/VIZE"_qs;
    return help;
}

WandGuideWindow::WandGuideWindow(Guide guide, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint), guide_(std::move(guide)) {
    NameWindow(this, u"frmWandGuide"_qs, tr("Wand Guide"));
    auto* picture = new QLabel;
    picture->setObjectName(u"imgGuide"_qs);
    QPixmap shown(guide_.PicturePath);
    picture->setPixmap(shown.isNull() ? DrawnGuide(guide_.Kind) : shown);
    QPushButton* video = MakeButton(u"btnFlash"_qs, tr("Watch the &Video"), u"media-playback-start"_qs,
                                    [this] { QDesktopServices::openUrl(QUrl(guide_.VideoAddress)); });
    video->setVisible(!guide_.VideoAddress.isEmpty());
    QToolButton* close = MakeIconButton(u"btnClose"_qs, tr("Close"), u"window-close"_qs, [this] { this->close(); });
    Column{Row{video, Stretch{}, close}, picture}.AttachTo(this, kControlSpacing);
}

void WandGuideWindow::TakePress(const AnswerPress& press) {
    if (press.Keypad != guide_.TeacherKeypad)
        return;
    if (guide_.PassOn)
        guide_.PassOn(press);
    QTimer::singleShot(0, this, &QWidget::close);
}

void WandGuideWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return void(close());
    QWidget::keyPressEvent(event);
}
