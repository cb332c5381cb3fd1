#include <gmock/gmock.h>

#include <QDeadlineTimer>

#include <chrono>
#include <map>
#include <stdexcept>

#include "database/accounts.h"
#include "database/open_course.h"
#include "database/rows/classroom_rows.h"
#include "game/flow/autosave.h"
#include "game/model/game_state.h"
#include "game/storage/saved_activities.h"
#include "game/storage/session_store.h"
#include "journeys/classroom.h"

// Two sides of a class pull the rope through the questions on cells with their wands, to the winner: the side that
// answers right pulls the rope its way, and the course keeps every student's answers.

namespace {

using enum ResponderKey;

constexpr int kStudents = 8;
constexpr int kQuestions = int(std::size(kCellQuestions));

class TugJourney : public testing::TestWithParam<QSize> {
protected:
    void OpenTheSavedTug() {
        room_.OpenTheGameMenu({u"QylRace Challenge"_qs, u"Tug of War"_qs});
        room_.DownTheMenu(u"Tug of War"_qs, {u"Random Selection"_qs, u"Open"_qs});
        room_.OpenTheSavedActivity();
    }

    /// Odd keypads go to the left side, even ones to the right; each side gets a team at random. `moreOptions`: the
    /// teacher's keys on More Options; `signingIn`: the keypads, from 1, that join, the others left to come late.
    void ChooseTheSides(const std::vector<ResponderKey>& moreOptions = {}, int signingIn = kStudents) {
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Teacher(Up);  // the class of eight, after the sample class
        room_.Snap(u"tug-options"_qs);
        room_.TeacherUntil(Right, u"Set-up page: More Options"_qs);
        for (const ResponderKey key : moreOptions)
            room_.Teacher(key);
        room_.Snap(u"tug-more-options"_qs);
        room_.TeacherUntil(Right, u"Set-up page: Choose your Team"_qs);
        std::vector<std::pair<int, ResponderKey>> joining;
        for (int keypad = 1; keypad <= signingIn; ++keypad)
            joining.emplace_back(keypad, keypad % 2 == 1 ? Left : Right);
        room_.Students(joining);
        room_.Log().Await(u"Play: %1 signed in"_qs.arg(signingIn));
        room_.Snap(u"tug-sides"_qs);
        room_.TeacherUntil(Right, u"Set-up page: Tug of War Team Tokens"_qs);
        room_.TeacherUntil(Key2, u"(token "_qs);  // the teams at random
        room_.Snap(u"tug-teams"_qs);
        room_.TeacherUntil(Right, u"Screen state 7"_qs);
    }

    /// The place at which question `n` shows its correct answer, once the game has come to it.
    int CorrectPlace(int n) {
        const GameState tug =
            room_.AwaitKeptGame([n](const GameState& game) { return game.AsSequence()->Current == n; });
        return room_.CorrectPlaceOf(*tug.Current());
    }

    /// The left side answers question `n` right and the right side wrong; then the rope is pulled.
    void PullForAQuestion(int n) {
        if (n == 1)
            room_.Log().Await(u"Play: question 1"_qs);
        const int correct = CorrectPlace(n);
        room_.Log().Await(u"Tug of war step = 0"_qs);
        room_.Snap(u"tug-ready-%1"_qs.arg(n));
        room_.TeacherUntil(Right, u"Tug of war step = 2"_qs);  // the answers, then answering
        std::vector<std::pair<int, ResponderKey>> answers;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            answers.emplace_back(keypad, AnswerKey(keypad % 2 == 1 ? correct : correct % 2 + 1));
        room_.StudentsUntil(answers, u"Play: %1 answered"_qs.arg(kStudents));
        room_.Snap(u"tug-answered-%1"_qs.arg(n));
        room_.TeacherUntil(Right, u"Tug of war step = 6"_qs);
        room_.TeacherUntil(Right, u"Tug of war step = 3"_qs);  // the correct answer, then each side's share
        room_.Snap(u"tug-percent-%1"_qs.arg(n));
        room_.Log().Await(u"Tug of war step = 4"_qs);
        room_.Snap(u"tug-arena-%1"_qs.arg(n));
    }

