#pragma once

#include <functional>

#include "game/look/ui/question_menu.h"

class Game;
class GameWorkspace;
class OpenCourse;
class QWidget;
class WindowStack;

/// The "Game Statistics" menu of a game screen: the grade distribution, the question results and the students'
/// results, each on its own window, chosen again and again until "Done". The session's results are written before
/// each window opens, so that it shows the game as it stands. With `review`, the question results can open a
/// question of the finished game again on its screen; the menu then ends at once and returns true. False when the
/// teacher opened no question for review. The chart and the results stand beside `remote`, the on-screen remote (or
/// null), wherever it stands or is dragged, so that it hides none of their bars and rows. `openFirst`, an item's
/// number from 1, opens that window at once, as the menu would, for a teacher coming back to it from a question
/// reviewed; 0 shows the menu first. `asked` tells how many of the game's places, from the first, the game has asked,
/// as its logic counts them: the windows list and count those alone (empty: read from the places' answers); where it
/// says none, nothing is written, so that a game that asked nothing records no session. `open` tells which place's
/// answering is still open, 0 when none: the windows give no result of it until it has closed.
bool ShowGameStatisticsMenu(WindowStack& windows, QWidget* parent, GameWorkspace& workspace, OpenCourse& course,
                            Game& game, QWidget* remote, const std::function<int()>& asked,
                            const std::function<void(int question)>& review = {}, int openFirst = 0,
                            const std::function<int()>& open = {});

/// How the "Game Statistics" menu looks in every game, the poll's too: titled so, without the remote's keys.
[[nodiscard]] MenuLook StatisticsMenuLook();
