#include "platform/widgets/picture_box.h"

#include "platform/widgets/theme.h"

PictureBox::PictureBox(const QString& name) {
    setObjectName(name);
    setMinimumSize(60, 48);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void PictureBox::SetPicture(const QImage& picture) {
    picture_ = picture;
    scaled_ = {};
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Theme::Border);
    painter.setBrush(picture_.isNull() ? Theme::Window : Theme::Surface);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (picture_.isNull()) {
        painter.setPen(Theme::MutedText);
        painter.drawText(rect(), Qt::AlignCenter, u"No picture"_qs);
        return;
    }

    const QRect target = PictureRect();
    if (const QSize dots = target.size() * devicePixelRatio(); scaled_.size() != dots)
        scaled_ = picture_.scaled(dots, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    painter.drawImage(target, scaled_);
}

QRect PictureBox::PictureRect() const {
    const QSize room = (size() - QSize(8, 8)).boundedTo(picture_.size());
    QRect target({}, picture_.size().scaled(room, Qt::KeepAspectRatio).expandedTo({1, 1}));
    target.moveCenter(rect().center());
    return target;
}

void PictureBox::mouseReleaseEvent(QMouseEvent*) {
    if (Clicked)
        Clicked();
}
