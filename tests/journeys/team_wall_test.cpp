#include <gmock/gmock.h>

#include "game/flow/autosave.h"
#include "game/model/game_state.h"
#include "game/play/countdown_clock.h"
#include "journeys/classroom.h"

// Ten students in teams buzz in on a question wall through the receiver, and the right and wrong answers score.

namespace {

using enum ResponderKey;

constexpr int kStudents = 10;
constexpr int kTeams = 2;

class TeamWall : public testing::TestWithParam<QSize> {
protected:
    /// Pictures named after the game played, so that the two journeys keep theirs apart.
    void Snap(const QString& step) { room_.Snap(pictures_ + u"-"_qs + step); }

    void OpenTheSavedWall() {
        room_.TeacherUntil(Enter, u"Activity menu: Select a Game at Question Wall"_qs);
        room_.TeacherUntil(Enter, u"Activity menu: Question Wall at Classic"_qs);
        room_.TeacherUntil(Enter, u"Activity menu: Classic Question Wall at Create"_qs);
        room_.TeacherUntil(Down, u"Activity menu: Classic Question Wall at Quick Start"_qs);
        room_.TeacherUntil(Down, u"Activity menu: Classic Question Wall at Open"_qs);
        Snap(u"activity-menu"_qs);
        room_.OpenTheSavedActivity();
    }

    void SetUpTeams() {
        room_.SetUpTheWallForTeams(RoundTheTeams(kStudents, kTeams), kStudents, pictures_);
        Snap(u"board"_qs);
    }

    /// The wall of cells, saved, opened from the start and set up for the class in teams.
    void PlayTheCellsWall() {
        SaveCellsWall(room_.Home(), ActivityKind::TeamBoard, u"Cells quiz"_qs);
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedWall();
        SetUpTeams();
    }

    /// `keypad` buzzes in first on the question in `row` and answers it, right or wrong.
    void PlayAQuestion(int row, int keypad, bool right) {
        if (row > 1)
            room_.TeacherUntil(Down, u"Play: board column 1, row %1, stage 0"_qs.arg(row));
        const int correct = room_.CorrectPlaceOnTheWall(row);
        room_.TeacherUntil(Enter, u", stage 1"_qs);
        Snap(u"question-%1"_qs.arg(row));
        room_.TeacherUntil(Enter, u", stage 2"_qs);
        Snap(u"answers-%1"_qs.arg(row));
        room_.TeacherUntil(Enter, u", stage 3"_qs);  // buzzing opens
        room_.StudentsUntil({{keypad, Enter}}, u", stage 4"_qs);
        Snap(u"buzzed-%1"_qs.arg(row));
        room_.StudentsUntil({{keypad, AnswerKey(right ? correct : correct % 2 + 1)}}, u", stage 5"_qs);
        // A right answer goes on to its result by itself; after a wrong one the other teams may buzz, until the
        // teacher ends the question and shows the right answer, which may go on to its result by itself as well.
        room_.TeacherUntil(Enter, right ? u", stage 8"_qs : u", stage 3"_qs);
        if (!right)
            room_.TeacherUntil(Right, u", stage 8"_qs);
        Snap(u"result-%1"_qs.arg(row));
        room_.TeacherUntil(Enter, u", stage 0"_qs);
    }

    /// Once the game kept for a resume shows the slot of column 1 and `row` played and the board back: closes it
    /// with Escape, keeps it for no later resume, and quits from the main menu. The game as kept then.
    GameState CloseOnceRowIsPlayed(int row) {
        GameState played = room_.AwaitKeptGame([row](const GameState& game) {
            return game.AsBoard()->Columns[0].Slots[size_t(row - 1)].Status != 0 && game.AsBoard()->Stage == 0;
        });
        room_.KeysUntilWindow(u"Escape"_qs, u"Quovlet!"_qs);
        room_.Log().Await(u"Message: Would you like to save the game to resume"_qs);
        room_.Desktop().Press(u"alt+n"_qs);
        room_.Log().Await(u"Screen state 3"_qs);
        EXPECT_EQ(room_.Quit(), 0);
        return played;
    }

