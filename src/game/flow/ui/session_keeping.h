#pragma once

#include <functional>

#include "game/model/activity_kind.h"

class Game;
class GameWorkspace;
class OpenCourse;
class QWidget;

/// What the teacher reads when a save of the game's results failed: that they were not kept, and why, that the game
/// goes on, and that it keeps every answer: a save stores all of the results or nothing, and each stores them all
/// again.
[[nodiscard]] QString ResultsNotKeptText(ActivityKind kind, const QString& problem);

/// The session save of a game's screen: records the game's results in its course now, and when that fails tells the
/// teacher, in a box over `over`, that the results were not kept and why, and offers to try again, until they are kept
/// or the teacher declines; the game goes on either way. `force` writes the results whatever the game's mode. All must
/// outlive the call.
[[nodiscard]] std::function<void()> SessionSaveOfferingRetry(QWidget& over, GameWorkspace& workspace,
                                                             OpenCourse& course, Game& game, bool force = false);

/// Before a game that records its results is played: checks the course's session tables, and when one cannot be used
/// tells the teacher, in a box over `over`, that the results will not be kept and that the game can be played all the
/// same. True when the tables can be used or the game does not record.
bool TellWhetherResultsCanBeKept(QWidget& over, OpenCourse& course, const Game& game);
