#include <gmock/gmock.h>

#include "game/model/game_state.h"
#include "journeys/classroom.h"

// A full room on one receiver: forty-eight students press at once, twice, early and on a wand that nobody holds, and
// the receiver is pulled out and plugged in again between two questions. Every answer counts once, as it was last
// given while answering was open.

namespace {

using enum ResponderKey;

constexpr int kStudents = 48;
constexpr int kStray = 49;  ///< A wand on the receiver that no student of the class holds.
constexpr int kTeams = 7;   // a team holds at most eight
constexpr int kQuestions = int(std::size(kCellQuestions));
/// Presses only before answering opens, and so never answers.
constexpr int kEarly = kStudents;

/// What student `keypad` answers to question `question` in the end: the first or second choice.
int AnswerOf(int keypad, int question) {
    return (keypad + question) % 2 + 1;
}

class FullClass : public testing::Test {
protected:
    void SignEveryoneIn() {
        // The stray wand first, so that the count of those signed in comes after its key.
        std::vector<std::pair<int, ResponderKey>> joining{{kStray, Key1}};
        const std::vector<std::pair<int, ResponderKey>> teams = RoundTheTeams(kStudents, kTeams);
        joining.insert(joining.end(), teams.begin(), teams.end());
        room_.SetUpTheWallForTeams(joining, kStudents, u"full-class"_qs);
    }

    void PlayAQuestion(int question) {
        if (question > 1)
            room_.TeacherUntil(Down, u"Play: board column 1, row %1, stage 0"_qs.arg(question));
        room_.TeacherUntil(Enter, u", stage 1"_qs);
        room_.TeacherUntil(Enter, u", stage 2"_qs);
        // Before answering opens, the keys of half the room are no answers.
        std::vector<std::pair<int, ResponderKey>> early;
        for (int keypad = kEarly; keypad > 0; keypad -= 2)
            early.emplace_back(keypad, AnswerKey(AnswerOf(keypad, question) % 2 + 1));
        room_.Students(early);
        room_.TeacherUntil(Enter, u", stage 3"_qs);
        // Everyone but the early one at once: the stray wand, a change of mind and the last answer twice. The
        // last to answer presses once, at the end, so that the count of answers comes last. A key that comes while
        // answering opens is dropped, and the whole burst comes again.
        std::vector<std::pair<int, ResponderKey>> answers{{kStray, Key1}};
        for (int keypad = 1; keypad < kEarly - 1; ++keypad) {
            const ResponderKey last = AnswerKey(AnswerOf(keypad, question));
            answers.emplace_back(keypad, AnswerKey(AnswerOf(keypad, question) % 2 + 1));
            answers.emplace_back(keypad, last);
            answers.emplace_back(keypad, last);
        }
        answers.emplace_back(kEarly - 1, AnswerKey(AnswerOf(kEarly - 1, question)));
        room_.StudentsUntil(answers, u"Play: %1 answered"_qs.arg(kStudents - 1));
        room_.Snap(u"full-class-answered-%1"_qs.arg(question));
        room_.TeacherUntil(Right, u", stage 7"_qs);
        room_.TeacherUntil(Right, u"FINISHED SAVING SESSION"_qs);
        room_.TeacherUntil(Enter, u", stage 0"_qs);
    }

    Classroom room_{kStudents};
};

TEST_F(FullClass, EveryAnswerCountsOnceThroughAReceiverPulledOutAndPluggedIn) {
    SaveCellsWall(room_.Home(), ActivityKind::GradedBoard, u"Cells review"_qs);
    std::optional<GameState> played;
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenTheSavedGradedWall();
        SignEveryoneIn();
        for (int question = 1; question <= kQuestions; ++question) {
            if (question == 3) {
                room_.UnplugTheReceiver();
                room_.Log().Await(u"Receiver on COM1 went away"_qs);
                room_.PlugTheReceiverIn();
                room_.Log().Await(u"Receiver on COM1 answered and is read again"_qs);
            }
            PlayAQuestion(question);
        }
        played = room_.AwaitKeptGame([](const GameState& game) { return game.AsBoard()->Ended; });
        room_.KeysUntilWindow(u"Escape"_qs, u"Quovlet!"_qs);
        room_.Log().Await(u"Message: Would you like to save this session and record its results"_qs);
        room_.Desktop().Press(u"alt+y"_qs);
        room_.Answer(u"Activity saved!"_qs, u"Return"_qs);
        room_.Log().Await(u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"full-class-failed"_qs);
        throw;
    }

    ASSERT_TRUE(played);
    EXPECT_TRUE(played->Slots[size_t(kStray - 1)].Student.IsBlank()) << "the stray wand signed no one in";
    for (int question = 1; question <= kQuestions; ++question) {
        const PlayQuestion& asked = played->AsBoard()->Columns[0].Slots[size_t(question - 1)].Question;
        for (int keypad = 1; keypad < kEarly; ++keypad)
            EXPECT_EQ(asked.ResponseOf(keypad).Answer, AnswerOf(keypad, question)) << keypad << " on " << question;
        EXPECT_EQ(asked.ResponseOf(kEarly).Answer, 0) << "a key before answering opened counted on " << question;
        EXPECT_EQ(asked.ResponseOf(kStray).Answer, 0) << question;
    }
}

}  // namespace
