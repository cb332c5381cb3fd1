#include <gmock/gmock.h>

#include <QFile>
#include <QTest>

#include "database/accounts.h"
#include "database/open_course.h"
#include "database/rows/classroom_rows.h"
#include "game/board/board_stage.h"
#include "game/flow/autosave.h"
#include "game/model/game_state.h"
#include "game/play/countdown_clock.h"
#include "game/storage/saved_activities.h"
#include "journeys/classroom.h"

// A class of thirty plays a graded question wall with their wands, and the game keeps each student's answers.

namespace {

using enum ResponderKey;

constexpr int kStudents = 30;
constexpr int kTeams = 3;  // of ten each: a team takes as many as the class needs
constexpr int kQuestions = int(std::size(kCellQuestions));

/// What student `keypad` answers to question `question`: the first or second choice, which every question has.
int AnswerOf(int keypad, int question) {
    return (keypad * question) % 3 % 2 + 1;
}

class GradedWall : public testing::Test {
protected:
    /// From the start, with the teacher's remote, the saved wall set up for the class in teams, to its first question
    /// open for answers; `moreOptions` is what the teacher does on the set-up's More Options page.
    void OpenTheFirstQuestion(const std::function<void()>& moreOptions = {}) {
        SaveCellsWall(room_.Home(), ActivityKind::GradedBoard, u"Cells review"_qs);
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenTheSavedGradedWall();
        room_.SetUpTheWallForTeams(RoundTheTeams(kStudents, kTeams), kStudents, {}, moreOptions);
        room_.TeacherUntil(Enter, u", stage 1"_qs);
        room_.TeacherUntil(Enter, u", stage 2"_qs);
        room_.TeacherUntil(Enter, u", stage 3"_qs);
    }

    /// Closes the board after its last question: the results are recorded already.
    void EndTheGame() {
        room_.KeysUntilWindow(u"Escape"_qs, u"Quovlet!"_qs);
        room_.Log().Await(u"Message: Would you like to save this session and record its results"_qs);
        room_.Desktop().Press(u"alt+y"_qs);
        room_.Answer(u"Activity saved!"_qs, u"Return"_qs);
        room_.Log().Await(u"Screen state 3"_qs);
    }

