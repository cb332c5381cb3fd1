#pragma once

#include <QtGlobal>

#include <memory>
#include <optional>

/// The clock that the window system stamps its input events with as they are made (QInputEvent::timestamp()), read
/// now: on X11 the server's time in milliseconds, which starts again after about 49 days. The server tells it on a
/// link of this object's own to the program's display, as the time at which it makes a change to a small window of the
/// link's: the toolkit's own link reads its events on a thread of its own, and would take the answer. Reading waits
/// for one round trip to the server.
///
/// Where the platform has no such clock (offscreen, another platform than X11, or a display that the link does not
/// reach or has lost), Now() is empty, and stays so for the object's life. The link opens at the first reading and
/// closes with the object. For the window thread only.
class WindowSystemClock {
public:
    WindowSystemClock();
    ~WindowSystemClock();
    WindowSystemClock(const WindowSystemClock&) = delete;
    WindowSystemClock& operator=(const WindowSystemClock&) = delete;

    [[nodiscard]] std::optional<quint32> Now();

private:
    struct Link;
    std::unique_ptr<Link> link_;
    bool opened_ = false;
};
