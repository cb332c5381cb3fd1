#include "responders/ui/held_back_clicks.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "common/debug_log.h"
#include "responders/answer_press.h"
#include "responders/responder_hub.h"

namespace {

/// The nearest of `widget` and its holders with a name of the program's, as the log names a control: a list's rows
/// take the click on a viewport that the toolkit names.
QString ControlName(const QWidget& widget) {
    for (const QWidget* at = &widget; at; at = at->parentWidget())
        if (!at->objectName().isEmpty() && !at->objectName().startsWith(u"qt_"_qs))
            return at->objectName();
    return QString::fromLatin1(widget.metaObject()->className());
}

/// The window that `control` stands on, as the log names it: the page that takes the presses there, as a game's
/// within the program's main window, or else the window itself.
QString WindowName(const QWidget& control) {
    for (const QWidget* at = &control; at; at = at->parentWidget())
        if (dynamic_cast<const PressTarget*>(at) && !at->objectName().isEmpty())
            return at->objectName();
    return control.window()->objectName();
}

/// The program's window that `window` shows.
const QWidget* WidgetOf(const QWindow& window) {
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == &window)
            return widget;
    return nullptr;
}

}  // namespace

HeldBackClicks::HeldBackClicks(const ResponderHub& hub, const QWidget& remote, QObject* parent)
    : QObject(parent), hub_(hub), remote_(&remote) {
    qApp->installEventFilter(this);
}

HeldBackClicks::~HeldBackClicks() {
    qApp->removeEventFilter(this);
}

bool HeldBackClicks::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // A turn of the wheel too, which would step a list or a box of choices that the mouse stands over now.
    const bool click = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick || type == QEvent::Wheel;
    // Taken as the window system gives it to the window, before the window hands it to a control: by then the
    // control would have taken the focus, which tells what the teacher's select key presses next. A click that the
    // program or a test makes itself was never held back.
    if (!click || !event->spontaneous() || !watched->isWindowType())
        return false;
    const auto& window = static_cast<const QWindow&>(*watched);
    if (remote_ && remote_->windowHandle() == &window)
        return false;
    const QString heldBack = hub_.HeldBackByTheToolkit(static_cast<const QInputEvent*>(event)->timestamp());
    if (heldBack.isEmpty())
        return false;
    // A click is logged as the button goes down: its release goes with it, and so does the double click that the
    // toolkit makes of a second press.
    if (type == QEvent::MouseButtonPress || type == QEvent::Wheel) {
        const QWidget* shown = WidgetOf(window);
        const QPointF place = static_cast<QSinglePointEvent*>(event)->position();
        const QWidget* at = shown ? shown->childAt(place.toPoint()) : nullptr;
        const QWidget* control = at ? at : shown;
        const QString on = control ? ControlName(*control) : window.objectName();
        WriteDebugLog(u"Dropped Input: %1 on %2 by %3, %4"_qs.arg(
            type == QEvent::Wheel ? u"a turn of the wheel"_qs : u"a click"_qs, on, control ? WindowName(*control) : on,
            heldBack));
    }
    return true;
}
