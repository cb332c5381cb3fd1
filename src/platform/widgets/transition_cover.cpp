#include "platform/widgets/transition_cover.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>

TransitionCover::TransitionCover(QWidget& parent, Scheduler& time) : QWidget(&parent), time_(time) {
    setObjectName(u"frmBlack"_qs);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    parent.installEventFilter(this);
    // Installed once, before the filter that turns the keyboard into presses: that one is asked first, so that a key
    // kept here from the controls still makes its press, which waits for the new page as every other does.
    qApp->installEventFilter(this);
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
    if (!IsPlaying())
        return Finish();
    raise();
    update();
}

void TransitionCover::EndNow() {
    if (!IsPlaying())
        return;
    step_ = 2 * kSteps;
    before_ = {};
    Finish();
}

void TransitionCover::Finish() {
    timer_.Stop();
    hide();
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
    return RefusedInput(watched, event) || QWidget::eventFilter(watched, event);
}

bool TransitionCover::RefusedInput(QObject* watched, QEvent* event) {
    // Asked of every event of the program: between two pages, with no release of a refused press to come, at once.
    if (!IsPlaying() && refusedKeys_.isEmpty() && !refusedButtons_)
        return false;
    const QEvent::Type type = event->type();
    if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != window())
        return false;
    // The release of a key or button whose press was refused is refused too, after the black as well: on its own it
    // would finish a click or a key that nobody began (a list clicks the row pressed last).
    if (type == QEvent::KeyRelease) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->isAutoRepeat() ? !refusedKeys_.contains(key->key()) : !refusedKeys_.remove(key->key()))
            return false;
        return true;
    }
    if (type == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (!refusedButtons_.testFlag(mouse->button()))
            return false;
        refusedButtons_.setFlag(mouse->button(), false);
        return true;
    }
    QString what;
    switch (type) {
        case QEvent::KeyPress: {
            const auto* key = static_cast<const QKeyEvent*>(event);
            // A press taken after the black is the one whose release counts, even if the refused one's went elsewhere.
            if (!IsPlaying() || !isVisible()) {
                refusedKeys_.remove(key->key());
                return false;
            }
            refusedKeys_.insert(key->key());
            // Taken here, a key goes no further up the window. Held, it needs no line in the log for each repeat, nor
            // does a modifier, which is named with the key that it comes with.
            const bool modifier = key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control ||
                                  key->key() == Qt::Key_Alt || key->key() == Qt::Key_AltGr ||
                                  key->key() == Qt::Key_Meta;
            if (!key->isAutoRepeat() && !modifier && !(takenAsPress_ && takenAsPress_(*key)))
                what = u"the key "_qs + QKeySequence(key->keyCombination()).toString();
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (!IsPlaying() || !isVisible()) {
                refusedButtons_.setFlag(static_cast<const QMouseEvent*>(event)->button(), false);
                return false;
            }
            refusedButtons_ |= static_cast<const QMouseEvent*>(event)->button();
            what = u"a click"_qs;
            break;
        case QEvent::Wheel: what = u"a turn of the wheel"_qs; break;
        // An override taken here keeps the key from any shortcut of the window, which would act without it.
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu: break;
        default: return false;
    }
    if (!IsPlaying() || !isVisible())
        return false;
    if (!what.isEmpty())
        emit Refused(u"%1 on %2"_qs.arg(what, watched->objectName().isEmpty()
                                                  ? QString::fromLatin1(watched->metaObject()->className())
                                                  : watched->objectName()));
    event->accept();
    return true;
}
