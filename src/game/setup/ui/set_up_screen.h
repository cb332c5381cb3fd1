#pragma once

#include <optional>

#include "game/flow/screens.h"
#include "game/setup/set_up_state.h"
#include "game/setup/ui/set_up_window.h"

class ScreenHost;
class WindowStack;

/// What the set-up takes of the program's responders: the kind the class holds, and the on-screen remote.
struct SetUpResponders {
    ResponderKind Kind = ResponderKind::LargeWand;
    /// The teacher chose the mouse and keyboard when the receivers were looked for.
    bool MouseChosen = false;
    SetUpWindow::RemoteCalls Remote;
    /// The on-screen remote's window, which the pages stand beside while it shows over them; null for none.
    QWidget* RemoteWindow = nullptr;
    /// Has a window that the set-up opens, such as the options, stand beside the on-screen remote while the teacher
    /// keeps it up; empty for none.
    std::function<void(QWidget&)> OpenBesideRemote;
    /// The receivers' and the remotes' set-up before the team pages; see SetUpState.
    std::function<bool(std::optional<ClassId> playingClass)> CheckRemoteSetUp;
};

/// The set-up screen in `host`: for a fresh game it starts from the teacher's stored defaults, offers the teacher's
/// classes, and goes on to the game or, by its close button, to the main menu. A game being played that asks for a
/// late sign-in opens on its one team page and goes back to the game. With `server`, the class answers on the wireless
/// server's responders.
void ShowSetUpScreen(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, NextScreen next,
                     std::optional<SetUpState::ServerCalls> server = std::nullopt, SetUpResponders responders = {});
