#include <gmock/gmock.h>

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "database/accounts.h"
#include "database/open_course.h"
#include "database/rows/classroom_rows.h"
#include "game/flow/autosave.h"
#include "game/model/game_state.h"
#include "game/storage/saved_activities.h"
#include "game/storage/session_store.h"
#include "journeys/classroom.h"

// Two teams race their cars through the questions on cells with their wands, to the finish: the team that answers
// right wins, and the course keeps every student's answers.

namespace {

using enum ResponderKey;

constexpr int kStudents = 8;
constexpr int kQuestions = int(std::size(kCellQuestions));

/// Odd keypads drive the first car, even ones the second.
int TeamOfKeypad(int keypad) {
    return keypad % 2 == 1 ? 1 : 2;
}

class RaceJourney : public testing::TestWithParam<QSize> {
protected:
    void OpenTheSavedRace() {
        room_.OpenTheGameMenu({u"QylRace Challenge"_qs}, u"race-games"_qs);
        room_.DownTheMenu(u"QylRace Challenge"_qs, {u"Random Selection"_qs, u"Open"_qs});
        room_.OpenTheSavedActivity();
    }

    /// `moreOptions`: the teacher's keys on More Options.
    void SetUpTheCars(const std::vector<ResponderKey>& moreOptions = {}) {
        room_.Log().Await(u"Set-up page: Options"_qs);
        room_.Teacher(Up);  // the class of eight, after the sample class
        room_.Snap(u"race-options"_qs);
        room_.TeacherUntil(Right, u"Set-up page: More Options"_qs);
        for (const ResponderKey key : moreOptions)
            room_.Teacher(key);
        room_.Snap(u"race-more-options"_qs);
        room_.TeacherUntil(Right, u"Set-up page: Team Remotes"_qs);
        std::vector<std::pair<int, ResponderKey>> joining;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            joining.emplace_back(keypad, AnswerKey(TeamOfKeypad(keypad)));
        room_.Students(joining);
        room_.Log().Await(u"Play: %1 signed in"_qs.arg(kStudents));
        room_.Snap(u"race-team-remotes"_qs);
        room_.TeacherUntil(Right, u"Set-up page: Team Cars"_qs);
        room_.Snap(u"race-cars"_qs);
        // Each team's first student picks its car by number.
        room_.StudentsUntil({{1, Key3}}, u"(token 3)"_qs);
        room_.StudentsUntil({{2, Key8}}, u"Screen state 7"_qs);
    }

    /// The race of the questions on cells among the saved activities, and Quovlet from its start to the race's first
    /// question, the teacher pressing `moreOptions` on More Options.
    void StartTheRace(const std::vector<ResponderKey>& moreOptions = {}) {
        SaveCellsSequence(room_.Home(), ActivityKind::Race, u"Cells race"_qs);
        StartTheSavedRace(moreOptions);
    }
    /// The same for the race kept among the saved activities already.
    void StartTheSavedRace(const std::vector<ResponderKey>& moreOptions = {}) {
        room_.StartQuovletAndSignIn();
        room_.OpenTheSampleCourse();
        OpenTheSavedRace();
        SetUpTheCars(moreOptions);
    }

    /// The place at which question `n` shows its correct answer, once the race has come to it.
    int CorrectPlace(int n) {
        const GameState race =
            room_.AwaitKeptGame([n](const GameState& game) { return game.AsSequence()->Current == n; });
        return room_.CorrectPlaceOf(*race.Current());
    }

    /// The first team answers question `n` right, the second wrong; then the cars run.
    void RaceAQuestion(int n) {
        if (n == 1)
            room_.Log().Await(u"Play: question 1"_qs);
        const int correct = CorrectPlace(n);
        room_.Log().Await(u"Racing State = 1"_qs);
        room_.Snap(u"race-get-ready-%1"_qs.arg(n));
        room_.TeacherUntil(Right, u"Racing State = 3"_qs);  // the answers, then answering opens
        std::vector<std::pair<int, ResponderKey>> answers;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            answers.emplace_back(keypad, AnswerKey(TeamOfKeypad(keypad) == 1 ? correct : correct % 2 + 1));
        room_.StudentsUntil(answers, u"Play: %1 answered"_qs.arg(kStudents));
        room_.Snap(u"race-answered-%1"_qs.arg(n));
        room_.TeacherUntil(Right, u"Racing State = 5"_qs);
        room_.Snap(u"race-answer-shown-%1"_qs.arg(n));
        if (n == 1) {
            // The teacher's Down shows how the class answered, and his Up the cells again.
            room_.Teacher(Down);
            room_.Snap(u"race-shares"_qs);
            room_.Teacher(Up);
        }
        // The run of the cars, and then the next question or the end, whose session is saved before its last run.
        if (n < kQuestions)
            RunTheCarsTo(n + 1);
        else
            room_.TeacherUntil(Right, u"FINISHED SAVING SESSION"_qs);
    }

    /// The teacher's Right at a shown answer runs the cars on to question `next`. The key goes again only until the
    /// run has begun: the run takes seconds, and a Right sent while it lasts and taken once the next question is up
    /// would open that question's answering.
    void RunTheCarsTo(int next) {
        room_.TeacherUntil(Right, u"Race scene: <invoke name=\"qyl_startRace\""_qs);
        room_.Log().Await(u"Play: question %1"_qs.arg(next));
    }

