#include "platform/widgets/window_system_clock.h"

#include <cstdlib>

#include "platform/widgets/x11_link.h"

struct WindowSystemClock::Link {
    xcb_connection_t* Connection = nullptr;
    xcb_window_t Window = XCB_NONE;
    xcb_atom_t Property = XCB_ATOM_NONE;

    Link() = default;
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    ~Link() {
        if (Window != XCB_NONE)
            xcb_destroy_window(Connection, Window);
        xcb_disconnect(Connection);
    }
};

namespace {

using Event = std::unique_ptr<xcb_generic_event_t, decltype(&free)>;

}  // namespace

WindowSystemClock::WindowSystemClock() = default;

WindowSystemClock::~WindowSystemClock() = default;

std::optional<quint32> WindowSystemClock::Now() {
    if (!opened_) {
        opened_ = true;
        xcb_connection_t* programs = X11Connection();
        if (!programs)
            return std::nullopt;
        // The display that the toolkit opened, named as it was named to it.
        auto link = std::make_unique<Link>();
        link->Connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(link->Connection))
            return std::nullopt;
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(link->Connection)).data;
        link->Window = xcb_generate_id(link->Connection);
        const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_create_window(link->Connection, XCB_COPY_FROM_PARENT, link->Window, screen->root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        // Answered only once the window is made, as the server takes a link's requests in turn.
        link->Property = X11Atom(link->Connection, "_ZORVANE_INPUT_CLOCK");
        if (link->Property == XCB_ATOM_NONE)
            return std::nullopt;
        // The window is known on the toolkit's link only on the same server, whose clock stamps the program's input:
        // a program told another display on its command line than the environment names has none of its own here.
        xcb_generic_error_t* error = nullptr;
        xcb_get_geometry_reply_t* known =
            xcb_get_geometry_reply(programs, xcb_get_geometry(programs, link->Window), &error);
        const bool sameServer = known != nullptr;
        free(known);
        free(error);
        if (!sameServer)
            return std::nullopt;
        link_ = std::move(link);
    }
    if (!link_)
        return std::nullopt;
    // Appending nothing changes the property all the same, and the server tells the change with its time.
    xcb_change_property(link_->Connection, XCB_PROP_MODE_APPEND, link_->Window, link_->Property, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(link_->Connection);
    while (const Event event{xcb_wait_for_event(link_->Connection), &free}) {
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_PROPERTY_NOTIFY)
            return reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->time;
        // An error, to the only request that can have one.
        if (type == 0)
            break;
    }
    // The link is broken, or its window gone: no clock from now on, rather than a wait for an answer that never comes.
    link_.reset();
    return std::nullopt;
}
