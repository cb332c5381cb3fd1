#include "game/race/race_cycle.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "game/board/board_fixture.h"
#include "game/flow/lock_keeper.h"
#include "game/look/ui/question_menu.h"
#include "game/model/asked_students.h"
#include "game/race/race_rules.h"
#include "game/storage/activity_text.h"

namespace {

TEST(RaceRules, AnswerSpeedFallsFromTheFirstQuarterToHalfAtTheEnd) {
    struct Case {
        int Tenths, Seconds, Speed;
    };
    for (const Case& c : {Case{5, 20, 100},
                          {49, 20, 100},
                          {200, 20, 50},
                          {250, 20, 50},
                          {-5, 20, 0},
                          {125, 20, 75},
                          {20, 4, 100},
                          {100, 4, 50},
                          {99, 0, 51}}) {
        EXPECT_EQ(SpeedForAnswerTime(c.Tenths, c.Seconds), c.Speed) << c.Tenths << " tenths of " << c.Seconds;
    }
}

TEST(RaceRules, TeamSpeedsByEachScoringMethod) {
    const std::vector<std::vector<RaceAnswer>> teams{
        {{5, true}, {10, true}, {30, true}, {-20, false}},  // three of four right, quickly
        {{0, false}, {0, false}},                           // nobody answered
        {}};                                                // no students
    EXPECT_EQ(TeamSpeeds(teams, RaceScoring::Performance, 20), (std::vector<int>{75, 0, 0}));
    // Non-answerers and wrong answers count 0 in the average.
    EXPECT_EQ(TeamSpeeds(teams, RaceScoring::Speed, 20), (std::vector<int>{75, 0, 0}));
    // Ranked by time, largest first: 30 ranks 1, 10 ranks 2, 5 ranks 3 of 4 ranks (9999 for the rest first).
    const std::vector<int> first = TeamSpeeds(teams, RaceScoring::FirstToAnswer, 20);
    EXPECT_GT(first[0], 0);
    EXPECT_EQ(first[1], 0);
    EXPECT_EQ(DenseRanks({300, 100, 300, 50}), (std::vector<int>{1, 2, 1, 3}));
}

TEST(RaceRules, TrackPositionsLieBetweenHalfTheLeaderAndTheLeader) {
    EXPECT_DOUBLE_EQ(TrackPosition(200, 200, 200, 300), 200.0 / 300);
    EXPECT_DOUBLE_EQ(TrackPosition(100, 200, 200, 300), 150.0 / 300);
    EXPECT_DOUBLE_EQ(TrackPosition(100, 200, 150, 600), 0.1875);
    EXPECT_DOUBLE_EQ(TrackPosition(0, 0, 100, 0), 50);  // no length and no leader score stay finite
    EXPECT_EQ(CatchUp(300, 100), 160);
}

/// A race of `questions` questions for two teams of two keypads, teacher-driven unless made timed.
class RaceCycleTest : public ::testing::Test {
protected:
    void Make(int questions, Victory victory, int value = 0) {
        GameState state = BoardGameState(ActivityKind::Race, 2, 2);
        Sequence sequence;
        for (int q = 1; q <= questions; ++q)
            sequence.Versions[0].Entries.push_back(::PlayQuestion{.Id = QuestionId(q * 4)});  // correct answer 1
        state.Content = sequence;
        state.Play = RacePlay{};
        state.Options.Set(Opt::VictoryCondition, OptionValue::Integer(int(victory)));
        state.Options.Set(Opt::VictoryValue, OptionValue::Integer(value));
        state.Options.Set(Opt::HazardChance, OptionValue::Integer(0));
        game = std::make_unique<Game>(state);
        RaceCycle::Calls calls;
        calls.RunRace = [this](const RaceRun& run, std::function<void()> done) {
            runs.push_back(run);
            pending = std::move(done);
        };
        calls.ShowQuestionFrame = [this](bool shown) { frameShown = shown; };
        calls.ShowCaution = [this](bool shown) { cautions.push_back(shown); };
        calls.ShowStatistics = [this] {
            ++statistics;
            frameUnderStatistics = frameShown;
            if (inSideWindow)
                inSideWindow();
            return false;
        };
        calls.Close = [this] { ++closes; };
        calls.ShowQuestionCount = [this](const QString& text) { header = text; };
        calls.SaveSession = [this] { ++saves; };
        calls.ShowMenu = [this](const std::vector<RaceMenuItem>& items) {
            menu = items;
            return choice;
        };
        calls.OpenVolumeControls = calls.ShowGuide = [this] {
            if (inSideWindow)
                inSideWindow();
        };
        calls.GiveMoreTime = [this] { return giveMoreTime && giveMoreTime(); };
        calls.CanScrollQuestion = [this](int step) { return step < 0 ? scrollsUp : scrollsDown; };
        // The screen's adjuster takes the teacher's keys until its OK or Cancel, which the tests give directly.
        calls.ShowTimeAdjust = [this] { cycle->AdjusterKey = [](ResponderKey) { return QString(); }; };
        calls.TellServer = [this](ServerStep step) { serverSteps.push_back(step); };
        calls.ShowStep = [this](const QString& shown, bool green) {
            if (!shown.isEmpty())
                step = shown;
            light = green;
        };
        calls.ShowNotice = [this](const QString& text) { notice = text; };
        calls.ShowSpeed = [this](int mph) { speed = mph; };
        calls.TurnBottom = [this](bool down) { turns.push_back(down); };
        cycle =
            std::make_unique<RaceCycle>(RaceCycle::Services{*game, time, questions_, random, locks}, std::move(calls));
    }
    /// What the race made of the press is kept in `said`.
    void Key(ResponderKey key) { said = cycle->TakePress({.Keypad = 0, .Key = key}); }
    void Answer(int keypad, ResponderKey key) { said = cycle->TakePress({.Keypad = keypad, .Key = key}); }
    /// Plays the current question by the teacher's keys, every student right, up to the race's run.
    void PlayOne() {
        Key(ResponderKey::Right);
        ASSERT_EQ(cycle->State(), RaceCycle::Answering);
        for (int keypad = 1; keypad <= 4; ++keypad)
            Answer(keypad, ResponderKey::Key1);
        Key(ResponderKey::Right);
        ASSERT_EQ(cycle->State(), RaceCycle::AnswerShown);
        Key(ResponderKey::Right);
    }
    void RaceRunEnds() {
        ASSERT_TRUE(pending);
        std::function<void()> done = std::exchange(pending, {});
        done();
    }
    /// A race against the clock played on from a kept lesson in which every place of the five came with answers, from
    /// its first question.
    void MakeKeptLesson() {
        Make(5, Victory::TimeLimit, 1);
        GameEdit edit = game->Edit(GamePart::Content);
        for (::PlayQuestion& question : edit->AsSequence()->Versions[0].Entries)
            for (int keypad = 1; keypad <= 4; ++keypad)
                question.Responses[keypad - 1] = {.Answer = 2, .Time = -30};
        edit->AsSequence()->Current = 1;
    }
    /// Back from a late sign-in: the set-up puts the game back in play as the class is signed in, and the screen comes
    /// back with a race of its own over the same game.
    void ComeBackFromLateSignIn() {
        game->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
        cycle->Stop();
        RaceCycle::Calls calls;
        calls.ShowQuestionCount = [this](const QString& text) { header = text; };
        cycle =
            std::make_unique<RaceCycle>(RaceCycle::Services{*game, time, questions_, random, locks}, std::move(calls));
        cycle->EnterPlay(false);
        cycle->Start(false);
    }

