#include "platform/widgets/focus_return.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace {

void ActivateFrontWindow(QWidget* bottom) {
    QWidget* front = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : bottom;
    if (front && front->isVisible())
        front->activateWindow();
}

QWidget* BottomWindow(QWidget* widget) {
    return widget->parentWidget() ? BottomWindow(widget->parentWidget()) : widget;
}

class FocusReturn : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Hide || event->spontaneous())
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isModal() && QGuiApplication::applicationState() == Qt::ApplicationActive)
            QTimer::singleShot(0, this, [bottom = QPointer(BottomWindow(dialog))] { ActivateFrontWindow(bottom); });
        return false;
    }
};

}  // namespace

void ReturnFocusAfterDialogs() {
    if (QGuiApplication::platformName() == u"xcb")
        qApp->installEventFilter(new FocusReturn(qApp));
}
