#include "platform/widgets/screen_edge_dock.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "platform/widgets/x11_link.h"

namespace {

/// How often, and how many times, a window shown above the bar looks for the frame that a window manager draws.
constexpr int kFrameLookMilliseconds = 50;
constexpr int kFrameLooks = 20;

/// Reserves `height` pixels at the bottom of the root window between `left` and `right`; 0 gives the strip back.
void SetStrut(QWidget& bar, int height, int left, int right) {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return;
    const auto window = static_cast<xcb_window_t>(bar.winId());
    const std::array<uint32_t, 12> partial{0,
                                           0,
                                           0,
                                           static_cast<uint32_t>(height),
                                           0,
                                           0,
                                           0,
                                           0,
                                           0,
                                           0,
                                           static_cast<uint32_t>(left),
                                           static_cast<uint32_t>(right)};
    const std::array<uint32_t, 4> strut{0, 0, 0, static_cast<uint32_t>(height)};
    for (auto [name, values, count] :
         {std::tuple{"_NET_WM_STRUT_PARTIAL", partial.data(), 12u}, std::tuple{"_NET_WM_STRUT", strut.data(), 4u}}) {
        const xcb_atom_t atom = X11Atom(connection, name);
        if (height > 0)
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atom, XCB_ATOM_CARDINAL, 32, count, values);
        else
            xcb_delete_property(connection, window, atom);
    }
    xcb_flush(connection);
}

}  // namespace

void DockAtBottom(QWidget& bar) {
    QScreen* screen = bar.screen() ? bar.screen() : QGuiApplication::primaryScreen();
    const QRect usable = screen->availableGeometry();
    const bool wasVisible = bar.isVisible();
    bar.setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    bar.setAttribute(Qt::WA_X11NetWmWindowTypeDock);
    const int height = bar.height();
    bar.setGeometry(usable.left(), usable.bottom() + 1 - height, usable.width(), height);
    if (wasVisible || !bar.isVisible())
        bar.show();
    // The strut counts from the bottom of the whole X screen, which may reach below this monitor.
    const QRect whole = screen->virtualGeometry();
    SetStrut(bar, whole.bottom() + 1 - bar.geometry().top(), bar.geometry().left(), bar.geometry().right());
}

void Undock(QWidget& bar) {
    if (bar.testAttribute(Qt::WA_WState_Created))
        SetStrut(bar, 0, 0, 0);
    const bool wasVisible = bar.isVisible();
    bar.setWindowFlags(bar.windowFlags() & ~Qt::WindowStaysOnTopHint);
    bar.setAttribute(Qt::WA_X11NetWmWindowTypeDock, false);
    if (wasVisible)
        bar.show();
}

QRect AreaFreeOfDockedBars(const QScreen& screen) {
    QRect area = screen.availableGeometry();
    for (const QWidget* bar : QApplication::topLevelWidgets()) {
        if (!bar->isVisible() || !bar->testAttribute(Qt::WA_X11NetWmWindowTypeDock) || bar->screen() != &screen)
            continue;
        if (const int top = bar->geometry().top(); top > area.top())
            area.setBottom(std::min(area.bottom(), top - 1));
    }
    return area;
}

QRect AreaAboveBar(const QWidget& window, int barHeight) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return {};
    QRect area = screen->availableGeometry();
    area.setBottom(std::min(area.bottom(), screen->geometry().bottom() - std::max(0, barHeight)));
    return area;
}

void ShowMaximisedAboveBar(QWidget& window, int barHeight) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen || barHeight <= 0) {
        window.showMaximized();
        return;
    }
    // Placed by hand over the whole area above the bar: a window manager's maximising may take in the bar's strip,
    // and without a window manager nothing would keep it out.
    const QRect area = AreaAboveBar(window, barHeight);
    window.setGeometry(area);
    window.show();
    // The frame around the window, where one is drawn, must keep out of the bar and stay on the screen, or its title
    // and close button would stand above the top edge. A window manager may draw the frame some time after the window
    // shows, so a window without one yet looks for it a few times, and keeps still once it has it or none came.
    const auto fitFrame = [area](QWidget& shown) {
        const QRect inner = shown.geometry();
        const QRect frame = shown.frameGeometry();
        if (frame == inner)
            return false;
        shown.setGeometry(
            area.marginsRemoved(QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                                         frame.right() - inner.right(), frame.bottom() - inner.bottom())));
        return true;
    };
    if (fitFrame(window))
        return;
    auto tries = std::make_shared<int>(0);
    auto* look = new QTimer(&window);
    look->setInterval(kFrameLookMilliseconds);
    QObject::connect(look, &QTimer::timeout, look, [shown = &window, look, fitFrame, tries] {
        if (fitFrame(*shown) || ++*tries >= kFrameLooks)
            look->deleteLater();
    });
    look->start();
}