    DrivenScheduler time;
    FakeQuestions questions_;
    RandomSource random{7};
    LockKeeper locks;
    std::unique_ptr<Game> game;
    std::unique_ptr<RaceCycle> cycle;
    std::vector<RaceRun> runs;
    PressResult said = PressResult::Acted();
    std::function<void()> pending;
    std::vector<RaceMenuItem> menu;
    /// Whether the question shown can move up, or down, a step.
    bool scrollsUp = true, scrollsDown = true;
    QString header;
    /// The step's name and light, what the class is told beneath the question, and the speed a right answer earns.
    QString step, notice;
    bool light = false;
    int speed = 0;
    std::vector<bool> cautions;
    /// The status bar's turns, true for down to its next face.
    std::vector<bool> turns;
    /// What happens while a side window of the teacher menu stands; and the answer to "Fewer than 3/4 ...".
    std::function<void()> inSideWindow;
    std::function<bool()> giveMoreTime;
    /// What the devices were told of the question's steps: 1 ahead, 2 open, 3 ended.
    std::vector<ServerStep> serverSteps;
    int choice = 0, statistics = 0, closes = 0, saves = 0;
    /// Whether the question's frame shows, and whether it showed as the statistics opened.
    bool frameShown = false, frameUnderStatistics = false;
};

// A race ended by a crash once its correct answer was shown came back at that question's Get Ready, where answering
// opened again for a class that had seen the answer. It comes back showing the answer, takes no answer, waits, and runs
// the cars when the teacher goes on.
TEST_F(RaceCycleTest, ARaceLeftWithItsAnswerShownComesBackShowingItAndTakesNoMoreAnswers) {
    for (const bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "timed" : "untimed");
        Make(3, Victory::AllQuestions);
        game->SetOption(Opt::TimedMode, OptionValue::Boolean(timed));
        cycle->Start(false);
        Key(ResponderKey::Right);
        ASSERT_EQ(cycle->State(), RaceCycle::Answering);
        for (int keypad = 1; keypad <= 3; ++keypad)
            Answer(keypad, ResponderKey::Key1);
        Key(ResponderKey::Right);
        ASSERT_EQ(cycle->State(), RaceCycle::AnswerShown);
        const GameState kept = game->State();
        ASSERT_EQ(kept.AsSequence()->Versions[0].Entries[0].Status, PanelStatus::CorrectMarked());

        Make(3, Victory::AllQuestions);
        game->Replace(kept);
        cycle->Start(false);
        EXPECT_EQ(cycle->State(), RaceCycle::AnswerShown);
        EXPECT_EQ(game->State().AsSequence()->Current, 1);
        Answer(4, ResponderKey::Key1);
        EXPECT_FALSE(said.IsActed()) << "an answer taken after the right one was shown";
        time.Advance(60'000);
        EXPECT_EQ(cycle->State(), RaceCycle::AnswerShown) << "nothing goes on by itself";
        EXPECT_FALSE(pending);
        Key(ResponderKey::Right);
        ASSERT_TRUE(pending) << "the cars run";
        RaceRunEnds();
        EXPECT_EQ(game->State().AsSequence()->Current, 2);
        EXPECT_EQ(game->Current()->ResponseOf(4).Answer, 0);
    }
}

// A race kept after its first run, or come back from a late sign-in, ran its next lap with every car from the start
// line: the class saw the cars jump back before they drove on. Each car sets off where the last run left it, as it does
// in a race that was never left; and a race ended before its next run shows its track as that run left it.
TEST_F(RaceCycleTest, ARaceThatComesBackRunsItsCarsOnFromWhereTheyStood) {
    for (const bool lateSignIn : {false, true}) {
        SCOPED_TRACE(lateSignIn ? "back from a late sign-in" : "resumed");
        runs.clear();
        Make(3, Victory::AllQuestions);
        cycle->Start(false);
        // The second team's students answer wrong: its car stands behind the first one.
        Key(ResponderKey::Right);
        for (int keypad = 1; keypad <= 4; ++keypad)
            Answer(keypad, keypad <= 2 ? ResponderKey::Key1 : ResponderKey::Key2);
        Key(ResponderKey::Right);
        Key(ResponderKey::Right);
        ASSERT_EQ(runs.size(), 1u);
        RaceRunEnds();
        const std::vector<double> stood = cycle->TrackPositions();
        ASSERT_EQ(stood.size(), 2u);
        ASSERT_GT(stood[0], stood[1]);
        const GameState kept = game->State();

        Make(3, Victory::AllQuestions);
        game->Replace(kept);
        if (lateSignIn) {
            game->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::LateSignIn)));
            cycle->EnterPlay(false);
        }
        cycle->Start(false);
        ASSERT_EQ(game->State().AsSequence()->Current, 2);
        EXPECT_EQ(cycle->TrackPositions(), stood) << "the track as the last run left it";
        PlayOne();
        ASSERT_EQ(runs.size(), 2u);
        for (std::size_t t = 0; t < 2; ++t)
            EXPECT_DOUBLE_EQ(runs[1].Cars[t].From, stood[t]) << "team " << t + 1;
    }
}

// A timed race resumed after a kill ran its Get Ready countdown from the moment its screen was up, and opened answering
// by itself. Resumed, or back from a late sign-in, it stands where it came back, the step's countdown and the race's
// own time with it, until the teacher goes on; then both run as before.
TEST_F(RaceCycleTest, ARaceThatComesBackWaitsForTheTeacherBeforeItsClocksRunOn) {
    for (const bool lateSignIn : {false, true}) {
        SCOPED_TRACE(lateSignIn ? "back from a late sign-in" : "resumed");
        Make(3, Victory::TimeLimit, 5);
        game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
        cycle->Start(false);
        PlayOne();
        RaceRunEnds();
        ASSERT_EQ(cycle->State(), RaceCycle::GetReady);
        const GameState kept = game->State();

        Make(3, Victory::TimeLimit, 5);
        game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
        game->Replace(kept);
        if (lateSignIn) {
            game->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::LateSignIn)));
            cycle->EnterPlay(false);
        }
        cycle->Start(false);
        ASSERT_EQ(game->State().AsSequence()->Current, 2);
        ASSERT_EQ(cycle->State(), RaceCycle::GetReady);
        const int step = cycle->StepClock().Value();
        const int race = cycle->RaceClock().Value();
        time.Advance(120'000);
        EXPECT_EQ(cycle->State(), RaceCycle::GetReady) << "answering opened by itself";
        EXPECT_EQ(cycle->StepClock().Value(), step);
        EXPECT_EQ(cycle->RaceClock().Value(), race);
        Key(ResponderKey::Down);  // the teacher scrolls the question: he is back
        EXPECT_TRUE(said.IsActed());
        time.Advance(3'000);
        EXPECT_LT(cycle->StepClock().Value(), step);
        EXPECT_LT(cycle->RaceClock().Value(), race);
    }
}

// A team hit by a hazard is spared from the hazards of the questions after it. A race resumed from its file, or back
// from a late sign-in, forgot whom it spared and could hit that team again at once: the game keeps it.
TEST_F(RaceCycleTest, ATeamSparedAfterAHazardStaysSparedInARaceThatComesBack) {
    constexpr int kQuestions = 9;
    for (const bool lateSignIn : {false, true}) {
        SCOPED_TRACE(lateSignIn ? "back from a late sign-in" : "resumed from its file");
        runs.clear();
        Make(kQuestions, Victory::AllQuestions);
        game->SetOption(Opt::HazardChance, OptionValue::Integer(100));
        cycle->Start(false);
        // Every student right, until a hazard hits one of the two teams, which leaves it behind.
        while (runs.empty() || runs.back().HazardTeam == 0) {
            ASSERT_LT(game->CurrentIndex(), kQuestions) << "no hazard hit anyone";
            if (!runs.empty())
                RaceRunEnds();
            PlayOne();
        }
        const int hit = runs.back().HazardTeam;
        const int at = game->CurrentIndex();
        RaceRunEnds();
        const std::optional<GameState> kept = ReadActivityText(WriteActivityText(game->State())).Game;
        ASSERT_TRUE(kept);

        Make(kQuestions, Victory::AllQuestions);
        game->Replace(*kept);
        if (lateSignIn) {
            game->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::LateSignIn)));
            cycle->EnterPlay(false);
        }
        cycle->Start(false);
        ASSERT_EQ(game->CurrentIndex(), at + 1);
        // The team hit answers right and the other wrong: it leads again, where a hazard may find it, and is spared
        // for the four questions after its own.
        runs.clear();
        while (game->CurrentIndex() <= std::min(at + 4, kQuestions - 1)) {
            Key(ResponderKey::Right);
            for (int keypad = 1; keypad <= 4; ++keypad)
                Answer(keypad, (keypad <= 2) == (hit == 1) ? ResponderKey::Key1 : ResponderKey::Key2);
            Key(ResponderKey::Right);
            Key(ResponderKey::Right);
            ASSERT_FALSE(runs.empty());
            EXPECT_NE(runs.back().HazardTeam, hit) << "hit again at question " << game->CurrentIndex();
            RaceRunEnds();
        }
        EXPECT_EQ(runs.size(), 4U);
    }
}

TEST_F(RaceCycleTest, ARaceOverAllQuestionsEndsOnceAfterTheLast) {
    Make(3, Victory::AllQuestions);
    cycle->Start(false);
    for (int q = 1; q <= 3; ++q) {
        PlayOne();
        EXPECT_EQ(statistics, 0);
        RaceRunEnds();
    }
    EXPECT_EQ(statistics, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(game->State().Options.Mode(), GameMode::Recording);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].Laps, 0);
    EXPECT_EQ(runs[2].Laps, 2);
    EXPECT_EQ(runs[2].Questions, 3);
    // Every student right at once: the top speed each question, shown as mph + 50.
    EXPECT_EQ(game->State().Teams[0].Score, 300);
    EXPECT_EQ(runs[0].Cars[0].QuestionMph, 150);
    EXPECT_DOUBLE_EQ(runs[2].Cars[0].From, 2.0 / 3);
    EXPECT_DOUBLE_EQ(runs[2].Cars[0].To, 1.0);
    // Nothing after the end moves it again.
    Key(ResponderKey::Right);
    time.Advance(10000);
    EXPECT_EQ(statistics, 1);
}

TEST_F(RaceCycleTest, ADistanceRaceEndsWithTheQuestionAfterTheDistanceIsReached) {
    Make(6, Victory::Distance, 150);
    cycle->Start(false);
    for (int q = 1; q <= 3; ++q) {
        PlayOne();
        RaceRunEnds();
    }
    EXPECT_EQ(statistics, 1);
    EXPECT_EQ(runs.size(), 3u);
    EXPECT_EQ(game->State().Teams[0].Score, 300);
}