    Classroom room_{kStudents, GetParam()};
};

TEST_P(TugJourney, TheSideThatAnswersRightPullsTheRopeAndTheCourseKeepsTheAnswers) {
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    GameState finished(ActivityKind::Tug);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedTug();
        ChooseTheSides();
        for (int n = 1; n <= kQuestions; ++n)
            PullForAQuestion(n);
        room_.TeacherUntil(Right, u"Message: Would you like to show the top players?"_qs);
        room_.TeacherUntil(Key1, u"Tug of war step = 5"_qs);  // yes
        room_.Snap(u"tug-standings"_qs);
        room_.TeacherUntil(Right, u"FINISHED SAVING SESSION"_qs);  // the winner
        room_.Snap(u"tug-winner"_qs);
        finished =
            room_.AwaitKeptGame([](const GameState& game) { return game.Options.Mode() == GameMode::Recording; });
        // The statistics menu, up from its first item round to its last, "Done".
        room_.TeacherTo(Up, u"frmQMenu"_qs);
        room_.Snap(u"tug-statistics"_qs);
        room_.TeacherUntil(Enter, u"Screen state 3"_qs);  // with the session kept, and no question asked
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"tug-failed"_qs);
        throw;
    }

    ASSERT_EQ(finished.Teams.size(), 2u);
    const auto& play = std::get<TugPlay>(finished.Play);
    EXPECT_EQ(finished.Teams[1].Score, 0) << "the right side never pulled";
    EXPECT_TRUE(finished.Teams[0].Score > 0 || play.RopeMiddle < 0) << "the left side pulled the rope its way";

    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    ASSERT_FALSE(finished.Session.Id.IsBlank());
    GameState stored(ActivityKind::Tug);
    ASSERT_TRUE(ReadSession(course, finished.Session.Id, stored));
    const std::vector<PlayQuestion>& asked = stored.AsSequence()->Versions[0].Entries;
    ASSERT_EQ(asked.size(), size_t(kQuestions));
    for (int n = 1; n <= kQuestions; ++n) {
        const PlayQuestion& question = asked[size_t(n - 1)];
        const int correct = question.PlaceOfStored(course.Bank().Find(question.Id).value().CorrectIndex.value() + 1);
        for (int keypad = 1; keypad <= kStudents; ++keypad) {
            const Response& response = question.ResponseOf(keypad);
            EXPECT_NE(response.Answer, 0) << keypad << " on " << n;
            EXPECT_EQ(response.Answer == correct, keypad % 2 == 1) << keypad << " on " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Projectors, TugJourney, testing::ValuesIn(kProjectorScreens), ScreenName);

// In the middle of a question the teacher opens the guide and the statistics from the tug of war's menu with the
// remote; the game stands beneath them and takes the class's answers after. Ended at the next question's start, the
// session holds the question played only.
class TugSideWindows : public TugJourney {
protected:
    void ExpectNo(const QString& line) { EXPECT_TRUE(room_.Log().Find(line, 2000).isEmpty()) << line.toStdString(); }

    /// A tug of war of two of the questions on cells, saved as the only one: the others are left for the teacher's own.
    void SaveTwoOfTheCellsQuestions() {
        GameState tug(ActivityKind::Tug);
        for (const int id : {kCellQuestions[0], kCellQuestions[1]})
            tug.AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(id)});
        std::ignore = SaveActivityToDatabase(OpenCourse(room_.Home(), *room_.Home().FindCourse(0, 0)), tug,
                                             kDefaultUserId, {.Name = u"Cells tug of war"_qs});
    }

    /// At the first question's Get Ready the teacher asks a question of his own, one like it, from the menu: its id and
    /// the place of its correct answer. The screen is shot as it shows.
    std::pair<QuestionId, int> AskOneOfHisOwn() {
        room_.Log().Await(u"Play: question 1"_qs);
        room_.Log().Await(u"Tug of war step = 0"_qs);
        room_.Teacher(Question);
        room_.TeacherTo(Key7, u"frmQMenu"_qs);  // "Add Impromptu Questions"
        room_.TeacherTo(Key1, u"frmQMenu"_qs);  // "Random Similair Questions"
        const GameState asking =
            room_.AwaitKeptGame([](const GameState& game) { return game.Impromptu.Current.has_value(); });
        room_.Snap(u"tug-own-question"_qs);
        return {asking.Impromptu.Current->Id, room_.CorrectPlaceOf(*asking.Impromptu.Current)};
    }

    /// His question answered, the teacher shows its answer and includes it in the game of two: the game as kept then.
    GameState IncludeHisOwn() {
        room_.TeacherUntil(Right, u"Tug of war step = 6"_qs);
        room_.Log().Await(u"Message: Would you like to include this question in the polling statistics?"_qs);
        room_.TeacherTo(Key1, u"frmMsgBox"_qs);  // Yes
        return room_.AwaitKeptGame(
            [](const GameState& game) { return game.AsSequence()->Versions[0].Entries.size() == 3; });
    }

    /// The game kept holds his question `own` first, where he asked it, with an answer of every student.
    static void ExpectHisOwnFirstWithEveryAnswer(const GameState& kept, QuestionId own) {
        const std::vector<PlayQuestion>& entries = kept.AsSequence()->Versions[0].Entries;
        ASSERT_FALSE(entries.empty());
        EXPECT_EQ(entries[0].Id, own) << "his question joins the game where he asked it";
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            EXPECT_NE(entries[0].ResponseOf(keypad).Answer, 0) << keypad;
    }

    /// Keypads `first` to `last` each give the answer at `correct`: the teacher's own question may have one choice.
    static std::vector<std::pair<int, ResponderKey>> AllRight(int first, int last, int correct) {
        std::vector<std::pair<int, ResponderKey>> given;
        for (int keypad = first; keypad <= last; ++keypad)
            given.emplace_back(keypad, AnswerKey(correct));
        return given;
    }
};

TEST_P(TugSideWindows, TheGuideAndTheStatisticsGiveTheGameBackAsItStood) {
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedTug();
        // The sides are taken, then the teacher calls the roll from their page and comes back: they stay.
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Teacher(Up);  // the class of eight, after the sample class
        room_.TeacherUntil(Right, u"Set-up page: More Options"_qs);
        room_.TeacherUntil(Right, u"Set-up page: Choose your Team"_qs);
        std::vector<std::pair<int, ResponderKey>> joining;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            joining.emplace_back(keypad, keypad % 2 == 1 ? Left : Right);
        room_.Students(joining);
        room_.Log().Await(u"Play: teams 1 (token 0): 1 3 5 7 = 0; 2 (token 0): 2 4 6 8 = 0"_qs);
        room_.TeacherUntil(Enter, u"Set-up page: Roll Call"_qs);
        std::vector<std::pair<int, ResponderKey>> present;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            present.emplace_back(keypad, Enter);
        room_.Students(present);
        room_.Snap(u"tug-side-roll-call"_qs);
        room_.TeacherUntil(Right, u"Set-up page: Choose your Team"_qs);
        ExpectNo(u"Play: teams"_qs);  // the sides were not dealt again
        room_.Snap(u"tug-side-sides-kept"_qs);
        room_.TeacherUntil(Right, u"Set-up page: Tug of War Team Tokens"_qs);
        room_.TeacherUntil(Key2, u"(token "_qs);  // the teams at random
        room_.TeacherUntil(Right, u"Screen state 7"_qs);
        room_.Log().Await(u"Play: question 1"_qs);
        const int correct = CorrectPlace(1);
        room_.Log().Await(u"Tug of war step = 0"_qs);
        room_.TeacherUntil(Right, u"Tug of war step = 2"_qs);
        room_.StudentsUntil({{1, AnswerKey(correct)}, {2, AnswerKey(correct % 2 + 1)}}, u"Play: 2 answered"_qs);

        room_.Teacher(Question);
        room_.TeacherTo(Key6, u"frmQMenu"_qs);  // "Wand Guide"
        room_.Desktop().AwaitWindow(u"Wand Guide"_qs);
        room_.Snap(u"tug-side-guide"_qs);
        room_.TeacherTo(Enter, u"frmWandGuide"_qs);
        ExpectNo(u"Tug of war step = 6"_qs);

        room_.Teacher(Question);
        room_.TeacherTo(Key5, u"frmQMenu"_qs);  // "Show Statistics"
        room_.TeacherTo(Up, u"frmQMenu"_qs);    // round to "Done"
        room_.Snap(u"tug-side-statistics"_qs);
        room_.Teacher(Enter);
        ExpectNo(u"Tug of war step = 6"_qs);

        std::vector<std::pair<int, ResponderKey>> answers;
        for (int keypad = 3; keypad <= kStudents; ++keypad)
            answers.emplace_back(keypad, AnswerKey(keypad % 2 == 1 ? correct : correct % 2 + 1));
        room_.StudentsUntil(answers, u"Play: %1 answered"_qs.arg(kStudents));
        room_.Snap(u"tug-side-answered"_qs);
        room_.TeacherUntil(Right, u"Tug of war step = 6"_qs);
        room_.TeacherUntil(Right, u"Tug of war step = 3"_qs);
        room_.Log().Await(u"Play: question 2"_qs);

        // Ended from the menu while the second question is read.
        room_.Log().Await(u"Tug of war step = 0"_qs);
        room_.Teacher(Question);
        room_.TeacherTo(Key9, u"frmQMenu"_qs);  // "End Game"
        room_.Answer(u"Would you like to save the game to resume at a later time?"_qs, u"alt+n"_qs);
        room_.TeacherUntil(Right, u"Message: Would you like to show the top players?"_qs);
        room_.TeacherUntil(Key2, u"Tug of war step = 8"_qs);  // no
        room_.TeacherTo(Right, u"frmQMenu"_qs);               // the winner, then the statistics
        room_.TeacherTo(Up, u"frmQMenu"_qs);
        room_.TeacherUntil(Enter, u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"tug-side-failed"_qs);
        throw;
    }
    const std::vector<PlayQuestion> asked = room_.TheOnlySessionsQuestions(ActivityKind::Tug);
    ASSERT_EQ(asked.size(), 1u) << "only the question played";
    for (int keypad = 1; keypad <= kStudents; ++keypad)
        EXPECT_NE(asked[0].ResponseOf(keypad).Answer, 0) << keypad;
}

