/*
 * Notices through an event filter on the application when a window hides, and checks a moment
 * later whether one is still shown. If none is, it calls the callback.
 */
#include "testmaker/main_window/ui/last_window_watch.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// Qt counts a minimized window as visible, so minimizing the last one ends nothing.
bool CountsAsWindow(const QWidget* widget) {
    const Qt::WindowType type = widget->windowType();
    return widget->isVisible() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
}

}  // namespace

LastWindowWatch::LastWindowWatch(std::function<void()> noWindowLeft) : noWindowLeft_(std::move(noWindowLeft)) {
    qApp->installEventFilter(this);
}

LastWindowWatch::~LastWindowWatch() {
    qApp->removeEventFilter(this);
}

bool LastWindowWatch::eventFilter(QObject* watched, QEvent* event) {
    // Looked at once the event loop is back: a window that hides as another shows is no end.
    if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() &&
        !std::exchange(checkWaiting_, true))
        QTimer::singleShot(0, this, &LastWindowWatch::Check);
    return false;
}

void LastWindowWatch::Check() {
    // Cleared before the callback, so that a window hidden during it can ask for a new check.
    // Until then, several hides share one check.
    checkWaiting_ = false;
    if (QCoreApplication::closingDown() || std::ranges::any_of(QApplication::topLevelWidgets(), CountsAsWindow))
        return;
    noWindowLeft_();
}