TEST_F(RaceCycleTest, ATeamThatGetsEverythingWrongStillMovesAndRanksAreKept) {
    Make(3, Victory::AllQuestions);
    cycle->Start(false);
    Key(ResponderKey::Right);
    Answer(1, ResponderKey::Key1);
    Answer(2, ResponderKey::Key1);
    Answer(3, ResponderKey::Key2);  // wrong: stored with a negative time
    Answer(4, ResponderKey::Key0);  // digit 0 is no answer
    EXPECT_EQ(game->Current()->ResponseOf(4).Answer, 0);
    EXPECT_LE(game->Current()->ResponseOf(3).Time, 0);
    Key(ResponderKey::Right);
    Key(ResponderKey::Right);
    EXPECT_EQ(game->State().Teams[1].Score, kLeastSpeed);
    EXPECT_EQ(std::get<RacePlay>(game->State().Play).Ranks, (std::vector<std::vector<int>>{{1}, {2}}));
}

TEST_F(RaceCycleTest, TheRaceClockRunningOutDuringARunEndsTheRaceOnceAfterIt) {
    Make(5, Victory::TimeLimit, 1);
    cycle->Start(false);
    EXPECT_EQ(game->Option(Opt::SecondsLeft).ToInt(), 60);
    PlayOne();
    time.Advance(61000);  // the clock runs out while the cars race
    EXPECT_EQ(statistics, 0);
    RaceRunEnds();
    EXPECT_EQ(statistics, 1);
    EXPECT_FALSE(frameUnderStatistics) << "the class sees the end, not a question over it";
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(runs.size(), 1u);
    EXPECT_EQ(game->State().Teams[0].Score, 100);  // the question was scored once
    EXPECT_EQ(game->State().Options.Mode(), GameMode::Recording);
}

TEST_F(RaceCycleTest, TheRaceClockRunningOutDuringAQuestionScoresItAndEnds) {
    Make(5, Victory::TimeLimit, 1);
    cycle->Start(false);
    Key(ResponderKey::Right);
    Answer(1, ResponderKey::Key1);
    time.Advance(60000);
    ASSERT_EQ(runs.size(), 1u);
    RaceRunEnds();
    EXPECT_EQ(statistics, 1);
    time.Advance(60000);
    EXPECT_EQ(statistics, 1);
}

// The race clock reached 0 in the next question's Get Ready: the race ran a lap and scored a question nobody was asked,
// and the header named it.
TEST_F(RaceCycleTest, TheRaceClockRunningOutBeforeAQuestionIsAskedEndsAtTheOneBefore) {
    for (const RaceCycle::Step step : {RaceCycle::GetReady, RaceCycle::GetSet, RaceCycle::Answering}) {
        SCOPED_TRACE(step);
        Make(5, Victory::TimeLimit, 1);
        runs.clear();
        statistics = 0;
        cycle->Start(false);
        PlayOne();
        RaceRunEnds();
        game->SetOption(Opt::AnswersOneByOne, OptionValue::Boolean(true));
        ASSERT_EQ(header, u"Question 2 of 5"_qs);
        while (cycle->State() != step)
            Key(ResponderKey::Right);
        time.Advance(60000);
        EXPECT_EQ(game->State().Options.Mode(), GameMode::Recording);
        const bool asked = step == RaceCycle::Answering;
        EXPECT_EQ(runs.size(), asked ? 2u : 1u);
        if (asked)
            RaceRunEnds();
        EXPECT_EQ(statistics, 1);
        EXPECT_EQ(game->State().Teams[1].Score, asked ? 125 : 100) << "the second question scores only if asked";
        EXPECT_EQ(header, asked ? u"Question 2 of 5"_qs : u"Question 1 of 5"_qs);
        EXPECT_FALSE(frameShown) << "the class sees the end, not the question it was not asked";
        const auto& ranks = std::get<RacePlay>(game->State().Play).Ranks[0];
        EXPECT_EQ(std::ranges::count_if(ranks, [](int rank) { return rank > 0; }), asked ? 2 : 1);
    }
}

// A race played on from a kept lesson, whose later places came with answers, reached its next place and ended there
// before asking it, by its clock or by the teacher's close: the answers it came with counted that place as asked, so
// the race ran a lap for it and its session and header named it. Where it came back to play, its answers stand.
TEST_F(RaceCycleTest, ARaceEndedBeforeAskingAPlaceThatCameWithAnswersEndsAtTheOneBefore) {
    for (const bool byTheClock : {true, false}) {
        SCOPED_TRACE(byTheClock ? "by the clock" : "closed");
        Make(5, Victory::TimeLimit, 1);
        {
            GameEdit edit = game->Edit(GamePart::Content);
            for (::PlayQuestion& question : edit->AsSequence()->Versions[0].Entries)
                for (int keypad = 1; keypad <= 4; ++keypad)
                    question.Responses[keypad - 1] = {.Answer = 1, .Time = 30};
            // Its answer shown then, too.
            edit->AsSequence()->Versions[0].Entries[1].Status = PanelStatus::CorrectMarked();
            edit->AsSequence()->Current = 1;
        }
        runs.clear();
        cycle->Start(false);
        cycle->EndAtLastAsked();
        EXPECT_EQ(header, u"Question 1 of 5"_qs);
        EXPECT_TRUE(game->State().AsSequence()->Versions[0].Entries[0].WasAnswered()) << "where it came back to play";
        PlayOne();
        RaceRunEnds();
        ASSERT_EQ(header, u"Question 2 of 5"_qs);
        const int score = game->State().Teams[1].Score;
        if (byTheClock)
            time.Advance(60000);
        else
            cycle->EndAtLastAsked();
        EXPECT_EQ(runs.size(), 1u) << "no lap for the place not asked";
        EXPECT_EQ(game->State().Teams[1].Score, score);
        EXPECT_EQ(header, u"Question 1 of 5"_qs);
        const ::PlayQuestion& unasked = game->State().AsSequence()->Versions[0].Entries[1];
        EXPECT_FALSE(unasked.WasAnswered() || unasked.Status == PanelStatus::CorrectMarked())
            << "the session would count the place not asked";
        EXPECT_TRUE(game->State().AsSequence()->Versions[0].Entries[2].WasAnswered()) << "no place past it is touched";
    }
}

// A receiver unplugged for 29 seconds in a timed question: the clock ran on and closed the question, and the students
// on it lost it. While any hold is taken both clocks stand, and the class on the other responders still answers.
TEST_F(RaceCycleTest, TheClocksStandWhileAnyHoldIsTakenAndTheClassStillAnswers) {
    Make(3, Victory::TimeLimit, 2);
    game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    questions_.Times = {3, 2, 10};
    cycle->Start(false);
    time.Advance(3000);
    ASSERT_EQ(cycle->State(), RaceCycle::Answering);
    time.Advance(2000);
    const int step = cycle->StepClock().Value();
    const int race = cycle->RaceClock().Value();
    cycle->HoldClocks(ClockHold::RespondersLost, true);
    cycle->HoldClocks(ClockHold::TeacherWindow, true);
    cycle->HoldClocks(ClockHold::TeacherWindow, false);
    EXPECT_TRUE(cycle->ClocksHeld()) << "the receiver is still lost";
    time.Advance(29000);
    EXPECT_EQ(cycle->State(), RaceCycle::Answering);
    EXPECT_EQ(cycle->StepClock().Value(), step);
    EXPECT_EQ(cycle->RaceClock().Value(), race);
    Answer(3, ResponderKey::Key1);
    EXPECT_TRUE(said.IsActed()) << testing::PrintToString(said);
    cycle->HoldClocks(ClockHold::RespondersLost, false);
    EXPECT_FALSE(cycle->ClocksHeld());
    EXPECT_EQ(locks.Holds(), 0);
    Answer(1, ResponderKey::Key1);  // the lost receiver's students answer once it is back
    EXPECT_EQ(game->Current()->ResponseOf(1).Answer, 1);
    time.Advance(7900);
    EXPECT_EQ(cycle->State(), RaceCycle::Answering) << "the question keeps the time it had when the receiver went";
    time.Advance(100);
    EXPECT_EQ(cycle->State(), RaceCycle::AnswerShown) << "and closes once that is up";
    EXPECT_EQ(cycle->RaceClock().Value(), race - 8);
}

TEST_F(RaceCycleTest, AnAdjustedTimeOfNothingLeavesTheClock) {
    Make(5, Victory::TimeLimit, 2);
    cycle->Start(false);
    time.Advance(10000);
    cycle->AdjustTime(0, 0);
    EXPECT_EQ(cycle->RaceClock().Value(), 110);
    cycle->AdjustTime(1, 30);
    EXPECT_EQ(cycle->RaceClock().Value(), 90);
    EXPECT_EQ(game->Option(Opt::SecondsLeft).ToInt(), 90);
}

