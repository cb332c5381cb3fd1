#include <gmock/gmock.h>

#include <stdexcept>

#include "database/accounts.h"
#include "database/open_course.h"
#include "database/quick_test_set.h"
#include "database/rows/classroom_rows.h"
#include "game/library/quick_test_key.h"
#include "game/model/activity_kind.h"
#include "game/model/game_state.h"
#include "game/storage/saved_activities.h"
#include "game/storage/session_store.h"
#include "journeys/classroom.h"

// A race, a tug of war and a timeline test played on a projector from the teacher's wand alone, with one student's
// wand for each team, through the receiver: from the activity selection to the main menu after the game, every press
// is given to a window that acts on it or refuses it with its reason, no lock is left, and every answer of every
// question is in the course's session.

namespace {

using enum ResponderKey;

constexpr QSize kProjector{1024, 768};
constexpr int kQuestions = int(std::size(kCellQuestions));

class RemoteGames : public testing::Test {
protected:
    explicit RemoteGames(int students = 2) : room_(students, kProjector) {}

    /// From the activity selection, through the games' menu to the game of `down` tiles after the question wall,
    /// and its saved activity into the set-up.
    void OpenTheSavedGame(int down, const QString& game) {
        room_.TeacherUntil(Enter, u"Activity menu: Select a Game at Question Wall"_qs);
        for (int tile = 0; tile < down; ++tile)
            room_.Teacher(Down);
        room_.Log().Await(u"Activity menu: Select a Game at "_qs + game);
        room_.TeacherUntil(Enter, u"Activity menu: %1 at Create"_qs.arg(game));
        room_.TeacherUntil(Down, u"Activity menu: %1 at Random Selection"_qs.arg(game));
        room_.TeacherUntil(Down, u"Activity menu: %1 at Open"_qs.arg(game));
        room_.OpenTheSavedActivityFromTheRemote();
    }

    /// The place at which question `n` shows its correct answer, once the game has come to it with nothing held
    /// that the screen does not show: the race's strip shows its cars locked.
    int CorrectPlace(int n, bool answersLockShown = false) {
        const GameState game =
            room_.AwaitAtRest([n](const GameState& kept) { return kept.AsSequence()->Current == n; }, answersLockShown);
        const PlayQuestion& question = *game.Current();
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        return question.PlaceOfStored(course.Bank().Find(question.Id).value().CorrectIndex.value() + 1);
    }

    /// From the activity selection, the saved race (of the "QylRace Challenge" tile) to its end and back to the main
    /// menu.
    void PlayTheRace() {
        OpenTheSavedGame(1, u"QylRace Challenge"_qs);
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Teacher(Up);  // the class, after the sample class
        room_.TeacherUntil(Right, u"Set-up page: More Options"_qs);
        room_.TeacherUntil(Right, u"Set-up page: Team Remotes"_qs);
        room_.Students({{1, Key1}, {2, Key2}});
        room_.Log().Await(u"Play: 2 signed in"_qs);
        room_.Snap(u"remote-race-team-remotes"_qs);
        room_.TeacherUntil(Right, u"Set-up page: Team Cars"_qs);
        room_.StudentsUntil({{1, Key3}}, u"(token 3)"_qs);
        room_.Snap(u"remote-race-cars"_qs);
        room_.StudentsUntil({{2, Key8}}, u"Screen state 7"_qs);
        for (int n = 1; n <= kQuestions; ++n) {
            if (n == 1)
                room_.Log().Await(u"Play: question 1"_qs);
            const int correct = CorrectPlace(n, /*answersLockShown=*/true);
            room_.Log().Await(u"Racing State = 1"_qs);
            room_.TeacherUntil(Right, u"Racing State = 3"_qs);
            room_.StudentsUntil({{1, AnswerKey(correct)}, {2, AnswerKey(correct % 2 + 1)}}, u"Play: 2 answered"_qs);
            room_.Snap(u"remote-race-answered-%1"_qs.arg(n));
            room_.TeacherUntil(Right, u"Racing State = 5"_qs);
            room_.Snap(u"remote-race-answer-%1"_qs.arg(n));
            room_.TeacherUntil(Right,
                               n < kQuestions ? u"Play: question %1"_qs.arg(n + 1) : u"FINISHED SAVING SESSION"_qs);
        }
        room_.Snap(u"remote-race-finish"_qs);
        // The statistics menu, from its first item round to its last, "Done"; the session is kept already, so the
        // question whether to keep it is answered No, as the rest, from the wand.
        room_.TeacherTo(Up, u"frmQMenu"_qs);
        room_.Snap(u"remote-race-statistics"_qs);
        room_.TeacherUntil(Enter, u"Message: Would you like to save this session and record its results"_qs);
        room_.Snap(u"remote-race-save-question"_qs);
        room_.TeacherUntil(Key2, u"Screen state 3"_qs);
    }

