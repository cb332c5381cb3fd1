#pragma once

#include "responders/server/activity_screens.h"

class CourseDatabase;
class Game;

/// What the wireless server's devices are told of a poll: the students of its class, who log in by their ID numbers,
/// and the state of the current question, whose correct answer shows once `reviewing`.
[[nodiscard]] ServerActivity PollServerActivity(const CourseDatabase& course, const Game& game, bool reviewing);
