#include "game/polls/poll_devices.h"

#include "game/play/device_activity.h"

ServerActivity PollServerActivity(const CourseDatabase& course, const Game& game, PollMoment moment,
                                  std::function<bool(ResponderKey)> teacherTakes) {
    ServerActivity activity = DeviceActivity(course, game);
    activity.QuestionStatus =
        moment == PollMoment::Review ? PanelStatus::CorrectMarked() : PanelStatus::QuestionAlone();
    if (!teacherTakes)
        teacherTakes = [moment](ResponderKey key) { return PollFlow::MomentTakes(moment, key); };
    activity.TeacherTakes = std::move(teacherTakes);
    return activity;
}
