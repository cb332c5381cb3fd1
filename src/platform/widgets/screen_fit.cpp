#include "platform/widgets/screen_fit.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <algorithm>

#include "platform/widgets/window_on_screen.h"

namespace {

/// The size a fitted window asked for, kept until its frame is known.
constexpr char kAskedSize[] = "screenFitAskedSize";
/// The minimum size of a window that keeps its size once shown, as it was before it was first kept.
constexpr char kLeastBeforeKept[] = "screenFitLeastBeforeKept";
/// Set once the window has been fitted with its real frame, until it is shown again.
constexpr char kFramed[] = "screenFitFramed";
/// Where the window was put over its opener: a window shown again that still stands there is placed anew, over the
/// opener it has this time, while one that its own code or the teacher has moved stays where it was put.
constexpr char kPlacedAt[] = "screenFitPlacedAt";

/// Whether the window stands where it was put over its opener.
bool PlacedHere(const QWidget& window) {
    const QVariant placedAt = window.property(kPlacedAt);
    return placedAt.isValid() && placedAt.toPoint() == window.pos();
}

/// A window that stands beside what it serves, where its own code puts it: a tool window, or one that stays on top
/// without being a dialog, such as a bar along the screen's edge. A box that stays on top is a dialog all the same.
bool StandsBeside(const QWidget& window) {
    return window.windowType() == Qt::Tool ||
           (window.windowType() != Qt::Dialog && window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

/// The window a new one opens over: its owner's, else the active one; none for a window that stands for itself.
const QWidget* OpenerOf(const QWidget& window) {
    const QWidget* opener = window.parentWidget() ? window.parentWidget()->window() : QApplication::activeWindow();
    return opener && opener != &window && opener->isVisible() ? opener : nullptr;
}

/// On this desktop the toolkit leaves the placing of windows to the window manager, and without one that places them
/// every dialog would open at the screen's top-left corner, away from what the teacher was looking at.
bool PlaceOverOpener(QWidget& window, const QRect& free) {
    // Dialogs and the windows that other windows own. A program's own main window, tool windows and those that stay
    // on top, such as a remote or a bar along an edge, stand where their own code puts them.
    const Qt::WindowType type = window.windowType();
    if (!(type == Qt::Dialog || (type == Qt::Window && window.parentWidget())) || StandsBeside(window))
        return false;
    if (window.testAttribute(Qt::WA_Moved) && !PlacedHere(window))
        return false;
    const QWidget* opener = OpenerOf(window);
    // What opens from a window that stays on top without being a dialog, as the save from a bar along the screen's
    // edge, keeps clear of it by its own code.
    if (opener && opener->windowType() != Qt::Dialog && opener->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return false;
    // The middle of what shows of the opener, where that reaches past the screen.
    const QRect seen = opener ? opener->frameGeometry() & free : QRect();
    const QRect over = seen.isEmpty() ? free : seen;
    const QSize frame = window.frameGeometry().size().expandedTo(window.size());
    window.move(over.topLeft() + QPoint((over.width() - frame.width()) / 2, (over.height() - frame.height()) / 2));
    return true;
}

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

void PlaceAgain(QWidget& window) {
    const QScreen* screen = window.screen();
    if (!screen || window.isMaximized() || window.isFullScreen())
        return;
    const QRect free = screen->availableGeometry();
    if (PlaceOverOpener(window, free)) {
        MoveOntoScreen(window, free);
        window.setProperty(kPlacedAt, window.pos());
    }
}

void FitToScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    window.setProperty(kFramed, QVariant());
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
    const bool placed = PlaceOverOpener(window, free);
    MoveOntoScreen(window, free);
    if (placed)
        window.setProperty(kPlacedAt, window.pos());
}

/// A framed window moves back onto the free part of the screen, measured as the display has it, where the frame
/// reaches past an edge of it; shrinking where it must is the fitting's.
void MoveFrameOntoScreen(QWidget& window, const QRect& free) {
    const WindowOnScreen where = WhereWindowStands(window);
    QRect placed(where.Outer().topLeft(), window.size().grownBy(where.Frame));
    if (free.contains(placed))
        return;
    placed.moveRight(std::min(placed.right(), free.right()));
    placed.moveBottom(std::min(placed.bottom(), free.bottom()));
    placed.moveLeft(std::max(placed.left(), free.left()));
    placed.moveTop(std::max(placed.top(), free.top()));
    CatchUpWith(window, where);
    window.setGeometry(QRect(placed.topLeft() + QPoint(where.Frame.left(), where.Frame.top()), window.size()));
}

/// How long after a window has been fitted to its frame a window manager may still place it, and with no word to the
/// window: it is looked at again after these many milliseconds, then after twice as long each time, as many times.
/// A little over three seconds in all, after which the teacher may drag it partly off the screen.
constexpr int kFirstLookMilliseconds = 100;
constexpr int kLooks = 5;
const QString kLooksName = u"screenFitLooks"_qs;

/// Looks a few times whether the frame of a window just fitted stands on the screen.
class FrameLooks final : public QObject {
public:
    explicit FrameLooks(QWidget& window) : QObject(&window), window_(window) {
        setObjectName(kLooksName);
        look_.setSingleShot(true);
        connect(&look_, &QTimer::timeout, this, [this] {
            const QScreen* screen = window_.screen();
            if (!window_.isVisible() || !screen || window_.isMaximized() || window_.isFullScreen())
                return;
            MoveFrameOntoScreen(window_, screen->availableGeometry());
            if (looks_ < kLooks)
                look_.start(kFirstLookMilliseconds << looks_++);
        });
    }

    static void StartFor(QWidget& window) {
        auto* looks = window.findChild<FrameLooks*>(kLooksName, Qt::FindDirectChildrenOnly);
        if (!looks)
            looks = new FrameLooks(window);
        looks->looks_ = 1;
        looks->look_.start(kFirstLookMilliseconds);
    }

private:
    QWidget& window_;
    QTimer look_;
    int looks_ = 0;
};

/// Before its frame is known a window is fitted and placed as if it had none, or with room for a title bar of a guessed
/// height. Once the window manager has framed it, it is fitted again with its real frame: a window fitted with the
/// guess takes the room that its real frame leaves, and one that the frame would carry past an edge of the screen, such
/// as one placed by its client area alone, moves back onto it, shrinking where it must. This happens once a showing,
/// and a few times over the next moments, as the window manager may place the window later; after that the teacher
/// may still drag a window partly off the screen. Qt's account of the window tells when it is framed, and the display
/// where it stands, as that account may lag behind.
void FitToFrame(QWidget& window) {
    const QScreen* screen = window.screen();
    if ((window.frameGeometry().size() - window.size()).height() <= 0 || !screen || window.property(kFramed).toBool())
        return;
    window.setProperty(kFramed, true);
    const QSize asked = window.property(kAskedSize).toSize();
    window.setProperty(kAskedSize, QVariant());
    if (window.isMaximized() || window.isFullScreen())
        return;
    const WindowOnScreen where = WhereWindowStands(window);
    const QRect free = screen->availableGeometry();
    const QSize room = free.size().shrunkBy(where.Frame);
    QSize fitted = where.Inner.size();
    if (asked.isValid())
        fitted = asked.boundedTo(room).expandedTo(window.minimumSizeHint().boundedTo(room));
    else if (fitted.width() > room.width() || fitted.height() > room.height())
        fitted = fitted.boundedTo(room).expandedTo(window.minimumSizeHint().boundedTo(room));
    CatchUpWith(window, where);
    if (fitted != window.size())
        window.resize(fitted);
    MoveFrameOntoScreen(window, free);
    FrameLooks::StartFor(window);
}

class ScreenFit : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->windowType() != Qt::ToolTip && widget->windowType() != Qt::Popup)
                FitToScreen(*widget);
        } else if (event->type() == QEvent::Resize && !event->spontaneous() && watched->isWidgetType()) {
            // A window that its code sizes once it shows stays in the middle of its opener, while it stands where it
            // was put; one the teacher sizes by its frame is left where it is.
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->isVisible() && PlacedHere(*widget))
                PlaceAgain(*widget);
            if (widget->isWindow() && widget->isVisible() && widget->windowType() != Qt::ToolTip &&
                widget->windowType() != Qt::Popup)
                FitToFrame(*widget);
        } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                    event->type() == QEvent::WindowActivate || event->type() == QEvent::Paint) &&
                   watched->isWidgetType()) {
            // Whichever comes first once the window manager has framed the window: it may leave it where it was.
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->isVisible() && widget->windowType() != Qt::ToolTip &&
                widget->windowType() != Qt::Popup)
                FitToFrame(*widget);
        }
        return false;
    }
};

}  // namespace

void FitWindowsToTheirScreens() {
    qApp->installEventFilter(new ScreenFit(qApp));
}

namespace {

/// Fixes its window at the size it shows at. The fitting above runs first, as an application's filter.
class SizeKeeper : public QObject {
public:
    explicit SizeKeeper(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            auto* window = static_cast<QWidget*>(watched);
            if (!window->property(kLeastBeforeKept).isValid())
                window->setProperty(kLeastBeforeKept, window->minimumSize());
            window->setFixedSize(window->size());
        }
        return false;
    }
};

}  // namespace

void KeepSizeOnceShown(QWidget& window) {
    new SizeKeeper(window);
}

QSize LeastSizeOf(const QWidget& window) {
    const QVariant kept = window.property(kLeastBeforeKept);
    const QSize least = kept.isValid() ? kept.toSize() : window.minimumSize();
    return least.expandedTo(window.minimumSizeHint());
}

void ResizeWindow(QWidget& window, QSize size) {
    size = size.expandedTo(LeastSizeOf(window));
    if (window.property(kLeastBeforeKept).isValid())
        window.setFixedSize(size);
    else
        window.resize(size);
}