    Classroom room_{kStudents, GetParam()};
    QString pictures_ = u"team"_qs;
};

TEST_P(TeamWall, TheFirstTeamToBuzzAnswersAndScores) {
    std::optional<GameState> played;
    try {
        PlayTheCellsWall();
        PlayAQuestion(1, 3, true);
        PlayAQuestion(2, 4, false);
        played = CloseOnceRowIsPlayed(2);
    } catch (...) {
        Snap(u"failed"_qs);
        throw;
    }

    ASSERT_TRUE(played);
    ASSERT_GE(played->Teams.size(), size_t(kTeams));
    const int right = played->TeamOfKeypad(3);
    const int wrong = played->TeamOfKeypad(4);
    ASSERT_NE(right, wrong);
    EXPECT_EQ(played->Teams[size_t(right - 1)].Score, 100);
    EXPECT_EQ(played->Teams[size_t(wrong - 1)].Score, -200);
}

// A new teacher's first game: the review board that comes with the sample course, from a fresh installation.
TEST_P(TeamWall, TheSampleCourseReviewBoardIsReadyToPlay) {
    pictures_ = u"sample"_qs;
    std::optional<GameState> played;
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedWall();
        SetUpTeams();
        PlayAQuestion(1, 3, true);
        played = CloseOnceRowIsPlayed(1);
    } catch (...) {
        room_.Snap(u"sample-failed"_qs);
        throw;
    }

    ASSERT_TRUE(played);
    std::vector<QString> titles;
    for (const Category& column : played->AsBoard()->Columns)
        titles.push_back(column.Title);
    EXPECT_THAT(titles, testing::ElementsAre(u"Cells"_qs, u"Heredity and Ecology"_qs, u"Matter"_qs,
                                             u"Forces and Energy"_qs, u"Earth and Space"_qs));
    EXPECT_EQ(played->AsBoard()->Columns[0].Slots[0].Question.Id, QuestionId(101));
    EXPECT_EQ(played->Teams[size_t(played->TeamOfKeypad(3) - 1)].Score, 100);
}