    /// From the activity selection, the saved tug of war to its winner and back to the main menu.
    void PlayTheTugOfWar() {
        OpenTheSavedGame(2, u"Tug of War"_qs);
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Teacher(Up);  // the class, after the sample class
        room_.TeacherUntil(Right, u"Set-up page: More Options"_qs);
        room_.TeacherUntil(Right, u"Set-up page: Choose your Team"_qs);
        room_.Students({{1, Left}, {2, Right}});
        room_.Log().Await(u"Play: 2 signed in"_qs);
        room_.Snap(u"remote-tug-sides"_qs);
        room_.TeacherUntil(Right, u"Set-up page: Tug of War Team Tokens"_qs);
        room_.TeacherUntil(Key2, u"(token "_qs);  // the teams at random
        room_.TeacherUntil(Right, u"Screen state 7"_qs);
        for (int n = 1; n <= kQuestions; ++n) {
            if (n == 1)
                room_.Log().Await(u"Play: question 1"_qs);
            const int correct = CorrectPlace(n);
            room_.Log().Await(u"Tug of war step = 0"_qs);
            room_.TeacherUntil(Right, u"Tug of war step = 2"_qs);
            room_.StudentsUntil({{1, AnswerKey(correct)}, {2, AnswerKey(correct % 2 + 1)}}, u"Play: 2 answered"_qs);
            room_.Snap(u"remote-tug-answered-%1"_qs.arg(n));
            room_.TeacherUntil(Right, u"Tug of war step = 6"_qs);
            room_.TeacherUntil(Right, u"Tug of war step = 3"_qs);
            room_.Log().Await(u"Tug of war step = 4"_qs);
            room_.Snap(u"remote-tug-arena-%1"_qs.arg(n));
        }
        room_.TeacherUntil(Right, u"Message: Would you like to show the top players?"_qs);
        room_.TeacherUntil(Key1, u"Tug of war step = 5"_qs);  // Yes
        room_.Snap(u"remote-tug-standings"_qs);
        room_.TeacherUntil(Right, u"FINISHED SAVING SESSION"_qs);
        room_.Snap(u"remote-tug-winner"_qs);
        room_.TeacherTo(Up, u"frmQMenu"_qs);  // the statistics menu, round to "Done"
        room_.Snap(u"remote-tug-statistics"_qs);
        room_.TeacherUntil(Enter, u"Screen state 3"_qs);
    }

    /// The session of the game just played, read back from the course.
    GameState StoredSession(ActivityKind kind) {
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        std::vector<SessionRow> sessions = course.TableOf<SessionRow>().Rows().ToVector();
        // A lesson keeps a session of each game played: the one of this kind.
        std::erase_if(sessions, [kind](const SessionRow& row) { return row.Type != SessionTypeOf(kind); });
        GameState stored(kind);
        if (sessions.size() != 1 || !ReadSession(course, sessions[0].Id, stored))
            ADD_FAILURE() << sessions.size() << " sessions, or the session could not be read";
        return stored;
    }

    /// Every question of the session just played stored with the first student's answer right and the second's wrong.
    void ExpectTheFirstRightAndTheSecondWrong(ActivityKind kind) {
        const GameState stored = StoredSession(kind);
        ASSERT_EQ(stored.AsSequence()->Versions.at(0).Entries.size(), size_t(kQuestions));
        for (int n = 1; n <= kQuestions; ++n) {
            const PlayQuestion& question = stored.AsSequence()->Versions[0].Entries[size_t(n - 1)];
            EXPECT_TRUE(IsCorrect(stored, n, question.ResponseOf(1).Answer)) << "question " << n;
            EXPECT_NE(question.ResponseOf(2).Answer, 0) << "question " << n;
            EXPECT_FALSE(IsCorrect(stored, n, question.ResponseOf(2).Answer)) << "question " << n;
        }
    }

    /// Whether the answer `answer` of keypad `keypad` to question `n` (from 1) of the stored game is the correct one.
    bool IsCorrect(const GameState& stored, int n, int answer) const {
        const PlayQuestion& question = stored.AsSequence()->Versions.at(0).Entries.at(size_t(n - 1));
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        return answer == question.PlaceOfStored(course.Bank().Find(question.Id).value().CorrectIndex.value() + 1);
    }

