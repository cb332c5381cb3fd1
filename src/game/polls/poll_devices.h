#pragma once

#include <functional>

#include "game/polls/poll_flow.h"
#include "responders/server/activity_screens.h"

class CourseDatabase;
class Game;

/// What the wireless server's devices are told of a poll: the students of its class, who log in by their ID numbers,
/// and the current question at the poll's `moment`, whose correct answer shows once in review. The teacher's device
/// offers what `teacherRefusal` gives no reason against (its flow's TeacherMenuRefusal), and says that reason for an
/// entry it leaves out; unset, what the moment takes: Continue only while no question is open, and End Question only
/// while one is. A poll that has ended is over on every
/// device, unless the bar is on a question of the teacher's own (`mode` Impromptu), which the class answers after the
/// end too.
[[nodiscard]] ServerActivity PollServerActivity(const CourseDatabase& course, const Game& game, PollMoment moment,
                                                std::function<QString(ResponderKey)> teacherRefusal = {},
                                                BarMode mode = BarMode::Prepared);
