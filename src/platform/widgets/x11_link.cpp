/*
 * Reaches the X server through xcb: X11Connection() lends the toolkit's own link, X11Atom() looks
 * a name up on whichever link it is given, and WindowsAreComposited() joins the two to ask whether
 * a selection has an owner.
 */
#include "platform/widgets/x11_link.h"

#include <QGuiApplication>

#include <cstdlib>
#include <cstring>

xcb_connection_t* X11Connection() {
    if (QGuiApplication::platformName() != u"xcb")
        return nullptr;
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name) {
    // The 0 has the server make the atom where the name is new, so None comes back only when the
    // request fails.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return atom;
}

bool WindowsAreComposited() {
    xcb_connection_t* connection = X11Connection();
    if (!connection)
        return true;
    // A compositing manager owns this selection for as long as it runs.
    const xcb_atom_t selection = X11Atom(connection, "_NET_WM_CM_S0");
    if (selection == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    // A failed request counts as no owner.
    const bool owned = reply && reply->owner != XCB_NONE;
    free(reply);
    return owned;
}
