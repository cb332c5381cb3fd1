/*
 * Shows a picture of a clicker remote and turns mouse presses on it into key presses of the remote
 * chosen with the small buttons. The chosen number goes out with each key press, 0 standing for
 * the teacher. A mouse press that hits no key starts a drag instead, reported step by step as
 * screen distances until the button is released. Moving anything is left to the receiver of the
 * signal.
 */
#include "responders/ui/clicker_picture.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

#include <utility>

#include "responders/ui/remote_pictures.h"

namespace {

constexpr int kLastStudent = 48;

// Tab reaches the button but a click does not give it the focus. The tip also serves as the
// accessible name, since the caption is a single sign.
QToolButton* SmallButton(QWidget* parent, const QString& name, const QString& caption, const QString& tip, QPoint at) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setGeometry(QRect(at, QSize(25, 25)));
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

}  // namespace

ClickerPicture::ClickerPicture(QWidget* parent) : QWidget(parent) {
    setObjectName(u"VirtualClicker"_qs);
    setFixedSize(RemotePictures::kClickerWidth, RemotePictures::kClickerHeight);
    shown_ = new QLabel(this);
    shown_->setObjectName(u"lblRemoteDisp"_qs);
    shown_->setAlignment(Qt::AlignCenter);
    shown_->setGeometry(24, 0, 128, 25);
    // Lets a press on the label through to the picture, so that a drag can start there too.
    shown_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* back = SmallButton(this, u"btnBack"_qs, u"\u2039"_qs, tr("Previous remote"), {0, 0});
    auto* next = SmallButton(this, u"btnNext"_qs, u"\u203A"_qs, tr("Next remote"), {150, 0});
    auto* teacher = SmallButton(this, u"btnTeacher"_qs, u"T"_qs, tr("Teacher's remote"), {0, 32});
    // The numbers stop at both ends instead of wrapping: back from 1 shows the teacher, and back
    // from 0 does nothing.
    connect(back, &QToolButton::clicked, this, [this] {
        if (remote_ > 0)
            ShowRemote(remote_ - 1);
    });
    connect(next, &QToolButton::clicked, this, [this] {
        if (remote_ < kLastStudent)
            ShowRemote(remote_ + 1);
    });
    connect(teacher, &QToolButton::clicked, this, [this] { ShowRemote(0); });
    ShowRemote(0);
}

void ClickerPicture::ShowRemote(int remote) {
    remote_ = remote;
    shown_->setText(Shown());
}

QString ClickerPicture::Shown() const {
    return remote_ == 0 ? tr("Teacher") : tr("Remote %1").arg(remote_);
}

void ClickerPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, RemotePictures::Clicker(lit_));
}

void ClickerPicture::mousePressEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    const auto& keys = RemotePictures::ClickerKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // An area with left 10 and width 20 takes x from 11 to 29; 10 and 30 fall outside.
        const QRect& area = keys[i].Area;
        // Strictly inside: a click on the edge is a drag.
        if (point.x() > area.left() && point.x() < area.left() + area.width() && point.y() > area.top() &&
            point.y() < area.top() + area.height()) {
            lit_ = int(i);
            update();
            // The timer has this widget as its context, so it does not fire into a picture that
            // has been destroyed.
            QTimer::singleShot(120, this, [this] {
                lit_.reset();
                update();
            });
            // Returning from here leaves `dragging_` false, so moving the mouse after a key press
            // drags nothing.
            emit Pressed(remote_, keys[i].Button, event->timestamp());
            return;
        }
    }
    dragging_ = true;
    dragFrom_ = event->globalPosition().toPoint();
}

void ClickerPicture::mouseMoveEvent(QMouseEvent* event) {
    // Measured on the screen: under a window manager the window moves a moment after it is asked to, and a position
    // within it would count that part of the drag again.
    if (!dragging_)
        return;
    const QPoint onScreen = event->globalPosition().toPoint();
    // The exchange stores the new position and yields the old one, so each signal carries only the
    // last step: x going from 100 to 103 to 107 gives 3, then 4.
    emit Dragged(onScreen - std::exchange(dragFrom_, onScreen));
}

void ClickerPicture::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
}