// A match against the clock set up from the teacher's remote, whose time he adjusts mid-question from his menu: the
// match stands locked while the adjuster is open and says so, the class's answers wait, and the time he typed runs out
// while the next question is read. The session holds only the question that was asked, and the match names the side
// that won it.
TEST_P(TugSideWindows, TheTimeAdjusterLocksTheMatchAndItsTimeRunsOutFromTheTimeTyped) {
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    // Long enough for the question and its pull, short enough to run out while the next one is read.
    constexpr int kTyped = 30;
    int correct = 0;
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedTug();
        ChooseTheSides({Key4, Down, Down});  // a time limit
        room_.Log().Await(u"Play: question 1"_qs);
        correct = CorrectPlace(1);
        {
            const std::optional<GameState> now = AutosaveKeeper(room_.Home()).Left();
            ASSERT_TRUE(now);
            ASSERT_EQ(now->Options.Get(Opt::VictoryCondition).ToInt(), 1) << "not a match against the clock";
        }
        room_.Log().Await(u"Tug of war step = 0"_qs);
        room_.TeacherUntil(Right, u"Tug of war step = 2"_qs);

        room_.Teacher(Question);
        room_.TeacherTo(Key1, u"frmQMenu"_qs);  // "Adjust Time Limit"
        std::ignore = room_.AwaitKeptGame([](const GameState& tug) { return tug.Options.Get(Opt::GameLock).IsSet(); });
        room_.Students({{1, AnswerKey(correct)}});
        room_.Log().Await(u"answering is locked"_qs);
        room_.Teacher(AnswerKey(kTyped / 10));
        room_.Teacher(Key0);
        ExpectNo(u"Tug of war step = 6"_qs);
        room_.Snap(u"tug-time-adjuster"_qs);
        room_.TeacherTo(Enter, u"frmTugOfWar"_qs);
        // A few seconds short of it, as the clock started a moment before the press was seen taken.
        const QDeadlineTimer runsOut(std::chrono::seconds(kTyped - 3));

        std::vector<std::pair<int, ResponderKey>> answers;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            answers.emplace_back(keypad, AnswerKey(keypad % 2 == 1 ? correct : correct % 2 + 1));
        room_.StudentsUntil(answers, u"Play: %1 answered"_qs.arg(kStudents));
        room_.Snap(u"tug-time-adjusted"_qs);
        room_.TeacherUntil(Right, u"Tug of war step = 6"_qs);
        room_.TeacherUntil(Right, u"Tug of war step = 3"_qs);
        room_.Log().Await(u"Play: question 2"_qs);
        room_.Log().Await(u"Tug of war step = 0"_qs);
        // The time typed, not the hour set up, ends the match.
        room_.Log().Await(u"Tug of war step = 4"_qs, 3 * kTyped * 1000);
        EXPECT_TRUE(runsOut.hasExpired()) << "the match ended before the time typed ran out";
        room_.Snap(u"tug-time-ran-out"_qs);
        room_.TeacherUntil(Right, u"Message: Would you like to show the top players?"_qs);
        room_.TeacherUntil(Key2, u"Tug of war step = 8"_qs);  // no
        room_.Snap(u"tug-time-winner"_qs);
        room_.TeacherTo(Right, u"frmQMenu"_qs);  // the winner, then the statistics
        room_.TeacherTo(Up, u"frmQMenu"_qs);
        room_.TeacherUntil(Enter, u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"tug-time-failed"_qs);
        throw;
    }
    const std::vector<PlayQuestion> asked = room_.TheOnlySessionsQuestions(ActivityKind::Tug);
    ASSERT_EQ(asked.size(), 1u) << "only the question asked before the time ran out";
    EXPECT_EQ(asked[0].ResponseOf(1).Answer, correct) << "the answer given once the adjuster closed";
}

// A match against the clock killed while the teacher types a new time into its adjuster, which locks the class and
// stands the clocks: started again and taken up, it comes back to its question at rest, neither locked nor held, with
// the answer given before and the time it had left, where it began the whole time again, and the class answers.
TEST_P(TugSideWindows, AMatchKilledUnderItsTimeAdjusterComesBackUnlocked) {
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedTug();
        ChooseTheSides({Key4, Down, Down});  // a time limit
        room_.Log().Await(u"Play: question 1"_qs);
        const int correct = CorrectPlace(1);
        room_.Log().Await(u"Tug of war step = 0"_qs);
        room_.TeacherUntil(Right, u"Tug of war step = 2"_qs);
        room_.StudentsUntil({{1, AnswerKey(correct)}}, u"Play: 1 answered"_qs);
        // The match's time runs a few seconds first, as a class sees it.
        const auto secondsLeft = [](const GameState& tug) { return tug.Options.Get(Opt::SecondsLeft).ToInt(); };
        std::ignore = room_.AwaitKeptGame(
            [&](const GameState& tug) { return secondsLeft(tug) > 0 && secondsLeft(tug) <= 60 * 60 - 4; });
        room_.Teacher(Question);
        room_.TeacherTo(Key1, u"frmQMenu"_qs);  // "Adjust Time Limit"
        const int held = secondsLeft(
            room_.AwaitKeptGame([](const GameState& tug) { return tug.Options.Get(Opt::GameLock).IsSet(); }));
        room_.Teacher(Key4);
        room_.Snap(u"tug-adjuster-before-the-kill"_qs);
        room_.Desktop().KillTheProgram();
        room_.StartQuovletAndTypeTheLogin();
        room_.Log().Await(u"Message: The last time the Quovlet! was run, it unexpectedly quit mid-game."_qs);
        room_.TeacherTo(Key1, u"frmMsgBox"_qs);
        room_.Log().Await(u"Resumed the game left behind"_qs);
        room_.Log().Await(u"Tug of war step = 0"_qs);
        const GameState back = room_.AwaitAtRest([](const GameState& game) { return game.AsSequence()->Current == 1; });
        room_.Snap(u"tug-adjuster-resumed"_qs);
        EXPECT_EQ(back.Current()->ResponseOf(1).Answer, correct);
        EXPECT_LE(secondsLeft(back), held) << "the whole time again";
        EXPECT_GT(secondsLeft(back), held - 5);
        room_.TeacherUntil(Right, u"Tug of war step = 2"_qs);
        room_.StudentsUntil({{2, AnswerKey(correct % 2 + 1)}}, u"Play: 2 answered"_qs);
        room_.Snap(u"tug-adjuster-answered-after"_qs);
    } catch (...) {
        room_.Snap(u"tug-adjuster-kill-failed"_qs);
        throw;
    }
}

