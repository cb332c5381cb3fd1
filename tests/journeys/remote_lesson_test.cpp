#include <gmock/gmock.h>

#include "database/accounts.h"
#include "database/open_course.h"
#include "database/rows/classroom_rows.h"
#include "game/board/board_stage.h"
#include "game/flow/autosave.h"
#include "game/model/game_state.h"
#include "game/storage/saved_activities.h"
#include "game/storage/session_store.h"
#include "journeys/classroom.h"

// A lesson from the teacher's remote alone, as a class lives it: the teacher opens his windows mid-question, the
// receiver is pulled out for a while, the program is killed and started again, and a student signs in late. Each game
// comes back to the question it stood at, with the answers given before, and keeps every answer given after.

namespace {

using enum ResponderKey;

constexpr QSize kProjector{1024, 768};
constexpr int kQuestions = int(std::size(kCellQuestions));

class InterruptedLesson : public testing::Test {
protected:
    /// The program killed as a power cut would, started again and signed on; the teacher's Yes from his remote to
    /// taking up the game it left.
    void KillAndResume() {
        room_.Desktop().KillTheProgram();
        room_.StartQuovletAndTypeTheLogin();
        room_.Log().Await(u"Message: The last time the Quovlet! was run, it unexpectedly quit mid-game."_qs);
        room_.Snap(u"lesson-resume-question"_qs);
        room_.TeacherTo(Key1, u"frmMsgBox"_qs);
        room_.Log().Await(u"Resumed the game left behind"_qs);
    }

    /// Waits a moment for a line that must not come.
    void ExpectNo(const QString& line, int milliseconds = 2000) {
        EXPECT_TRUE(room_.Log().Find(line, milliseconds).isEmpty()) << line.toStdString();
    }

    /// The answer that keypad `keypad` gives on question `n`: odd keypads right, even ones wrong.
    static int AnswerOf(int keypad, int correct) { return keypad % 2 == 1 ? correct : correct % 2 + 1; }

