/*
 * Draws a remote as a picture and turns mouse events on it into key presses. A mouse event goes
 * through KeyAt, which finds the key under the point, and mouse_, whose step Follow turns into a
 * repaint and signals. The remote on show is held in current_, set through ShowRemote, and goes
 * out with the press; mini_ picks picture, key map and layout together. A press stores its time
 * stamp in pressedAt_ before the release that reports it.
 */
#include "responders/ui/wand_picture.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

#include "responders/button_maps.h"
#include "responders/ui/remote_pictures.h"

namespace {

QToolButton* SmallButton(QWidget* parent, const QString& name, const QString& caption, const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setFixedSize(22, 22);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

}  // namespace

WandPicture::WandPicture(std::function<int()> teacherKeypad, QWidget* parent)
    : QWidget(parent), teacherKeypad_(std::move(teacherKeypad)) {
    setObjectName(u"virtualWand"_qs);
    number_ = new QLabel(u"T"_qs, this);
    number_->setObjectName(u"txtVirtualRemoteNum"_qs);
    number_->setAlignment(Qt::AlignCenter);
    QFont font = number_->font();
    font.setBold(true);
    font.setPointSizeF(13.5);
    number_->setFont(font);
    number_->setFixedSize(26, 22);
    previous_ = SmallButton(this, u"btnPrevVirtualRemote"_qs, u"\u2039"_qs, tr("Previous remote"));
    next_ = SmallButton(this, u"btnNextVirtualRemote"_qs, u"\u203A"_qs, tr("Next remote"));
    teacher_ = SmallButton(this, u"btnVirtualTeacherWand"_qs, u"T"_qs, tr("Teacher's remote"));
    help_ = SmallButton(this, u"btnWandHelp"_qs, u"?"_qs, tr("Help"));
    // The two arrows stop at 0 and 49 instead of wrapping round: from 48 the next one leads to 49,
    // and there a further click does nothing.
    connect(previous_, &QToolButton::clicked, this, [this] {
        if (current_ != 0)
            ShowRemote(current_ - 1);
    });
    connect(next_, &QToolButton::clicked, this, [this] {
        if (current_ != 49)
            ShowRemote(current_ + 1);
    });
    connect(teacher_, &QToolButton::clicked, this, [this] { ShowRemote(teacherKeypad_()); });
    // The clicked signal carries no time stamp, so the filter catches the press before it and
    // stores one for HelpAsked.
    help_->installEventFilter(this);
    connect(help_, &QToolButton::clicked, this, [this] { emit HelpAsked(teacherKeypad_(), pressedAt_); });
    // Comes last, as it moves the child widgets, writes to number_ and already calls
    // teacherKeypad_.
    Reset(false);
}

QSize WandPicture::sizeHint() const {
    return mini_ ? QSize(kMiniWandWidth, kMiniWandHeight) : QSize(kLargeWandWidth, kLargeWandHeight);
}

void WandPicture::Place() {
    setFixedSize(sizeHint());
    if (mini_) {
        number_->move(50, 18);
        previous_->move(12, 18);
        next_->move(88, 18);
        teacher_->move(2, 286);
        help_->move(102, 286);
    } else {
        number_->move(62, 31);
        previous_->move(24, 32);
        next_->move(104, 32);
        teacher_->move(4, 4);
        help_->move(124, 4);
    }
}

// mini_ has to be set before Place, which takes the size and positions from it. The -1 forgets the
// former remote, so that ShowRemote chooses the picture anew.
void WandPicture::Reset(bool mini) {
    mini_ = mini;
    Place();
    current_ = -1;
    ShowRemote(teacherKeypad_());
}

// At -1 or 0 no student number is on show, so the keypad is asked again; with 7 on show nothing
// changes.
void WandPicture::OwnerChanged() {
    if (current_ <= 0)
        ShowRemote(teacherKeypad_());
}

void WandPicture::ShowRemote(int remote) {
    // Between two students the picture stays as it is.
    if (remote != 0) {
        number_->setText(QString::number(remote));
        if (current_ == 0 || current_ < 0)
            teacherPicture_ = false;
    } else {
        number_->setText(u"T"_qs);
        teacherPicture_ = true;
    }
    current_ = remote;
    update();
}

// The key map must be that of the picture on show, as the point is measured from the corner where
// the picture is drawn.
ResponderKey WandPicture::KeyAt(QPoint point) const {
    return HitTest(mini_ ? MiniWandButtons() : LargeWandButtons(), point.x(), point.y()).Key;
}

void WandPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, RemotePictures::Wand(mini_, teacherPicture_, mouse_.Lit()));
}

void WandPicture::Follow(const KeyPictureMouse::Step& step) {
    if (step.Repaint)
        update();
    if (step.Drag)
        emit Dragged(*step.Drag);
    // Runs on the release, but passes on the stamp of the press.
    if (step.Released != ResponderKey::NoButton)
        emit Pressed(current_, step.Released, pressedAt_);
}

bool WandPicture::eventFilter(QObject* watched, QEvent* event) {
    if (watched == help_ && event->type() == QEvent::MouseButtonPress)
        pressedAt_ = static_cast<const QMouseEvent*>(event)->timestamp();
    // The base class answers false, so the button still gets the press and can emit clicked.
    return QWidget::eventFilter(watched, event);
}

void WandPicture::mousePressEvent(QMouseEvent* event) {
    pressedAt_ = event->timestamp();
    const QPoint point = event->position().toPoint();
    Follow(mouse_.Press(event->globalPosition().toPoint(), KeyAt(point)));
}

void WandPicture::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // Drags are measured in screen coordinates, which stay steady when the window moves under the
    // mouse; the local point serves to find the key.
    Follow(mouse_.Move(event->globalPosition().toPoint(), KeyAt(point)));
}

void WandPicture::mouseReleaseEvent(QMouseEvent* event) {
    Follow(mouse_.Release(KeyAt(event->position().toPoint())));
}
