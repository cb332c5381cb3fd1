#pragma once

#include <functional>

#include "game/flow/screens.h"

struct GameState;
class GameWorkspace;
class QWidget;
class ResponderProgram;
class ScreenHost;
class WindowStack;

/// Keeps the poll among the saved activities, its dialog over `over`: as it stands, or as `instead` holds it (the
/// poll before play). `tellSaved` says so once it is kept. True when it was kept.
using PollSaveCall = std::function<bool(QWidget& over, bool tellSaved, const GameState* instead)>;

/// Shows the poll of the workspace's game on its docked bar, the question in the viewer above and a page of its own
/// behind, for its open course. The bar asks whether to keep the poll as it closes, through `save`; then the screens go
/// on by `next`: to the set-up for a late sign-in, which brings the poll back where it stood, else to the main menu.
void ShowPollScreen(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, ResponderProgram* responders,
                    PollSaveCall save, NextScreen next);