    Classroom room_{kStudents, GetParam()};
};

TEST_P(RaceJourney, TheTeamThatAnswersRightWinsAndTheCourseKeepsTheAnswers) {
    GameState finished(ActivityKind::Race);
    try {
        StartTheRace();
        for (int n = 1; n <= kQuestions; ++n)
            RaceAQuestion(n);
        finished =
            room_.AwaitKeptGame([](const GameState& game) { return game.Options.Mode() == GameMode::Recording; });
        room_.Snap(u"race-finish"_qs);
        // The statistics menu: the grade chart, its first item, and back.
        room_.TeacherTo(Enter, u"frmQMenu"_qs);
        room_.Desktop().AwaitWindow(u"Grade Distribution"_qs);
        room_.Snap(u"race-grade-distribution"_qs);
        room_.TeacherTo(Left, u"GradeDistribution"_qs);
        room_.Desktop().AwaitWindow(u"Game Statistics"_qs);
        // Its third item, the students' results, and then the questions' from there.
        room_.TeacherTo(Down, u"frmQMenu"_qs);
        room_.TeacherTo(Down, u"frmQMenu"_qs);
        room_.TeacherTo(Enter, u"frmQMenu"_qs);
        room_.Desktop().AwaitWindow(u"Session Results"_qs);
        room_.Snap(u"race-students-results"_qs);
        room_.TeacherTo(Key2, u"QuestionResults"_qs);
        room_.Snap(u"race-question-results"_qs);
        room_.TeacherTo(Left, u"QuestionResults"_qs);
        // Back on the menu, up from its first item round to its last, "Done".
        room_.Desktop().AwaitWindow(u"Game Statistics"_qs);
        room_.TeacherTo(Up, u"frmQMenu"_qs);
        room_.Snap(u"race-statistics"_qs);
        room_.Teacher(Enter);
        // The end recorded the session for its statistics; Yes keeps it, where No would take it back out.
        room_.Answer(u"Would you like to save this session and record its results"_qs, u"alt+y"_qs);
        room_.Answer(u"Activity saved!"_qs, u"Return"_qs);
        room_.Log().Await(u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"race-failed"_qs);
        throw;
    }

    ASSERT_EQ(finished.Teams.size(), 2u);
    EXPECT_GT(finished.Teams[0].Score, finished.Teams[1].Score) << "the right answers drove further";
    const auto& ranks = std::get<RacePlay>(finished.Play).Ranks;
    ASSERT_EQ(ranks.size(), 2u);
    ASSERT_EQ(ranks[0].size(), size_t(kQuestions));
    EXPECT_EQ(ranks[0].back(), 1);
    EXPECT_EQ(ranks[1].back(), 2);

    // The session holds each student's answers: right ones with their time, wrong ones with it negated.
    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    ASSERT_FALSE(finished.Session.Id.IsBlank());
    GameState stored(ActivityKind::Race);
    ASSERT_TRUE(ReadSession(course, finished.Session.Id, stored));
    const std::vector<PlayQuestion>& asked = stored.AsSequence()->Versions[0].Entries;
    ASSERT_EQ(asked.size(), size_t(kQuestions));
    for (int n = 1; n <= kQuestions; ++n) {
        const PlayQuestion& question = asked[size_t(n - 1)];
        const int correct = question.PlaceOfStored(course.Bank().Find(question.Id).value().CorrectIndex.value() + 1);
        for (int keypad = 1; keypad <= kStudents; ++keypad) {
            const Response& response = question.ResponseOf(keypad);
            EXPECT_EQ(response.Answer == correct, TeamOfKeypad(keypad) == 1) << keypad << " on " << n;
            EXPECT_NE(response.Answer, 0) << keypad << " on " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Projectors, RaceJourney, testing::ValuesIn(kProjectorScreens), ScreenName);

// Closed after its first question and kept to go on with later, the race leaves nothing in the course; resumed from
// the saved activities and raced to the finish, it leaves one session of every question, the first one too.
class RaceKeptForLater : public RaceJourney {};

TEST_P(RaceKeptForLater, ResumedFromTheSavedActivitiesTheRaceLeavesOneSession) {
    const auto sessions = [this] {
        const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
        return course.TableOf<SessionRow>().Rows().ToVector();
    };
    try {
        StartTheRace();
        RaceAQuestion(1);

        // Ended from the menu at the second question's start, and kept.
        room_.Log().Await(u"Racing State = 1"_qs);
        room_.Teacher(Question);
        room_.TeacherTo(Key8, u"frmQMenu"_qs);  // End Race
        room_.Answer(u"Would you like to save the game to resume at a later time?"_qs, u"alt+y"_qs);
        room_.KeepInTheDatabaseAs(u"Resume me"_qs, u"race-keep-save"_qs);
        EXPECT_TRUE(sessions().empty()) << "a race kept to go on with is not the gradebook's yet";

        // Resumed from the race's tile, the kept one chosen by its name.
        room_.TeacherUntil(Enter, u"Activity menu: Select an Activity at Games"_qs);
        room_.OpenTheGameMenu({u"QylRace Challenge"_qs});
        room_.DownTheMenu(u"QylRace Challenge"_qs, {u"Random Selection"_qs, u"Open"_qs, u"Resume Race"_qs});
        room_.Teacher(Enter);
        room_.Desktop().AwaitWindow(u"Quovlet! Load Activity"_qs);
        room_.Desktop().Press(u"r"_qs);
        room_.Snap(u"race-resume-list"_qs);
        room_.Desktop().Press(u"alt+s"_qs);
        room_.Log().Await(u"Screen state 7"_qs);
        for (int n = 2; n <= kQuestions; ++n)
            RaceAQuestion(n);
        room_.TeacherTo(Up, u"frmQMenu"_qs);
        room_.Teacher(Enter);
        room_.Answer(u"Would you like to save this session and record its results"_qs, u"alt+y"_qs);
        room_.Answer(u"Activity saved!"_qs, u"Return"_qs);
        room_.Log().Await(u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"race-keep-failed"_qs);
        throw;
    }
    const std::vector<SessionRow> stored = sessions();
    ASSERT_EQ(stored.size(), 1u) << "one session, not one more of the first question";
    const OpenCourse course(room_.Home(), *room_.Home().FindCourse(0, 0));
    GameState read(ActivityKind::Race);
    ASSERT_TRUE(ReadSession(course, stored[0].Id, read));
    const std::vector<PlayQuestion>& asked = read.AsSequence()->Versions[0].Entries;
    ASSERT_EQ(asked.size(), size_t(kQuestions));
    for (int n = 1; n <= kQuestions; ++n)
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            EXPECT_NE(asked[size_t(n - 1)].ResponseOf(keypad).Answer, 0) << keypad << " on " << n;
}

INSTANTIATE_TEST_SUITE_P(Projector, RaceKeptForLater, testing::Values(VirtualDesktop::kUsualScreen), ScreenName);

// In the middle of a question the teacher opens each side window of the race's menu and closes it with the remote;
// the race stands beneath it, locked, and says so, and comes back as it stood and takes the class's answers once the
// teacher is back, also after the teacher was asked to give more time. Each item has its key whatever the race's
// options leave out. Ended after its first question, the race's session holds that question only.
class RaceSideWindows : public RaceJourney {
protected:
    /// Opens the teacher menu and picks the item of the key `item`: the menu comes up over the race.
    void Choose(ResponderKey item) {
        room_.Teacher(Question);
        room_.TeacherTo(item, u"frmQMenu"_qs);
    }
    /// Waits a moment for a line that must not come.
    void ExpectNo(const QString& line) { EXPECT_TRUE(room_.Log().Find(line, 2000).isEmpty()) << line.toStdString(); }
    /// Ends the race from the teacher's menu, keeping it for no resume and, where the class has answered, recording
    /// nothing; then quits from the main menu.
    void EndKeepingNothing(bool answered) {
        Choose(Key8);  // End Race
        room_.Answer(u"Would you like to save the game to resume at a later time?"_qs, u"alt+n"_qs);
        if (answered)
            room_.Answer(u"Would you like to save this session and record its results"_qs, u"alt+n"_qs);
        room_.Log().Await(u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    }
    /// At the save question of a race ended with answers given: Yes to recording them, and quits from the main menu.
    void RecordTheSessionAndQuit() {
        room_.Answer(u"Would you like to save this session and record its results"_qs, u"alt+y"_qs);
        room_.Answer(u"Activity saved!"_qs, u"Return"_qs);
        room_.Log().Await(u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    }
};

// A question whose answer the student would write, with no model answer, has nothing to choose from: while it stands
// open the race tells the class to wait, as its devices do, and refuses every answer key with why. The teacher goes on
// to the next question with no question of more time, and it asks for answers again.
TEST_P(RaceSideWindows, AQuestionWithNoAnswersToChooseFromTellsTheClassToWait) {
    SaveSequenceOpeningWithNoChoices(room_.Home(), ActivityKind::Race, u"Cells race"_qs);
    try {
        StartTheSavedRace();
        room_.Log().Await(u"Play: question 1"_qs);
        room_.Log().Await(u"Racing State = 1"_qs);
        room_.TeacherUntil(Right, u"Racing State = 3"_qs);
        room_.Students({{1, Key1}});
        room_.Log().Await(u"by frmRacingGame, the question has no choice 1"_qs);
        room_.Snap(u"race-no-choices"_qs);
        room_.TeacherUntil(Right, u"Racing State = 5"_qs);
        RunTheCarsTo(2);
        const int correct = CorrectPlace(2);
        room_.TeacherUntil(Right, u"Racing State = 3"_qs);
        room_.StudentsUntil({{1, AnswerKey(correct)}}, u"Play: 1 answered"_qs);
        room_.Snap(u"race-choices-again"_qs);
        EndKeepingNothing(true);
    } catch (...) {
        room_.Snap(u"race-no-choices-failed"_qs);
        throw;
    }
}

TEST_P(RaceSideWindows, EachSideWindowGivesTheRaceBackAsItStood) {
    try {
        StartTheRace();
        room_.Log().Await(u"Play: question 1"_qs);
        const int correct = CorrectPlace(1);
        room_.Log().Await(u"Racing State = 1"_qs);
        room_.TeacherUntil(Right, u"Racing State = 3"_qs);
        room_.StudentsUntil({{1, AnswerKey(correct)}, {2, AnswerKey(correct % 2 + 1)}}, u"Play: 2 answered"_qs);

        // The guide; the teacher's Enter closes it and goes no further. Under it the class is told that the race is
        // locked, and a student's answer waits.
        Choose(Key7);
        room_.Desktop().AwaitWindow(u"Wand Guide"_qs);
        room_.Students({{3, AnswerKey(correct)}});
        room_.Log().Await(u"the teacher's window over the race locks the answers"_qs);
        room_.Snap(u"race-side-guide"_qs);
        room_.TeacherTo(Enter, u"frmWandGuide"_qs);
        ExpectNo(u"Racing State = 5"_qs);
        room_.Snap(u"race-side-after-guide"_qs);
        room_.StudentsUntil({{3, AnswerKey(correct)}}, u"Play: 3 answered"_qs);

        // The volume controls: none is installed here, which the teacher is told.
        Choose(Key5);
        room_.Log().Await(u"Message: No volume control is installed"_qs);
        room_.Snap(u"race-side-volume"_qs);
        room_.Teacher(Enter);
        room_.Log().Await(u"Message answered"_qs);
        ExpectNo(u"Racing State = 5"_qs);
        room_.StudentsUntil({{4, AnswerKey(correct % 2 + 1)}}, u"Play: 4 answered"_qs);

        // The statistics, left by "Done", their last item.
        Choose(Key6);
        room_.TeacherTo(Up, u"frmQMenu"_qs);
        room_.Snap(u"race-side-statistics"_qs);
        room_.Teacher(Enter);
        ExpectNo(u"Racing State = 5"_qs);
        room_.Snap(u"race-side-after-statistics"_qs);

        // Four of eight have answered: the teacher is asked for more time, and the class waits, locked, meanwhile;
        // given more, it answers.
        room_.Teacher(Right);
        room_.Log().Await(u"Message: Fewer than 3/4 of your students have answered"_qs);
        room_.Students({{5, AnswerKey(correct)}});
        room_.Log().Await(u"the teacher's window over the race locks the answers"_qs);
        ExpectNo(u"Play: 5 answered"_qs);
        room_.Snap(u"race-side-more-time"_qs);
        room_.Teacher(Key1);  // Yes
        room_.Log().Await(u"Message answered: 1"_qs);
        room_.StudentsUntil({{5, AnswerKey(correct)}, {6, AnswerKey(correct)}, {7, AnswerKey(correct)}},
                            u"Play: 7 answered"_qs);
        room_.Teacher(Enter);  // the answer
        // Once the class has seen the answer, nobody may give it.
        room_.Students({{8, AnswerKey(correct)}});
        room_.Log().Await(u"answering is closed"_qs);
        room_.Snap(u"race-side-answer"_qs);

        // After the first question the statistics count it alone: five of the seven who answered were right, and
        // the class reads no question still to come.
        Choose(Key6);
        room_.TeacherTo(Enter, u"frmQMenu"_qs);
        EXPECT_THAT(room_.Log().Await(u"Grade Distribution of"_qs).toStdString(),
                    testing::HasSubstr("of 1 questions given: < 40: 3; 96 - 100: 5"));
        room_.Desktop().AwaitWindow(u"Grade Distribution"_qs);
        room_.Snap(u"race-side-grade-distribution"_qs);
        room_.TeacherTo(Left, u"GradeDistribution"_qs);
        room_.Desktop().AwaitWindow(u"Game Statistics"_qs);
        room_.TeacherTo(Down, u"frmQMenu"_qs);
        room_.TeacherTo(Down, u"frmQMenu"_qs);
        room_.TeacherTo(Enter, u"frmQMenu"_qs);
        EXPECT_THAT(room_.Log().Await(u"questions listed"_qs).toStdString(),
                    testing::HasSubstr("Results: 1 questions listed"));
        const QString students = room_.Log().Await(u"Results: the students: "_qs);
        EXPECT_EQ(students.count(u"100%"_qs), 5) << students.toStdString();
        EXPECT_EQ(students.count(u" 0%"_qs), 3) << students.toStdString();
        room_.Desktop().AwaitWindow(u"Session Results"_qs);
        room_.Snap(u"race-side-students-results"_qs);
        room_.TeacherTo(Key2, u"QuestionResults"_qs);
        room_.Log().Await(u"Results: the questions"_qs);
        room_.Snap(u"race-side-question-results"_qs);
        room_.TeacherTo(Left, u"QuestionResults"_qs);
        room_.Desktop().AwaitWindow(u"Game Statistics"_qs);
        room_.TeacherTo(Up, u"frmQMenu"_qs);  // round to "Done"
        room_.Teacher(Enter);
        room_.Snap(u"race-side-after-mid-statistics"_qs);
        // The cars run: the debug log follows the scene's calls and its answer.
        room_.Teacher(Right);
        room_.Log().Await(u"Race scene: <invoke name=\"qyl_addPlayer\""_qs);
        room_.Log().Await(u"Race scene: <invoke name=\"qyl_startRace\""_qs);
        room_.Log().Await(u"Race scene calls back: <invoke name=\"qyl_onComplete\""_qs);
        room_.Log().Await(u"Play: question 2"_qs);

        // Ended from the menu at the second question's start: the save question, then the main menu.
        room_.Log().Await(u"Racing State = 1"_qs);
        Choose(Key8);
        room_.Answer(u"Would you like to save the game to resume at a later time?"_qs, u"alt+n"_qs);
        // Not kept: what the class answered is recorded on Yes, as at the race's end.
        RecordTheSessionAndQuit();
    } catch (...) {
        room_.Snap(u"race-side-failed"_qs);
        throw;
    }
    const std::vector<PlayQuestion> asked = room_.TheOnlySessionsQuestions(ActivityKind::Race);
    ASSERT_EQ(asked.size(), 1u) << "only the question played";
    int answered = 0;
    for (int keypad = 1; keypad <= kStudents; ++keypad)
        answered += asked[0].ResponseOf(keypad).Answer != 0 ? 1 : 0;
    EXPECT_EQ(answered, 7) << "the answers given under the side windows and the question count";
}

// The race's clock was seen to run on under the teacher's menu and the guide it opens (1:29 to 1:21). The race of
// a time limit is worked from the teacher's remote as a class would see it: the clock stands while the menu, and then
// the guide, stands over the race, and runs on once the race is back.
TEST_P(RaceSideWindows, TheRaceClockStandsWhileTheTeachersWindowsStandOverIt) {
    const auto secondsLeft = [](const GameState& race) { return race.Options.Get(Opt::SecondsLeft).ToInt(); };
    try {
        StartTheRace({Key4, Down});  // a race against the clock
        room_.Log().Await(u"Racing State = 1"_qs);
        room_.TeacherUntil(Right, u"Racing State = 3"_qs);
        {
            const std::optional<GameState> now = AutosaveKeeper(room_.Home()).Left();
            ASSERT_TRUE(now);
            ASSERT_EQ(now->Options.Get(Opt::VictoryCondition).ToInt(), 0) << "not a race against the clock";
        }
        const int started =
            secondsLeft(room_.AwaitKeptGame([&](const GameState& race) { return secondsLeft(race) > 0; }));
        // The clock runs a few seconds first, as a class sees it.
        std::ignore = room_.AwaitKeptGame([&](const GameState& race) { return secondsLeft(race) <= started - 3; });
        // Under the menu.
        room_.Teacher(Question);
        const GameState menu =
            room_.AwaitKeptGame([](const GameState& race) { return race.Options.Get(Opt::GameLock).IsSet(); });
        ExpectNo(u"Racing State = 5"_qs);
        ExpectNo(u"Racing State = 5"_qs);
        room_.Snap(u"race-clock-under-menu"_qs);
        const AutosaveKeeper kept(room_.Home());
        ASSERT_TRUE(kept.Left());
        EXPECT_EQ(secondsLeft(*kept.Left()), secondsLeft(menu)) << "the clock ran on under the menu";
        // Under the guide it opens.
        // With a time limit the menu begins with "Adjust Time Limit".
        room_.TeacherTo(Key7, u"frmQMenu"_qs);
        room_.Desktop().AwaitWindow(u"Wand Guide"_qs);
        ExpectNo(u"Racing State = 5"_qs);
        ExpectNo(u"Racing State = 5"_qs);
        room_.Snap(u"race-clock-under-guide"_qs);
        ASSERT_TRUE(kept.Left());
        EXPECT_EQ(secondsLeft(*kept.Left()), secondsLeft(menu)) << "the clock ran on under the guide";
        room_.TeacherTo(Enter, u"frmWandGuide"_qs);
        // Back, it runs on.
        std::ignore = room_.AwaitKeptGame([&](const GameState& race) { return secondsLeft(race) < secondsLeft(menu); });
        EXPECT_LE(secondsLeft(menu), started - 3);
        EndKeepingNothing(false);
    } catch (...) {
        room_.Snap(u"race-clock-failed"_qs);
        throw;
    }
}

// A race against the clock set up from the teacher's remote, whose time he adjusts mid-question from his menu: the
// clock stands while the adjuster is open, the class is told that the race is locked and its answers wait, and the
// clock runs on from the time he typed. It runs out while the next question is getting ready, and the race's session
// holds only the question that was asked.
TEST_P(RaceSideWindows, TheTimeAdjusterStandsTheClockAndItRunsOutFromTheTimeTyped) {
    const auto secondsLeft = [](const GameState& race) { return race.Options.Get(Opt::SecondsLeft).ToInt(); };
    // Long enough for the question and the cars' run after it, short enough to run out in the next Get Ready.
    constexpr int kTyped = 45;
    int correct = 0;
    try {
        StartTheRace({Key4, Down});  // a race against the clock
        room_.Log().Await(u"Play: question 1"_qs);
        correct = CorrectPlace(1);
        room_.Log().Await(u"Racing State = 1"_qs);
        room_.TeacherUntil(Right, u"Racing State = 3"_qs);
        const int started =
            secondsLeft(room_.AwaitKeptGame([&](const GameState& race) { return secondsLeft(race) > kTyped; }));
        std::ignore = room_.AwaitKeptGame([&](const GameState& race) { return secondsLeft(race) <= started - 2; });

        Choose(Key1);  // Adjust Time Limit
        const int held = secondsLeft(room_.AwaitKeptGame([](const GameState& race) {
            return race.Options.Get(Opt::GameLock).IsSet() && race.Options.Get(Opt::RemoteLock).IsSet();
        }));
        room_.Students({{1, AnswerKey(correct)}});
        room_.Log().Await(u"the teacher's window over the race locks the answers"_qs);
        room_.Teacher(AnswerKey(kTyped / 10));
        room_.Teacher(AnswerKey(kTyped % 10));
        ExpectNo(u"Racing State = 5"_qs);
        room_.Snap(u"race-time-adjuster"_qs);
        {
            const std::optional<GameState> now = AutosaveKeeper(room_.Home()).Left();
            ASSERT_TRUE(now);
            EXPECT_EQ(secondsLeft(*now), held) << "the clock ran on under the adjuster";
            EXPECT_EQ(now->Current()->ResponseOf(1).Answer, 0) << "an answer was taken under the adjuster";
        }
        room_.TeacherTo(Enter, u"frmRacingGame"_qs);
        std::ignore = room_.AwaitKeptGame([&](const GameState& race) {
            return !race.Options.Get(Opt::GameLock).IsSet() && secondsLeft(race) > 0 && secondsLeft(race) < kTyped;
        });
        std::vector<std::pair<int, ResponderKey>> answers;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            answers.emplace_back(keypad, AnswerKey(TeamOfKeypad(keypad) == 1 ? correct : correct % 2 + 1));
        room_.StudentsUntil(answers, u"Play: %1 answered"_qs.arg(kStudents));
        room_.Snap(u"race-time-adjusted"_qs);
        room_.TeacherUntil(Right, u"Racing State = 5"_qs);
        RunTheCarsTo(2);
        room_.Log().Await(u"Racing State = 1"_qs);
        room_.Log().Await(u"FINISHED SAVING SESSION"_qs, 2 * kTyped * 1000);
        room_.Snap(u"race-time-ran-out"_qs);
        room_.TeacherTo(Up, u"frmQMenu"_qs);  // the statistics, round to "Done"
        room_.Teacher(Enter);
        RecordTheSessionAndQuit();
    } catch (...) {
        room_.Snap(u"race-time-adjuster-failed"_qs);
        throw;
    }
    const std::vector<PlayQuestion> asked = room_.TheOnlySessionsQuestions(ActivityKind::Race);
    ASSERT_EQ(asked.size(), 1u) << "only the question asked before the time ran out";
    EXPECT_EQ(asked[0].ResponseOf(1).Answer, correct) << "the answer given once the adjuster closed";
}

// A timed race, worked from the teacher's remote as a class would see it: the receiver pulled out for longer than a
// question's answer time, and then the teacher's menu, the guide and the statistics opened in turn over the next
// question for as long. Its answering stays open meanwhile, under the teacher's windows locked and saying so; once
// the receiver or the teacher is back the class answers, and only then does the time run out.
TEST_P(RaceSideWindows, ATimedQuestionKeepsItsTimeWhileTheReceiverIsOutAndUnderTheTeachersWindows) {
    // Longer than the twenty seconds that a timed race gives each question to answer.
    constexpr int kHeld = 25'000;
    try {
        StartTheRace({Key1, Down});  // timed
        room_.Log().Await(u"Play: question 1"_qs);
        const int first = CorrectPlace(1);
        room_.Log().Await(u"Racing State = 3"_qs, 90'000);
        room_.UnplugTheReceiver();
        room_.Log().Await(u"Held the clocks of frmRacingGame: the class's responders lost"_qs);
        EXPECT_TRUE(room_.Log().Find(u"Racing State = 5"_qs, kHeld).isEmpty()) << "the time ran on without the class";
        room_.Snap(u"race-timed-receiver-out"_qs);
        room_.PlugTheReceiverIn();
        room_.Log().Await(u"Gave back the clocks of frmRacingGame: the class's responders lost"_qs);
        room_.StudentsUntil({{1, AnswerKey(first)}, {2, AnswerKey(first % 2 + 1)}}, u"Play: 2 answered"_qs);
        room_.Log().Await(u"Racing State = 5"_qs);  // the question's own time runs out
        room_.Log().Await(u"Play: question 2"_qs, 90'000);

        const int second = CorrectPlace(2);
        room_.Log().Await(u"Racing State = 3"_qs, 90'000);
        room_.Teacher(Question);
        room_.Log().Await(u"Held the clocks of frmRacingGame: a window of the teacher's"_qs);
        EXPECT_TRUE(room_.Log().Find(u"Racing State = 5"_qs, kHeld / 3).isEmpty()) << "under the teacher's menu";
        room_.TeacherTo(Key7, u"frmQMenu"_qs);  // the guide
        room_.Desktop().AwaitWindow(u"Wand Guide"_qs);
        room_.Students({{3, AnswerKey(second)}});
        room_.Log().Await(u"the teacher's window over the race locks the answers"_qs);
        room_.Snap(u"race-timed-under-the-guide"_qs);
        EXPECT_TRUE(room_.Log().Find(u"Racing State = 5"_qs, kHeld / 3).isEmpty()) << "under the guide";
        room_.TeacherTo(Enter, u"frmWandGuide"_qs);
        room_.Teacher(Question);
        room_.TeacherTo(Key6, u"frmQMenu"_qs);  // the statistics
        room_.Desktop().AwaitWindow(u"Game Statistics"_qs);
        room_.Snap(u"race-timed-under-the-statistics"_qs);
        EXPECT_TRUE(room_.Log().Find(u"Racing State = 5"_qs, kHeld / 3).isEmpty()) << "under the statistics";
        room_.TeacherTo(Up, u"frmQMenu"_qs);  // round to "Done"
        room_.Teacher(Enter);
        room_.StudentsUntil({{3, AnswerKey(second)}, {4, AnswerKey(second)}}, u"Play: 2 answered"_qs);
        room_.Log().Await(u"Racing State = 5"_qs);

        room_.Log().Await(u"Play: question 3"_qs, 90'000);
        EndKeepingNothing(true);
    } catch (...) {
        room_.Snap(u"race-timed-failed"_qs);
        throw;
    }
}

// The volume controls, chosen from the teacher's menu over a timed question, are a program of the desktop's that the
// race stands aside for: its window goes while the teacher sets the volume. The time stands until the race is back,
// and the class, which cannot see the question meanwhile, answers once it is.
TEST_P(RaceSideWindows, ATimedQuestionStandsWhileTheVolumeControlsAreOpen) {
    // Longer than the twenty seconds that a timed race gives each question to answer.
    constexpr int kHeld = 25'000;
    const QString opened = room_.Desktop().HomePath(u"volume-open"_qs);
    const QString done = room_.Desktop().HomePath(u"volume-done"_qs);
    // The teacher's volume controls, until the test closes them.
    room_.Desktop().InstallProgram(
        u"pavucontrol"_qs,
        u"touch '%1'; while [ ! -e '%2' ]; do sleep 0.1; done; rm -f '%1' '%2'"_qs.arg(opened, done));
    try {
        StartTheRace({Key1, Down});  // timed
        room_.Log().Await(u"Play: question 1"_qs);
        const int first = CorrectPlace(1);
        room_.Log().Await(u"Racing State = 3"_qs, 90'000);
        room_.StudentsUntil({{1, AnswerKey(first)}}, u"Play: 1 answered"_qs);
        const qsizetype standing = room_.Log().Mark();
        Choose(Key5);  // Open Volume Controls
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(opened); }, 30'000)) << "the volume controls opened";
        room_.Snap(u"race-timed-volume-controls"_qs);
        EXPECT_TRUE(room_.Log().Find(u"Racing State = 5"_qs, kHeld).isEmpty()) << "the time ran on meanwhile";
        room_.Log().ReadFrom(standing);
        EXPECT_TRUE(room_.Log().Find(u"Race: the clocks run on"_qs, 0).isEmpty()) << "said to run on meanwhile";
        room_.SendOnly({{2, AnswerKey(first % 2 + 1)}});
        // The teacher presses Right meanwhile, as one does who thinks his remote works the volume controls.
        room_.SendOnly({{0, Right}});
        EXPECT_TRUE(room_.Log().Find(u"Play: 2 answered"_qs, 2000).isEmpty()) << "answered to a question not shown";
        const qsizetype back = room_.Log().Mark();
        QFile(done).open(QIODevice::WriteOnly);
        room_.Log().Await(u"Gave back the clocks of frmRacingGame: a window of the teacher's"_qs);
        room_.Snap(u"race-timed-volume-closed"_qs);
        // His Right was meant for the volume controls: it does not close the question the instant the race is back.
        room_.Log().ReadFrom(back);
        room_.Log().Await(
            u"Dropped Input: Wand = 0, Key = 383 (Right), it was pressed while the volume controls stood "
            u"in place of frmRacingGame"_qs);
        // The answer pressed meanwhile may have been given as the race came back.
        room_.Log().ReadFrom(back);
        room_.StudentsUntil({{2, AnswerKey(first % 2 + 1)}}, u"Play: 2 answered"_qs);
        room_.Log().Await(u"Racing State = 5"_qs);  // the question's own time runs out
        room_.Log().Await(u"Play: question 2"_qs, 90'000);
        EndKeepingNothing(true);
    } catch (...) {
        room_.Snap(u"race-volume-failed"_qs);
        throw;
    }
}

// A race against the clock killed while the teacher types a new time into its adjuster, which locks the class and
// stands the clock: started again and taken up, it comes back to its question at rest, neither locked nor held, with
// the time it had left, and the class answers.
TEST_P(RaceSideWindows, ARaceKilledUnderItsTimeAdjusterComesBackUnlocked) {
    const auto secondsLeft = [](const GameState& race) { return race.Options.Get(Opt::SecondsLeft).ToInt(); };
    try {
        StartTheRace({Key4, Down});  // a race against the clock
        room_.Log().Await(u"Play: question 1"_qs);
        const int correct = CorrectPlace(1);
        room_.Log().Await(u"Racing State = 1"_qs);
        room_.TeacherUntil(Right, u"Racing State = 3"_qs);
        room_.StudentsUntil({{1, AnswerKey(correct)}}, u"Play: 1 answered"_qs);
        Choose(Key1);  // Adjust Time Limit
        const int held = secondsLeft(room_.AwaitKeptGame([](const GameState& race) {
            return race.Options.Get(Opt::GameLock).IsSet() && race.Options.Get(Opt::RemoteLock).IsSet();
        }));
        room_.Teacher(Key4);
        room_.Snap(u"race-adjuster-before-the-kill"_qs);
        room_.Desktop().KillTheProgram();
        room_.StartQuovletAndTypeTheLogin();
        room_.Log().Await(u"Message: The last time the Quovlet! was run, it unexpectedly quit mid-game."_qs);
        room_.TeacherTo(Key1, u"frmMsgBox"_qs);
        room_.Log().Await(u"Resumed the game left behind"_qs);
        room_.Log().Await(u"Racing State = 1"_qs);
        const GameState back =
            room_.AwaitAtRest([](const GameState& game) { return game.AsSequence()->Current == 1; }, true);
        room_.Snap(u"race-adjuster-resumed"_qs);
        EXPECT_EQ(back.Current()->ResponseOf(1).Answer, correct);
        EXPECT_LE(secondsLeft(back), held) << "the time it had left";
        EXPECT_GT(secondsLeft(back), held - 5);
        room_.TeacherUntil(Right, u"Racing State = 3"_qs);
        room_.StudentsUntil({{2, AnswerKey(correct % 2 + 1)}}, u"Play: 2 answered"_qs);
        EndKeepingNothing(true);
    } catch (...) {
        room_.Snap(u"race-adjuster-kill-failed"_qs);
        throw;
    }
}

// The receiver goes out while the cars of a timed race run: their run ends and the next question comes up, as after
// every run, where the screen stood empty and the race waited for the receiver, the teacher's keys refused as if the
// cars still ran. Its reading time stands while the receiver is out, and runs on by itself once it is back.
TEST_P(RaceSideWindows, ARunThatEndsWhileTheReceiverIsOutShowsTheNextQuestionWhichWaitsForIt) {
    try {
        StartTheRace({Key1, Down});  // timed
        room_.Log().Await(u"Play: question 1"_qs);
        const int correct = CorrectPlace(1);
        room_.Log().Await(u"Racing State = 3"_qs, 90'000);
        std::vector<std::pair<int, ResponderKey>> answers;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            answers.emplace_back(keypad, AnswerKey(correct));
        room_.StudentsUntil(answers, u"Play: %1 answered"_qs.arg(kStudents));
        room_.Log().Await(u"qyl_startRace"_qs, 90'000);
        room_.UnplugTheReceiver();
        room_.Log().Await(u"Held the clocks of frmRacingGame: the class's responders lost"_qs);
        room_.Log().Await(u"Play: question 2"_qs);
        room_.Log().Await(u"Racing State = 1"_qs);
        ExpectNo(u"Racing State = 2"_qs);
        room_.Snap(u"race-run-over-receiver-out"_qs);
        room_.PlugTheReceiverIn();
        room_.Log().Await(u"Gave back the clocks of frmRacingGame: the class's responders lost"_qs);
        room_.Log().Await(u"Racing State = 2"_qs, 90'000);
        room_.Snap(u"race-run-over-receiver-back"_qs);
        EndKeepingNothing(true);
    } catch (...) {
        room_.Snap(u"race-run-receiver-out-failed"_qs);
        throw;
    }
}

// The teacher at the keyboard works the race beside a class on its wands: the answers, the teacher's menu and the
// guide with "?", "7" and Enter, the answer, and the shares opened after it, whose bar bears the answer's mark.
TEST_P(RaceSideWindows, TheTeacherAtTheKeyboardWorksTheRaceAndItsMenu) {
    try {
        StartTheRace();
        room_.Log().Await(u"Play: question 1"_qs);
        const int correct = CorrectPlace(1);
        room_.Log().Await(u"Racing State = 1"_qs);
        room_.KeysUntil(u"Right"_qs, u"Racing State = 3"_qs);
        room_.StudentsUntil({{1, AnswerKey(correct)}, {2, AnswerKey(correct % 2 + 1)}}, u"Play: 2 answered"_qs);
        // The menu's keys go to it once it is on show: a key pressed before would be dropped as too early.
        room_.KeysUntilWindow(u"question"_qs, u"Make a Selection:"_qs);
        room_.Log().Await(u"Held the clocks of frmRacingGame: a window of the teacher's"_qs);
        room_.Desktop().Press(u"7"_qs);
        room_.Desktop().AwaitWindow(u"Wand Guide"_qs);
        room_.Students({{3, AnswerKey(correct)}});
        room_.Log().Await(u"the teacher's window over the race locks the answers"_qs);
        room_.Snap(u"race-keyboard-guide"_qs);
        room_.Desktop().Press(u"Return"_qs);
        room_.Log().Await(u"Gave back the clocks of frmRacingGame: a window of the teacher's"_qs);
        ExpectNo(u"Racing State = 5"_qs);
        room_.StudentsUntil({{3, AnswerKey(correct)},
                             {4, AnswerKey(correct)},
                             {5, AnswerKey(correct)},
                             {6, AnswerKey(correct)},
                             {7, AnswerKey(correct)},
                             {8, AnswerKey(correct)}},
                            u"Play: 8 answered"_qs);
        room_.KeysUntil(u"Right"_qs, u"Racing State = 5"_qs);
        room_.Snap(u"race-keyboard-answer"_qs);
        room_.Desktop().Press(u"Down"_qs);
        room_.Snap(u"race-keyboard-shares-after-the-answer"_qs);
        room_.Desktop().Press(u"Up"_qs);
        room_.KeysUntil(u"Right"_qs, u"Play: question 2"_qs);
        room_.Log().Await(u"Racing State = 1"_qs);
        room_.KeysUntilWindow(u"question"_qs, u"Make a Selection:"_qs);
        room_.Log().Await(u"Held the clocks of frmRacingGame: a window of the teacher's"_qs);
        room_.Desktop().Press(u"8"_qs);  // End Race
        room_.Answer(u"Would you like to save the game to resume at a later time?"_qs, u"alt+n"_qs);
        room_.Answer(u"Would you like to save this session and record its results"_qs, u"alt+n"_qs);
        room_.Log().Await(u"Screen state 3"_qs);
        ASSERT_EQ(room_.Quit(), 0);
    } catch (...) {
        room_.Snap(u"race-keyboard-failed"_qs);
        throw;
    }
}

// A teacher whose remote is set to another number than 0 works the race from it. The race's screen takes the keyboard
// as keypad 0's, no one's: its Right and "?" are refused, saying why, and the race stands as it was.
TEST_P(RaceSideWindows, ATeacherOnAnotherRemoteWorksTheRaceFromItAndTheKeyboardIsNoOnes) {
    try {
        const QString nobodys = u"the teacher's remote is number %1: it answers for nobody"_qs.arg(kStudents + 1);
        room_.HoldTheTeachersRemote(kStudents + 1);
        StartTheRace();
        room_.Log().Await(u"Play: question 1"_qs);
        const int correct = CorrectPlace(1);
        room_.Log().Await(u"Racing State = 1"_qs);
        room_.KeysUntil(u"Right"_qs, nobodys);
        ExpectNo(u"Racing State = 3"_qs);
        room_.TeacherUntil(Right, u"Racing State = 3"_qs);
        std::vector<std::pair<int, ResponderKey>> answers;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            answers.emplace_back(keypad, AnswerKey(correct));
        room_.StudentsUntil(answers, u"Play: %1 answered"_qs.arg(kStudents));
        room_.KeysUntil(u"question"_qs, nobodys);
        ExpectNo(u"by frmQMenu"_qs);
        room_.Snap(u"race-other-remote-keyboard-refused"_qs);
        // The statistics from his remote's menu, left by "Done".
        Choose(Key6);
        room_.TeacherTo(Up, u"frmQMenu"_qs);
        room_.Snap(u"race-other-remote-statistics"_qs);
        room_.Teacher(Enter);
        room_.Log().Await(u"Gave back the clocks of frmRacingGame: a window of the teacher's"_qs);
        room_.TeacherUntil(Right, u"Racing State = 5"_qs);
        room_.Snap(u"race-other-remote-answer"_qs);
        room_.TeacherUntil(Right, u"Play: question 2"_qs);
        room_.Log().Await(u"Racing State = 1"_qs);
        // The remote's menu ends the race.
        EndKeepingNothing(true);
    } catch (...) {
        room_.Snap(u"race-other-remote-failed"_qs);
        throw;
    }
}

// A student who answered and then leaves at a late sign-in chosen mid-question, with Clear on Team Remotes: the run
// that scores the question counts his answer for the team he answered for, as if he had stayed. Scored by the share of
// right answers, each team has two of its four right, he among them, and both run as fast.
class RaceLateSignIn : public RaceSideWindows {};

TEST_P(RaceLateSignIn, AStudentWhoLeavesMidQuestionCountsForHisTeamOnIt) {
    constexpr int kLeaving = 1;
    QString scored;
    try {
        StartTheRace({Key3, Down});  // scored by the share of right answers
        room_.Log().Await(u"Play: question 1"_qs);
        const int correct = CorrectPlace(1);
        room_.Log().Await(u"Racing State = 1"_qs);
        room_.TeacherUntil(Right, u"Racing State = 3"_qs);
        std::vector<std::pair<int, ResponderKey>> answers;
        for (int keypad = 1; keypad <= kStudents; ++keypad)
            answers.emplace_back(keypad, AnswerKey(keypad <= 4 ? correct : correct % 2 + 1));
        room_.StudentsUntil(answers, u"Play: %1 answered"_qs.arg(kStudents));
        Choose(Key4);  // Late Student Signin
        room_.Log().Await(u"Set-up page: Team Remotes"_qs);
        room_.StudentsUntil({{kLeaving, Clear}}, u"Play: %1 signed in"_qs.arg(kStudents - 1));
        room_.Snap(u"race-late-left"_qs);
        room_.TeacherUntil(Right, u"Screen state 7"_qs);
        // Back in the race, the question is open again as the sign-in left it.
        room_.Log().Await(u"back from the late sign-in, question 1 is open again"_qs);
        room_.TeacherUntil(Right, u"Racing State = 5"_qs);
        const qsizetype answerShown = room_.Log().Mark();
        room_.TeacherUntil(Right, u"Race scene: <invoke name=\"qyl_startRace\""_qs);
        // The teams as the run scored them, each with the points it won.
        room_.Log().ReadFrom(answerShown);
        scored = room_.Log().Await(u"Play: teams 1 "_qs);
        room_.Snap(u"race-late-left-run"_qs);
        room_.Log().Await(u"Play: question 2"_qs);
        room_.Log().Await(u"Racing State = 1"_qs);
        EndKeepingNothing(true);
    } catch (...) {
        room_.Snap(u"race-late-left-failed"_qs);
        throw;
    }
    static const QRegularExpression teams(
        uR"(teams 1 \(token \d+\): ([\d ]+) = (\d+); 2 \(token \d+\): [\d ]+ = (\d+))"_qs);
    const QRegularExpressionMatch read = teams.match(scored);
    ASSERT_TRUE(read.hasMatch()) << scored.toStdString();
    EXPECT_EQ(read.captured(1), u"3 5 7"_qs) << "he is off his team";
    EXPECT_EQ(read.captured(2), read.captured(3)) << "his right answer was lost to his team: " << scored.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Projector, RaceLateSignIn, testing::Values(VirtualDesktop::kUsualScreen), ScreenName);

INSTANTIATE_TEST_SUITE_P(Projector, RaceSideWindows, testing::Values(VirtualDesktop::kUsualScreen, QSize(1920, 1080)),
                         ScreenName);

}  // namespace
