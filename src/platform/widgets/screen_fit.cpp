#include "platform/widgets/screen_fit.h"

#include <QApplication>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace {

/// The size a fitted window asked for, kept until its frame is known.
constexpr char kAskedSize[] = "screenFitAskedSize";

void MoveOntoScreen(QWidget& window, const QRect& free) {
    QRect placed = window.frameGeometry();
    if (!free.contains(placed)) {
        placed.moveRight(std::min(placed.right(), free.right()));
        placed.moveBottom(std::min(placed.bottom(), free.bottom()));
        placed.moveLeft(std::max(placed.left(), free.left()));
        placed.moveTop(std::max(placed.top(), free.top()));
        window.move(placed.topLeft());
    }
}

void FitToScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen || window.isMaximized() || window.isFullScreen())
        return;
    const QRect free = screen->availableGeometry();
    // The frame is not known before the first show; leave room for a title bar all the same.
    const QSize frame = (window.frameGeometry().size() - window.size()).expandedTo({0, 32});
    const QSize room = free.size() - frame;
    if (window.width() > room.width() || window.height() > room.height()) {
        if (frame == QSize(0, 32))
            window.setProperty(kAskedSize, window.size());
        window.resize(window.size().boundedTo(room).expandedTo(window.minimumSizeHint().boundedTo(room)));
    }
    MoveOntoScreen(window, free);
}

/// A window fitted before its frame was known left room for a title bar of a guessed height, which shows as a strip of
/// the desktop beneath it; once the window manager has framed it, it takes the room that its real frame leaves.
void FitToFrame(QWidget& window) {
    const QSize asked = window.property(kAskedSize).toSize();
    const QSize frame = window.frameGeometry().size() - window.size();
    const QScreen* screen = window.screen();
    if (!asked.isValid() || frame.height() <= 0 || !screen)
        return;
    window.setProperty(kAskedSize, QVariant());
    if (window.isMaximized() || window.isFullScreen())
        return;
    const QRect free = screen->availableGeometry();
    const QSize room = free.size() - frame;
    const QSize fitted = asked.boundedTo(room).expandedTo(window.minimumSizeHint().boundedTo(room));
    if (fitted != window.size())
        window.resize(fitted);
    MoveOntoScreen(window, free);
}

class ScreenFit : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->windowType() != Qt::ToolTip && widget->windowType() != Qt::Popup)
                FitToScreen(*widget);
        } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->property(kAskedSize).isValid())
                FitToFrame(*widget);
        }
        return false;
    }
};

}  // namespace

void FitWindowsToTheirScreens() {
    qApp->installEventFilter(new ScreenFit(qApp));
}
