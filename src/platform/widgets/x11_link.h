#pragma once

#include <xcb/xcb.h>

/// The program's link to its X server, or null when it runs on another platform.
[[nodiscard]] xcb_connection_t* X11Connection();

/// The atom of `name` on that server, made if it is new.
[[nodiscard]] xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name);

/// Whether a compositing manager draws the windows, so that the clear pixels of a see-through window show what lies
/// behind it; always so off X11, where the platform itself composes the windows. Asked of the server's first screen.
[[nodiscard]] bool WindowsAreComposited();
