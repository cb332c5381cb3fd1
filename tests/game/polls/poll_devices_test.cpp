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

    const ServerActivity activity = PollServerActivity(course, game, true);
    EXPECT_EQ(activity.Activity, ServerActivity::Kind::Poll);
    EXPECT_EQ(activity.ClassId, 41);
    ASSERT_EQ(activity.Students.size(), 1U);
    EXPECT_EQ(activity.Students[0].IdNumber, u"912");
    EXPECT_EQ(activity.Students[0].RemoteNumber, 12);
    EXPECT_EQ(activity.Students[0].Name, u"Kim Ames");
    EXPECT_EQ(activity.QuestionCount, 2);
    EXPECT_EQ(activity.QuestionStatus, 2);
    EXPECT_TRUE(activity.SlotHoldsStudent(12));
    EXPECT_FALSE(activity.SlotHoldsStudent(13));
    EXPECT_FALSE(activity.SlotHoldsStudent(50));
    EXPECT_TRUE(activity.HasAnswered(12));
    EXPECT_FALSE(activity.HasAnswered(21));
}

}  // namespace