    Classroom room_;
};

// Two cars, one driver each: the first answers every question right, the second wrong.
TEST_F(RemoteGames, ARaceToTheFinish) {
    SaveCellsSequence(room_.Home(), ActivityKind::Race, u"Cells race"_qs);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        PlayTheRace();
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"remote-race-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "race");
    ExpectTheFirstRightAndTheSecondWrong(ActivityKind::Race);
}

// One player a side: the left answers every question right, the right wrong; then the standings and the winner.
TEST_F(RemoteGames, ATugOfWarToTheWinner) {
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        PlayTheTugOfWar();
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"remote-tug-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "tug of war");
    ExpectTheFirstRightAndTheSecondWrong(ActivityKind::Tug);
}

// Three students work through the test at their own pace, each answering and stepping on with his own keys; the
// teacher ends it, looks at the results and leaves.
class RemoteTimeline : public RemoteGames {
protected:
    /// Three begin the test; the fourth of the class comes late.
    static constexpr int kStudents = 4;
    RemoteTimeline() : RemoteGames(kStudents) {}

    /// From the activity selection, the saved timeline test played by the class, a late student signed in from its
    /// menu, ended with its results, and back to the main menu.
    void PlayTheTimelineTest() {
        room_.TeacherUntil(Down, u"Activity menu: Select an Activity at Polling"_qs);
        room_.TeacherUntil(Down, u"Activity menu: Select an Activity at Hard Copy Testing"_qs);
        room_.TeacherUntil(Enter, u"Activity menu: Hard Copy Testing at Create Exam"_qs);
        room_.TeacherUntil(Down, u"Activity menu: Hard Copy Testing at Open"_qs);
        room_.OpenTheSavedActivityFromTheRemote();
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Teacher(Up);  // the class, after the sample class
        room_.TeacherUntil(Right, u"Set-up page: Roll Call"_qs);
        std::vector<std::pair<int, ResponderKey>> checkingIn;
        for (int keypad = 1; keypad < kStudents; ++keypad)
            checkingIn.emplace_back(keypad, Key1);
        room_.StudentsUntil(checkingIn, u"Play: %1 signed in"_qs.arg(kStudents - 1));
        room_.TeacherUntil(Right, u"Screen state 7"_qs);
        room_.Log().Await(u"Initialized student: 000100%1"_qs.arg(kStudents - 1));
        room_.Snap(u"remote-timeline-board"_qs);
        // Each student answers and steps on; at the last question he steps back, so that the log shows the last
        // answer taken.
        for (int question = 1; question <= kQuestions; ++question) {
            const int next = question < kQuestions ? question + 1 : question - 1;
            for (int keypad = 1; keypad < kStudents; ++keypad) {
                room_.StudentsUntil(
                    {{keypad, AnswerKey(AnswerOf(keypad, question))}, {keypad, question < kQuestions ? Right : Left}},
                    u"Play: student %1 on question %2"_qs.arg(keypad).arg(next));
            }
        }
        // Their own keys besides: the first goes back to question 2 by its number, clears his answer there and gives
        // the other, the second flags the question he is on.
        room_.StudentsUntil({{1, LowerRight}, {1, Key2}, {1, Enter}}, u"Play: student 1 on question 2"_qs);
        room_.Students({{1, Clear}});
        room_.Students({{1, AnswerKey(kChangedAnswer)}});
        room_.Students({{2, UpperLeft}});
        std::ignore = room_.AwaitKeptGame([](const GameState& game) {
            const std::vector<bool>& flags = std::get<TimelinePlay>(game.Play).Students[1].Flags;
            return flags.size() >= size_t(kQuestions - 1) && flags[kQuestions - 2] &&
                   game.AsSequence()->Versions[0].Entries[1].ResponseOf(1).Answer == kChangedAnswer;
        });
        room_.Snap(u"remote-timeline-answered"_qs);
        // The late one is signed in from the test's menu, and answers every question too.
        room_.Teacher(Question);
        room_.TeacherTo(Key1, u"frmQMenu"_qs);  // Late Student Sign-in
        room_.Log().Await(u"Screen state 6"_qs);
        room_.Snap(u"remote-timeline-late-sign-in"_qs);
        room_.StudentsUntil({{kStudents, Key1}}, u"Play: %1 signed in"_qs.arg(kStudents));
        room_.TeacherUntil(Right, u"Screen state 7"_qs);
        room_.Log().Await(u"Initialized student: 000100%1"_qs.arg(kStudents));
        for (int question = 1; question <= kQuestions; ++question) {
            const int next = question < kQuestions ? question + 1 : question - 1;
            room_.StudentsUntil({{kStudents, AnswerKey(AnswerOf(kStudents, question))},
                                 {kStudents, question < kQuestions ? Right : Left}},
                                u"Play: student %1 on question %2"_qs.arg(kStudents).arg(next));
        }
        // The menu that signed him in holds nothing once it has closed: the clocks run and every answer counts.
        std::ignore = room_.AwaitAtRest([](const GameState& game) {
            return game.AsSequence()->Versions[0].Entries.back().ResponseOf(kStudents).Answer != 0;
        });
        room_.Snap(u"remote-timeline-all-answered"_qs);
        room_.Teacher(Question);
        room_.TeacherTo(Key2, u"frmQMenu"_qs);  // End Test
        room_.Log().Await(u"Message: Would you like to show the exam results before quitting?"_qs);
        room_.Snap(u"remote-timeline-end-question"_qs);
        room_.Teacher(Key1);  // Yes
        room_.Log().Await(u"FINISHED SAVING SESSION"_qs);
        room_.Snap(u"remote-timeline-question-statistics"_qs);
        room_.Teacher(Right);
        room_.Snap(u"remote-timeline-student-statistics"_qs);
        // The grade chart from the menu, closed by the teacher's next key, which goes back to the question statistics.
        room_.Teacher(Question);
        room_.TeacherTo(Key1, u"frmQMenu"_qs);
        if (!room_.Desktop().AwaitNewWindow(u"Grade Distribution"_qs, 30'000))
            throw std::runtime_error("the grade chart did not open");
        room_.Snap(u"remote-timeline-grade-distribution"_qs);
        room_.Teacher(Enter);
        room_.Desktop().AwaitWindow(u"Quovlet!"_qs);
        room_.Teacher(Question);
        room_.TeacherTo(Key4, u"frmQMenu"_qs);  // Exit
        room_.Log().Await(u"Message: Are you sure you want to exit?"_qs);
        room_.TeacherUntil(Key1, u"Screen state 3"_qs);  // Yes
    }

    /// The timeline test's session holds every student's answer to every question, the first student's changed one
    /// among them.
    void ExpectTheTimelineAnswers() {
        const GameState stored = StoredSession(ActivityKind::Timeline);
        const std::vector<PlayQuestion>& given = stored.AsSequence()->Versions.at(0).Entries;
        ASSERT_EQ(given.size(), size_t(kQuestions));
        for (int question = 1; question <= kQuestions; ++question) {
            for (int keypad = 1; keypad <= kStudents; ++keypad) {
                const int wanted = keypad == 1 && question == 2 ? kChangedAnswer : AnswerOf(keypad, question);
                EXPECT_EQ(given[size_t(question - 1)].ResponseOf(keypad).Answer, wanted)
                    << keypad << " on " << question;
            }
        }
    }

    static int AnswerOf(int keypad, int question) { return (keypad + question) % 2 + 1; }
    /// The first student's answer to question 2 once he has gone back and changed it: his first was 2.
    static constexpr int kChangedAnswer = 1;
};

TEST_F(RemoteTimeline, ATimelineTestToItsResults) {
    SaveCellsSequence(room_.Home(), ActivityKind::Timeline, u"Cells test"_qs);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        PlayTheTimelineTest();
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"remote-timeline-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "timeline test");
    ExpectTheTimelineAnswers();
}

// A lesson from the teacher's wand alone, in one sitting of the program: a race, then a tug of war, then a timeline
// test, each played to its end; every press of the lesson accounted for, each game's session as it was answered.
TEST_F(RemoteTimeline, ALessonOfARaceATugOfWarAndATimelineTest) {
    SaveCellsSequence(room_.Home(), ActivityKind::Race, u"Cells race"_qs);
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    SaveCellsSequence(room_.Home(), ActivityKind::Timeline, u"Cells test"_qs);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        PlayTheRace();
        // From the main menu the course stands open: its activities come at once.
        room_.TeacherUntil(Enter, u"Activity menu: Select an Activity at Games"_qs);
        PlayTheTugOfWar();
        room_.TeacherUntil(Enter, u"Activity menu: Select an Activity at Games"_qs);
        PlayTheTimelineTest();
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"remote-lesson-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "lesson");
    ExpectTheFirstRightAndTheSecondWrong(ActivityKind::Race);
    ExpectTheFirstRightAndTheSecondWrong(ActivityKind::Tug);
    ExpectTheTimelineAnswers();
}

// A paper test made in the quick test window from the teacher's remote: the two questions it asks as it opens taken
// as they stand by the select key, the key's answer chosen by its digit, and Create Test reached by Down; kept in the
// course under a name typed in the save dialog, with that key, and on to its set-up.
TEST_F(RemoteGames, APaperTestMadeInTheQuickTestWindow) {
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        room_.TeacherUntil(Down, u"Activity menu: Select an Activity at Polling"_qs);
        room_.TeacherUntil(Down, u"Activity menu: Select an Activity at Hard Copy Testing"_qs);
        room_.TeacherUntil(Enter, u"Activity menu: Hard Copy Testing at Create Exam"_qs);
        room_.TeacherUntil(Enter, u"Activity menu: Hard Copy Testing Question Selection at Regular Hard-Copy Test"_qs);
        room_.TeacherUntil(Down, u"Activity menu: Hard Copy Testing Question Selection at Vendrisk Test"_qs);
        room_.Teacher(Enter);
        room_.TeacherTo(Enter, u"frmInputBox"_qs);  // one version
        room_.TeacherTo(Enter, u"frmInputBox"_qs);  // one question
        // From the count Down goes to its OK, the answer prefix, the question's type and its answer.
        for (int step = 0; step < 4; ++step)
            room_.TeacherTo(Down, u"frmQuickTest"_qs);
        room_.TeacherTo(Key2, u"frmQuickTest"_qs);
        room_.Snap(u"remote-quick-test-key"_qs);
        room_.TeacherTo(Down, u"frmQuickTest"_qs);  // Print Answer Sheet
        room_.TeacherTo(Down, u"frmQuickTest"_qs);  // Create Test
        room_.TeacherTo(Enter, u"frmQuickTest"_qs);
        // To the database only, under a typed name and no comment; the questions after it answered from the remote.
        room_.Desktop().AwaitWindow(u"Quovlet!"_qs);
        room_.Snap(u"remote-quick-test-save"_qs);
        room_.Desktop().Press(u"alt+f alt+n"_qs);
        if (!room_.Desktop().AwaitNewWindow(u"Quovlet!"_qs, 60'000))
            throw std::runtime_error("no name was asked for");
        room_.Desktop().Type(u"Paper quiz"_qs);
        room_.Desktop().Press(u"Return"_qs);
        if (!room_.Desktop().AwaitNewWindow(u"Quovlet!"_qs, 60'000))
            throw std::runtime_error("no comment was asked for");
        room_.Desktop().Press(u"Return"_qs);
        room_.Log().Await(u"Message: Would you like to share this activity with other users?"_qs);
        room_.TeacherTo(Key2, u"messageBoxPresses"_qs);  // No
        room_.Log().Await(u"Message: Activity saved to database!"_qs);
        room_.TeacherTo(Enter, u"messageBoxPresses"_qs);
        // Kept, the test goes on to its set-up.
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Snap(u"remote-quick-test-kept"_qs);
    } catch (...) {
        room_.Snap(u"remote-quick-test-failed"_qs);
        throw;
    }
    // From the tile that opened the quick test to the set-up it went on to, every press of the teacher's was given
    // to a window that acted on it or refused it with why.
    const PressLedger ledger = LedgerOf(room_.Log().All(), u"at Vendrisk Test"_qs, u"Set-up page: Options"_qs);
    EXPECT_GT(ledger.Given, 10);
    EXPECT_THAT(ledger.Unreported, testing::IsEmpty());
    EXPECT_THAT(ledger.Dropped, testing::IsEmpty());
    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    std::optional<GameState> kept;
    for (const ActivityTemplateRow& row : ListSavedActivities(course, kDefaultUserId))
        if (row.Name.trimmed() == u"Paper quiz"_qs)
            kept = LoadSavedActivity(course, row.Id);
    ASSERT_TRUE(kept) << "the test was not kept";
    EXPECT_EQ(kept->Kind, ActivityKind::QuickTest);
    const std::vector<PlayQuestion>& entries = kept->AsSequence()->Versions.at(0).Entries;
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(EntryOfStockOffset(entries[0].Id.Number() - FindQuickTestSet(course).value()).Answer, 1)
        << "the second answer, chosen by the remote's 2";
}

}  // namespace
