#include "platform/widgets/transition_cover.h"

#include <QEvent>
#include <QPainter>

TransitionCover::TransitionCover(QWidget& parent, Scheduler& time) : QWidget(&parent), time_(time) {
    setObjectName(u"frmBlack"_qs);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    parent.installEventFilter(this);
    hide();
}

void TransitionCover::Play(QPixmap before) {
    before_ = std::move(before);
    step_ = 0;
    setGeometry(parentWidget()->rect());
    show();
    raise();
    update();
    timer_ = time_.Every(kStepMilliseconds, [this] { Step(); });
}

int TransitionCover::Darkness() const {
    if (!IsPlaying())
        return 0;
    // Up to black over the old screen, then down from black over the new.
    const int fromBlack = step_ < kSteps ? kSteps - step_ : step_ - kSteps;
    return 255 - 255 * fromBlack / kSteps;
}

void TransitionCover::Step() {
    ++step_;
    if (step_ == kSteps)
        before_ = {};
    if (!IsPlaying()) {
        timer_.Stop();
        hide();
        return;
    }
    raise();
    update();
}

void TransitionCover::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (step_ < kSteps && !before_.isNull())
        painter.drawPixmap(rect(), before_);
    painter.fillRect(rect(), QColor(0, 0, 0, Darkness()));
}

bool TransitionCover::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}
