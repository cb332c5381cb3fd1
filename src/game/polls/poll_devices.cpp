#include "game/polls/poll_devices.h"

#include "game/play/device_activity.h"

ServerActivity PollServerActivity(const CourseDatabase& course, const Game& game, PollMoment moment,
                                  std::function<QString(ResponderKey)> teacherRefusal, BarMode mode) {
    ServerActivity activity = DeviceActivity(course, game);
    // The teacher may go on asking questions of his own once the prepared ones are over: the devices ask them too,
    // and his waits for the correct answer of each.
    activity.Over = activity.Over && mode != BarMode::Impromptu;
    activity.QuestionStatus =
        moment == PollMoment::Review ? PanelStatus::CorrectMarked() : PanelStatus::QuestionAlone();
    if (!teacherRefusal)
        teacherRefusal = [moment](ResponderKey key) { return PollFlow::MomentRefusal(moment, key); };
    activity.RefuseTeacherKeysBy(std::move(teacherRefusal));
    return activity;
}
