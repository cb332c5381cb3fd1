#pragma once

#include "game/flow/screens.h"

class GameWorkspace;
class LibraryPage;
struct GameState;
class ResponderProgram;
class QWidget;
class ScreenHost;
class WindowStack;

/// The screens of Quovlet, shown in `host`, with their modal windows run by `windows`; both must outlive them, as must
/// `responders`, whose windows the settings open (none without it). A state whose screen cannot be shown shows a
/// page that says why.
[[nodiscard]] Screens QuovletScreens(ScreenHost& host, WindowStack& windows, ResponderProgram* responders = nullptr);

/// Keeps the names of a library page, the screen's or the course chooser's, and the windows it opens, beside the
/// teacher's on-screen remote of `responders`, wherever he puts it; nothing without them.
void KeepLibraryBesideRemote(LibraryPage& page, ResponderProgram* responders);

/// Saves the game in hand as the teacher chooses, with the save dialog run by `windows` over `parent`; a row saved
/// becomes the workspace's current activity. False when nothing was saved, or with no game, course or teacher.
/// `tellSaved` false leaves telling the teacher to the caller, as the question on leaving a game does. `instead`, when
/// given, is saved in place of the game as it stands, as a finished game is kept as it was before play.
bool SaveCurrentActivity(GameWorkspace& workspace, WindowStack& windows, QWidget* parent, bool tellSaved = true,
                         const GameState* instead = nullptr);

/// The name of a screen state as the teacher knows it.
[[nodiscard]] QString ScreenName(Screen screen);

/// Where the current game stands, in a line: its kind, the question and the scores. Empty without a game.
[[nodiscard]] QString DescribeGameInPlay(const GameWorkspace& workspace);
/// Why the game's screen or its question editor has nothing to show: no activity is chosen, or its course is not open.
/// Empty when neither holds.
[[nodiscard]] QString WhyNothingToPlay(GameWorkspace& workspace);
