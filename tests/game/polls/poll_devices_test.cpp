#include "game/polls/poll_devices.h"

#include <gmock/gmock.h>

#include "database/rows/classroom_rows.h"
#include "game/model/game.h"
#include "game/model/game_state.h"
#include "support/test_installation.h"

namespace {

TEST(PollDevicesTest, TheStudentsOfTheClassMayLogInAndTheCurrentQuestionIsFollowed) {
    TestInstallation home;
    const CourseDatabase& course = home.Course();
    course.TableOf<StudentRow>().Append({.Id = StudentId(700),
                                         .Class = ClassId(41),
                                         .LastName = u"Ames "_qs,
                                         .FirstName = u"Kim"_qs,
                                         .StudentNumber = u"912 "_qs,
                                         .Responder = 12});
    GameState state(ActivityKind::Poll);
    state.Options.Set(Opt::ClassId, OptionValue::String(ClassId(41).Key()));
    state.Slots[11].Student = StudentId(700);
    for (int n = 0; n < 2; ++n)
        state.AsSequence()->Version(1).Entries.emplace_back().Id = QuestionId(101 + n);
    state.AsSequence()->Version(1).Entries[0].SetResponse(12, 3, 40);
    state.AsSequence()->Current = 1;
    Game game(std::move(state));

    const ServerActivity activity = PollServerActivity(course, game, PollMoment::Review);
    EXPECT_EQ(activity.Activity, ServerActivity::Kind::Poll);
    EXPECT_EQ(activity.ClassId, 41);
    ASSERT_EQ(activity.Students.size(), 1U);
    EXPECT_EQ(activity.Students[0].IdNumber, u"912");
    EXPECT_EQ(activity.Students[0].RemoteNumber, 12);
    EXPECT_EQ(activity.Students[0].Name, u"Kim Ames");
    EXPECT_EQ(activity.QuestionCount, 2);
    EXPECT_EQ(activity.QuestionStatus, PanelStatus::CorrectMarked());
    EXPECT_TRUE(activity.SlotHoldsStudent(12));
    EXPECT_FALSE(activity.SlotHoldsStudent(13));
    EXPECT_FALSE(activity.SlotHoldsStudent(50));
    EXPECT_TRUE(activity.HasAnswered(12));
    EXPECT_FALSE(activity.HasAnswered(21));
    EXPECT_FALSE(activity.Over);
}

// The teacher's device offered End Question over a question already ended and Continue while the class answered, and
// said nothing of the end: it now offers what the poll takes at each state, and an ended poll is over on every device.
TEST(PollDevicesTest, TheTeachersDeviceOffersWhatThePollTakesAndTheEndIsTold) {
    TestInstallation home;
    GameState state(ActivityKind::Poll);
    state.AsSequence()->Version(1).Entries.emplace_back().Id = QuestionId(101);
    state.AsSequence()->Current = 1;
    Game game(std::move(state));
    struct Case {
        PollMoment Moment;
        bool Continue, EndQuestion;
    };
    // Waiting for an impromptu question's correct answer, the teacher's next key, whichever, answers the wait.
    for (const Case c : {Case{PollMoment::GetReady, true, false}, Case{PollMoment::Answering, false, true},
                         Case{PollMoment::AwaitingCorrectAnswer, true, true}, Case{PollMoment::Review, true, false}}) {
        const ServerActivity activity = PollServerActivity(home.Course(), game, c.Moment);
        ASSERT_TRUE(activity.TeacherTakes);
        EXPECT_EQ(activity.TeacherTakes(ResponderKey::Key1), c.Continue) << int(c.Moment);
        EXPECT_EQ(activity.TeacherTakes(ResponderKey::Key2), c.EndQuestion) << int(c.Moment);
        EXPECT_TRUE(activity.TeacherTakes(ResponderKey::Question)) << int(c.Moment);
    }
    game.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
    EXPECT_TRUE(PollServerActivity(home.Course(), game, PollMoment::Review).Over);
    // A question of the teacher's own asked after the end: the devices took it for over, so that the class could not
    // answer it and the teacher's device kept the end's menu while the poll waited for its correct answer.
    EXPECT_FALSE(PollServerActivity(home.Course(), game, PollMoment::Answering, {}, BarMode::Impromptu).Over);
    EXPECT_FALSE(
        PollServerActivity(home.Course(), game, PollMoment::AwaitingCorrectAnswer, {}, BarMode::Impromptu).Over);
    EXPECT_TRUE(PollServerActivity(home.Course(), game, PollMoment::Review, {}, BarMode::Results).Over);
}

}  // namespace
