#include "platform/widgets/screen_fit.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

namespace {

void FitToScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen || window.isMaximized() || window.isFullScreen())
        return;
    const QRect free = screen->availableGeometry();
    // The frame is not known before the first show; leave room for a title bar all the same.
    const QSize frame = (window.frameGeometry().size() - window.size()).expandedTo({0, 32});
    const QSize room = free.size() - frame;
    if (window.width() > room.width() || window.height() > room.height())
        window.resize(window.size().boundedTo(room).expandedTo(window.minimumSizeHint().boundedTo(room)));
    QRect placed = window.frameGeometry();
    if (!free.contains(placed)) {
        placed.moveRight(std::min(placed.right(), free.right()));
        placed.moveBottom(std::min(placed.bottom(), free.bottom()));
        placed.moveLeft(std::max(placed.left(), free.left()));
        placed.moveTop(std::max(placed.top(), free.top()));
        window.move(placed.topLeft());
    }
}

class ScreenFit : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->windowType() != Qt::ToolTip && widget->windowType() != Qt::Popup)
                FitToScreen(*widget);
        }
        return false;
    }
};

}  // namespace

void FitWindowsToTheirScreens() {
    qApp->installEventFilter(new ScreenFit(qApp));
}
