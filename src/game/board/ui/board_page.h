#pragma once

#include <functional>

#include "game/flow/screens.h"

class ResponderProgram;
class ScreenHost;
class WindowStack;

/// Plays the workspace's board game in `host`: the board screen over the open course's questions, with the save
/// question, the session's results, the teacher menu on the window stack and the responders' guide and on-screen
/// remote. It goes on to the main menu when closed, or to the set-up for a late sign-in. `responders` may be null;
/// `saveActivity` keeps the activity for later and says whether it did.
void ShowBoardScreen(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, ResponderProgram* responders,
                     std::function<bool()> saveActivity, NextScreen next);
