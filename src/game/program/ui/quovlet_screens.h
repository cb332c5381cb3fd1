#pragma once

#include "game/flow/screens.h"

class GameWorkspace;
class ScreenHost;
class WindowStack;

/// The screens of Quovlet, shown in `host`, with their modal windows run by `windows`; both must outlive them. States
/// whose screens are not built yet show a page that says so.
[[nodiscard]] Screens QuovletScreens(ScreenHost& host, WindowStack& windows);

/// The name of a screen state as the teacher knows it.
[[nodiscard]] QString ScreenName(Screen screen);

/// Where the current game stands, in a line: its kind, the question and the scores. Empty without a game.
[[nodiscard]] QString DescribeGameInPlay(const GameWorkspace& workspace);
