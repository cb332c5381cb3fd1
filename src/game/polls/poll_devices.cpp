#include "game/polls/poll_devices.h"

#include "game/play/device_activity.h"

ServerActivity PollServerActivity(const CourseDatabase& course, const Game& game, PollState state) {
    ServerActivity activity = DeviceActivity(course, game);
    activity.QuestionStatus = state == PollState::Review ? PanelStatus::CorrectMarked() : PanelStatus::QuestionAlone();
    // The poll's 1 goes on to answering or to the next question, and does nothing while the class answers; its 2 ends
    // answering and does nothing before or after.
    activity.TeacherTakes = [state](ResponderKey key) {
        if (key == ResponderKey::Key1)
            return state != PollState::AnswerNow;
        if (key == ResponderKey::Key2)
            return state == PollState::AnswerNow;
        return true;
    };
    return activity;
}
