#include "platform/widgets/waited_program_front.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/system/processes.h"
#include "platform/widgets/x11_link.h"

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&free)>;

/// The 32-bit values of a window's property, empty where it has none.
std::vector<uint32_t> PropertyOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                 xcb_atom_t type) {
    constexpr uint32_t kMostValues = 4096;
    const Reply<xcb_get_property_reply_t> reply{
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, kMostValues),
                               nullptr),
        &free};
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

/// The window of `process` that the window manager stacks highest among those it manages; none where it shows none,
/// or where no window manager lists them.
std::optional<xcb_window_t> TopWindowOf(xcb_connection_t* connection, xcb_window_t root, qint64 process) {
    const xcb_atom_t stacking = X11Atom(connection, "_NET_CLIENT_LIST_STACKING");
    const xcb_atom_t pid = X11Atom(connection, "_NET_WM_PID");
    if (stacking == XCB_ATOM_NONE || pid == XCB_ATOM_NONE)
        return std::nullopt;
    // From the bottom up.
    const std::vector<uint32_t> windows = PropertyOf(connection, root, stacking, XCB_ATOM_WINDOW);
    for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
        const std::vector<uint32_t> owner = PropertyOf(connection, *window, pid, XCB_ATOM_CARDINAL);
        if (!owner.empty() && owner.front() == static_cast<uint32_t>(process))
            return *window;
    }
    return std::nullopt;
}

/// Asks the window manager to raise `window` and give it the keyboard, saying that the user asked for it: a click of
/// his set this off, so no rule against windows that steal the keyboard holds it back.
void Activate(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window) {
    constexpr uint32_t kFromTheUser = 2;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = X11Atom(connection, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = kFromTheUser;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

/// The program's widget whose window `window` is, for its name.
QString NameOf(const QWindow& window) {
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() == &window)
            return widget->objectName();
    }
    return window.objectName();
}

/// The root of the screen that `window` stands on, which the window manager keeps its list of windows on.
std::optional<xcb_window_t> RootOf(xcb_connection_t* connection, const QWindow& window) {
    const Reply<xcb_query_tree_reply_t> tree{
        xcb_query_tree_reply(connection, xcb_query_tree(connection, static_cast<xcb_window_t>(window.winId())),
                             nullptr),
        &free};
    return tree ? std::optional(tree->root) : std::nullopt;
}

/// Lives while the program waits for `process`.
class FrontKeeper : public QObject {
public:
    FrontKeeper(qint64 process, const std::function<void(const QString&)>& told)
        : process_(process), told_(told), before_(QGuiApplication::focusWindow()) {
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* window) {
            if (window)
                HandTheFrontBack(*window);
        });
    }

    // The click that raised one of the program's windows made it the one that the window manager gives the keyboard
    // back to once the program waited for has gone: the window that had it before has it again, as without the click.
    ~FrontKeeper() override {
        xcb_connection_t* connection = X11Connection();
        if (!handedBack_ || !connection || !before_ || !before_->isVisible())
            return;
        if (const std::optional<xcb_window_t> root = RootOf(connection, *before_))
            Activate(connection, *root, static_cast<xcb_window_t>(before_->winId()));
    }

private:
    void HandTheFrontBack(const QWindow& took) {
        xcb_connection_t* connection = X11Connection();
        const std::optional<xcb_window_t> root = connection ? RootOf(connection, took) : std::nullopt;
        const std::optional<xcb_window_t> waited = root ? TopWindowOf(connection, *root, process_) : std::nullopt;
        if (!waited)
            return;
        Activate(connection, *root, *waited);
        handedBack_ = true;
        if (told_)
            told_(NameOf(took));
    }

    const qint64 process_;
    const std::function<void(const QString&)> told_;
    const QPointer<QWindow> before_;
    bool handedBack_ = false;
};

}  // namespace

void KeepWaitedProgramInFront(std::function<void(const QString& over)> told) {
    SetProgramWaitWatch([told = std::move(told)](qint64 process) -> std::unique_ptr<QObject> {
        return std::make_unique<FrontKeeper>(process, told);
    });
}