    Classroom room_{kStudents};
};

// The teacher ends a question nobody has answered, and while the wall asks whether to, a student answers: the answer
// is the game's, kept after No, with the question still open.
TEST_F(GradedWall, AnAnswerGivenUnderTheEndQuestionBoxIsKeptAfterNo) {
    std::optional<GameState> kept;
    try {
        OpenTheFirstQuestion();
        room_.Teacher(Right);
        room_.Log().Await(u"Message: No students have answered yet."_qs);
        room_.StudentsUntil({{7, Key2}}, u"Play: 1 answered"_qs);
        room_.Snap(u"graded-answered-under-the-box"_qs);
        room_.Teacher(Key2);  // No
        room_.Log().Await(u"Message answered"_qs);
        kept = room_.AwaitKeptGame([](const GameState& game) {
            return game.AsBoard()->Columns[0].Slots[0].Question.ResponseOf(7).Answer != 0;
        });
        room_.Snap(u"graded-open-after-no"_qs);
    } catch (...) {
        room_.Snap(u"graded-box-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->AsBoard()->Stage, static_cast<int>(BoardStage::BuzzIn)) << "No keeps the question open";
    EXPECT_EQ(kept->AsBoard()->Columns[0].Slots[0].Question.ResponseOf(7).Answer, 2);
}

// Save and Quit from the teacher's remote while the class answers: beneath the question whether to keep the game the
// class goes on answering; Cancel gives the question back open, and the game kept after Yes holds every answer.
TEST_F(GradedWall, AnswersGivenUnderTheSaveQuestionAreTheGamesAfterCancelAndKeptAfterYes) {
    std::optional<GameState> kept;
    try {
        OpenTheFirstQuestion();
        room_.StudentsUntil({{1, Key1}}, u"Play: 1 answered"_qs);
        room_.Teacher(UpperLeft);  // Save and Quit
        room_.Log().Await(u"Message: Would you like to save the game to resume at a later time?"_qs);
        room_.StudentsUntil({{2, Key2}}, u"Play: 2 answered"_qs);
        room_.Snap(u"graded-answered-under-the-save-question"_qs);
        room_.TeacherTo(Key3, u"frmMsgBox"_qs);  // Cancel
        room_.Log().Await(u"Message answered"_qs);
        room_.StudentsUntil({{3, Key1}}, u"Play: 3 answered"_qs);
        room_.Teacher(UpperLeft);
        room_.Log().Await(u"Message: Would you like to save the game to resume at a later time?"_qs);
        room_.StudentsUntil({{4, Key2}}, u"Play: 4 answered"_qs);
        room_.TeacherTo(Key1, u"frmMsgBox"_qs);  // Yes
        room_.KeepInTheDatabaseAs(u"Cells review, kept"_qs, u"graded-kept-mid-question"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"graded-save-question-failed"_qs);
        throw;
    }
    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    for (const ActivityTemplateRow& row : ListSavedActivities(course, kDefaultUserId))
        if (row.Name.trimmed() == u"Cells review, kept"_qs)
            kept = LoadSavedActivity(course, row.Id);
    ASSERT_TRUE(kept) << "the game was not kept";
    EXPECT_EQ(kept->AsBoard()->Stage, static_cast<int>(BoardStage::BuzzIn)) << "kept with its question open";
    const PlayQuestion& asked = kept->AsBoard()->Columns[0].Slots[0].Question;
    for (int keypad = 1; keypad <= 4; ++keypad)
        EXPECT_EQ(asked.ResponseOf(keypad).Answer, keypad % 2 == 1 ? 1 : 2) << keypad;
}

// The teacher sets the wall's Answer Time Limit to 15 seconds on More Options from his remote: the class sees the time
// count down as it answers, and the question closes itself when the time is up, with the answers given kept.
TEST_F(GradedWall, AQuestionWithAnAnswerTimeLimitCountsDownAndClosesByItself) {
    std::optional<GameState> kept;
    try {
        OpenTheFirstQuestion([this] {
            // The fourth row is the Answer Time Limit, unlimited at first: Down makes it 60 seconds, and each Down
            // after takes five off, to 15.
            room_.Teacher(Key4);
            for (int step = 0; step < 10; ++step)
                room_.Teacher(Down);
            room_.Snap(u"graded-timed-more-options"_qs);
        });
        room_.StudentsUntil({{4, Key1}, {5, Key2}}, u"Play: 2 answered"_qs);
        room_.Snap(u"graded-timed-counting"_qs);
        // Nobody presses: the clock ends the question.
        room_.Log().Await(u", stage 7"_qs, 70'000);
        room_.Snap(u"graded-timed-closed"_qs);
        kept = room_.AwaitKeptGame([](const GameState& game) { return game.AsBoard()->Stage >= 7; });
    } catch (...) {
        room_.Snap(u"graded-timed-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Options.Get(Opt::AnswerSeconds).ToInt(), 15) << "the limit set on More Options was played";
    const PlayQuestion& asked = kept->AsBoard()->Columns[0].Slots[0].Question;
    EXPECT_EQ(asked.ResponseOf(4).Answer, 1);
    EXPECT_EQ(asked.ResponseOf(5).Answer, 2);
}

// The same limit of 15 seconds, with the receiver pulled out for longer than that, and then the teacher's menu open as
// long: the time stands while the class cannot answer and while the teacher is busy, the question stays open, and
// what the class answers under the menu is kept. Once all is back the rest of the time runs out by itself.
TEST_F(GradedWall, ItsAnswerTimeStandsWhileTheReceiverIsOutAndUnderTheTeachersMenu) {
    constexpr int kLonger = 20'000;
    std::optional<GameState> kept;
    try {
        OpenTheFirstQuestion([this] {
            room_.Teacher(Key4);
            for (int step = 0; step < 10; ++step)
                room_.Teacher(Down);
        });
        room_.UnplugTheReceiver();
        room_.Log().Await(u"Held the clocks of frmGame: the class's responders lost"_qs);
        EXPECT_TRUE(room_.Log().Find(u", stage 7"_qs, kLonger).isEmpty()) << "the time ran on without the class";
        room_.Snap(u"graded-timed-receiver-out"_qs);
        room_.PlugTheReceiverIn();
        room_.Log().Await(u"Gave back the clocks of frmGame: the class's responders lost"_qs);
        room_.StudentsUntil({{4, Key1}}, u"Play: 1 answered"_qs);

        room_.Teacher(Question);
        room_.Log().Await(u"Held the clocks of frmGame: a window of the teacher's"_qs);
        room_.StudentsUntil({{5, Key2}}, u"Play: 2 answered"_qs);
        EXPECT_TRUE(room_.Log().Find(u", stage 7"_qs, kLonger).isEmpty()) << "the time ran on under the menu";
        room_.Snap(u"graded-timed-under-the-menu"_qs);
        room_.TeacherTo(Question, u"frmQMenu"_qs);  // Cancel
        room_.Log().Await(u"Gave back the clocks of frmGame: a window of the teacher's"_qs);
        room_.Snap(u"graded-timed-menu-closed"_qs);
        room_.Log().Await(u", stage 7"_qs, 70'000);
        room_.Snap(u"graded-timed-closed-at-last"_qs);
        kept = room_.AwaitKeptGame([](const GameState& game) { return game.AsBoard()->Stage >= 7; });
    } catch (...) {
        room_.Snap(u"graded-timed-held-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    const PlayQuestion& asked = kept->AsBoard()->Columns[0].Slots[0].Question;
    EXPECT_EQ(asked.ResponseOf(4).Answer, 1);
    EXPECT_EQ(asked.ResponseOf(5).Answer, 2) << "the answer given under the menu";
}

// The same limit of 15 seconds, and the volume controls chosen from the teacher's menu: the board stands aside for
// that program of the desktop's, and its time stands until the board is back. The teacher's click meanwhile was his
// on the volume controls.
TEST_F(GradedWall, ItsAnswerTimeStandsWhileTheVolumeControlsAreOpen) {
    constexpr int kLonger = 20'000;
    const QString opened = room_.Desktop().HomePath(u"volume-open"_qs);
    const QString done = room_.Desktop().HomePath(u"volume-done"_qs);
    // The teacher's volume controls, until the test closes them.
    room_.Desktop().InstallProgram(
        u"pavucontrol"_qs,
        u"touch '%1'; while [ ! -e '%2' ]; do sleep 0.1; done; rm -f '%1' '%2'"_qs.arg(opened, done));
    std::optional<GameState> kept;
    try {
        OpenTheFirstQuestion([this] {
            room_.Teacher(Key4);
            for (int step = 0; step < 10; ++step)
                room_.Teacher(Down);
        });
        room_.StudentsUntil({{4, Key1}}, u"Play: 1 answered"_qs);
        room_.Teacher(Question);
        room_.TeacherTo(Key3, u"frmQMenu"_qs);  // Open Volume Controls
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(opened); }, 30'000)) << "the volume controls opened";
        EXPECT_TRUE(room_.Log().Find(u", stage 7"_qs, kLonger).isEmpty()) << "the time ran on meanwhile";
        room_.SendOnly({{5, Key2}});
        // The teacher clicks where the board stood, as on the volume controls' window there: the toolkit hands the
        // click over once they have gone, and it reaches nothing on the board.
        const QSize screen = room_.Desktop().ScreenSize();
        room_.Desktop().Click({screen.width() / 2, screen.height() / 2});
        const qsizetype back = room_.Log().Mark();
        QFile(done).open(QIODevice::WriteOnly);
        EXPECT_THAT(room_.Log().Await(u"Dropped Input: a click on "_qs).toStdString(),
                    testing::HasSubstr("it was pressed while the volume controls stood in place of frmGame"));
        room_.Log().ReadFrom(back);
        room_.Log().Await(u"Play: 2 answered"_qs);
        room_.Log().Await(u", stage 7"_qs, 70'000);
        kept = room_.AwaitKeptGame([](const GameState& game) { return game.AsBoard()->Stage >= 7; });
    } catch (...) {
        room_.Snap(u"graded-timed-volume-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    const PlayQuestion& asked = kept->AsBoard()->Columns[0].Slots[0].Question;
    EXPECT_EQ(asked.ResponseOf(4).Answer, 1);
    EXPECT_EQ(asked.ResponseOf(5).Answer, 2) << "the answer given while the board stood aside";
}

// The same limit of 15 seconds, and the program killed as the time runs down with answers given: the game kept for a
// resume has the time left within a second, not the whole time again. Resumed, the question comes back with that time
// standing, its clock's bar at what is left, while the class answers; the teacher's Right lets it run and does no more,
// and the question closes by itself with the answers kept.
TEST_F(GradedWall, AQuestionKilledAsItsTimeRunsComesBackWithTheTimeItHadLeftAndWaitsForTheTeacher) {
    std::optional<GameState> kept;
    int leftAtTheKill = 0;
    try {
        OpenTheFirstQuestion([this] {
            room_.Teacher(Key4);
            for (int step = 0; step < 10; ++step)
                room_.Teacher(Down);
        });
        room_.StudentsUntil({{4, Key1}}, u"Play: 1 answered"_qs);
        // In tenths: some four seconds have gone, as the file that a crash leaves says.
        const GameState running = room_.AwaitKeptGame(
            [](const GameState& game) { return game.AsBoard()->ClockLeft > 0 && game.AsBoard()->ClockLeft <= 110; });
        room_.Desktop().KillTheProgram();
        const std::optional<GameState> left = AutosaveKeeper(room_.Home()).Left();
        ASSERT_TRUE(left);
        leftAtTheKill = left->AsBoard()->ClockLeft;
        EXPECT_GT(leftAtTheKill, 0);
        EXPECT_LE(leftAtTheKill, running.AsBoard()->ClockLeft) << "the time left is as fresh as the last second";
        EXPECT_EQ(leftAtTheKill % 10, 0) << "kept at whole seconds";

        room_.StartQuovletAndTypeTheLogin();
        room_.Answer(u"The last time the Quovlet! was run, it unexpectedly quit mid-game."_qs, u"Return"_qs);
        room_.Log().Await(u"frmGame activated"_qs);
        const QString back = room_.Log().Await(u"frmGame: the question's clock comes back with "_qs);
        EXPECT_TRUE(
            back.contains(u"%1 of 15.0 left"_qs.arg(ClockText(leftAtTheKill, CountdownClock::TickUnit::Tenths))))
            << back.toStdString();
        room_.Log().Await(u"frmGame: the answer time stands at "_qs);
        room_.StudentsUntil({{5, Key2}}, u"Play: 2 answered"_qs);
        room_.Snap(u"graded-killed-timed-resumed"_qs);
        EXPECT_TRUE(room_.Log().Find(u", stage 7"_qs, leftAtTheKill * 100 + 2000).isEmpty())
            << "the time ran on before the teacher went on";
        room_.Teacher(Right);
        room_.Log().Await(u"frmGame: the answer time runs on from the teacher's key"_qs);
        room_.StudentsUntil({{6, Key1}}, u"Play: 3 answered"_qs);
        room_.Snap(u"graded-killed-timed-running-again"_qs);
        room_.Log().Await(u", stage 7"_qs, 70'000);
        kept = room_.AwaitKeptGame([](const GameState& game) { return game.AsBoard()->Stage >= 7; });
    } catch (...) {
        room_.Snap(u"graded-killed-timed-failed"_qs);
        throw;
    }
    ASSERT_TRUE(kept);
    const PlayQuestion& asked = kept->AsBoard()->Columns[0].Slots[0].Question;
    EXPECT_EQ(asked.ResponseOf(4).Answer, 1) << "the answer given before the kill";
    EXPECT_EQ(asked.ResponseOf(5).Answer, 2) << "the answer given after the resume";
    EXPECT_EQ(asked.ResponseOf(6).Answer, 1) << "the answer given once the time ran again";
}

TEST_F(GradedWall, ThirtyStudentsAnswerWithTheirWandsAndTheGameKeepsEveryAnswer) {
    SaveCellsWall(room_.Home(), ActivityKind::GradedBoard, u"Cells review"_qs);
    std::optional<GameState> played;
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.OpenTheSavedGradedWall();
        room_.SetUpTheWallForTeams(RoundTheTeams(kStudents, kTeams), kStudents, u"graded"_qs);
        for (int question = 1; question <= kQuestions; ++question)
            room_.AnswerOnTheWall(
                question, kStudents, [question](int keypad) { return AnswerOf(keypad, question); }, u"graded"_qs);
        // Back on the board, the game is kept as it stands, for a resume after a crash.
        played = room_.AwaitKeptGame([](const GameState& game) { return game.AsBoard()->Ended; });
        EndTheGame();
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"graded-failed"_qs);
        throw;
    }

    ASSERT_TRUE(played);
    EXPECT_EQ(played->Options.Mode(), GameMode::Recording) << "finished";
    // Every student of the thirty plays on one of the three teams.
    ASSERT_EQ(played->Teams.size(), size_t(kTeams));
    for (int keypad = 1; keypad <= kStudents; ++keypad)
        EXPECT_EQ(played->TeamOfKeypad(keypad), keypad % kTeams + 1) << keypad;
    for (int question = 1; question <= kQuestions; ++question) {
        const PlayQuestion& asked = played->AsBoard()->Columns[0].Slots[size_t(question - 1)].Question;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            EXPECT_EQ(asked.ResponseOf(keypad).Answer, AnswerOf(keypad, question)) << keypad << " on " << question;
    }

    // Every student's answer to every question reached the course's sessions.
    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    ASSERT_FALSE(played->Session.Id.IsBlank());
    ASSERT_TRUE(course.TableOf<SessionRow>().Contains(played->Session.Id));
    std::map<SessionQuestionId, int> places;
    for (const SessionQuestionRow& place : course.TableOf<SessionQuestionRow>().Rows())
        if (place.Session == played->Session.Id)
            places[place.Id] = place.Order;
    EXPECT_EQ(places.size(), size_t(kQuestions));
    std::map<StudentId, int> answered;
    for (const SessionResultRow& result : course.TableOf<SessionResultRow>().Rows()) {
        if (places.contains(result.SessionQuestion)) {
            EXPECT_GT(result.Answer, 0) << "every student answered";
            ++answered[result.Student];
        }
    }
    for (int keypad = 1; keypad <= kStudents; ++keypad)
        EXPECT_EQ(answered[played->Slots[size_t(keypad - 1)].Student], kQuestions) << keypad;
}

}  // namespace
