#include "game/polls/poll_devices.h"

#include "game/play/device_activity.h"

ServerActivity PollServerActivity(const CourseDatabase& course, const Game& game, PollMoment moment) {
    ServerActivity activity = DeviceActivity(course, game);
    activity.QuestionStatus =
        moment == PollMoment::Review ? PanelStatus::CorrectMarked() : PanelStatus::QuestionAlone();
    // The poll's 1 goes on to answering or to the next question, and does nothing while the class answers; its 2 ends
    // answering and does nothing before or after. The teacher's next key answers the wait for a correct answer.
    activity.TeacherTakes = [moment](ResponderKey key) {
        if (moment == PollMoment::AwaitingCorrectAnswer)
            return true;
        if (key == ResponderKey::Key1)
            return moment != PollMoment::Answering;
        if (key == ResponderKey::Key2)
            return moment == PollMoment::Answering;
        return true;
    };
    return activity;
}
