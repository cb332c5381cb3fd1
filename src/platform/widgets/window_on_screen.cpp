#include "platform/widgets/window_on_screen.h"

#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <memory>

#include "platform/widgets/x11_link.h"

namespace {

struct FreeReply {
    void operator()(void* reply) const { free(reply); }
};
template <typename Reply>
using ReplyOf = std::unique_ptr<Reply, FreeReply>;

WindowOnScreen QtsAccount(const QWidget& window) {
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner, QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                            outer.bottom() - inner.bottom())};
}

}  // namespace

WindowOnScreen WhereWindowStands(const QWidget& window) {
    xcb_connection_t* connection = X11Connection();
    // Until the window is on the screen, the server has only where it was made, which Qt may still change before it
    // maps it, as it centres a dialog over its parent: Qt's account is where it will stand.
    const QWindow* handle = window.windowHandle();
    if (!connection || !window.isWindow() || !window.testAttribute(Qt::WA_WState_Created) || !handle ||
        !handle->isExposed() || window.devicePixelRatioF() != 1.0)
        return QtsAccount(window);
    const auto id = static_cast<xcb_window_t>(window.internalWinId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    static const xcb_atom_t extents = X11Atom(connection, "_NET_FRAME_EXTENTS");
    // The three questions go out together, and are answered in one trip.
    const xcb_get_geometry_cookie_t sizeAsked = xcb_get_geometry(connection, id);
    const xcb_translate_coordinates_cookie_t placeAsked = xcb_translate_coordinates(connection, id, root, 0, 0);
    const xcb_get_property_cookie_t frameAsked = xcb_get_property(connection, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4);
    const ReplyOf<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(connection, sizeAsked, nullptr));
    const ReplyOf<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(connection, placeAsked, nullptr));
    const ReplyOf<xcb_get_property_reply_t> frame(xcb_get_property_reply(connection, frameAsked, nullptr));
    if (!size || !place)
        return QtsAccount(window);
    WindowOnScreen where{QRect(place->dst_x, place->dst_y, size->width, size->height), {}};
    // Left, right, top and bottom; none while no window manager has framed the window.
    if (frame && frame->format == 32 && xcb_get_property_value_length(frame.get()) == 4 * 4) {
        const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(frame.get()));
        where.Frame = QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
    }
    return where;
}

void CatchUpWith(QWidget& window, const WindowOnScreen& where) {
    if (window.geometry() != where.Inner)
        window.setGeometry(where.Inner);
}