// A timed match, worked from the teacher's remote as a class would see it: the receiver pulled out for longer than a
// question's answer time, and then the teacher's menu and the guide it opens over the next question. Answering stays
// open meanwhile and the time stands: nothing moves on to the review until the class is back, and what a student
// answers under the guide is his answer. Ended as the third question is read, the session holds the two asked.
TEST_P(TugSideWindows, ATimedQuestionKeepsItsTimeWhileTheReceiverIsOutAndUnderTheTeachersWindows) {
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    // Longer than the time a timed match gives a question to answer.
    constexpr int kHeld = 25'000;
    const auto everyone = [](int correct, int from) {
        std::vector<std::pair<int, ResponderKey>> answers;
        for (int keypad = from; keypad <= kStudents; ++keypad)
            answers.emplace_back(keypad, AnswerKey(keypad % 2 == 1 ? correct : correct % 2 + 1));
        return answers;
    };
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedTug();
        ChooseTheSides({Key1, Down});  // timed
        room_.Log().Await(u"Play: question 1"_qs);
        const int first = CorrectPlace(1);
        room_.Log().Await(u"Tug of war step = 2"_qs, 90'000);
        room_.UnplugTheReceiver();
        room_.Log().Await(u"Held the clocks of frmTugOfWar: the class's responders lost"_qs);
        EXPECT_TRUE(room_.Log().Find(u"Tug of war step = 6"_qs, kHeld).isEmpty())
            << "the time ran on without the class";
        room_.Snap(u"tug-timed-receiver-out"_qs);
        room_.PlugTheReceiverIn();
        room_.Log().Await(u"Gave back the clocks of frmTugOfWar: the class's responders lost"_qs);
        room_.StudentsUntil(everyone(first, 1), u"Play: %1 answered"_qs.arg(kStudents));
        room_.Log().Await(u"Tug of war step = 6"_qs, 90'000);
        room_.Log().Await(u"Play: question 2"_qs, 90'000);

        const int second = CorrectPlace(2);
        room_.Log().Await(u"Tug of war step = 2"_qs, 90'000);
        room_.Teacher(Question);
        room_.Log().Await(u"Held the clocks of frmTugOfWar: a window of the teacher's"_qs);
        EXPECT_TRUE(room_.Log().Find(u"Tug of war step = 6"_qs, kHeld / 3).isEmpty()) << "under the teacher's menu";
        room_.TeacherTo(Key6, u"frmQMenu"_qs);  // "Wand Guide"
        room_.Desktop().AwaitWindow(u"Wand Guide"_qs);
        room_.StudentsUntil({{1, AnswerKey(second)}}, u"Play: 1 answered"_qs);
        room_.Snap(u"tug-timed-under-the-guide"_qs);
        EXPECT_TRUE(room_.Log().Find(u"Tug of war step = 6"_qs, kHeld / 3).isEmpty()) << "under the guide";
        room_.TeacherTo(Enter, u"frmWandGuide"_qs);
        room_.StudentsUntil(everyone(second, 2), u"Play: %1 answered"_qs.arg(kStudents));
        room_.Log().Await(u"Tug of war step = 6"_qs, 90'000);

        room_.Log().Await(u"Play: question 3"_qs, 90'000);
        room_.Teacher(Question);
        room_.TeacherTo(Key9, u"frmQMenu"_qs);  // "End Game"
        room_.Answer(u"Would you like to save the game to resume at a later time?"_qs, u"alt+n"_qs);
        room_.TeacherUntil(Right, u"Message: Would you like to show the top players?"_qs);
        room_.TeacherUntil(Key2, u"Tug of war step = 8"_qs);  // no
        room_.Snap(u"tug-timed-winner"_qs);
        room_.TeacherTo(Right, u"frmQMenu"_qs);  // the winner, then the statistics
        room_.TeacherTo(Up, u"frmQMenu"_qs);
        room_.TeacherUntil(Enter, u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"tug-timed-failed"_qs);
        throw;
    }
    const std::vector<PlayQuestion> asked = room_.TheOnlySessionsQuestions(ActivityKind::Tug);
    ASSERT_EQ(asked.size(), 2u) << "the two questions asked";
    for (const PlayQuestion& question : asked)
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            EXPECT_NE(question.ResponseOf(keypad).Answer, 0) << keypad;
}

// A student who comes late is signed in from the teacher's menu while the class answers the first question: the match
// comes back to that question with its answering open and the answers given kept, the late student joins the right
// side and answers with the rest, and the session holds every answer.
TEST_P(TugSideWindows, ALateSignInMidQuestionComesBackToItsAnsweringForTheLateStudent) {
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    constexpr int kLate = kStudents;
    const auto answerOf = [](int keypad, int correct) {
        return AnswerKey(keypad % 2 == 1 ? correct : correct % 2 + 1);
    };
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedTug();
        ChooseTheSides({}, kLate - 1);
        room_.Log().Await(u"Play: question 1"_qs);
        const int correct = CorrectPlace(1);
        room_.Log().Await(u"Tug of war step = 0"_qs);
        room_.TeacherUntil(Right, u"Tug of war step = 2"_qs);
        room_.StudentsUntil({{1, answerOf(1, correct)}, {2, answerOf(2, correct)}}, u"Play: 2 answered"_qs);

        room_.Teacher(Question);
        room_.TeacherTo(Key4, u"frmQMenu"_qs);  // "Late Student Signin"
        room_.Log().Await(u"Set-up page: Choose your Team"_qs);
        room_.Students({{kLate, Right}});
        room_.Log().Await(u"Play: %1 signed in"_qs.arg(kLate));
        room_.Snap(u"tug-late-sign-in"_qs);
        room_.TeacherUntil(Right, u"Screen state 7"_qs);  // "Resume"
        room_.Log().Await(u"Tug of war step = 2"_qs);
        room_.Log().Await(u"Tug of war: back at question 1 with its answering open"_qs);
        room_.Snap(u"tug-back-from-the-late-sign-in"_qs);
        std::vector<std::pair<int, ResponderKey>> answers;
        for (int keypad = 3; keypad <= kLate; ++keypad)
            answers.emplace_back(keypad, answerOf(keypad, correct));
        room_.StudentsUntil(answers, u"Play: %1 answered"_qs.arg(kLate));
        room_.Snap(u"tug-answered-after-the-late-sign-in"_qs);
        room_.TeacherUntil(Right, u"Tug of war step = 6"_qs);
        room_.TeacherUntil(Right, u"Tug of war step = 3"_qs);
        room_.Log().Await(u"Tug of war step = 4"_qs);
        room_.Snap(u"tug-arena-after-the-late-sign-in"_qs);
        room_.Teacher(UpperLeft);
        room_.Answer(u"Would you like to save the game to resume at a later time?"_qs, u"alt+n"_qs);
        room_.TeacherUntil(Right, u"Message: Would you like to show the top players?"_qs);
        room_.TeacherUntil(Key2, u"Tug of war step = 8"_qs);  // no
        room_.TeacherTo(Right, u"frmQMenu"_qs);               // the winner, then the statistics
        room_.TeacherTo(Up, u"frmQMenu"_qs);
        room_.TeacherUntil(Enter, u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"tug-late-failed"_qs);
        throw;
    }
    const std::vector<PlayQuestion> asked = room_.TheOnlySessionsQuestions(ActivityKind::Tug);
    ASSERT_EQ(asked.size(), 1u);
    for (int keypad = 1; keypad <= kLate; ++keypad)
        EXPECT_NE(asked[0].ResponseOf(keypad).Answer, 0) << keypad;
}

// The teacher asks a question of his own from the menu, one like the question read, and signs in a student who came
// late while the class answers it. The sign-in was not offered while his questions were on, as the match came back
// without them: it comes back to his question with its answering open and the answers given kept, the late student
// answers with the rest, and it joins the game with every answer.
TEST_P(TugSideWindows, ALateSignInDuringTheTeachersOwnQuestionComesBackToItWithItsAnswers) {
    SaveTwoOfTheCellsQuestions();
    constexpr int kLate = kStudents;
    GameState kept(ActivityKind::Tug);
    QuestionId own;
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedTug();
        ChooseTheSides({}, kLate - 1);
        const auto [asked, correct] = AskOneOfHisOwn();
        own = asked;
        room_.TeacherUntil(Right, u"Tug of war step = 2"_qs);
        room_.StudentsUntil(AllRight(1, 2, correct), u"Play: 2 answered"_qs);

        room_.Teacher(Question);
        room_.TeacherTo(Key4, u"frmQMenu"_qs);  // "Late Student Signin"
        room_.Log().Await(u"Set-up page: Choose your Team"_qs);
        room_.Students({{kLate, Right}});
        room_.Log().Await(u"Play: %1 signed in"_qs.arg(kLate));
        room_.TeacherUntil(Right, u"Screen state 7"_qs);  // "Resume"
        room_.Log().Await(u"Tug of war: back at the teacher's own question with its answering open"_qs);
        room_.Snap(u"tug-own-question-back-from-the-late-sign-in"_qs);
        room_.StudentsUntil(AllRight(3, kLate, correct), u"Play: %1 answered"_qs.arg(kLate));
        kept = IncludeHisOwn();
    } catch (...) {
        room_.Snap(u"tug-own-question-late-sign-in-failed"_qs);
        throw;
    }
    ExpectHisOwnFirstWithEveryAnswer(kept, own);
}

// The program is killed while the class answers a question of the teacher's own. The match came back at the game's
// question, his question and its answers lost: it comes back to his question at its Get Ready with its answers, and
// waits for the teacher, whose Rights open it again for those who had not answered; it joins the game with every
// answer.
TEST_P(TugSideWindows, KilledDuringTheTeachersOwnQuestionItComesBackToItWithItsAnswers) {
    SaveTwoOfTheCellsQuestions();
    GameState kept(ActivityKind::Tug);
    QuestionId own;
    try {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedTug();
        ChooseTheSides();
        const auto [asked, correct] = AskOneOfHisOwn();
        own = asked;
        room_.TeacherUntil(Right, u"Tug of war step = 2"_qs);
        room_.StudentsUntil(AllRight(1, 3, correct), u"Play: 3 answered"_qs);
        std::ignore = room_.AwaitKeptGame([](const GameState& game) {
            return game.Impromptu.Current && game.Impromptu.Current->ResponseOf(3).Answer != 0;
        });
        room_.Desktop().KillTheProgram();
        room_.StartQuovletAndTypeTheLogin();
        room_.Log().Await(u"Message: The last time the Quovlet! was run, it unexpectedly quit mid-game."_qs);
        room_.TeacherTo(Key1, u"frmMsgBox"_qs);
        room_.Log().Await(u"Tug of war: back at the teacher's own question at its Get Ready, asked already"_qs);
        room_.Snap(u"tug-own-question-resumed"_qs);
        room_.TeacherUntil(Right, u"Tug of war step = 2"_qs);  // the answers, then answering again
        room_.StudentsUntil(AllRight(4, kStudents, correct), u"Play: %1 answered"_qs.arg(kStudents));
        kept = IncludeHisOwn();
    } catch (...) {
        room_.Snap(u"tug-own-question-killed-failed"_qs);
        throw;
    }
    ExpectHisOwnFirstWithEveryAnswer(kept, own);
}

INSTANTIATE_TEST_SUITE_P(Projector, TugSideWindows, testing::Values(VirtualDesktop::kUsualScreen), ScreenName);

// Two players a side at one keyboard: each tap answers at once for the player whose turn it is, and none is lost.
class KeyboardTug : public TugJourney {
protected:
    /// Presses `keys` once, and goes on once the window that they open has the keyboard.
    void PressForWindow(const QString& keys, const QString& title) {
        room_.Desktop().Press(keys);
        if (!room_.Desktop().AwaitNewWindow(title, 60'000))
            throw std::runtime_error(u"\"%1\" never opened \"%2\""_qs.arg(keys, title).toStdString());
    }

    /// From the start, at the keyboard, into the tug of war saved as the only one, the teams at random, and two players
    /// a side set from the teacher's menu; on once the four are signed in, the first question at its Get Ready.
    /// `onMoreOptions` is what the teacher does on the More Options page.
    void SeatTwoASide(const std::function<void()>& onMoreOptions = {}) {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedTug();
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Desktop().Press(u"alt+k"_qs);
        room_.Log().Await(u"Set-up: plays with mouse and keyboard"_qs);
        room_.Snap(u"keyboard-tug-options"_qs);
        room_.KeysUntil(u"Right"_qs, u"Set-up page: More Options"_qs);
        room_.Snap(u"keyboard-tug-more-options"_qs);
        if (onMoreOptions)
            onMoreOptions();
        room_.KeysUntil(u"Right"_qs, u"Set-up page: Tug of War Team Tokens"_qs);
        room_.Snap(u"keyboard-tug-teams"_qs);
        room_.KeysUntil(u"2"_qs, u"Play: teams 1 (token "_qs);  // "Random Team"
        room_.KeysUntil(u"Right"_qs, u"Screen state 7"_qs);     // "Let's Play!", after the counts it asks for
        room_.Log().Await(u"Tug of war step = 0"_qs);
        room_.Snap(u"keyboard-tug-ready"_qs);
        PressForWindow(u"question"_qs, u"Make a Selection:"_qs);
        room_.Snap(u"keyboard-tug-menu"_qs);
        PressForWindow(u"4"_qs, u"Quovlet!"_qs);  // "Add/Remove Students": how many on the left
        room_.Snap(u"keyboard-tug-players"_qs);
        room_.Desktop().Type(u"2"_qs);
        room_.KeysUntilWindow(u"Return"_qs, u"Quovlet!"_qs);  // and on the right
        room_.Desktop().Type(u"2"_qs);
        room_.KeysUntil(u"Return"_qs, u"Play: 4 signed in"_qs);
    }
};

TEST_P(KeyboardTug, TwoPlayersASideAnswerInTurnAtOneKeyboard) {
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    std::vector<std::vector<int>> answered;  // each question's answers, keypads 1 to 4
    try {
        SeatTwoASide();
        // Four questions, the sides tapping in another order each time: every key answers at once for its own side's
        // player whose turn it is, and none is lost or lands on another player as the questions go by. In the last the
        // two sides give the same digits one after the other, as a class that was once left with its second players
        // never recorded did.
        const std::vector<QStringList> rounds{
            {u"1"_qs, u"KP_2"_qs, u"3"_qs, u"KP_4"_qs},
            {u"KP_1"_qs, u"2"_qs, u"KP_3"_qs, u"4"_qs},
            {u"1"_qs, u"2"_qs, u"KP_3"_qs, u"KP_4"_qs},
            {u"1"_qs, u"KP_1"_qs, u"2"_qs, u"KP_2"_qs},
        };
        // Once a side has answered, its keys are refused with why, and land on nobody.
        const std::map<int, std::vector<std::pair<QString, QString>>> refusedAfter{
            {1, {{u"5"_qs, u"key 5 of the left side"_qs}}},
            {4, {{u"3"_qs, u"key 3 of the left side"_qs}, {u"KP_3"_qs, u"key 3 of the right side"_qs}}},
        };
        for (int n = 1; n <= std::ssize(rounds); ++n) {
            if (n > 1) {
                room_.KeysUntil(u"Return"_qs, u"Tug of war step = 3"_qs);  // the correct answer, then each side's share
                room_.Log().Await(u"Play: question %1"_qs.arg(n));
                room_.Log().Await(u"Tug of war step = 0"_qs);
            }
            room_.KeysUntil(u"space"_qs, u"Tug of war step = 2"_qs);
            room_.Snap(u"keyboard-tug-answering-%1"_qs.arg(n));
            // In the third the teacher has his menu open while they answer: a digit of the row that stands for nothing
            // on it is the left side's, as the number pad's is the right side's.
            const bool underTheMenu = n == 3;
            if (underTheMenu)
                room_.KeysUntilWindow(u"question"_qs, u"Make a Selection:"_qs);
            // In the fourth he has the Wand Guide open from it: the sides' digits answer beneath it as well.
            const bool underTheGuide = n == 4;
            if (underTheGuide) {
                room_.KeysUntilWindow(u"question"_qs, u"Make a Selection:"_qs);
                room_.KeysUntilWindow(u"6"_qs, u"Wand Guide"_qs);
            }
            const QStringList& keys = rounds[size_t(n - 1)];
            for (int count = 1; count <= std::ssize(keys); ++count) {
                // In the first the teacher moves on before the last player has answered: the box that tells him to
                // wait has no use for that player's key, which answers beneath it rather than being lost.
                const bool tooSoon = n == 1 && count == std::ssize(keys);
                if (tooSoon) {
                    room_.KeysUntilWindow(u"Return"_qs, u"Quovlet!"_qs);
                    room_.Log().Await(u"Message: All students must answer."_qs);
                }
                room_.Desktop().Press(keys[count - 1]);
                room_.Log().Await(u"Play: %1 answered"_qs.arg(count), 1500);
                if (tooSoon) {
                    room_.Snap(u"keyboard-tug-answered-under-the-box"_qs);
                    // Once the teacher has read the box: the same key at once would be the one that opened it.
                    room_.KeysUntil(u"Return"_qs, u"Message answered"_qs);
                }
            }
            room_.Snap(u"keyboard-tug-answered-%1"_qs.arg(n));
            if (underTheMenu)
                room_.KeysUntil(u"question"_qs, u"(?) by frmQMenu"_qs);
            if (underTheGuide)
                room_.KeysUntil(u"Escape"_qs, u"by frmWandGuide"_qs);
            if (const auto refused = refusedAfter.find(n); refused != refusedAfter.end()) {
                for (const auto& [key, which] : refused->second) {
                    room_.Desktop().Press(key);
                    room_.Log().Await(u"Tug of war: %1 refused"_qs.arg(which));
                }
            }
            const GameState kept = room_.AwaitKeptGame([n](const GameState& game) {
                const PlayQuestion* question = game.Current();
                if (game.AsSequence()->Current != n || !question)
                    return false;
                for (int keypad = 1; keypad <= 4; ++keypad)
                    if (question->ResponseOf(keypad).Answer == 0)
                        return false;
                return true;
            });
            std::vector<int> given;
            for (int keypad = 1; keypad <= 4; ++keypad)
                given.push_back(kept.Current()->ResponseOf(keypad).Answer);
            answered.push_back(given);
            room_.KeysUntil(u"Return"_qs, u"Tug of war step = 6"_qs);
        }
        room_.Snap(u"keyboard-tug-review"_qs);
        // Quit by its underlined letter, as the teacher ends a game at the keyboard, and No to keeping it: the rope is
        // pulled once more, then the winner.
        room_.KeysUntilWindow(u"alt+q"_qs, u"Quovlet!"_qs);
        room_.Log().Await(u"Message: Would you like to save the game to resume at a later time?"_qs);
        room_.Snap(u"keyboard-tug-save-question"_qs);
        room_.Desktop().Press(u"Tab"_qs);  // from Yes to No
        room_.Desktop().Press(u"space"_qs);
        room_.KeysUntil(u"Return"_qs, u"Message: Would you like to show the top players?"_qs);
        // The box is logged as it is made: its key waits until it has the keyboard.
        if (!room_.Desktop().AwaitNewWindow(u"Quovlet!"_qs, 60'000))
            throw std::runtime_error("the top players' question never had the keyboard");
        room_.Desktop().Press(u"alt+n"_qs);
        room_.Log().Await(u"Tug of war step = 8"_qs);
        room_.Snap(u"keyboard-tug-winner"_qs);
        room_.KeysUntil(u"Return"_qs, u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"keyboard-tug-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "tug of war at one keyboard");
    // The left side (keypads 1 and 2) answered with the main keys, the right side (3 and 4) with the number pad.
    EXPECT_EQ(answered, (std::vector<std::vector<int>>{{1, 3, 2, 4}, {2, 4, 1, 3}, {1, 2, 3, 4}, {1, 2, 1, 2}}));
    // The course keeps what the players gave, read back from its tables: one session, a row of its results for each
    // player on each of the four questions, each with the answer given, and the game kept under it.
    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    std::vector<SessionId> sessions;
    for (const SessionRow& row : course.TableOf<SessionRow>().Rows())
        sessions.push_back(row.Id);
    ASSERT_EQ(sessions.size(), 1U);
    std::map<StudentId, int> answersOf;
    for (const SessionQuestionRow& place :
         course.TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, sessions[0]).ToVector())
        for (const SessionResultRow& result :
             course.TableOf<SessionResultRow>().Rows(SessionResultRow::BySessionQuestion, place.Id)) {
            EXPECT_NE(result.Answer, 0) << result.Student.Number();
            ++answersOf[result.Student];
        }
    EXPECT_EQ(answersOf.size(), 4U) << "two players a side";
    for (const auto& [student, answers] : answersOf)
        EXPECT_EQ(answers, int(answered.size())) << student.Number();
    EXPECT_TRUE(LoadSessionActivity(course, sessions[0]).has_value());
    // Looked back on, as Review opens it, the session seats the four players again on their keypads.
    GameState reviewed(ActivityKind::Tug);
    ASSERT_TRUE(ReadSession(course, sessions[0], reviewed));
    for (int keypad = 1; keypad <= 4; ++keypad)
        EXPECT_TRUE(answersOf.contains(reviewed.Slots[keypad - 1].Student)) << keypad;
}

// Two a side at one keyboard, played to the match's own end: the free-response question among its three takes the one
// key its notice names and goes on from its review with Right, as a question with choices does; the sides end level,
// and the draw names no winner; the match ends by itself, with the players' answers kept in the course.
TEST_P(KeyboardTug, PlayedToItsLastQuestionTheMatchEndsInADrawAndIsKept) {
    if (GetParam() != VirtualDesktop::kUsualScreen)
        GTEST_SKIP() << "once is enough";
    constexpr int kFreeResponse = 130;
    const std::vector<int> questions{kCellQuestions[0], kFreeResponse, kCellQuestions[1]};
    {
        GameState tug(ActivityKind::Tug);
        for (const int id : questions)
            tug.AsSequence()->Version(1).Entries.push_back({.Id = QuestionId(id)});
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        std::ignore = SaveActivityToDatabase(course, tug, kDefaultUserId, {.Name = u"Three questions"_qs});
    }
    std::map<int, std::vector<int>> answered;  // by question, the answers of keypads 1 to 4 as the game keeps them
    try {
        SeatTwoASide();
        for (int n = 1; n <= std::ssize(questions); ++n) {
            if (n > 1) {
                // After the pull the next question comes by itself.
                room_.Log().Await(u"Play: question %1"_qs.arg(n));
                room_.Log().Await(u"Tug of war step = 0"_qs);
            }
            const bool free = questions[size_t(n - 1)] == kFreeResponse;
            // The left side wins the first, the right side the last; the free response, which all four answer with
            // its one key, is a tie.
            const int correct = free ? 1 : CorrectPlace(n);
            const int wrong = correct % 2 + 1;
            const QString left = QString::number(free || n == 1 ? correct : wrong);
            const QString right = u"KP_"_qs + QString::number(free || n == 1 ? wrong : correct);
            room_.KeysUntil(u"space"_qs, u"Tug of war step = 2"_qs);
            if (free) {
                room_.Snap(u"keyboard-tug-free-response"_qs);
                room_.Desktop().Press(u"2"_qs);
                room_.Log().Await(
                    u"Refused Input: Wand = 0, Key = 322 (2) by frmTugOfWar, the question has no choice 2"_qs);
            }
            const QStringList keys{left, free ? u"KP_1"_qs : right, left, free ? u"KP_1"_qs : right};
            for (int count = 1; count <= std::ssize(keys); ++count) {
                room_.Desktop().Press(keys[count - 1]);
                room_.Log().Await(u"Play: %1 answered"_qs.arg(count));
            }
            const GameState kept = room_.AwaitKeptGame([n](const GameState& game) {
                return game.AsSequence()->Current == n && game.Current() && game.Current()->ResponseOf(4).Answer != 0;
            });
            for (int keypad = 1; keypad <= 4; ++keypad)
                answered[questions[size_t(n - 1)]].push_back(kept.Current()->ResponseOf(keypad).Answer);
            room_.KeysUntil(u"Return"_qs, u"Tug of war step = 6"_qs);
            if (free) {
                // Right, the teacher's advance key, shows the model answer, and goes on.
                room_.Desktop().Press(u"Right"_qs);
                room_.Log().Await(u"Acted Input: Wand = 0, Key = 383 (Right) by frmTugOfWar"_qs);
                room_.Snap(u"keyboard-tug-free-response-review"_qs);
                room_.KeysUntil(u"Right"_qs, u"Tug of war step = 3"_qs);
            } else {
                room_.KeysUntil(u"Return"_qs, u"Tug of war step = 3"_qs);
            }
            room_.Log().Await(u"Tug of war step = 4"_qs);
        }
        // The last question asked, the match is over: no top players, then the end.
        room_.Answer(u"Would you like to show the top players?"_qs, u"alt+n"_qs);
        room_.Log().Await(u"Tug of war: the end names a draw, points 0-0, questions won 1-1, 3 asked"_qs);
        room_.Snap(u"keyboard-tug-draw"_qs);
        room_.KeysUntil(u"Return"_qs, u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"keyboard-tug-draw-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "tug of war played to its end at one keyboard");
    EXPECT_EQ(answered[kFreeResponse], (std::vector<int>{1, 1, 1, 1}));
    // One session, in which each of the four players has an answer to each question asked.
    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    std::vector<SessionId> sessions;
    for (const SessionRow& row : course.TableOf<SessionRow>().Rows())
        sessions.push_back(row.Id);
    ASSERT_EQ(sessions.size(), 1U);
    std::map<int, int> answersTo;
    for (const SessionQuestionRow& place :
         course.TableOf<SessionQuestionRow>().Rows(SessionQuestionRow::BySession, sessions[0]).ToVector())
        for (const SessionResultRow& result :
             course.TableOf<SessionResultRow>().Rows(SessionResultRow::BySessionQuestion, place.Id))
            answersTo[place.Question.Number()] += result.Answer != 0 ? 1 : 0;
    EXPECT_EQ(answersTo, (std::map<int, int>{{questions[0], 4}, {kFreeResponse, 4}, {questions[2], 4}}));
    EXPECT_TRUE(LoadSessionActivity(course, sessions[0]).has_value());
}

// Quit's question over an open question at one keyboard holds the match as every teacher's window does: the answer
// time stands while it is asked, and the players' keys typed under it are their answers, kept. Cancel plays on, and No
// then ends the match with those answers counted.
TEST_P(KeyboardTug, UnderQuitsQuestionTheTimeStandsAndThePlayersAnswersAreKept) {
    if (GetParam() != VirtualDesktop::kUsualScreen)
        GTEST_SKIP() << "once is enough";
    SaveCellsSequence(room_.Home(), ActivityKind::Tug, u"Cells tug of war"_qs);
    int limit = 0;
    std::vector<int> answered;  // the first question's answers, keypads 1 to 4
    try {
        SeatTwoASide([this] {
            // The shortest answer time, from the advanced options: the bar runs down, so End.
            PressForWindow(u"alt+a"_qs, u"The Quovlet! Options"_qs);
            room_.Desktop().Press(u"Tab Tab Tab End"_qs);
            room_.KeysUntil(u"Return"_qs, u"(Enter) on optionRow"_qs);  // its OK, at the row's bar
        });
        limit = room_.AwaitKeptGame([](const GameState&) { return true; }).Options.AnswerTimeLimit();
        ASSERT_GT(limit, 0) << "an answer time was set";
        const int correct = CorrectPlace(1);
        room_.KeysUntil(u"space"_qs, u"Tug of war step = 2"_qs);
        room_.Desktop().Press(QString::number(correct));
        room_.Log().Await(u"Play: 1 answered"_qs);
        PressForWindow(u"alt+q"_qs, u"Quovlet!"_qs);
        room_.Log().Await(u"Message: Would you like to save the game to resume at a later time?"_qs);
        room_.Log().Await(u"Held the clocks of frmTugOfWar: a window of the teacher's"_qs);
        // The right side's first player and the left side's second answer beneath it.
        room_.Desktop().Press(u"KP_"_qs + QString::number(correct % 2 + 1));
        room_.Log().Await(u"Play: 2 answered"_qs);
        room_.Desktop().Press(QString::number(correct % 2 + 1));
        room_.Log().Await(u"Play: 3 answered"_qs);
        room_.Snap(u"keyboard-tug-answered-under-quit"_qs);
        EXPECT_TRUE(room_.Log().Find(u"Tug of war step = 6"_qs, (limit + 5) * 1000).isEmpty())
            << "the answer time ran on under the question";
        room_.Desktop().Press(u"Escape"_qs);  // Cancel
        room_.Log().Await(u"Gave back the clocks of frmTugOfWar: a window of the teacher's"_qs);
        room_.Desktop().Press(u"KP_"_qs + QString::number(correct));
        room_.Log().Await(u"Play: 4 answered"_qs);
        const GameState kept = room_.AwaitKeptGame(
            [](const GameState& game) { return game.Current() && game.Current()->ResponseOf(4).Answer != 0; });
        for (int keypad = 1; keypad <= 4; ++keypad)
            answered.push_back(kept.Current()->ResponseOf(keypad).Answer);
        // Ended with No: the question closes with the four answers, the left side ahead by none.
        PressForWindow(u"alt+q"_qs, u"Quovlet!"_qs);
        room_.Log().Await(u"Message: Would you like to save the game to resume at a later time?"_qs);
        room_.Desktop().Press(u"alt+n"_qs);
        room_.Answer(u"Would you like to show the top players?"_qs, u"alt+n"_qs);
        room_.Log().Await(u"Tug of war: the end names a draw, points 0-0, questions won 0-0, 1 asked"_qs);
        room_.KeysUntil(u"Return"_qs, u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"keyboard-tug-quit-failed"_qs);
        throw;
    }
    ExpectEveryPressAccountedFor(room_.Log().All(), "tug of war quit at one keyboard");
    ASSERT_EQ(answered.size(), 4U);
    // Keypads 1 and 2 are the left side, 3 and 4 the right: each side one right and one wrong.
    EXPECT_EQ(answered[0], answered[3]);
    EXPECT_EQ(answered[1], answered[2]);
    EXPECT_NE(answered[0], answered[1]);
    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    int results = 0;
    for (const SessionResultRow& result : course.TableOf<SessionResultRow>().Rows())
        results += result.Answer != 0 ? 1 : 0;
    EXPECT_EQ(results, 4) << "the four answers, three of them given under the question, are kept";
}

INSTANTIATE_TEST_SUITE_P(Projectors, KeyboardTug, testing::ValuesIn(kProjectorScreens), ScreenName);

}  // namespace
