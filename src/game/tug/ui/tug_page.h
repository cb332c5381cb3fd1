#pragma once

#include <functional>

#include "game/flow/game_screen_calls.h"
#include "game/flow/screens.h"

class ResponderProgram;
class ScreenHost;
class WindowStack;

/// Plays the workspace's tug of war in `host` over the open course's questions, with the save question, the
/// session's results, the teacher menu on the window stack and the responders' guide. It goes on to the main menu
/// when closed, or to the set-up for a late sign-in. `responders` may be null.
void ShowTugScreen(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, ResponderProgram* responders,
                   SaveActivityCall saveActivity, NextScreen next);
