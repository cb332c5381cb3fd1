#include "platform/widgets/focus_return.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

using Windows = std::vector<QPointer<QWidget>>;

/// The window that opened the dialog, the one that opened that, and so on down.
Windows WindowsBeneath(const QWidget& dialog) {
    Windows beneath;
    for (QWidget* above = dialog.parentWidget(); above; above = above->window()->parentWidget())
        beneath.emplace_back(above->window());
    return beneath;
}

QWidget* FrontWindow(const QWidget* dialog, const Windows& beneath) {
    // A modal window that has come up in front takes the keyboard; one that the opener stands over, such as the
    // dialog that opened the opener, does not.
    QWidget* modal = QApplication::activeModalWidget();
    const bool modalBeneath =
        std::ranges::any_of(beneath, [modal](const QPointer<QWidget>& window) { return window == modal; });
    if (modal && modal != dialog && modal->isVisible() && !modalBeneath)
        return modal;
    for (const QPointer<QWidget>& window : beneath) {
        if (window && window->isVisible())
            return window;
    }
    return nullptr;
}

class FocusReturn : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Hide || event->spontaneous())
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isModal() && QGuiApplication::applicationState() == Qt::ApplicationActive) {
            // The choice waits until the dialog has gone, and whatever closes or opens with it has done so; the
            // dialog itself may be gone by then.
            QTimer::singleShot(0, this, [dialog = QPointer(dialog), beneath = WindowsBeneath(*dialog)] {
                if (QWidget* front = FrontWindow(dialog, beneath))
                    front->activateWindow();
            });
        }
        return false;
    }
};

}  // namespace

void ReturnFocusAfterDialogs() {
    if (QGuiApplication::platformName() == u"xcb")
        qApp->installEventFilter(new FocusReturn(qApp));
}

QWidget* WindowAfterDialog(const QWidget& dialog) {
    return FrontWindow(&dialog, WindowsBeneath(dialog));
}