// The teacher keeps the wall for later while a team has buzzed in and has yet to answer. Resumed, the wall comes back
// to that moment: the team that buzzed answers without buzzing again, and scores.
TEST_P(TeamWall, AWallKeptAfterABuzzResumesWithThatTeamToAnswer) {
    if (GetParam() != VirtualDesktop::kUsualScreen)
        GTEST_SKIP() << "once is enough";
    pictures_ = u"team-kept"_qs;
    std::optional<GameState> played;
    try {
        PlayTheCellsWall();
        room_.TeacherUntil(Enter, u", stage 1"_qs);
        room_.TeacherUntil(Enter, u", stage 2"_qs);
        room_.TeacherUntil(Enter, u", stage 3"_qs);
        room_.StudentsUntil({{3, Enter}}, u", stage 4"_qs);
        Snap(u"buzzed"_qs);
        const GameState buzzed = room_.AwaitKeptGame([](const GameState& game) { return game.AsBoard()->Stage == 4; });
        const int team = buzzed.TeamOfKeypad(3);
        room_.TeacherTo(UpperLeft, u"frmGame"_qs);
        // With the animations on the board offers first to show the leader.
        const QString asked = room_.Log().FindAny(
            {u"Message: Would you like to show the leader"_qs, u"Message: Would you like to save the game"_qs}, 60'000);
        if (asked.contains(u"show the leader"_qs)) {
            ASSERT_TRUE(room_.Desktop().AwaitNewWindow(u"Quovlet!"_qs, 60'000));
            room_.Desktop().Press(u"alt+n"_qs);
            room_.Log().Await(u"Message: Would you like to save the game"_qs);
        } else {
            ASSERT_FALSE(asked.isEmpty()) << "the close asked nothing";
        }
        ASSERT_TRUE(room_.Desktop().AwaitNewWindow(u"Quovlet!"_qs, 60'000));
        room_.Desktop().Press(u"alt+y"_qs);
        room_.KeepInTheDatabaseAs(u"Buzzed"_qs, pictures_ + u"-save"_qs);

        room_.TeacherUntil(Enter, u"Activity menu: Select an Activity at Games"_qs);
        room_.TeacherUntil(Enter, u"Activity menu: Select a Game at Question Wall"_qs);
        room_.TeacherUntil(Enter, u"Activity menu: Question Wall at Classic"_qs);
        room_.TeacherUntil(Enter, u"Activity menu: Classic Question Wall at Create"_qs);
        room_.DownTheMenu(u"Classic Question Wall"_qs, {u"Quick Start"_qs, u"Open"_qs, u"Resume Game"_qs});
        room_.Teacher(Enter);
        room_.Desktop().AwaitWindow(u"Quovlet! Load Activity"_qs);
        room_.Desktop().Press(u"b"_qs);
        Snap(u"resume-list"_qs);
        room_.Desktop().Press(u"alt+s"_qs);
        room_.Log().Await(u"frmGame activated"_qs);
        room_.Log().Await(u"Play: board column 1, row 1, stage 4"_qs);
        Snap(u"resumed"_qs);
        const int correct = room_.CorrectPlaceOnTheWall(1);
        room_.StudentsUntil({{3, AnswerKey(correct)}}, u", stage 5"_qs);
        room_.TeacherUntil(Enter, u", stage 8"_qs);
        Snap(u"resumed-result"_qs);
        room_.TeacherUntil(Enter, u", stage 0"_qs);
        played = CloseOnceRowIsPlayed(1);
        EXPECT_EQ(played->Teams[size_t(team - 1)].Score, 100) << "the team that buzzed before the break scored";
    } catch (...) {
        Snap(u"failed"_qs);
        throw;
    }
}

// A wall set up for timed play from the teacher's remote, with the time limits the teacher's defaults give. The time
// to choose a question stands while he adjusts a score from his remote, and goes on once it is stored; then the clocks
// read the question, close the buzzing that nobody takes, and a team that buzzes has its time to answer, after which
// it is out of the question.
TEST_P(TeamWall, ATimedWallStandsUnderTheScoreAdjusterAndTimesTheBuzzAndTheAnswer) {
    if (GetParam() != VirtualDesktop::kUsualScreen)
        GTEST_SKIP() << "once is enough";
    pictures_ = u"team-timed"_qs;
    std::optional<GameState> played;
    try {
        SaveCellsWall(room_.Home(), ActivityKind::TeamBoard, u"Cells quiz"_qs);
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedWall();
        room_.SetUpTheWallForTeams(RoundTheTeams(kStudents, kTeams), kStudents, pictures_, [this] {
            room_.Teacher(Key1);  // the pacing
            room_.Teacher(Down);  // timed
        });
        std::ignore = room_.AwaitKeptGame([](const GameState& game) { return game.Options.Timed(); });
        room_.Log().Await(u"the time to choose a question ran out"_qs, 40'000);
        room_.TeacherTo(Key1, u"frmGame"_qs);
        room_.Log().Await(u"frmGame: adjusting the scores"_qs);
        room_.TeacherTo(Key2, u"frmGame"_qs);  // the second team
        const GameState adjusting = room_.AwaitKeptGame([](const GameState&) { return true; });
        // Longer than the whole time to choose: the clock stands under the adjuster.
        EXPECT_EQ(room_.Log().Find(u"the time to choose a question ran out"_qs, 20'000), QString())
            << "the turn passed while the teacher adjusted a score";
        Snap(u"adjusting"_qs);
        room_.TeacherTo(Key5, u"frmGame"_qs);
        room_.TeacherTo(Key0, u"frmGame"_qs);
        room_.TeacherTo(Enter, u"frmGame"_qs);
        played = room_.AwaitKeptGame([](const GameState& game) { return game.Teams[1].Score == 50; });
        EXPECT_EQ(played->AsBoard()->Turn, adjusting.AsBoard()->Turn) << "no turn passed beneath the adjuster";
        room_.Log().Await(u"the time to choose a question ran out"_qs, 40'000);

        room_.TeacherUntil(Enter, u", stage 1"_qs);
        room_.Log().Await(u", stage 3"_qs, 60'000);
        Snap(u"buzz-in"_qs);
        room_.StudentsUntil({{3, Enter}}, u", stage 4"_qs);
        Snap(u"buzzed"_qs);
        room_.Log().Await(u", stage 6"_qs, 30'000);  // nobody answered in time
        Snap(u"times-up"_qs);
        room_.Log().Await(u", stage 3"_qs, 30'000);  // the buzzing opens again for the other team
        played = CloseOnceRowIsPlayed(1);
    } catch (...) {
        Snap(u"failed"_qs);
        throw;
    }
    ASSERT_TRUE(played);
    const int buzzed = played->TeamOfKeypad(3);
    ASSERT_EQ(buzzed, 2);
    EXPECT_EQ(played->Teams[1].Score, -50) << "the 50 the teacher gave, less the 100 of the answer not given in time";
    EXPECT_EQ(played->Teams[0].Score, 0);
}

// A timed wall killed as the time to choose runs down: the game a crash leaves keeps what the team whose turn it was
// had left of it, and resumed from the remote that team has that time once the teacher goes on, not the whole time.
TEST_P(TeamWall, ATimedWallKilledAsATeamChoosesGivesItTheTimeItHadLeft) {
    if (GetParam() != VirtualDesktop::kUsualScreen)
        GTEST_SKIP() << "once is enough";
    pictures_ = u"team-killed-choosing"_qs;
    try {
        SaveCellsWall(room_.Home(), ActivityKind::TeamBoard, u"Cells quiz"_qs);
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedWall();
        room_.SetUpTheWallForTeams(RoundTheTeams(kStudents, kTeams), kStudents, pictures_, [this] {
            room_.Teacher(Key1);  // the pacing
            room_.Teacher(Down);  // timed
        });
        // Some seconds have gone of the time to choose.
        const GameState running = room_.AwaitKeptGame([](const GameState& game) {
            const Board& board = *game.AsBoard();
            return game.Options.Timed() && board.Stage == 0 && board.ClockLeft > 0 &&
                   board.ClockLeft <= game.Options.ChoosingSeconds() - 3;
        });
        const int whole = running.Options.ChoosingSeconds();
        room_.Desktop().KillTheProgram();
        const std::optional<GameState> left = AutosaveKeeper(room_.Home()).Left();
        ASSERT_TRUE(left);
        const int leftAtTheKill = left->AsBoard()->ClockLeft;
        EXPECT_GT(leftAtTheKill, 0);
        EXPECT_LE(leftAtTheKill, running.AsBoard()->ClockLeft) << "the time left is as fresh as the last second";

        room_.StartQuovletAndTypeTheLogin();
        room_.Answer(u"The last time the Quovlet! was run, it unexpectedly quit mid-game."_qs, u"Return"_qs);
        room_.Log().Await(u"frmGame activated"_qs);
        constexpr auto kSeconds = CountdownClock::TickUnit::Seconds;
        room_.Log().Await(u"frmGame: the time to choose comes back with %1 of %2 left"_qs.arg(
            ClockText(leftAtTheKill, kSeconds), ClockText(whole, kSeconds)));
        Snap(u"resumed"_qs);
        room_.TeacherTo(Down, u"frmGame"_qs);
        room_.Log().Await(u"frmGame: the time to choose runs on from the teacher's key"_qs);
        room_.Log().Await(
            u"the time to choose a question ran out, team %1's turn"_qs.arg(left->AsBoard()->Turn % kTeams + 1),
            40'000);
    } catch (...) {
        Snap(u"failed"_qs);
        throw;
    }
}

// A timed wall whose receiver is pulled out while the teams may buzz, and again once a team has buzzed, each time for
// longer than the time it has: the time stands while no press of the class can arrive, and the team that buzzed after
// the receiver came back answers in the rest of its time and scores.
TEST_P(TeamWall, ATimedWallsBuzzAndAnswerTimesStandWhileTheReceiverIsOut) {
    if (GetParam() != VirtualDesktop::kUsualScreen)
        GTEST_SKIP() << "once is enough";
    pictures_ = u"team-receiver"_qs;
    // Longer than the buzz-in time and the time to answer.
    constexpr int kOut = 15'000;
    const QString stage = u"Play: board column 1, row 1, stage"_qs;
    std::optional<GameState> played;
    int correct = 0;
    try {
        SaveCellsWall(room_.Home(), ActivityKind::TeamBoard, u"Cells quiz"_qs);
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedWall();
        room_.SetUpTheWallForTeams(RoundTheTeams(kStudents, kTeams), kStudents, pictures_, [this] {
            room_.Teacher(Key1);  // the pacing
            room_.Teacher(Down);  // timed
        });
        std::ignore = room_.AwaitKeptGame([](const GameState& game) { return game.Options.Timed(); });
        correct = room_.CorrectPlaceOnTheWall(1);
        room_.TeacherUntil(Enter, u", stage 1"_qs);
        room_.Log().Await(u", stage 3"_qs, 60'000);

        room_.UnplugTheReceiver();
        room_.Log().Await(u"Held the clocks of frmGame: the class's responders lost"_qs);
        EXPECT_EQ(room_.Log().Find(stage, kOut), QString()) << "the buzzing closed while the receiver was out";
        Snap(u"buzz-in-receiver-out"_qs);
        room_.PlugTheReceiverIn();
        room_.Log().Await(u"Gave back the clocks of frmGame: the class's responders lost"_qs);
        room_.StudentsUntil({{3, Enter}}, u", stage 4"_qs);

        room_.UnplugTheReceiver();
        room_.Log().Await(u"Held the clocks of frmGame: the class's responders lost"_qs);
        EXPECT_EQ(room_.Log().Find(stage, kOut), QString()) << "the time to answer ran out while the receiver was out";
        Snap(u"buzzed-receiver-out"_qs);
        room_.PlugTheReceiverIn();
        room_.Log().Await(u"Gave back the clocks of frmGame: the class's responders lost"_qs);
        room_.StudentsUntil({{3, AnswerKey(correct)}}, u", stage 5"_qs);
        room_.Log().Await(u", stage 8"_qs, 30'000);
        played = CloseOnceRowIsPlayed(1);
    } catch (...) {
        Snap(u"failed"_qs);
        throw;
    }
    ASSERT_TRUE(played);
    ASSERT_EQ(played->TeamOfKeypad(3), 2);
    EXPECT_EQ(played->Teams[1].Score, 100) << "the answer given once the receiver was back";
    EXPECT_EQ(played->Teams[0].Score, 0);
}

// A timed wall whose teacher opens his menu while the teams may buzz, and the wand guide from it: a team that buzzes
// beneath them waits for the board, no time runs out there, and once the guide has gone the buzz is that team's, which
// answers once the teacher has ended the pause that his menu key began.
TEST_P(TeamWall, ATeamThatBuzzesUnderTheTeachersMenuAndGuideHasTheQuestionOnceTheyHaveGone) {
    if (GetParam() != VirtualDesktop::kUsualScreen)
        GTEST_SKIP() << "once is enough";
    pictures_ = u"team-windows"_qs;
    const QString stage = u"Play: board column 1, row 1, stage"_qs;
    std::optional<GameState> played;
    try {
        SaveCellsWall(room_.Home(), ActivityKind::TeamBoard, u"Cells quiz"_qs);
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedWall();
        room_.SetUpTheWallForTeams(RoundTheTeams(kStudents, kTeams), kStudents, pictures_, [this] {
            room_.Teacher(Key1);  // the pacing
            room_.Teacher(Down);  // timed
        });
        std::ignore = room_.AwaitKeptGame([](const GameState& game) { return game.Options.Timed(); });
        const int correct = room_.CorrectPlaceOnTheWall(1);
        room_.TeacherUntil(Enter, u", stage 1"_qs);
        room_.Log().Await(u", stage 3"_qs, 60'000);
        room_.Teacher(Question);
        room_.Log().Await(u"Held the clocks of frmGame: a window of the teacher's"_qs);
        Snap(u"menu"_qs);
        room_.TeacherTo(Key4, u"frmQMenu"_qs);  // Wand Guide
        room_.Desktop().AwaitShown(u"Wand Guide"_qs);
        room_.Students({{3, Enter}});
        // Longer than the time to buzz.
        EXPECT_EQ(room_.Log().Find(stage, 15'000), QString()) << "the board moved on beneath the guide";
        Snap(u"guide"_qs);
        room_.TeacherTo(Enter, u"frmWandGuide"_qs);
        room_.Log().Await(u"Gave back the clocks of frmGame: a window of the teacher's"_qs);
        room_.Log().Await(u", stage 4"_qs);
        Snap(u"buzzed-under-the-guide"_qs);
        // The "?" that opened the menu pauses the timed question once the menu has gone; the next ends the pause.
        room_.Log().Await(u"frmGame: the pause strip reads \"- Paused -\""_qs);
        room_.Teacher(Question);
        room_.TeacherTo(Question, u"frmQMenu"_qs);  // Cancel
        room_.Log().Await(u"frmGame: the pause strip is put away"_qs);
        room_.StudentsUntil({{3, AnswerKey(correct)}}, u", stage 5"_qs);
        room_.Log().Await(u", stage 8"_qs, 30'000);
        played = CloseOnceRowIsPlayed(1);
    } catch (...) {
        Snap(u"failed"_qs);
        throw;
    }
    ASSERT_TRUE(played);
    EXPECT_EQ(played->Teams[1].Score, 100) << "the team that buzzed under the guide";
    EXPECT_EQ(played->Teams[0].Score, 0);
    ExpectEveryPressAccountedFor(room_.Log().All(), "team wall");
}

INSTANTIATE_TEST_SUITE_P(Projectors, TeamWall, testing::ValuesIn(kProjectorScreens), ScreenName);

}  // namespace
