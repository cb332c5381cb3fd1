#pragma once

#include <functional>

#include "game/board/ui/board_screen.h"
#include "game/flow/screens.h"

class ActivityScreens;
class ResponderProgram;
class ServerLink;
class ScreenHost;
class WindowStack;

/// Plays the workspace's board game in `host`: the board screen over the open course's questions, with the save
/// question, the session's results, the teacher menu on the window stack and the responders' guide and on-screen
/// remote. It goes on to the main menu when closed, or to the set-up for a late sign-in. `responders` may be null;
/// `saveActivity` keeps the activity it is given and says whether it did.
void ShowBoardScreen(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, ResponderProgram* responders,
                     SaveActivityCall saveActivity, NextScreen next);

/// Makes the wireless server's devices follow the board on `screen`: binds the workspace's game as their activity,
/// begins it, has the screen tell them where play stands, and lets go of the server when the board has closed. The
/// teacher's device offers what the board takes, also under the board's guide, which passes his key on to the board;
/// but under any other window of `windows`, whose keys are that window's.
void FollowOnServer(GameWorkspace& workspace, BoardScreen& screen, WindowStack& windows, ServerLink& link,
                    ActivityScreens& devices);