// The time adjuster keeps the menu's lock once the menu has gone: both clocks stand, a student's answer is refused as
// locked by the teacher (not as though answering had closed), and the time given restarts the race clock.
TEST_F(RaceCycleTest, UnderTheTimeAdjusterTheClocksStandAndTheClassIsToldTheTeacherLocksIt) {
    Make(3, Victory::TimeLimit, 2);
    cycle->Start(false);
    Key(ResponderKey::Right);
    ASSERT_EQ(cycle->State(), RaceCycle::Answering);
    choice = 1;  // "Adjust Time Limit"
    Key(ResponderKey::Question);
    ASSERT_TRUE(cycle->AdjusterKey);
    const int step = cycle->StepClock().Value();
    const int race = cycle->RaceClock().Value();
    time.Advance(30000);
    EXPECT_EQ(cycle->State(), RaceCycle::Answering);
    EXPECT_EQ(cycle->StepClock().Value(), step);
    EXPECT_EQ(cycle->RaceClock().Value(), race);
    Answer(1, ResponderKey::Key1);
    EXPECT_EQ(said, PressResult::Refused(u"the teacher's window over the race locks the answers"_qs));
    EXPECT_EQ(game->Current()->ResponseOf(1).Answer, 0);
    cycle->AdjustTime(0, 45);
    EXPECT_FALSE(cycle->AdjusterKey);
    EXPECT_EQ(locks.Holds(), 0);
    Answer(1, ResponderKey::Key1);
    EXPECT_TRUE(said.IsActed()) << testing::PrintToString(said);
    time.Advance(5000);
    EXPECT_EQ(cycle->RaceClock().Value(), 40);
}

// A question with no answers to choose from takes no key, yet the class was asked "Answer now!" under a green light,
// the speed of a right answer ticked down, and the teacher who went on was asked whether to give more time to a class
// that could not answer. The class is told to wait instead, as its devices are, until a question with answers opens.
TEST_F(RaceCycleTest, AQuestionWithNothingToChooseFromTellsTheClassToWaitAndAsksNoMoreTime) {
    Make(2, Victory::AllQuestions);
    questions_.FreeResponse = {4};  // the first question: none to choose from
    int asked = 0;
    giveMoreTime = [&asked] { return ++asked, false; };
    cycle->Start(false);
    EXPECT_EQ(step, u"Get Ready . . ."_qs);
    Key(ResponderKey::Right);
    ASSERT_EQ(cycle->State(), RaceCycle::Answering);
    EXPECT_EQ(step, u"Please wait"_qs);
    EXPECT_FALSE(light) << "the light stays red";
    EXPECT_EQ(notice, NoAnswersToChooseFrom());
    time.Advance(3000);
    EXPECT_EQ(speed, 0) << "a speed shown for an answer nobody can give";
    Answer(1, ResponderKey::Key1);
    EXPECT_TRUE(said.IsRefused());
    Key(ResponderKey::Right);
    EXPECT_EQ(cycle->State(), RaceCycle::AnswerShown);
    EXPECT_EQ(asked, 0) << "asked to give more time";
    EXPECT_TRUE(notice.isEmpty()) << "told to wait once the answer shows";
    Key(ResponderKey::Right);
    RaceRunEnds();

    ASSERT_EQ(game->State().AsSequence()->Current, 2);
    EXPECT_TRUE(notice.isEmpty()) << "told to wait while the next question is read";
    Key(ResponderKey::Right);
    ASSERT_EQ(cycle->State(), RaceCycle::Answering);
    EXPECT_EQ(step, u"Answer now!"_qs);
    EXPECT_TRUE(light);
    EXPECT_TRUE(notice.isEmpty());
    time.Advance(3000);
    EXPECT_GT(speed, 0);
    Key(ResponderKey::Right);
    EXPECT_EQ(asked, 1) << "a class that could answer and did not is still asked about";
}

// A free-response question is shown without its one choice, the answer expected, and the race takes only its key: the
// class saw nothing that told which key that was, and a student who pressed 2 was refused in the log alone.
TEST_F(RaceCycleTest, AFreeResponseQuestionTellsTheClassTheOneKeyThatAnswersIt) {
    for (const auto& [labels, told] : {std::pair{DisplayLabelStyle::Number, "Press 1 to answer."},
                                       std::pair{DisplayLabelStyle::Letter, "Press A to answer."}}) {
        SCOPED_TRACE(told);
        Make(2, Victory::AllQuestions);
        game->SetOption(Opt::AnswerPrefix, OptionValue::Integer(static_cast<int>(labels)));
        questions_.FreeResponse = questions_.OneChoice = {4};
        cycle->Start(false);
        EXPECT_TRUE(notice.isEmpty()) << "told before the question opens";
        Key(ResponderKey::Right);
        ASSERT_EQ(cycle->State(), RaceCycle::Answering);
        EXPECT_EQ(step, u"Answer now!"_qs);
        EXPECT_EQ(notice, QString::fromLatin1(told));
        Answer(1, ResponderKey::Key2);
        EXPECT_TRUE(said.IsRefused());
        Answer(1, ResponderKey::Key1);
        EXPECT_TRUE(said.IsActed()) << testing::PrintToString(said);
        Key(ResponderKey::Right);
        EXPECT_EQ(cycle->State(), RaceCycle::AnswerShown);
        EXPECT_TRUE(notice.isEmpty()) << "told once the answer shows";
        cycle->Stop();
    }
}

// The keyboard's keys that stand for no key of a remote, as Tab, reach the race too: they are refused with why and
// change nothing.
TEST_F(RaceCycleTest, AKeyOfTheKeyboardThatNoRemoteHasIsRefusedWithWhy) {
    Make(2, Victory::AllQuestions);
    cycle->Start(false);
    for (const RaceCycle::Step at : {RaceCycle::GetReady, RaceCycle::Answering}) {
        ASSERT_EQ(cycle->State(), at);
        said = cycle->TakePress(
            {.Keypad = 0, .Key = ResponderKey::Unknown, .Source = PressSource::Keyboard, .VirtualKey = 9});
        EXPECT_EQ(said, PressResult::Refused(u"a key of the keyboard that the race does not use"_qs));
        EXPECT_EQ(cycle->State(), at);
        Key(ResponderKey::Right);
    }
}

TEST_F(RaceCycleTest, TheMenuFollowsTheRaceAndItsSideTripsUnlockTheGame) {
    Make(5, Victory::Distance, 300);
    game->SetOption(Opt::ScoringMethod, OptionValue::Integer(1));
    cycle->Start(false);
    Key(ResponderKey::Question);
    QStringList captions;
    for (const RaceMenuItem& item : menu)
        if (item.LeftOut.isEmpty())
            captions << item.Caption;
    EXPECT_EQ(captions.join(u'|'),
              u"Responders Stay Lit|Late Student Signin|Open Volume Controls|View "
              "Statistics|Wand Guide|End Race|Close"_qs);
    const auto place = [this](const QString& caption) {
        return static_cast<int>(std::ranges::find(menu, caption, &RaceMenuItem::Caption) - menu.begin()) + 1;
    };
    for (const QString& item : {u"Open Volume Controls"_qs, u"View Statistics"_qs, u"Wand Guide"_qs}) {
        choice = place(item);
        Key(ResponderKey::Question);
        EXPECT_FALSE(game->Option(Opt::GameLock).IsSet()) << item.toStdString();
    }
    choice = place(u"Late Student Signin"_qs);
    Key(ResponderKey::Question);
    EXPECT_EQ(game->State().Options.Mode(), GameMode::LateSignIn);
    EXPECT_EQ(closes, 1);
}

// The keys shifted with the options, so that 6 was View Statistics in a race against the clock and the Wand Guide in
// one over a distance: a teacher's habit opened the wrong window.
TEST_F(RaceCycleTest, EachItemOfTheMenuKeepsItsKeyWhateverTheOptionsLeaveOut) {
    const std::map<QString, ResponderKey> keys{{u"Adjust Time Limit"_qs, ResponderKey::Key1},
                                               {u"Adjust Reading Speed"_qs, ResponderKey::Key2},
                                               {u"Responders Stay Lit"_qs, ResponderKey::Key3},
                                               {u"Late Student Signin"_qs, ResponderKey::Key4},
                                               {u"Open Volume Controls"_qs, ResponderKey::Key5},
                                               {u"View Statistics"_qs, ResponderKey::Key6},
                                               {u"Wand Guide"_qs, ResponderKey::Key7},
                                               {u"End Race"_qs, ResponderKey::Key8},
                                               {u"Close"_qs, ResponderKey::Question}};
    for (const Victory victory : {Victory::TimeLimit, Victory::Distance})
        for (const int scoring : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "victory " << int(victory) << ", scoring " << scoring);
            Make(5, victory, 300);
            game->SetOption(Opt::ScoringMethod, OptionValue::Integer(scoring));
            cycle->Start(false);
            Key(ResponderKey::Question);
            const std::vector<QMenuItem> shown = KeyedMenu(menu);
            ASSERT_EQ(shown.size(), keys.size());
            std::size_t offered = 0;
            for (const QMenuItem& item : shown) {
                EXPECT_EQ(item.Key, keys.at(item.Caption)) << item.Caption.toStdString();
                offered += item.LeftOut.isEmpty() ? 1 : 0;
            }
            EXPECT_EQ(offered, 7u + (victory == Victory::TimeLimit) + (scoring == 0));
        }
}