    Classroom room_{3, kProjector};
};

// A race of two from the remote: on the first question the program is killed with one answer in, and the race comes
// back to that question with it; on the second the receiver is pulled out while the class answers and put back; on the
// third a student signs in late from the teacher's menu and answers too. The race runs to its finish, and its session
// holds every answer as it was given.
TEST_F(InterruptedLesson, ARaceKilledMidQuestionWithTheReceiverOutAndALateStudent) {
    SaveCellsSequence(room_.Home(), ActivityKind::Race, u"Cells race"_qs);
    std::vector<int> corrects;
    try {
        room_.StartQuovletAndSignIn();
        room_.StartTheSavedRaceOfTwo();
        for (int n = 1; n <= kQuestions; ++n) {
            const int correct = room_.CorrectPlaceAtRest(n, /*answersLockShown=*/true);
            corrects.push_back(correct);
            if (n > 1)  // the set-up waited for the first
                room_.Log().Await(u"Racing State = 1"_qs);
            room_.TeacherUntil(Right, u"Racing State = 3"_qs);
            const int students = n >= 3 ? 3 : 2;
            if (n == 1) {
                room_.StudentsUntil({{1, AnswerKey(correct)}}, u"Play: 1 answered"_qs);
                std::ignore = room_.AwaitKeptGame(
                    [](const GameState& game) { return game.Current()->ResponseOf(1).Answer != 0; });
                KillAndResume();
                room_.Log().Await(u"Racing State = 1"_qs);
                room_.Snap(u"lesson-race-resumed"_qs);
                const GameState back =
                    room_.AwaitAtRest([](const GameState& game) { return game.AsSequence()->Current == 1; }, true);
                EXPECT_EQ(back.Current()->ResponseOf(1).Answer, correct) << "the answer given before the kill";
                room_.TeacherUntil(Right, u"Racing State = 3"_qs);
                room_.StudentsUntil({{2, AnswerKey(AnswerOf(2, correct))}}, u"Play: 2 answered"_qs);
            } else if (n == 2) {
                room_.StudentsUntil({{1, AnswerKey(correct)}}, u"Play: 1 answered"_qs);
                room_.UnplugTheReceiver();
                room_.Log().Await(u"Told the teacher: The receiver was unplugged"_qs);
                room_.Snap(u"lesson-race-receiver-out"_qs);
                ExpectNo(u"Racing State = 5"_qs, 5000);
                room_.PlugTheReceiverIn();
                room_.Log().Await(u"Gave back the clocks of frmRacingGame: the class's responders lost"_qs);
                room_.StudentsUntil({{2, AnswerKey(AnswerOf(2, correct))}}, u"Play: 2 answered"_qs);
            } else if (n == 3) {
                room_.StudentsUntil({{1, AnswerKey(correct)}}, u"Play: 1 answered"_qs);
                room_.Teacher(Question);
                room_.TeacherTo(Key4, u"frmQMenu"_qs);  // Late Student Signin
                room_.Log().Await(u"Set-up page: Team Remotes"_qs);
                room_.StudentsUntil({{3, Key1}}, u"Play: 3 signed in"_qs);
                room_.Snap(u"lesson-race-late"_qs);
                room_.TeacherUntil(Right, u"Screen state 7"_qs);
                room_.Log().Await(u"Racing State = 1"_qs);
                room_.Snap(u"lesson-race-after-late"_qs);
                const GameState back =
                    room_.AwaitAtRest([](const GameState& game) { return game.AsSequence()->Current == 3; }, true);
                EXPECT_EQ(back.Current()->ResponseOf(1).Answer, correct) << "the answer given before the sign-in";
                room_.TeacherUntil(Right, u"Racing State = 3"_qs);
                room_.StudentsUntil({{2, AnswerKey(AnswerOf(2, correct))}, {3, AnswerKey(AnswerOf(3, correct))}},
                                    u"Play: 3 answered"_qs);
            } else if (n == 4) {
                // The statistics from the menu's sixth item, whatever the race's options: the race locks its class
                // beneath them, says so, and takes the answer once the teacher is back.
                room_.StudentsUntil({{1, AnswerKey(correct)}}, u"Play: 1 answered"_qs);
                room_.Teacher(Question);
                room_.TeacherTo(Key6, u"frmQMenu"_qs);  // View Statistics
                room_.Desktop().AwaitWindow(u"Game Statistics"_qs);
                room_.Students({{2, AnswerKey(AnswerOf(2, correct))}});
                room_.Log().Await(u"the teacher's window over the race locks the answers"_qs);
                room_.Snap(u"lesson-race-under-the-statistics"_qs);
                room_.TeacherTo(Up, u"frmQMenu"_qs);  // round to "Done"
                room_.Teacher(Enter);
                room_.Log().Await(u"Gave back the clocks of frmRacingGame: a window of the teacher's"_qs);
                room_.StudentsUntil({{2, AnswerKey(AnswerOf(2, correct))}, {3, AnswerKey(AnswerOf(3, correct))}},
                                    u"Play: 3 answered"_qs);
            } else {
                std::vector<std::pair<int, ResponderKey>> answers;
                for (int keypad = 1; keypad <= students; ++keypad)
                    answers.emplace_back(keypad, AnswerKey(AnswerOf(keypad, correct)));
                room_.StudentsUntil(answers, u"Play: %1 answered"_qs.arg(students));
            }
            room_.Snap(u"lesson-race-answered-%1"_qs.arg(n));
            room_.TeacherUntil(Right, u"Racing State = 5"_qs);
            if (n < kQuestions) {
                room_.TeacherUntil(Right, u"Race scene: <invoke name=\"qyl_startRace\""_qs);
                room_.Log().Await(u"Play: question %1"_qs.arg(n + 1));
            } else {
                room_.TeacherUntil(Right, u"FINISHED SAVING SESSION"_qs);
            }
        }
        room_.Snap(u"lesson-race-finish"_qs);
        room_.TeacherTo(Up, u"frmQMenu"_qs);  // the statistics, round to "Done"
        room_.TeacherUntil(Enter, u"Message: Would you like to save this session and record its results"_qs);
        room_.TeacherUntil(Key1, u"Message: Activity saved!"_qs);
        room_.TeacherUntil(Enter, u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"lesson-race-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "race", u"Message: Are you sure you want to quit?"_qs);
    const std::vector<PlayQuestion> asked = room_.TheOnlySessionsQuestions(ActivityKind::Race);
    ASSERT_EQ(asked.size(), size_t(kQuestions));
    for (int n = 1; n <= kQuestions; ++n) {
        for (int keypad = 1; keypad <= (n >= 3 ? 3 : 2); ++keypad)
            EXPECT_EQ(asked[size_t(n - 1)].ResponseOf(keypad).Answer, AnswerOf(keypad, corrects[size_t(n - 1)]))
                << keypad << " on " << n;
    }
    EXPECT_EQ(asked[1].ResponseOf(3).Answer, 0) << "not signed in on the second question";
}

// A tug of war of one a side from the remote: killed with one answer in on the first question, it comes back to that
// question with it; on the second the teacher opens the statistics and the guide while the class answers beneath
// them; on the third he asks to end the game and cancels while a student answers under the save question; on the
// fourth a student signs in late onto the right side. The match runs to its winner, and its session holds every
// answer as it was given.
TEST_F(InterruptedLesson, ATugOfWarKilledMidQuestionUnderTheTeachersWindowsAndWithALateStudent) {
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    std::vector<int> corrects;
    const auto answer = [this, &corrects](int keypad, int n) {
        return std::pair{keypad, AnswerKey(AnswerOf(keypad, corrects.at(size_t(n - 1))))};
    };
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenTheGameMenu({u"QylRace Challenge"_qs, u"Tug of War"_qs});
        room_.DownTheMenu(u"Tug of War"_qs, {u"Random Selection"_qs, u"Open"_qs});
        room_.OpenTheSavedActivityFromTheRemote();
        room_.SetUpTheTugOfWarForTwo();
        for (int n = 1; n <= kQuestions; ++n) {
            corrects.push_back(room_.CorrectPlaceAtRest(n));
            room_.Log().Await(u"Tug of war step = 0"_qs);
            room_.TeacherUntil(Right, u"Tug of war step = 2"_qs);
            room_.StudentsUntil({answer(1, n)}, u"Play: 1 answered"_qs);
            if (n == 1) {
                std::ignore = room_.AwaitKeptGame(
                    [](const GameState& game) { return game.Current()->ResponseOf(1).Answer != 0; });
                KillAndResume();
                room_.Log().Await(u"Tug of war step = 0"_qs);
                room_.Snap(u"lesson-tug-resumed"_qs);
                const GameState back =
                    room_.AwaitAtRest([](const GameState& game) { return game.AsSequence()->Current == 1; });
                EXPECT_EQ(back.Current()->ResponseOf(1).Answer, corrects[0]) << "the answer given before the kill";
                room_.TeacherUntil(Right, u"Tug of war step = 2"_qs);
                room_.StudentsUntil({answer(2, n)}, u"Play: 2 answered"_qs);
            } else if (n == 2) {
                room_.Teacher(Question);
                room_.TeacherTo(Key5, u"frmQMenu"_qs);  // Show Statistics
                room_.Desktop().AwaitWindow(u"Game Statistics"_qs);
                room_.StudentsUntil({answer(2, n)}, u"Play: 2 answered"_qs);
                room_.Snap(u"lesson-tug-under-the-statistics"_qs);
                ExpectNo(u"Tug of war step = 6"_qs);
                room_.TeacherTo(Up, u"frmQMenu"_qs);  // round to "Done"
                room_.Teacher(Enter);
                room_.Log().Await(u"Gave back the clocks of frmTugOfWar: a window of the teacher's"_qs);
                room_.Teacher(Question);
                room_.TeacherTo(Key6, u"frmQMenu"_qs);  // Wand Guide
                room_.Desktop().AwaitWindow(u"Wand Guide"_qs);
                room_.Snap(u"lesson-tug-under-the-guide"_qs);
                room_.TeacherTo(Enter, u"frmWandGuide"_qs);
                room_.Log().Await(u"Gave back the clocks of frmTugOfWar: a window of the teacher's"_qs);
                ExpectNo(u"Tug of war step = 6"_qs);
            } else if (n == 3) {
                room_.TeacherUntil(UpperLeft,
                                   u"Message: Would you like to save the game to resume at a later time?"_qs);
                room_.StudentsUntil({answer(2, n)}, u"Play: 2 answered"_qs);
                room_.Snap(u"lesson-tug-under-the-save-question"_qs);
                ExpectNo(u"Tug of war step = 6"_qs);
                room_.TeacherTo(Key3, u"frmMsgBox"_qs);  // Cancel
                room_.Log().Await(u"Message answered"_qs);
            } else if (n == 4) {
                room_.Teacher(Question);
                room_.TeacherTo(Key4, u"frmQMenu"_qs);  // Late Student Signin
                room_.Log().Await(u"Set-up page: Choose your Team"_qs);
                room_.StudentsUntil({{3, Right}}, u"Play: 3 signed in"_qs);
                room_.Snap(u"lesson-tug-late"_qs);
                room_.TeacherUntil(Right, u"Screen state 7"_qs);
                // Back at the question it left, still answering.
                room_.Log().Await(u"Tug of war: back at question 4 with its answering open"_qs);
                const GameState back =
                    room_.AwaitAtRest([](const GameState& game) { return game.AsSequence()->Current == 4; });
                EXPECT_EQ(back.Current()->ResponseOf(1).Answer, corrects[3]) << "the answer given before the sign-in";
                EXPECT_EQ(back.TeamOfKeypad(3), back.TeamOfKeypad(2)) << "the late student is on the right side";
                room_.StudentsUntil({answer(2, n), answer(3, n)}, u"Play: 3 answered"_qs);
            } else {
                // Under the teacher's menu the match stands and the class's answers count.
                room_.Teacher(Question);
                room_.Log().Await(u"Held the clocks of frmTugOfWar: a window of the teacher's"_qs);
                room_.StudentsUntil({answer(2, n)}, u"Play: 2 answered"_qs);
                room_.Snap(u"lesson-tug-under-the-menu"_qs);
                ExpectNo(u"Tug of war step = 6"_qs);
                room_.TeacherTo(Question, u"frmQMenu"_qs);  // Close
                room_.Log().Await(u"Gave back the clocks of frmTugOfWar: a window of the teacher's"_qs);
                room_.StudentsUntil({answer(3, n)}, u"Play: 3 answered"_qs);
            }
            room_.Snap(u"lesson-tug-answered-%1"_qs.arg(n));
            room_.TeacherUntil(Right, u"Tug of war step = 6"_qs);
            room_.TeacherUntil(Right, u"Tug of war step = 3"_qs);
            room_.Log().Await(u"Tug of war step = 4"_qs);
            room_.Snap(u"lesson-tug-arena-%1"_qs.arg(n));
        }
        room_.TeacherUntil(Right, u"Message: Would you like to show the top players?"_qs);
        room_.TeacherUntil(Key1, u"Tug of war step = 5"_qs);  // Yes
        room_.Snap(u"lesson-tug-standings"_qs);
        room_.TeacherUntil(Right, u"FINISHED SAVING SESSION"_qs);
        room_.Snap(u"lesson-tug-winner"_qs);
        room_.TeacherTo(Up, u"frmQMenu"_qs);  // the statistics menu, round to "Done"
        room_.TeacherUntil(Enter, u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"lesson-tug-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "tug of war", u"Message: Are you sure you want to quit?"_qs);
    const std::vector<PlayQuestion> asked = room_.TheOnlySessionsQuestions(ActivityKind::Tug);
    ASSERT_EQ(asked.size(), size_t(kQuestions));
    for (int n = 1; n <= kQuestions; ++n) {
        for (int keypad = 1; keypad <= (n >= 4 ? 3 : 2); ++keypad)
            EXPECT_EQ(asked[size_t(n - 1)].ResponseOf(keypad).Answer, AnswerOf(keypad, corrects[size_t(n - 1)]))
                << keypad << " on " << n;
    }
}

// A poll of two from the remote, killed on its first question with one answer in: it comes back to that question with
// the answer, at rest, and waits there for the teacher: it does not move on by itself. The one who had not answered
// answers it, the poll runs to its results, and its session holds every answer.
TEST_F(InterruptedLesson, APollKilledMidQuestionComesBackToItAndWaitsForTheTeacher) {
    SaveCellsSequence(room_.Home(), ActivityKind::Poll, u"Cells poll"_qs);
    const auto answered = [](int keypad) {
        return [keypad](const GameState& game) {
            return game.AsSequence()->Current == 1 && game.Current()->ResponseOf(keypad).Answer != 0;
        };
    };
    std::vector<int> answers;
    try {
        room_.StartQuovletAndSignIn();
        room_.StartTheSavedPollOfTwo();  // answering open on the first question, the first student's answer in
        answers.push_back(room_.AwaitKeptGame(answered(1)).Current()->ResponseOf(1).Answer);
        KillAndResume();
        room_.Snap(u"lesson-poll-resumed"_qs);
        ExpectNo(u"Play: question 2"_qs, 3000);
        {
            const GameState back = room_.AwaitAtRest(answered(1));
            EXPECT_EQ(back.Current()->ResponseOf(1).Answer, answers[0]) << "the answer given before the kill";
        }
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // answering opens again
        room_.StudentsUntil({{2, Key2}}, u"Play: 2 answered"_qs);
        std::ignore = room_.AwaitKeptGame(answered(2));
        room_.TeacherTo(Key2, u"frmActivityBar"_qs);  // answering closes
        for (int question = 2; question <= kQuestions; ++question) {
            room_.TeacherUntil(Key1, u"Play: question %1"_qs.arg(question));
            std::ignore =
                room_.AwaitAtRest([question](const GameState& game) { return game.AsSequence()->Current == question; });
            room_.TeacherTo(Key1, u"frmActivityBar"_qs);
            room_.StudentsUntil({{1, AnswerKey(1)}, {2, AnswerKey(2)}}, u"Play: answers 1:1 2:2"_qs);
            room_.TeacherTo(Key2, u"frmActivityBar"_qs);
        }
        room_.TeacherTo(Key1, u"frmActivityBar"_qs);  // past the last question: the results
        room_.Log().Await(u"Poll statistics menu"_qs);
        room_.Snap(u"lesson-poll-results"_qs);
        room_.LeaveThePollFromTheRemote();
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"lesson-poll-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "poll", u"Message: Are you sure you want to quit?"_qs);
    const std::vector<PlayQuestion> asked = room_.TheOnlySessionsQuestions(ActivityKind::Poll);
    ASSERT_EQ(asked.size(), size_t(kQuestions));
    EXPECT_EQ(asked[0].ResponseOf(1).Answer, answers[0]);
    EXPECT_EQ(asked[0].ResponseOf(2).Answer, 2);
    for (int n = 2; n <= kQuestions; ++n) {
        EXPECT_EQ(asked[size_t(n - 1)].ResponseOf(1).Answer, 1) << n;
        EXPECT_EQ(asked[size_t(n - 1)].ResponseOf(2).Answer, 2) << n;
    }
}

// A team wall of three teams from the remote: killed once a team has buzzed in, it comes back with that team holding
// the question, which it answers; on the second question a student signs in late from the teacher's menu while the
// teams may buzz, and it is his buzz and answer that score. The wall is played to its end and closed from the remote.
TEST_F(InterruptedLesson, ATeamWallKilledAfterABuzzAndWithALateStudent) {
    SaveCellsWall(room_.Home(), ActivityKind::TeamBoard, u"Cells quiz"_qs);
    const QString stage = u"Play: board column 1, row %1, stage %2"_qs;
    std::optional<GameState> played;
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.TeacherUntil(Enter, u"Activity menu: Select a Game at Question Wall"_qs);
        room_.TeacherUntil(Enter, u"Activity menu: Question Wall at Classic"_qs);
        // Two quick Rights, as a teacher's thumb gives them: the first opens the menu of the classic wall, and the
        // second, meant for the page it left, opens nothing there.
        const qsizetype pressed = room_.Log().Mark();
        room_.PressOnce({{0, Right}, {0, Right}});
        room_.Log().ReadFrom(pressed);
        room_.Log().Await(u"Activity menu: Classic Question Wall at Create"_qs);
        EXPECT_FALSE(room_.Log().Find(u"Dropped Input: Wand = 0, Key = 383 (Right)"_qs, 5000).isEmpty())
            << "the second Right acted on the new page";
        ExpectNo(u"Screen state"_qs);
        room_.DownTheMenu(u"Classic Question Wall"_qs, {u"Quick Start"_qs, u"Open"_qs});
        room_.OpenTheSavedActivityFromTheRemote();
        room_.SetUpTheWallForTeams({{1, Key1}, {2, Key2}}, 2);
        for (int row = 1; row <= kQuestions; ++row) {
            if (row > 1)
                room_.TeacherUntil(Down, stage.arg(row).arg(0));
            const int correct = room_.CorrectPlaceOnTheWall(row);
            room_.TeacherUntil(Enter, u", stage 1"_qs);
            room_.TeacherUntil(Enter, u", stage 2"_qs);
            room_.TeacherUntil(Enter, u", stage 3"_qs);  // buzzing opens
            int buzzing = row % 2 == 1 ? 1 : 2;
            if (row == 1) {
                room_.StudentsUntil({{buzzing, Enter}}, u", stage 4"_qs);
                std::ignore = room_.AwaitKeptGame([](const GameState& game) {
                    return game.AsBoard()->Stage == static_cast<int>(BoardStage::BuzzedIn);
                });
                room_.Snap(u"lesson-wall-buzzed"_qs);
                KillAndResume();
                room_.Log().Await(u"frmGame activated"_qs);
                room_.Snap(u"lesson-wall-resumed"_qs);
                const GameState back = room_.AwaitAtRest([](const GameState& game) {
                    return game.AsBoard()->Stage == static_cast<int>(BoardStage::BuzzedIn);
                });
                EXPECT_EQ(back.AsBoard()->Turn, back.TeamOfKeypad(buzzing)) << "the team that had buzzed";
            } else if (row == 2) {
                room_.Teacher(Question);
                room_.TeacherTo(Key1, u"frmQMenu"_qs);  // Late Student Sign-in
                room_.Log().Await(u"Set-up page: Team Remotes"_qs);
                room_.StudentsUntil({{3, Key1}}, u"Play: 3 signed in"_qs);
                room_.Snap(u"lesson-wall-late"_qs);
                room_.TeacherUntil(Right, u"Screen state 7"_qs);
                room_.Log().Await(u"frmGame activated"_qs);
                room_.Snap(u"lesson-wall-after-late"_qs);
                buzzing = 3;
                room_.StudentsUntil({{buzzing, Enter}}, u", stage 4"_qs);
            } else {
                room_.StudentsUntil({{buzzing, Enter}}, u", stage 4"_qs);
            }
            room_.StudentsUntil({{buzzing, AnswerKey(correct)}}, u", stage 5"_qs);
            room_.TeacherUntil(Enter, u", stage 8"_qs);
            room_.Snap(u"lesson-wall-result-%1"_qs.arg(row));
            room_.TeacherUntil(Enter, u", stage 0"_qs);
        }
        played = room_.AwaitKeptGame([](const GameState& game) { return game.AsBoard()->Ended; });
        room_.Snap(u"lesson-wall-end"_qs);
        room_.TeacherUntil(UpperLeft, u"Message: Would you like to save this activity for review?"_qs);
        room_.Snap(u"lesson-wall-closing"_qs);
        room_.TeacherUntil(Key2, u"Screen state 3"_qs);  // No
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"lesson-wall-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "team wall", u"Message: Are you sure you want to quit?"_qs);
    ASSERT_TRUE(played);
    // Team 1 answered the first, third and fifth (100 + 300 + 500), team 2 the fourth, and the late student on team 1
    // the second.
    EXPECT_EQ(played->Teams[0].Score, 100 + 200 + 300 + 500);
    EXPECT_EQ(played->Teams[1].Score, 400);
}

// A graded wall with its animations on, closed from the remote while its second question is open: the teacher asks to
// see the leader before quitting. The leader shown decides the end: the question is scored with the answers given
// until then, the one given beneath the box that asked too, and the class pressing on while the leader plays and the
// question whether to keep the game stands changes nothing of it. After Cancel the game goes on with the question
// scored; after Yes the game kept to resume later holds it so.
class GradedWallClosedMidQuestion : public InterruptedLesson, public testing::WithParamInterface<bool> {};

TEST_P(GradedWallClosedMidQuestion, TheLeaderShownScoresTheOpenQuestionWithTheAnswersGivenUntilThen) {
    const bool keep = GetParam();
    SaveCellsWall(room_.Home(), ActivityKind::GradedBoard, u"Cells review"_qs);
    std::optional<GameState> kept;
    int correct = 0;
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenTheSavedGradedWall(/*fromTheRemote=*/true);
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Teacher(Up);    // the class, after the sample class
        room_.Teacher(Key2);  // no host's voice; the animations stay
        room_.TeacherUntil(Right, u"Set-up page: More Options"_qs);
        room_.TeacherUntil(Right, u"Set-up page: Team Remotes"_qs);
        room_.Students({{1, Key1}, {2, Key2}, {3, Key3}});
        room_.Log().Await(u"Play: 3 signed in"_qs);
        room_.TeacherUntil(Right, u"Set-up page: Team Tokens"_qs);
        room_.TeacherUntil(Key2, u"(token "_qs);  // tokens at random
        room_.TeacherUntil(Right, u"Screen state 7"_qs);
        room_.Log().Await(u"frmGame activated"_qs);
        // A first question answered right gives the teams a score, and so a leader to show.
        const int first = room_.CorrectPlaceOnTheWall(1);
        room_.AnswerOnTheWall(1, 3, [first](int) { return first; });
        correct = room_.CorrectPlaceOnTheWall(2);
        room_.TeacherUntil(Down, u"Play: board column 1, row 2, stage 0"_qs);
        room_.TeacherUntil(Enter, u", stage 1"_qs);
        room_.TeacherUntil(Enter, u", stage 2"_qs);
        room_.TeacherUntil(Enter, u", stage 3"_qs);
        room_.StudentsUntil({{1, AnswerKey(correct)}}, u"Play: 1 answered"_qs);
        room_.TeacherUntil(UpperLeft, u"Message: Would you like to show the leader before quitting?"_qs);
        room_.Snap(u"lesson-graded-leader-question"_qs);
        room_.StudentsUntil({{2, AnswerKey(AnswerOf(2, correct))}}, u"Play: 2 answered"_qs);
        room_.TeacherTo(Key1, u"frmMsgBox"_qs);  // Yes
        room_.Log().Await(u"frmGame: the open question is scored as the leader is shown"_qs);
        room_.Students({{3, AnswerKey(AnswerOf(3, correct))}});
        room_.Snap(u"lesson-graded-leader"_qs);
        room_.Log().Await(u"Message: Would you like to save the game to resume at a later time?"_qs, 60'000);
        room_.Students({{3, AnswerKey(AnswerOf(3, correct))}});
        room_.Snap(u"lesson-graded-save-question"_qs);
        if (keep) {
            room_.TeacherTo(Key1, u"frmMsgBox"_qs);  // Yes
            room_.KeepInTheDatabaseAs(u"Cells review, kept"_qs, u"lesson-graded-kept"_qs);
            ASSERT_EQ(room_.Quit(), 0);
            const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
            for (const ActivityTemplateRow& row : ListSavedActivities(course, kDefaultUserId))
                if (row.Name.trimmed() == u"Cells review, kept"_qs)
                    kept = LoadSavedActivity(course, row.Id);
        } else {
            room_.TeacherTo(Key3, u"frmMsgBox"_qs);  // Cancel
            room_.Log().Await(u"Message answered"_qs);
            room_.Snap(u"lesson-graded-cancelled"_qs);
            kept = room_.AwaitAtRest([](const GameState& game) {
                return game.AsBoard()->Stage == static_cast<int>(BoardStage::Done) &&
                       game.AsBoard()->Columns[0].Slots[1].Status != 0;
            });
            room_.TeacherUntil(Enter, u", stage 0"_qs);
            room_.Snap(u"lesson-graded-on-after-cancel"_qs);
        }
    } catch (...) {
        room_.Snap(u"lesson-graded-leader-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept) << "the game was not kept";
    EXPECT_EQ(kept->AsBoard()->Stage, static_cast<int>(BoardStage::Done)) << "with its question scored";
    const PlayQuestion& asked = kept->AsBoard()->Columns[0].Slots[1].Question;
    for (int keypad = 1; keypad <= 3; ++keypad)
        EXPECT_EQ(asked.ResponseOf(keypad).Answer, keypad <= 2 ? AnswerOf(keypad, correct) : 0) << keypad;
}

INSTANTIATE_TEST_SUITE_P(Lesson, GradedWallClosedMidQuestion, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& kept) { return kept.param ? "Kept" : "Cancelled"; });

// Killed while a teacher's window stands over an open question, a race comes back to that question at rest: nothing
// of the menu that the crash took holds its clocks, and the class answers on.
TEST_F(InterruptedLesson, ARaceKilledUnderTheTeachersMenuComesBackToItsQuestionAtRest) {
    SaveCellsSequence(room_.Home(), ActivityKind::Race, u"Cells race"_qs);
    try {
        room_.StartQuovletAndSignIn();
        room_.StartTheSavedRaceOfTwo();
        const int correct = room_.CorrectPlaceAtRest(1, /*answersLockShown=*/true);
        room_.TeacherUntil(Right, u"Racing State = 3"_qs);
        room_.StudentsUntil({{1, AnswerKey(correct)}}, u"Play: 1 answered"_qs);
        room_.Teacher(Question);
        room_.Log().Await(u"Held the clocks of frmRacingGame: a window of the teacher's"_qs);
        std::ignore =
            room_.AwaitKeptGame([](const GameState& game) { return game.Options.Get(Opt::GameLock).IsSet(); });
        KillAndResume();
        room_.Log().Await(u"Racing State = 1"_qs);
        room_.Snap(u"lesson-race-resumed-from-the-menu"_qs);
        const GameState back =
            room_.AwaitAtRest([](const GameState& game) { return game.AsSequence()->Current == 1; }, true);
        EXPECT_EQ(back.Current()->ResponseOf(1).Answer, correct);
        room_.TeacherUntil(Right, u"Racing State = 3"_qs);
        room_.StudentsUntil({{2, AnswerKey(AnswerOf(2, correct))}}, u"Play: 2 answered"_qs);
        room_.Snap(u"lesson-race-answered-after-the-menu"_qs);
    } catch (...) {
        room_.Snap(u"lesson-race-menu-kill-failed"_qs);
        throw;
    }
}

// The same for a tug of war killed under the question whether to keep it.
TEST_F(InterruptedLesson, ATugOfWarKilledUnderItsSaveQuestionComesBackToItsQuestionAtRest) {
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenTheGameMenu({u"QylRace Challenge"_qs, u"Tug of War"_qs});
        room_.DownTheMenu(u"Tug of War"_qs, {u"Random Selection"_qs, u"Open"_qs});
        room_.OpenTheSavedActivityFromTheRemote();
        room_.SetUpTheTugOfWarForTwo();
        const int correct = room_.CorrectPlaceAtRest(1);
        room_.Log().Await(u"Tug of war step = 0"_qs);
        room_.TeacherUntil(Right, u"Tug of war step = 2"_qs);
        room_.StudentsUntil({{1, AnswerKey(correct)}}, u"Play: 1 answered"_qs);
        room_.TeacherUntil(UpperLeft, u"Message: Would you like to save the game to resume at a later time?"_qs);
        room_.Log().Await(u"Held the clocks of frmTugOfWar: a window of the teacher's"_qs);
        std::ignore =
            room_.AwaitKeptGame([](const GameState& game) { return game.Current()->ResponseOf(1).Answer != 0; });
        KillAndResume();
        room_.Log().Await(u"Tug of war step = 0"_qs);
        room_.Snap(u"lesson-tug-resumed-from-the-save-question"_qs);
        const GameState back = room_.AwaitAtRest([](const GameState& game) { return game.AsSequence()->Current == 1; });
        EXPECT_EQ(back.Current()->ResponseOf(1).Answer, correct);
        room_.TeacherUntil(Right, u"Tug of war step = 2"_qs);
        room_.StudentsUntil({{2, AnswerKey(AnswerOf(2, correct))}}, u"Play: 2 answered"_qs);
        room_.Snap(u"lesson-tug-answered-after-the-save-question"_qs);
    } catch (...) {
        room_.Snap(u"lesson-tug-save-kill-failed"_qs);
        throw;
    }
}

// A timed team wall whose "Buzz in!" limit alone the teacher changes in the Advanced Options, from his remote once
// the keyboard's Alt+A has opened them: the limit he set is played, and the team that buzzes still answers against the
// clock until "Time's up!", after which the buzzing opens again for the others.
TEST_F(InterruptedLesson, ATeamWallsBuzzInLimitSetAloneInTheAdvancedOptionsLeavesTheAnswerClock) {
    SaveCellsWall(room_.Home(), ActivityKind::TeamBoard, u"Cells quiz"_qs);
    GameState started(ActivityKind::TeamBoard);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.TeacherUntil(Enter, u"Activity menu: Select a Game at Question Wall"_qs);
        room_.TeacherUntil(Enter, u"Activity menu: Question Wall at Classic"_qs);
        room_.TeacherUntil(Enter, u"Activity menu: Classic Question Wall at Create"_qs);
        room_.DownTheMenu(u"Classic Question Wall"_qs, {u"Quick Start"_qs, u"Open"_qs});
        room_.OpenTheSavedActivityFromTheRemote();
        room_.SetUpTheWallForTeams({{1, Key1}, {2, Key2}}, 2, {}, [this] {
            room_.Teacher(Key1);  // the pacing
            room_.Teacher(Down);  // timed
            room_.KeysUntilWindow(u"alt+a"_qs, u"The Quovlet! Options"_qs);
            // Down to the sixth control of the wall's page, the "Buzz in!" limit, and two steps off its ten seconds.
            for (int step = 0; step < 6; ++step)
                room_.TeacherTo(Down, u"frmOptions"_qs);
            room_.TeacherTo(Right, u"frmOptions"_qs);
            room_.TeacherTo(Right, u"frmOptions"_qs);
            room_.Snap(u"lesson-wall-advanced-options"_qs);
            room_.TeacherTo(Enter, u"frmOptions"_qs);  // OK
            room_.Desktop().AwaitWindow(u"Quovlet!"_qs);
        });
        started = room_.AwaitKeptGame([](const GameState& game) { return game.Options.Timed(); });
        room_.TeacherUntil(Enter, u", stage 1"_qs);
        room_.Log().Await(u", stage 3"_qs, 60'000);  // the buzzing opens
        room_.StudentsUntil({{1, Enter}}, u", stage 4"_qs);
        room_.Snap(u"lesson-wall-advanced-buzzed"_qs);
        room_.Log().Await(u", stage 6"_qs, 40'000);  // nobody answered in time
        room_.Log().Await(u", stage 3"_qs, 40'000);  // the buzzing opens again
        room_.Log().Await(u", stage 7"_qs, 40'000);  // and closes by its limit
    } catch (...) {
        room_.Snap(u"lesson-wall-advanced-failed"_qs);
        throw;
    }
    EXPECT_EQ(started.Options.Get(Opt::BuzzInSeconds).ToInt(), 8);
    EXPECT_EQ(started.Options.Get(Opt::BuzzedInSeconds).ToInt(), 5) << "the wall's time to answer after a buzz";
}

// A race against the clock killed while its first question is open and its clock runs: resumed, it stands at that
// question's Get Ready with the time it had left when it was kept, which stands until the teacher opens the question
// again, and then runs on from there.
TEST_F(InterruptedLesson, ARaceAgainstTheClockKilledMidQuestionComesBackWithTheTimeItHadLeft) {
    SaveCellsSequence(room_.Home(), ActivityKind::Race, u"Cells race"_qs);
    const auto secondsLeft = [](const GameState& race) { return race.Options.Get(Opt::SecondsLeft).ToInt(); };
    int atTheKill = 0;
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenTheGameMenu({u"QylRace Challenge"_qs});
        room_.DownTheMenu(u"QylRace Challenge"_qs, {u"Random Selection"_qs, u"Open"_qs});
        room_.OpenTheSavedActivityFromTheRemote();
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Teacher(Up);  // the class, after the sample class
        room_.TeacherUntil(Right, u"Set-up page: More Options"_qs);
        room_.Teacher(Key4);  // a race against the clock
        room_.Teacher(Down);
        room_.TeacherUntil(Right, u"Set-up page: Team Remotes"_qs);
        room_.Students({{1, Key1}, {2, Key2}});
        room_.Log().Await(u"Play: 2 signed in"_qs);
        room_.TeacherUntil(Right, u"Set-up page: Team Cars"_qs);
        room_.StudentsUntil({{1, Key3}}, u"(token 3)"_qs);
        room_.StudentsUntil({{2, Key8}}, u"Screen state 7"_qs);
        const int correct = room_.CorrectPlaceAtRest(1, /*answersLockShown=*/true);
        room_.TeacherUntil(Right, u"Racing State = 3"_qs);
        room_.StudentsUntil({{1, AnswerKey(correct)}}, u"Play: 1 answered"_qs);
        const int started =
            secondsLeft(room_.AwaitKeptGame([&](const GameState& race) { return secondsLeft(race) > 0; }));
        std::ignore = room_.AwaitKeptGame([&](const GameState& race) { return secondsLeft(race) <= started - 3; });
        room_.Desktop().KillTheProgram();
        const std::optional<GameState> left = AutosaveKeeper(room_.Home()).Left();
        ASSERT_TRUE(left);
        atTheKill = secondsLeft(*left);
        std::printf("started %d, kept at the kill %d\n", started, atTheKill);
        room_.StartQuovletAndTypeTheLogin();
        room_.Log().Await(u"Message: The last time the Quovlet! was run, it unexpectedly quit mid-game."_qs);
        room_.TeacherTo(Key1, u"frmMsgBox"_qs);
        room_.Log().Await(u"Racing State = 1"_qs);
        room_.Snap(u"lesson-race-clock-resumed"_qs);
        // Longer than a tick of the race's clock: it stands while the teacher has not opened the question.
        ExpectNo(u"Racing State = 2"_qs, 3000);
        const GameState back = room_.AwaitAtRest([](const GameState& game) { return game.AsSequence()->Current == 1; },
                                                 /*answersLockShown=*/true);
        EXPECT_EQ(secondsLeft(back), atTheKill) << "the race clock ran, or started again, at the resume";
        EXPECT_EQ(back.Current()->ResponseOf(1).Answer, correct);
        room_.TeacherUntil(Right, u"Racing State = 3"_qs);
        std::ignore = room_.AwaitKeptGame([&](const GameState& race) { return secondsLeft(race) < atTheKill; });
        room_.StudentsUntil({{2, AnswerKey(AnswerOf(2, correct))}}, u"Play: 2 answered"_qs);
        room_.Snap(u"lesson-race-clock-runs-on"_qs);
    } catch (...) {
        room_.Snap(u"lesson-race-clock-failed"_qs);
        throw;
    }
}

// The teacher shows how the class has answered with Down, which closes the question, and then ends it with few
// answers in: given the more time that he is offered, the class answers again, where it stood locked out.
TEST_F(InterruptedLesson, ARaceQuestionClosedToShowItsSharesTakesAnswersOnceGivenMoreTime) {
    SaveCellsSequence(room_.Home(), ActivityKind::Race, u"Cells race"_qs);
    try {
        room_.StartQuovletAndSignIn();
        room_.StartTheSavedRaceOfTwo();
        const int correct = room_.CorrectPlaceAtRest(1, /*answersLockShown=*/true);
        room_.TeacherUntil(Right, u"Racing State = 3"_qs);
        room_.TeacherUntil(Down, u"Racing State = 4"_qs);
        room_.Snap(u"lesson-race-shares"_qs);
        room_.TeacherUntil(Enter, u"Message: Fewer than 3/4 of your students have answered"_qs);
        room_.TeacherTo(Key1, u"frmMsgBox"_qs);  // Yes
        room_.Log().Await(u"Racing State = 3"_qs);
        room_.StudentsUntil({{1, AnswerKey(correct)}, {2, AnswerKey(AnswerOf(2, correct))}}, u"Play: 2 answered"_qs);
        room_.Snap(u"lesson-race-answered-in-the-time-given"_qs);
        room_.TeacherUntil(Enter, u"Racing State = 5"_qs);
    } catch (...) {
        room_.Snap(u"lesson-race-more-time-failed"_qs);
        throw;
    }
}

// A tug of war killed as its second question is read, before anybody is asked it, and ended at once from the teacher's
// menu once resumed: the end names the side that won the one question asked, and the session holds that question
// alone.
TEST_F(InterruptedLesson, ATugOfWarKilledAsItsNextQuestionIsReadEndsOnTheQuestionAsked) {
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    int correct = 0;
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenTheGameMenu({u"QylRace Challenge"_qs, u"Tug of War"_qs});
        room_.DownTheMenu(u"Tug of War"_qs, {u"Random Selection"_qs, u"Open"_qs});
        room_.OpenTheSavedActivityFromTheRemote();
        room_.SetUpTheTugOfWarForTwo();
        correct = room_.CorrectPlaceAtRest(1);
        room_.Log().Await(u"Tug of war step = 0"_qs);
        room_.TeacherUntil(Right, u"Tug of war step = 2"_qs);
        room_.StudentsUntil({{1, AnswerKey(correct)}, {2, AnswerKey(AnswerOf(2, correct))}}, u"Play: 2 answered"_qs);
        room_.TeacherUntil(Right, u"Tug of war step = 6"_qs);
        room_.TeacherUntil(Right, u"Play: question 2"_qs);
        room_.Log().Await(u"Tug of war step = 0"_qs);
        std::ignore = room_.AwaitKeptGame([](const GameState& game) { return game.AsSequence()->Current == 2; });
        KillAndResume();
        room_.Log().Await(u"Tug of war step = 0"_qs);
        std::ignore = room_.AwaitAtRest([](const GameState& game) { return game.AsSequence()->Current == 2; });
        room_.Snap(u"lesson-tug-resumed-reading"_qs);
        room_.Teacher(Question);
        room_.TeacherTo(Key9, u"frmQMenu"_qs);  // End Game
        room_.Log().Await(u"Message: Would you like to save the game to resume at a later time?"_qs);
        room_.TeacherUntil(Key2, u"Message: Would you like to show the top players?"_qs);  // No
        room_.TeacherUntil(Key2, u"Tug of war step = 8"_qs);                               // No
        room_.Snap(u"lesson-tug-ended-reading-winner"_qs);
        room_.TeacherTo(Right, u"frmQMenu"_qs);  // the winner, then the statistics
        room_.Snap(u"lesson-tug-ended-reading-statistics"_qs);
        room_.TeacherTo(Up, u"frmQMenu"_qs);
        room_.TeacherUntil(Enter, u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"lesson-tug-ended-reading-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "tug", u"Message: Are you sure you want to quit?"_qs);
    const std::vector<PlayQuestion> asked = room_.TheOnlySessionsQuestions(ActivityKind::Tug);
    ASSERT_EQ(asked.size(), 1u) << "the question asked before the kill, and not the one being read";
    EXPECT_EQ(asked[0].ResponseOf(1).Answer, correct);
    EXPECT_EQ(asked[0].ResponseOf(2).Answer, AnswerOf(2, correct));
}

// The same for a race killed as its cars have run and the next question is read: the session holds the question
// asked, and not the one the race came back to.
TEST_F(InterruptedLesson, ARaceKilledAsItsNextQuestionIsReadEndsOnTheQuestionAsked) {
    SaveCellsSequence(room_.Home(), ActivityKind::Race, u"Cells race"_qs);
    int correct = 0;
    try {
        room_.StartQuovletAndSignIn();
        room_.StartTheSavedRaceOfTwo();
        correct = room_.CorrectPlaceAtRest(1, /*answersLockShown=*/true);
        room_.TeacherUntil(Right, u"Racing State = 3"_qs);
        room_.StudentsUntil({{1, AnswerKey(correct)}, {2, AnswerKey(AnswerOf(2, correct))}}, u"Play: 2 answered"_qs);
        room_.TeacherUntil(Right, u"Racing State = 5"_qs);
        room_.TeacherUntil(Right, u"Race scene: <invoke name=\"qyl_startRace\""_qs);
        room_.Log().Await(u"Play: question 2"_qs);
        room_.Log().Await(u"Racing State = 1"_qs);
        std::ignore = room_.AwaitKeptGame([](const GameState& game) { return game.AsSequence()->Current == 2; });
        KillAndResume();
        room_.Log().Await(u"Racing State = 1"_qs);
        std::ignore = room_.AwaitAtRest([](const GameState& game) { return game.AsSequence()->Current == 2; }, true);
        room_.Snap(u"lesson-race-resumed-reading"_qs);
        room_.Teacher(Question);
        room_.TeacherTo(Key8, u"frmQMenu"_qs);  // End Race
        room_.Log().Await(u"Message: Would you like to save the game to resume at a later time?"_qs);
        room_.TeacherUntil(Key2, u"Message: Would you like to save this session and record its results"_qs);  // No
        room_.TeacherUntil(Key1, u"Message: Activity saved!"_qs);
        room_.TeacherUntil(Enter, u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"lesson-race-ended-reading-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "race", u"Message: Are you sure you want to quit?"_qs);
    const std::vector<PlayQuestion> asked = room_.TheOnlySessionsQuestions(ActivityKind::Race);
    ASSERT_EQ(asked.size(), 1u) << "the question asked before the kill, and not the one being read";
    EXPECT_EQ(asked[0].ResponseOf(1).Answer, correct);
    EXPECT_EQ(asked[0].ResponseOf(2).Answer, AnswerOf(2, correct));
}

// A race run to its finish, its session recorded, and the program killed while the statistics stand at the end:
// started again, it offers no game to take up, and the course holds the race's session once.
TEST_F(InterruptedLesson, ARaceKilledAtItsFinishRecordsItsSessionOnce) {
    SaveCellsSequence(room_.Home(), ActivityKind::Race, u"Cells race"_qs);
    try {
        room_.StartQuovletAndSignIn();
        room_.StartTheSavedRaceOfTwo();
        for (int n = 1; n <= kQuestions; ++n) {
            const int correct = room_.CorrectPlaceAtRest(n, /*answersLockShown=*/true);
            if (n > 1)
                room_.Log().Await(u"Racing State = 1"_qs);
            room_.TeacherUntil(Right, u"Racing State = 3"_qs);
            room_.StudentsUntil({{1, AnswerKey(correct)}, {2, AnswerKey(AnswerOf(2, correct))}},
                                u"Play: 2 answered"_qs);
            room_.TeacherUntil(Right, u"Racing State = 5"_qs);
            if (n < kQuestions) {
                room_.TeacherUntil(Right, u"Race scene: <invoke name=\"qyl_startRace\""_qs);
                room_.Log().Await(u"Play: question %1"_qs.arg(n + 1));
            } else {
                room_.TeacherUntil(Right, u"FINISHED SAVING SESSION"_qs);
            }
        }
        room_.Desktop().AwaitWindow(u"Game Statistics"_qs);
        room_.Snap(u"lesson-race-finish-statistics"_qs);
        room_.Desktop().KillTheProgram();
        room_.StartQuovletAndSignIn();
        room_.Snap(u"lesson-race-after-the-finish-kill"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"lesson-race-finish-kill-failed"_qs);
        throw;
    }
    EXPECT_FALSE(room_.Log().All().contains(u"unexpectedly quit mid-game"_qs)) << "a race over offered to take up";
    EXPECT_EQ(room_.TheOnlySessionsQuestions(ActivityKind::Race).size(), size_t(kQuestions));
}

// The same for a tug of war ended from the teacher's menu and killed as its winner shows.
TEST_F(InterruptedLesson, ATugOfWarKilledAtItsWinnerRecordsItsSessionOnce) {
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenTheGameMenu({u"QylRace Challenge"_qs, u"Tug of War"_qs});
        room_.DownTheMenu(u"Tug of War"_qs, {u"Random Selection"_qs, u"Open"_qs});
        room_.OpenTheSavedActivityFromTheRemote();
        room_.SetUpTheTugOfWarForTwo();
        const int correct = room_.CorrectPlaceAtRest(1);
        room_.Log().Await(u"Tug of war step = 0"_qs);
        room_.TeacherUntil(Right, u"Tug of war step = 2"_qs);
        room_.StudentsUntil({{1, AnswerKey(correct)}, {2, AnswerKey(AnswerOf(2, correct))}}, u"Play: 2 answered"_qs);
        room_.TeacherUntil(Right, u"Tug of war step = 6"_qs);
        room_.TeacherUntil(Right, u"Play: question 2"_qs);
        room_.Log().Await(u"Tug of war step = 0"_qs);
        room_.Teacher(Question);
        room_.TeacherTo(Key9, u"frmQMenu"_qs);  // End Game
        room_.Log().Await(u"Message: Would you like to save the game to resume at a later time?"_qs);
        room_.TeacherUntil(Key2, u"Message: Would you like to show the top players?"_qs);  // No
        room_.TeacherUntil(Key2, u"Tug of war step = 8"_qs);                               // No, and recorded
        room_.Snap(u"lesson-tug-winner-before-the-kill"_qs);
        room_.Desktop().KillTheProgram();
        room_.StartQuovletAndSignIn();
        room_.Snap(u"lesson-tug-after-the-winner-kill"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"lesson-tug-winner-kill-failed"_qs);
        throw;
    }
    EXPECT_FALSE(room_.Log().All().contains(u"unexpectedly quit mid-game"_qs)) << "a match over offered to take up";
    EXPECT_EQ(room_.TheOnlySessionsQuestions(ActivityKind::Tug).size(), 1u);
}

}  // namespace
