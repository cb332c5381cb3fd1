#include "responders/responder_hub.h"

#include <QGuiApplication>
#include <QThread>
#include <QVariant>

#include "common/debug_log.h"

namespace {

/// How often presses held by a nested loop look again whether it has returned. Short against a frame.
constexpr int kHeldRetryMilliseconds = 5;

int LoopLevel() {
    return QThread::currentThread()->loopLevel();
}

/// Whether the window shows; read through its property, as this library knows no widgets. A target that is no widget
/// shows with the window that holds it, as a message box's presses do.
bool Shows(const QObject& window) {
    for (const QObject* object = &window; object; object = object->parent()) {
        const QVariant visible = object->property("visible");
        if (visible.isValid())
            return visible.toBool();
    }
    return true;
}

}  // namespace

ResponderHub::ResponderHub(PressClock clock, QObject* parent) : QObject(parent), clock_(std::move(clock)) {
    started_.start();
    pump_.setSingleShot(true);
    connect(&pump_, &QTimer::timeout, this, &ResponderHub::Pump);
}

ResponderHub::~ResponderHub() = default;

ResponderHub::Hold::~Hold() {
    if (hub_ && --hub_->holds_ == 0 && !hub_->queue_.empty())
        hub_->pump_.start(0);
}

void ResponderHub::Deliver(const AnswerPress& press) {
    queue_.push_back(press);
    if (!pump_.isActive())
        pump_.start(0);
}

quint32 ResponderHub::PressTime() const {
    return clock_ ? clock_() : static_cast<quint32>(started_.elapsed());
}

void ResponderHub::WindowOpened(QObject&) {
    queue_.clear();
    opening_ = true;
}

void ResponderHub::CameToTop(QObject& window) {
    top_ = &window;
    // On opening, the stack calls this just before it starts the window's loop.
    topLevel_ = LoopLevel() + (std::exchange(opening_, false) ? 1 : 0);
    emit TopChanged(&window);
}

void ResponderHub::SetTop(QObject* window) {
    top_ = window;
    topLevel_ = std::max(1, LoopLevel());
    base_ = window;
    baseLevel_ = topLevel_;
    opening_ = false;
    emit TopChanged(window);
}

QObject* ResponderHub::Stacked() const {
    // A window that has left the stack is hidden or gone; with none of the stack below it, nothing more comes to top,
    // and the presses go back to the program's own window.
    return top_ && top_ != base_ && Shows(*top_) ? top_.data() : nullptr;
}

QObject* ResponderHub::Top() const {
    QObject* stacked = Stacked();
    return stacked ? stacked : base_.data();
}

int ResponderHub::TopLevel() const {
    return Stacked() ? topLevel_ : baseLevel_;
}

void ResponderHub::SetWandWindow(QObject* window, std::function<bool(const QWindow*)> owns) {
    wandWindow_ = window;
    wandOwns_ = window ? std::move(owns) : nullptr;
}

void ResponderHub::Lock() {
    locked_ = true;
    queue_.clear();
}

void ResponderHub::Unlock() {
    locked_ = false;
    if (!queue_.empty())
        pump_.start(0);
}

bool ResponderHub::AtRest() const {
    const int level = LoopLevel();
    // A handler that spins events of its own must not be handed the next press; a window opened above it may be.
    const bool insideHandler = deliveringAt_ >= 0 && level <= deliveringAt_;
    return holds_ == 0 && !locked_ && !insideHandler && level <= TopLevel() && !QGuiApplication::modalWindow();
}

PressTarget* ResponderHub::Target(QObject** window) const {
    // A window stacked above the program's own takes every press wherever the focus is, as it takes the keyboard:
    // the windows beneath it, the registered one too, wait until it has gone. A registered window that has closed
    // takes nothing.
    QObject* chosen = Top();
    if (!Stacked() && wandWindow_ && Shows(*wandWindow_)) {
        const QWindow* focus = QGuiApplication::focusWindow();
        if (!focus || !chosen || (wandOwns_ && wandOwns_(focus)))
            chosen = wandWindow_;
    }
    *window = chosen;
    if (!chosen || !Shows(*chosen))
        return nullptr;
    return dynamic_cast<PressTarget*>(chosen);
}

void ResponderHub::Pump() {
    if (locked_)
        return;
    if (!Top() && !wandWindow_) {
        // No window takes presses: they are lost, not kept for one that may come.
        for (const AnswerPress& press : queue_)
            WriteDebugLog(u"Dropped Input: Wand = %1, Key = %2, no window takes presses"_qs.arg(press.Keypad)
                              .arg(static_cast<int>(press.Key)));
        queue_.clear();
        return;
    }
    if (!AtRest()) {
        // A Hold restarts the pump when it ends; a nested loop gives no word, so look again soon, without spinning.
        if (holds_ == 0)
            pump_.start(kHeldRetryMilliseconds);
        return;
    }
    const int outer = std::exchange(deliveringAt_, LoopLevel());
    const auto done = qScopeGuard([this, outer] { deliveringAt_ = outer; });
    while (!queue_.empty() && !locked_ && holds_ == 0 && LoopLevel() <= TopLevel()) {
        const AnswerPress press = queue_.front();
        queue_.pop_front();
        QObject* window = nullptr;
        PressTarget* target = Target(&window);
        if (!target) {
            WriteDebugLog(u"Dropped Input: Wand = %1, Key = %2, %3 is not on show"_qs.arg(press.Keypad)
                              .arg(static_cast<int>(press.Key))
                              .arg(window ? window->objectName() : u"no window"_qs));
            continue;
        }
        inputSeen_ = true;
        WriteDebugLog(u"Recieved Input: Wand = %1, Key = %2 to %3"_qs.arg(press.Keypad)
                          .arg(static_cast<int>(press.Key))
                          .arg(window->objectName()));
        const QPointer<QObject> alive(window);
        target->TakePress(press);
        if (alive)
            emit Delivered(press, alive->objectName());
        else
            emit Delivered(press, {});
    }
    if (!queue_.empty() && !locked_ && holds_ == 0)
        pump_.start(0);
}