TEST_F(RaceCycleTest, EverySideWindowOfTheMenuHandsTheLocksBackAsItFoundThemAndTheRaceStandsBeneathIt) {
    Make(5, Victory::Distance, 300);
    game->SetOption(Opt::ScoringMethod, OptionValue::Integer(1));
    cycle->Start(false);
    const auto lockState = [this] {
        return std::pair(game->Option(Opt::RemoteLock) == true, game->Option(Opt::GameLock) == true);
    };
    // The teacher's keys that reach the race while a side window stands, as a press on the guide did.
    inSideWindow = [this] {
        EXPECT_EQ(game->Option(Opt::GameLock) == true, true) << "the race stands still beneath its side window";
        Key(ResponderKey::Enter);
        Key(ResponderKey::Right);
    };
    for (const bool answering : {false, true}) {
        if (answering)
            Key(ResponderKey::Right);
        const RaceCycle::Step step = answering ? RaceCycle::Answering : RaceCycle::GetReady;
        ASSERT_EQ(cycle->State(), step);
        const auto found = lockState();
        for (int item : {3, 4, 5}) {  // volume, statistics, guide
            SCOPED_TRACE(item);
            choice = item;
            Key(ResponderKey::Question);
            EXPECT_EQ(lockState(), found);
            EXPECT_EQ(cycle->State(), step);
        }
        // Closing the race from the menu and thinking better of it at the save question hands it back too.
        choice = 6;
        Key(ResponderKey::Question);
        EXPECT_EQ(lockState(), found);
    }
    EXPECT_EQ(locks.Holds(), 0);
}

// The race locks the class while the teacher is asked whether it is to have more time, as under the teacher menu;
// given more, the question is open again.
TEST_F(RaceCycleTest, TheClassWaitsWhileTheTeacherIsAskedForMoreTimeAndAnswersOnceGivenIt) {
    Make(3, Victory::AllQuestions);
    cycle->Start(false);
    Key(ResponderKey::Right);
    ASSERT_EQ(cycle->State(), RaceCycle::Answering);
    Answer(1, ResponderKey::Key1);
    bool stoodStill = false;
    giveMoreTime = [&] {
        stoodStill = game->Option(Opt::GameLock) == true && game->Option(Opt::RemoteLock) == true;
        Answer(2, ResponderKey::Key1);
        EXPECT_EQ(said, PressResult::Refused(u"the teacher's window over the race locks the answers"_qs));
        return true;
    };
    Key(ResponderKey::Right);  // one of four has answered
    EXPECT_TRUE(stoodStill);
    EXPECT_EQ(game->Current()->ResponseOf(2).Answer, 0);
    EXPECT_FALSE(game->Option(Opt::GameLock).IsSet());
    EXPECT_FALSE(game->Option(Opt::RemoteLock).IsSet());
    // More time: still open, and the next Enter shows the answer.
    Answer(2, ResponderKey::Key1);
    Answer(4, ResponderKey::Key1);
    EXPECT_EQ(game->Current()->ResponseOf(2).Answer, 1);
    EXPECT_EQ(game->Current()->ResponseOf(4).Answer, 1);
    EXPECT_EQ(locks.Holds(), 0);
}

// A question the teacher closed with Down, to show how the class answered, and then ended with few answers in: the
// more time he gives is time to answer, where the class stood locked out with every device saying "Get Ready!".
TEST_F(RaceCycleTest, MoreTimeGivenToAQuestionClosedToShowItsSharesOpensItAgain) {
    Make(3, Victory::AllQuestions);
    cycle->Start(false);
    Key(ResponderKey::Right);
    Answer(1, ResponderKey::Key1);
    Key(ResponderKey::Down);
    ASSERT_EQ(cycle->State(), RaceCycle::Closed);
    ASSERT_FALSE(cycle->TakesAnswers());
    giveMoreTime = [] { return true; };
    Key(ResponderKey::Enter);  // one of four has answered
    EXPECT_EQ(cycle->State(), RaceCycle::Answering);
    EXPECT_TRUE(cycle->TakesAnswers());
    EXPECT_EQ(serverSteps.back(), ServerStep::BeginQuestion) << "the devices ask for the answers again";
    EXPECT_EQ(step, u"Answer now!"_qs);
    Answer(2, ResponderKey::Key1);
    EXPECT_TRUE(said.IsActed()) << testing::PrintToString(said);
    EXPECT_EQ(game->Current()->ResponseOf(2).Answer, 1);
    EXPECT_EQ(locks.Holds(), 0);
}

// The devices heard that a question had ended only as its answer showed, so that they asked for answers while the
// race took none; and before the question of more time, so that given more they no longer asked for the answers it
// took.
TEST_F(RaceCycleTest, TheDevicesAreToldThatAQuestionHasEndedOnlyOnceItTakesNoMoreAnswers) {
    Make(3, Victory::AllQuestions);
    cycle->Start(false);
    Key(ResponderKey::Right);  // answering
    Key(ResponderKey::Down);   // closed
    EXPECT_EQ(serverSteps, (std::vector{ServerStep::NewQuestion, ServerStep::BeginQuestion, ServerStep::EndQuestion}));
    EXPECT_FALSE(cycle->TakesAnswers());
    Key(ResponderKey::Up);  // open again
    EXPECT_EQ(serverSteps.back(), ServerStep::BeginQuestion);
    EXPECT_TRUE(cycle->TakesAnswers());

    std::optional<std::vector<ServerStep>> toldWhileAsked;
    for (const bool more : {true, false}) {
        SCOPED_TRACE(more ? "more time given" : "no more time");
        serverSteps.clear();
        giveMoreTime = [&, more] {
            toldWhileAsked = serverSteps;
            return more;
        };
        Key(ResponderKey::Right);  // nobody has answered
        EXPECT_EQ(toldWhileAsked, std::vector<ServerStep>{}) << "the class may still answer behind the box";
        EXPECT_EQ(serverSteps, more ? std::vector<ServerStep>{} : std::vector{ServerStep::EndQuestion});
        EXPECT_EQ(cycle->TakesAnswers(), more);
        if (more) {
            Key(ResponderKey::Right);  // on to the next question, after the run
            EXPECT_EQ(serverSteps, std::vector{ServerStep::EndQuestion})
                << "no device asks for answers as the cars run";
            EXPECT_FALSE(cycle->TakesAnswers());
            RaceRunEnds();
            ASSERT_EQ(cycle->State(), RaceCycle::GetReady);
            Key(ResponderKey::Right);
        }
    }
}

// Given more time, the question stayed open as the teacher's Enter showed its correct answer, until his Right: a
// student could answer once the class had seen the answer, and the devices went on asking for it. Showing the answer
// closes the question now, as it does where no more time was given.
TEST_F(RaceCycleTest, AQuestionGivenMoreTimeClosesAsItsAnswerShows) {
    Make(3, Victory::AllQuestions);
    cycle->Start(false);
    Key(ResponderKey::Right);
    Answer(1, ResponderKey::Key1);
    giveMoreTime = [] { return true; };
    Key(ResponderKey::Right);  // one of four has answered
    ASSERT_TRUE(cycle->GivenMoreTime());
    EXPECT_EQ(cycle->PlaceStillOpen(), 1) << "its answers so far are no result yet";
    EXPECT_EQ(cycle->MarkedAnswer(), 0);
    Answer(2, ResponderKey::Key1);
    EXPECT_TRUE(said.IsActed()) << testing::PrintToString(said);
    serverSteps.clear();
    time.Advance(3000);
    const int counted = cycle->StepClock().ElapsedTime();
    EXPECT_GT(counted, 0) << "the answering clock goes on counting while the class has more time";

    Key(ResponderKey::Enter);  // the answer shows
    EXPECT_TRUE(said.IsActed()) << testing::PrintToString(said);
    EXPECT_EQ(cycle->MarkedAnswer(), 1);
    EXPECT_FALSE(cycle->TakesAnswers());
    EXPECT_FALSE(cycle->GivenMoreTime());
    EXPECT_EQ(cycle->PlaceStillOpen(), 0);
    EXPECT_EQ(serverSteps, std::vector{ServerStep::EndQuestion}) << "the devices stop asking for answers";
    EXPECT_FALSE(light);
    Answer(3, ResponderKey::Key1);
    EXPECT_EQ(said, PressResult::Refused(u"answering is closed"_qs));
    EXPECT_EQ(game->Current()->ResponseOf(3).Answer, 0);
    time.Advance(3000);
    EXPECT_EQ(cycle->StepClock().ElapsedTime(), counted) << "the answer time stands once the answer shows";

    Key(ResponderKey::Right);  // the cars run
    EXPECT_EQ(serverSteps, std::vector{ServerStep::EndQuestion}) << "told once";
    ASSERT_EQ(runs.size(), 1U);
    RaceRunEnds();
    EXPECT_EQ(cycle->State(), RaceCycle::GetReady);
    EXPECT_EQ(locks.Holds(), 0);
}

