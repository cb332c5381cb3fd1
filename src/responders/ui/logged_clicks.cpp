#include "responders/ui/logged_clicks.h"

#include <QKeyEvent>
#include <QPushButton>

#include "responders/responder_hub.h"

LoggedClicks::LoggedClicks(QWidget& window, QObject* parent) : QObject(parent ? parent : &window), window_(window) {}

std::function<void()> LoggedClicks::Logging(const QString& name, std::function<void()> call) {
    if (!call)
        return {};
    return [this, name, call = std::move(call)] {
        if (!takingPress_)
            Log(ClickOf(name));
        call();
    };
}

void LoggedClicks::Watch(QPushButton& button, bool keysComeAsPresses) {
    button.installEventFilter(this);
    if (keysComeAsPresses)
        keysComeAsPresses_.insert(&button);
}

void LoggedClicks::LogShortcutOf(QPushButton& button) {
    Watch(button, false);
    connect(&button, &QAbstractButton::clicked, this, [this, &button] {
        if (const QString click = ClickOf(button.objectName()); !takingPress_ && !click.startsWith(u"a click"_qs))
            Log(click);
    });
}

void LoggedClicks::Log(const QString& what) const {
    ResponderHub::LogOutcome(what, window_.objectName(), PressResult::Acted());
}

QString LoggedClicks::ClickOf(const QString& name) {
    const QString key = std::exchange(shortcut_, {});
    const QPointer<QPushButton> button = std::exchange(shortcutOn_, nullptr);
    if (button && button->objectName() == name && !key.isEmpty())
        return u"%1 on %2"_qs.arg(key, name);
    return u"a click on "_qs + name;
}

bool LoggedClicks::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        // The Alt key reaches the button as a shortcut a moment before the click that it makes.
        case QEvent::Shortcut:
            shortcutOn_ = qobject_cast<QPushButton*>(watched);
            shortcut_ = static_cast<QShortcutEvent*>(event)->key().toString();
            return false;
        case QEvent::MouseButtonPress: shortcutOn_ = nullptr; return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: break;
        default: return false;
    }
    if (!keysComeAsPresses_.contains(watched))
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Escape: return true;
        default: return false;
    }
}
