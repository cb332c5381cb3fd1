/*
 * An event filter on the application object sees each widget's Show event before the widget does,
 * and checks its window type then.
 */
#include "support/flashing_controls.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>

// Needs a living QApplication; Qt drops the filter when this object is destroyed.
FlashingControls::FlashingControls() {
    qApp->installEventFilter(this);
}

bool FlashingControls::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        // Tooltips and popups are labels and buttons of their own kind of window.
        const bool control = qobject_cast<const QLabel*>(widget) || qobject_cast<const QAbstractButton*>(widget);
        // Controls without an object name share one empty entry.
        if (control && widget->windowType() == Qt::Window && !names_.contains(widget->objectName()))
            names_ += widget->objectName();
    }
    return false;
}