// Given more time, the class answers again; but the teacher's Down turned the status bar to the answers' shares, and
// the bars over the question, while it could still answer, and his Up or Down stood the answer clock for the rest of
// the question. Down now closes answering first, as it does while the class answers, and Up, with no face to turn back
// to, does nothing and says why.
TEST_F(RaceCycleTest, GivenMoreTimeTheSharesShowOnlyOnceAnsweringHasClosed) {
    Make(3, Victory::AllQuestions);
    cycle->Start(false);
    Key(ResponderKey::Right);
    Answer(1, ResponderKey::Key1);
    giveMoreTime = [] { return true; };
    Key(ResponderKey::Right);  // one of four has answered
    ASSERT_TRUE(cycle->GivenMoreTime());
    const int opened = cycle->StepClock().ElapsedTime();
    Key(ResponderKey::Up);
    EXPECT_EQ(said, PressResult::Refused(u"the key has no use in this step"_qs));
    time.Advance(4000);
    EXPECT_GE(cycle->StepClock().ElapsedTime(), opened + 40) << "the answer clock runs while the class has more time";
    EXPECT_TRUE(turns.empty());

    serverSteps.clear();
    Key(ResponderKey::Down);
    EXPECT_TRUE(said.IsActed()) << testing::PrintToString(said);
    EXPECT_EQ(turns, std::vector<bool>{true});
    EXPECT_EQ(cycle->State(), RaceCycle::Closed);
    EXPECT_FALSE(cycle->GivenMoreTime());
    EXPECT_EQ(serverSteps, std::vector{ServerStep::EndQuestion}) << "the devices stop asking for answers";
    Answer(2, ResponderKey::Key1);
    EXPECT_EQ(said, PressResult::Refused(u"answering is closed"_qs));
    EXPECT_EQ(game->Current()->ResponseOf(2).Answer, 0);
    // From the shares the teacher shows the answer, asked again whether the class is to have more time.
    int asked = 0;
    giveMoreTime = [&asked] { return ++asked, false; };
    Key(ResponderKey::Enter);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(cycle->MarkedAnswer(), 1);
    EXPECT_EQ(locks.Holds(), 0);
}

// The teacher's Upper Left puts the caution flag on the screen at once, and the run waves it and takes it down; a
// second press before it is refused with why.
TEST_F(RaceCycleTest, UpperLeftSetsTheCautionOfThisQuestionsRunOnce) {
    Make(5, Victory::Distance, 300);
    cycle->Start(false);
    Key(ResponderKey::UpperLeft);
    EXPECT_EQ(said, PressResult::Acted());
    EXPECT_EQ(cautions, std::vector<bool>{true});
    Key(ResponderKey::UpperLeft);
    EXPECT_EQ(said, PressResult::Refused(u"the caution flag is set for this question's run already"_qs));
    EXPECT_EQ(cautions, std::vector<bool>{true});
    PlayOne();
    ASSERT_FALSE(runs.empty());
    EXPECT_TRUE(runs.back().Caution);
    RaceRunEnds();
    EXPECT_EQ(cautions, (std::vector<bool>{true, false}));
}

TEST_F(RaceCycleTest, AQuestionReviewedAfterTheRaceEndsWithTheNextTeacherKeyBackAtTheLastAsked) {
    Make(2, Victory::AllQuestions);
    std::vector<PanelStatus> shown;
    RaceCycle::Calls calls;
    calls.ShowQuestion = [&shown](PanelStatus status) { shown.push_back(status); };
    // The question results open question 1 for review the first time the statistics are shown.
    calls.ShowStatistics = [this] {
        if (++statistics == 1)
            cycle->ShowSpecificQuestion(1);
        return statistics == 1;
    };
    calls.Close = [this] { ++closes; };
    calls.ShowQuestionCount = [this](const QString& text) { header = text; };
    cycle = std::make_unique<RaceCycle>(RaceCycle::Services{*game, time, questions_, random, locks}, std::move(calls));
    cycle->Start(false);
    for (int key = 0; key < 6; ++key)  // two questions: answers, answer shown, the run (no scene here) and on
        Key(ResponderKey::Right);
    EXPECT_EQ(statistics, 1);
    EXPECT_EQ(header, u"Question 1 of 2"_qs) << "the question looked back on";
    EXPECT_EQ(closes, 0) << "a review keeps the screen";
    EXPECT_EQ(shown.back(), PanelStatus::CorrectMarked()) << "the question with its correct answer";
    Key(ResponderKey::Enter);
    EXPECT_EQ(header, u"Question 2 of 2"_qs) << "the last question asked";
    EXPECT_EQ(game->CurrentIndex(), 2);
    time.Advance(50);
    EXPECT_EQ(statistics, 2);
    EXPECT_EQ(closes, 1);
}

// The teacher ended his look back at a question with a key, and opened his menu in the moment before the race ended,
// and from it the volume controls: the race ended beneath them, opening its statistics and asking whether to keep the
// session while the teacher could not see it. It ends once his window has gone.
TEST_F(RaceCycleTest, ALookBackEndedBeneathTheTeachersWindowEndsTheRaceOnceTheWindowHasGone) {
    Make(2, Victory::AllQuestions);
    RaceCycle::Calls calls;
    calls.ShowStatistics = [this] {
        if (++statistics == 1)
            cycle->ShowSpecificQuestion(1);
        return statistics == 1;
    };
    calls.Close = [this] { ++closes; };
    cycle = std::make_unique<RaceCycle>(RaceCycle::Services{*game, time, questions_, random, locks}, std::move(calls));
    cycle->Start(false);
    for (int key = 0; key < 6; ++key)
        Key(ResponderKey::Right);
    ASSERT_EQ(statistics, 1);
    Key(ResponderKey::Enter);
    cycle->HoldClocks(ClockHold::TeacherWindow, true);
    time.Advance(5000);
    EXPECT_EQ(statistics, 1) << "nothing ends beneath the window";
    EXPECT_EQ(closes, 0);
    cycle->HoldClocks(ClockHold::TeacherWindow, false);
    time.RunDue();
    EXPECT_EQ(statistics, 2);
    EXPECT_EQ(closes, 1);
}

// A race played on from a kept lesson, whose later places came with answers, ended at its second place of four and was
// closed while the teacher looked back at a question from its results: the session was kept from the place looked
// back on, naming places never asked (the fourth, which the results list by the answers it came with) or leaving out
// those asked after the one looked back on (the first). It is kept from where the race ended.
TEST_F(RaceCycleTest, ARaceClosedWhileLookingBackKeepsItsSessionFromWhereItEnded) {
    for (const int lookedAt : {1, 4}) {
        SCOPED_TRACE(lookedAt);
        Make(4, Victory::TimeLimit, 1);
        RaceCycle::Calls calls;
        calls.RunRace = [this](const RaceRun&, std::function<void()> done) { pending = std::move(done); };
        calls.ShowQuestionCount = [this](const QString& text) { header = text; };
        // The question results open a question for review as the race ends, and stay open.
        calls.ShowStatistics = [this, lookedAt] {
            cycle->ShowSpecificQuestion(lookedAt);
            return true;
        };
        cycle =
            std::make_unique<RaceCycle>(RaceCycle::Services{*game, time, questions_, random, locks}, std::move(calls));
        {
            GameEdit edit = game->Edit(GamePart::Content);
            for (const int place : {3, 4})
                edit->AsSequence()->Versions[0].Entries[place - 1].Responses[0] = {.Answer = 1, .Time = 30};
        }
        cycle->Start(false);
        PlayOne();
        RaceRunEnds();
        PlayOne();
        RaceRunEnds();
        // The clock runs out at the third question's Get Ready: the race ends at the second.
        time.Advance(60000);
        ASSERT_EQ(game->State().Options.Mode(), GameMode::Recording);
        ASSERT_EQ(game->CurrentIndex(), lookedAt);
        cycle->EndAtLastAsked();
        EXPECT_EQ(game->CurrentIndex(), 3) << "the session is kept up to the place the race stands at";
        EXPECT_EQ(header, u"Question 2 of 4"_qs);
    }
}

// The cars of a question ran while the teacher was asked whether to keep the race. Their run ended beneath the box
// and the race went on to the next question there, one that had come with answers from the kept lesson, so that the
// session kept as the close went through named a question nobody had been shown. The race waits for the window: it
// goes on once the window has gone, and a close that goes through ends it where the run left it.
TEST_F(RaceCycleTest, ARunThatEndsBeneathTheTeachersWindowGoesOnOnlyOnceTheWindowHasGone) {
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed);
        Make(3, Victory::AllQuestions);
        {
            GameEdit edit = game->Edit(GamePart::Content);
            for (PlayQuestion& place : edit->AsSequence()->Versions[0].Entries)
                place.Responses[0] = {.Answer = 1, .Time = 30};
        }
        cycle->Start(false);
        PlayOne();
        cycle->HoldClocks(ClockHold::TeacherWindow, true);
        RaceRunEnds();
        time.RunDue();
        EXPECT_EQ(game->CurrentIndex(), 1) << "nothing moves on beneath the window";
        EXPECT_EQ(statistics, 0);
        if (closed) {
            // As the close does: No to keeping the race records it, and the close goes through.
            game->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
            cycle->EndAtLastAsked();
            cycle->HoldClocks(ClockHold::TeacherWindow, false);
            cycle->EndPlay();
            cycle->Stop();
            time.RunDue();
            EXPECT_EQ(game->CurrentIndex(), 1);
            EXPECT_EQ(cycle->QuestionsAsked(), 1);
            EXPECT_EQ(header, u"Question 1 of 3"_qs);
        } else {
            cycle->HoldClocks(ClockHold::TeacherWindow, false);
            EXPECT_EQ(game->CurrentIndex(), 1) << "the race goes on from the event loop, once the caller is done";
            time.RunDue();
            EXPECT_EQ(game->CurrentIndex(), 2);
            EXPECT_EQ(cycle->State(), RaceCycle::GetReady);
            EXPECT_FALSE(cycle->CarsDriving());
            EXPECT_EQ(cycle->QuestionsAsked(), 1);
        }
    }
}

