#pragma once

#include <functional>

class Game;
class GameWorkspace;
class OpenCourse;
class QWidget;

/// The session save of a game's screen: records the game's results in its course now, and when that fails tells the
/// teacher, in a box over `over`, that the results were not kept and why, and offers to try again, until they are kept
/// or the teacher declines. All must outlive the call.
[[nodiscard]] std::function<void()> SessionSaveOfferingRetry(QWidget& over, GameWorkspace& workspace,
                                                             OpenCourse& course, Game& game);
