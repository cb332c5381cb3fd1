#pragma once

#include "game/flow/screens.h"

class ScreenHost;
class WindowStack;

/// The set-up screen in `host`: for a fresh game it starts from the teacher's stored defaults, offers the teacher's
/// classes, and goes on to the game or, by its close button, to the main menu. A game being played that asks for a
/// late sign-in opens on its one team page and goes back to the game.
void ShowSetUpScreen(ScreenHost& host, WindowStack& windows, GameWorkspace& workspace, NextScreen next);