// A run that ends while the receiver is lost left the class's screen empty, the race waiting for the receiver and the
// teacher's keys refused as if the cars still ran. Lost responders hold the clocks alone: the next question comes up
// and its clocks stand until they are back. Beneath a teacher's window too, the run waits for the window only.
TEST_F(RaceCycleTest, ARunThatEndsWhileTheReceiverIsLostGoesOnToTheNextQuestionWhoseClocksStand) {
    Make(3, Victory::AllQuestions);
    game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    questions_.Times = {3, 2, 10};
    cycle->Start(false);
    PlayOne();
    cycle->HoldClocks(ClockHold::RespondersLost, true);
    RaceRunEnds();
    time.RunDue();
    EXPECT_EQ(game->CurrentIndex(), 2);
    EXPECT_EQ(cycle->State(), RaceCycle::GetReady);
    EXPECT_FALSE(cycle->CarsDriving());
    Key(ResponderKey::Right);
    EXPECT_TRUE(said.IsActed()) << "the teacher at the keyboard goes on: " << testing::PrintToString(said);
    const RaceCycle::Step shown = cycle->State();
    time.Advance(60'000);
    EXPECT_EQ(cycle->State(), shown) << "no step goes on by itself while the receiver is lost";
    cycle->HoldClocks(ClockHold::RespondersLost, false);
    time.Advance(60'000);
    EXPECT_NE(cycle->State(), shown) << "and it goes on by itself once the receiver is back";

    // Beneath the teacher's window as well as the lost receiver, the run goes on once the window has gone.
    for (int step = 0; step < 5 && cycle->State() != RaceCycle::AnswerShown; ++step)
        Key(ResponderKey::Right);
    ASSERT_EQ(cycle->State(), RaceCycle::AnswerShown);
    cycle->HoldClocks(ClockHold::RespondersLost, true);
    cycle->HoldClocks(ClockHold::TeacherWindow, true);
    Key(ResponderKey::Right);
    RaceRunEnds();
    time.RunDue();
    EXPECT_EQ(game->CurrentIndex(), 2) << "nothing moves on beneath the window";
    cycle->HoldClocks(ClockHold::TeacherWindow, false);
    time.RunDue();
    EXPECT_EQ(game->CurrentIndex(), 3);
    EXPECT_EQ(cycle->State(), RaceCycle::GetReady);
    EXPECT_TRUE(cycle->ClocksHeld()) << "the receiver is still lost";
}

// A race over while its cars ran (its time up, or recorded by a close) stays at the place it ended at: it does not
// stand at a next question that nobody was shown.
TEST_F(RaceCycleTest, ARaceOverWhileItsCarsRanStaysAtThePlaceItEndedAt) {
    Make(3, Victory::AllQuestions);
    cycle->Start(false);
    PlayOne();
    game->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
    RaceRunEnds();
    EXPECT_EQ(game->CurrentIndex(), 1);
    EXPECT_EQ(statistics, 1);
    EXPECT_EQ(cycle->QuestionsAsked(), 1);
}

// A race played on from a kept lesson whose places all hold answers counts as asked what it asked, in order: the place
// it came back to, with the answers given there, and each place once its answering opens, but not a place moved on to
// by the answers it came with, which are nobody's. A look back on a question once the race is over counts what the race
// had asked; a stored session reviewed was asked whole.
TEST_F(RaceCycleTest, ARacePlayedOnCountsTheQuestionsItAskedAndNotThoseThatCameWithAnswers) {
    Make(4, Victory::AllQuestions);
    {
        GameEdit edit = game->Edit(GamePart::Content);
        for (PlayQuestion& place : edit->AsSequence()->Versions[0].Entries)
            place.Responses[2] = {.Answer = 2, .Time = 30};
        edit->AsSequence()->Current = 2;
    }
    cycle->Start(false);
    EXPECT_EQ(cycle->QuestionsAsked(), 2) << "the place it came back to was answered there";
    EXPECT_EQ(cycle->PlaceStillOpen(), 2) << "and its answering has not closed";
    PlayOne();
    EXPECT_EQ(cycle->PlaceStillOpen(), 0) << "closed";
    RaceRunEnds();
    ASSERT_EQ(game->CurrentIndex(), 3);
    EXPECT_EQ(cycle->QuestionsAsked(), 2) << "the next place is only read";
    EXPECT_EQ(cycle->PlaceStillOpen(), 0) << "nor is it asked";
    EXPECT_EQ(game->Current()->ResponseOf(3).Answer, 0) << "the answer it came with is nobody's";
    Key(ResponderKey::Right);
    ASSERT_EQ(cycle->State(), RaceCycle::Answering);
    EXPECT_EQ(cycle->QuestionsAsked(), 3);
    EXPECT_EQ(cycle->PlaceStillOpen(), 3);
    game->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
    cycle->ShowSpecificQuestion(1);
    EXPECT_EQ(cycle->QuestionsAsked(), 3) << "looked back on, the race counts what it had asked";
    EXPECT_EQ(cycle->PlaceStillOpen(), 0) << "looked back on, nothing is open";

    Make(4, Victory::AllQuestions);
    game->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
    cycle->Start(true);
    EXPECT_EQ(cycle->QuestionsAsked(), 4) << "a stored session reviewed";
}

TEST_F(RaceCycleTest, ATimedQuestionWithNoAnswerLimitStillClosesByItself) {
    Make(2, Victory::AllQuestions);
    game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    questions_.Times = {3, 2, 0};
    cycle->Start(false);
    time.Advance(3000);
    ASSERT_EQ(cycle->State(), RaceCycle::Answering);
    EXPECT_EQ(cycle->StepClock().StartValue(), TimedAnswerSeconds(0) * 10);
    time.Advance(TimedAnswerSeconds(0) * 1000);
    EXPECT_EQ(cycle->State(), RaceCycle::AnswerShown);
}

TEST_F(RaceCycleTest, ATimedQuestionRunsItsStepsWithoutTheTeacher) {
    Make(2, Victory::AllQuestions);
    game->SetOption(Opt::TimedMode, OptionValue::Boolean(true));
    questions_.Times = {3, 2, 10};
    cycle->Start(false);
    EXPECT_EQ(cycle->State(), RaceCycle::GetReady);
    time.Advance(3000);
    EXPECT_EQ(cycle->State(), RaceCycle::Answering);
    Answer(1, ResponderKey::Key1);
    EXPECT_GT(game->Current()->ResponseOf(1).Time, 0);
    time.Advance(10000);
    EXPECT_EQ(cycle->State(), RaceCycle::AnswerShown);
    time.Advance(3000);
    EXPECT_EQ(runs.size(), 1u);
    RaceRunEnds();
    EXPECT_EQ(cycle->State(), RaceCycle::GetReady);
    EXPECT_EQ(game->CurrentIndex(), 2);
}

// The teacher's device offered what the race refused or read otherwise: it now asks the race which of the teacher's
// keys it takes, and what it says must be what the press then does, at every moment of a question and between them.
TEST_F(RaceCycleTest, WhatTheRaceSaysItTakesIsWhatItTakes) {
    struct Moment {
        const char* Name;
        std::function<void()> Reach;
    };
    const std::vector<Moment> moments{
        {"get ready", [] {}},
        {"answering", [this] { Key(ResponderKey::Right); }},
        {"closed",
         [this] {
             Key(ResponderKey::Right);
             Key(ResponderKey::Down);
         }},
        {"answer shown",
         [this] {
             Key(ResponderKey::Right);
             for (int keypad = 1; keypad <= 4; ++keypad)
                 Answer(keypad, ResponderKey::Key1);
             Key(ResponderKey::Right);
         }},
        {"caution set",
         [this] {
             Key(ResponderKey::Right);
             Key(ResponderKey::UpperLeft);
         }},
        {"cars running", [this] { PlayOne(); }},
    };
    for (const Moment& moment : moments) {
        for (const ResponderKey key : {ResponderKey::Right, ResponderKey::Enter, ResponderKey::Down, ResponderKey::Up,
                                       ResponderKey::Minus, ResponderKey::Slash, ResponderKey::UpperLeft,
                                       ResponderKey::Key1, ResponderKey::Clear, ResponderKey::Question}) {
            SCOPED_TRACE(std::string(moment.Name) + ", key " + std::to_string(static_cast<int>(key)));
            Make(3, Victory::AllQuestions);
            cycle->Start(false);
            moment.Reach();
            const QString refusal = cycle->TeacherKeyRefusal(key);
            Key(key);
            EXPECT_EQ(said.IsActed(), refusal.isEmpty()) << said.Reason().toStdString();
            if (!refusal.isEmpty()) {
                EXPECT_EQ(said.Reason(), refusal);
            }
        }
    }
    // Under the teacher menu the race takes none of the teacher's keys.
    Make(3, Victory::AllQuestions);
    cycle->Start(false);
    Key(ResponderKey::Right);
    inSideWindow = [this] { EXPECT_FALSE(cycle->TeacherKeyRefusal(ResponderKey::Right).isEmpty()); };
    const std::vector<RaceMenuItem> items = cycle->MenuItems();
    choice =
        static_cast<int>(std::ranges::find(items, u"View Statistics"_qs, &RaceMenuItem::Caption) - items.begin()) + 1;
    Key(ResponderKey::Question);
    EXPECT_EQ(statistics, 1);
}

// A race played on from a kept lesson whose later places came with answers left for a late sign-in at the next
// place's Get Ready: back from it, the race took that place for the one it came back to play, counted its answers as
// asked, and an end there named it in the session and the header. It comes back to ask it afresh.
TEST_F(RaceCycleTest, ALateSignInAtAPlaceThatCameWithAnswersComesBackToAskIt) {
    MakeKeptLesson();
    cycle->Start(false);
    PlayOne();
    RaceRunEnds();
    ASSERT_EQ(header, u"Question 2 of 5"_qs);
    choice = 4;  // "Late Student Signin", after the two adjusters and the lights
    Key(ResponderKey::Question);
    ASSERT_EQ(menu.at(3).Caption, u"Late Student Signin"_qs);
    ASSERT_EQ(game->State().Options.Mode(), GameMode::LateSignIn);
    const auto& entries = game->State().AsSequence()->Versions[0].Entries;
    EXPECT_EQ(entries[0].ResponseOf(1).Answer, 1) << "the question asked keeps its answers";
    EXPECT_FALSE(entries[1].WasAnswered()) << "the one not asked keeps none that came with it";
    EXPECT_TRUE(entries[2].WasAnswered()) << "no place past it is touched";

    ComeBackFromLateSignIn();
    ASSERT_EQ(cycle->State(), RaceCycle::GetReady);
    cycle->EndAtLastAsked();
    EXPECT_EQ(header, u"Question 1 of 5"_qs) << "ended before it was asked";
}

// While the question is read, Up and Down only scroll it: on a question that fits its panel they were said to act, and
// offered on the teacher's device, where nothing moved.
TEST_F(RaceCycleTest, UpAndDownWhileTheQuestionIsReadActOnlyWhereItScrollsThatWay) {
    Make(5, Victory::Distance, 300);
    cycle->Start(false);
    ASSERT_EQ(cycle->State(), RaceCycle::GetReady);
    for (const auto& [up, down] : {std::pair(false, true), std::pair(true, false), std::pair(false, false)}) {
        scrollsUp = up;
        scrollsDown = down;
        EXPECT_EQ(cycle->TeacherMenuOffers(ResponderKey::Up), up);
        EXPECT_EQ(cycle->TeacherMenuOffers(ResponderKey::Down), down);
        Key(ResponderKey::Up);
        EXPECT_EQ(said.IsActed(), up);
        ASSERT_EQ(cycle->State(), RaceCycle::GetReady);
    }
}

// A race that had ended, its session recorded, signed in a late student from its menu, and back from the sign-in it
// played on past its end: it asked the next question and recorded it into the session already stored.
TEST_F(RaceCycleTest, ARaceOverOffersNoLateSignIn) {
    MakeKeptLesson();
    cycle->Start(false);
    PlayOne();
    RaceRunEnds();
    cycle->EndPlay();
    ASSERT_TRUE(cycle->IsOver());
    choice = 4;  // "Late Student Signin"
    Key(ResponderKey::Question);
    ASSERT_EQ(menu.at(3).Caption, u"Late Student Signin"_qs);
    EXPECT_EQ(menu.at(3).LeftOut, u"the race is over"_qs);
    EXPECT_EQ(game->State().Options.Mode(), GameMode::Recording) << "the race stays at its end";
}

// The same race, its next place opened and nobody answering before the late sign-in: the question asked again takes
// only this game's answers, and back from the sign-in the race knows it asked it, with no answer to tell it so.
TEST_F(RaceCycleTest, AQuestionOpenedBeforeALateSignInStaysAskedThoughNobodyAnswered) {
    MakeKeptLesson();
    cycle->Start(false);
    PlayOne();
    RaceRunEnds();
    ASSERT_EQ(header, u"Question 2 of 5"_qs);
    EXPECT_FALSE(game->Current()->WasAnswered()) << "a session kept at its Get Ready does not name it";
    Key(ResponderKey::Right);
    ASSERT_EQ(cycle->State(), RaceCycle::Answering);
    choice = 4;  // "Late Student Signin"
    Key(ResponderKey::Question);
    ASSERT_EQ(game->State().Options.Mode(), GameMode::LateSignIn);

    ComeBackFromLateSignIn();
    ASSERT_EQ(cycle->State(), RaceCycle::Answering);
    EXPECT_EQ(cycle->QuestionsAsked(), 2);
    cycle->EndAtLastAsked();
    EXPECT_EQ(header, u"Question 2 of 5"_qs) << "it had been asked";
}

// A late sign-in chosen from the teacher's menu while the class answered brought the race back at the question's Get
// Ready, its answers hidden and answering closed until two more keys, and then the whole answer time again. The sign-in
// stands over the race as his other windows do: the race comes back answering, the answers given kept and the answer
// clock where it stood, and waits there for the teacher. One left while the question was only read is read again.
TEST_F(RaceCycleTest, BackFromALateSignInTheClassAnswersOnWithTheClockWhereItStood) {
    for (const bool timed : {false, true}) {
        SCOPED_TRACE(timed ? "timed" : "untimed");
        Make(3, Victory::AllQuestions);
        game->SetOption(Opt::TimedMode, OptionValue::Boolean(timed));
        cycle->Start(false);
        Key(ResponderKey::Right);
        ASSERT_EQ(cycle->State(), RaceCycle::Answering);
        Answer(1, ResponderKey::Key1);
        time.Advance(1000);
        ASSERT_EQ(cycle->State(), RaceCycle::Answering);
        const int clock = cycle->StepClock().Value();
        choice = 4;  // "Late Student Signin"
        Key(ResponderKey::Question);
        ASSERT_EQ(game->State().Options.Mode(), GameMode::LateSignIn);

        ComeBackFromLateSignIn();
        EXPECT_EQ(cycle->State(), RaceCycle::Answering);
        EXPECT_TRUE(cycle->TakesAnswers());
        EXPECT_EQ(game->Current()->AnswersShown, cycle->AnswerCount()) << "every answer on show";
        EXPECT_EQ(std::get<RacePlay>(game->State().Play).LeftForSignIn, RacePlay::LeftAnswering{})
            << "read once: a later start, as after a kill, finds the game as its file keeps it";
        EXPECT_EQ(game->Current()->ResponseOf(1).Answer, 1);
        EXPECT_EQ(cycle->StepClock().Value(), clock);
        time.Advance(3000);
        EXPECT_EQ(cycle->StepClock().Value(), clock) << "the clock waits for the teacher";
        Answer(2, ResponderKey::Key1);
        EXPECT_TRUE(said.IsActed()) << testing::PrintToString(said);
        Key(ResponderKey::Minus);
        time.Advance(500);
        EXPECT_NE(cycle->StepClock().Value(), clock) << "the clock runs on once the teacher goes on";
        EXPECT_EQ(locks.Holds(), 0);
    }

    // Left while the question is read, it is read again.
    Make(3, Victory::AllQuestions);
    cycle->Start(false);
    choice = 4;
    Key(ResponderKey::Question);
    ASSERT_EQ(game->State().Options.Mode(), GameMode::LateSignIn);
    ComeBackFromLateSignIn();
    EXPECT_EQ(cycle->State(), RaceCycle::GetReady);
}

// A student who leaves at a late sign-in chosen mid-question had answered it for his team: the run that scores it
// counts his answer for the team he answered for, as if he had stayed, and the next question no more. Here each team
// has one of its two right, the one who leaves among them.
TEST_F(RaceCycleTest, AStudentSignedOutMidQuestionCountsForHisTeamOnIt) {
    constexpr int kLeaving = 2;  // of team 1, with keypad 1
    Make(3, Victory::AllQuestions);
    cycle->Start(false);
    Key(ResponderKey::Right);
    ASSERT_EQ(cycle->State(), RaceCycle::Answering);
    Answer(1, ResponderKey::Key2);
    Answer(kLeaving, ResponderKey::Key1);
    Answer(3, ResponderKey::Key1);
    Answer(4, ResponderKey::Key2);
    choice = 4;  // "Late Student Signin"
    Key(ResponderKey::Question);
    ASSERT_EQ(game->State().Options.Mode(), GameMode::LateSignIn);
    {
        // As the set-up's Clear leaves him: signed out from his keypad, then off his team.
        GameEdit edit = game->Edit(GamePart::All);
        SeatAtKeypad(*edit, kLeaving, StudentId());
        edit->Teams.at(0).RemoveKeypad(kLeaving);
    }
    // Back from the sign-in, with a race of its own over the same game.
    game->SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::InPlay)));
    cycle->Stop();
    RaceCycle::Calls calls;
    calls.RunRace = [this](const RaceRun& run, std::function<void()> done) {
        runs.push_back(run);
        pending = std::move(done);
    };
    cycle = std::make_unique<RaceCycle>(RaceCycle::Services{*game, time, questions_, random, locks}, std::move(calls));
    cycle->EnterPlay(false);
    cycle->Start(false);
    ASSERT_EQ(cycle->State(), RaceCycle::Answering) << "back at the question the class was answering";
    Key(ResponderKey::Right);
    ASSERT_EQ(cycle->State(), RaceCycle::AnswerShown);
    Key(ResponderKey::Right);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].Cars.size(), 2u);
    EXPECT_EQ(runs[0].Cars[0].QuestionMph, runs[0].Cars[1].QuestionMph) << "his right answer was lost to his team";
    EXPECT_EQ(game->State().Teams[0].Score, game->State().Teams[1].Score);
}

}  // namespace
