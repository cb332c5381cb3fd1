#include "game/polls/poll_devices.h"

#include "game/play/device_activity.h"

ServerActivity PollServerActivity(const CourseDatabase& course, const Game& game, bool reviewing) {
    ServerActivity activity = DeviceActivity(course, game);
    activity.QuestionStatus = reviewing ? 2 : 0;
    return activity;
}
