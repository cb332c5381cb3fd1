/*
 * Scripts a six-question race as separate steps, so that a kill helper can stop it partway and
 * compare the resumed race with an uninterrupted one. KilledRace owns the game and the cycle that
 * drives it; RaceKillScript supplies the steps, the way to resume and finish, and the KeptRace
 * values to compare. Fixed answers and a fixed random seed make separate runs comparable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "game/board/board_fixture.h"
#include "game/flow/lock_keeper.h"
#include "game/race/race_cycle.h"
#include "game/race/race_rules.h"
#include "support/game_fixture.h"
#include "support/kill_at_random.h"

namespace {

constexpr int kQuestions = 6;

/// A race over six questions for two teams of two, driven by the teacher's keys, with no hazards.
struct KilledRace {
    KilledRace() {
        GameState state = BoardGameState(ActivityKind::Race, 2, 2);
        Sequence sequence;
        for (int q = 1; q <= kQuestions; ++q)
            sequence.Versions[0].Entries.push_back(::PlayQuestion{.Id = QuestionId(q * 4)});  // correct answer 1
        state.Content = sequence;
        state.Play = RacePlay{};
        state.Options.Set(Opt::VictoryCondition, OptionValue::Integer(int(Victory::AllQuestions)));
        state.Options.Set(Opt::VictoryValue, OptionValue::Integer(0));
        state.Options.Set(Opt::HazardChance, OptionValue::Integer(0));
        game = std::make_unique<Game>(std::move(state));
        Make();
    }
    // Builds the cycle on the game held now, so game must be set first. RunRace only stores its
    // callback: the cars count as running until RunEnds calls it. The lambda captures this, so the
    // object must stay where it was created.
    void Make() {
        RaceCycle::Calls calls;
        calls.RunRace = [this](const RaceRun&, std::function<void()> done) { pending = std::move(done); };
        calls.ShowStatistics = [] { return false; };
        calls.ShowMenu = [](const std::vector<RaceMenuItem>&) { return 0; };
        calls.GiveMoreTime = [] { return false; };
        cycle = std::make_unique<RaceCycle>(RaceCycle::Services{*game, fixture.Scheduler(), questions, random, locks},
                                            std::move(calls));
    }
    void Teacher() { (void)cycle->TakePress({.Keypad = 0, .Key = ResponderKey::Right}); }
    /// Keypad k answers question q wrong when q + k is a multiple of 3, right otherwise.
    void Answer(int keypad) {
        // The place comes from the game, so a resumed race gets the same answers. On question 1
        // keypad 2 is wrong (1 + 2 = 3); on question 2 keypads 1 and 4 are.
        const int q = game->State().AsSequence()->Current;
        (void)cycle->TakePress(
            {.Keypad = keypad, .Key = (q + keypad) % 3 == 0 ? ResponderKey::Key2 : ResponderKey::Key1});
    }
    // Empties pending before the call, so that a run started from inside the callback is not
    // overwritten. With no run waiting, the call throws std::bad_function_call.
    void RunEnds() { std::exchange(pending, {})(); }

    GameFixture fixture;
    FakeQuestions questions;
    RandomSource random{7};
    LockKeeper locks;
    std::unique_ptr<Game> game;
    // Declared after the game and the services it refers to, so it is destroyed before them.
    std::unique_ptr<RaceCycle> cycle;
    std::function<void()> pending;
};

/// What a resumed race must have kept: the scores, the ranks, where it stands and every answer.
struct KeptRace {
    std::vector<int> Scores;
    std::vector<std::vector<int>> Ranks;
    int Current = 0;
    std::vector<int> Answers;
    friend bool operator==(const KeptRace&, const KeptRace&) = default;
};

KeptRace KeptRaceOf(const GameState& game) {
    KeptRace kept;
    for (const Team& team : game.Teams)
        kept.Scores.push_back(team.Score);
    if (const auto* play = std::get_if<RacePlay>(&game.Play))
        kept.Ranks = play->Ranks;
    kept.Current = game.AsSequence()->Current;
    for (const PlayQuestion& question : game.AsSequence()->Versions[0].Entries)
        for (int keypad = 1; keypad <= 4; ++keypad)
            kept.Answers.push_back(question.ResponseOf(keypad).Answer);
    return kept;
}

/// The steps of one question: answering opened, four answers, the answer shown, the run started and ended.
void AddQuestionSteps(std::vector<std::function<void(KilledRace&)>>& steps) {
    steps.emplace_back([](KilledRace& r) { r.Teacher(); });
    // The keypad is captured by value because the steps run after this loop has ended.
    for (int keypad = 1; keypad <= 4; ++keypad)
        steps.emplace_back([keypad](KilledRace& r) { r.Answer(keypad); });
    steps.emplace_back([](KilledRace& r) { r.Teacher(); });
    steps.emplace_back([](KilledRace& r) { r.Teacher(); });
    steps.emplace_back([](KilledRace& r) { r.RunEnds(); });
}

/// Plays a resumed race to its end, from whatever step it came back in.
void FinishRace(KilledRace& r) {
    // A question takes at most four turns: open, answer, start the run, end it. Six need 24, so
    // the guard of 100 only stops a race that no longer advances.
    for (int guard = 0; guard < 100 && r.game->State().Options.Mode() != GameMode::Recording; ++guard) {
        if (r.pending) {
            r.RunEnds();
        } else if (r.cycle->State() == RaceCycle::Answering) {
            // Answer 0 means none yet; answers that survived the kill are not pressed again.
            for (int keypad = 1; keypad <= 4; ++keypad)
                if (r.game->Current()->ResponseOf(keypad).Answer == 0)
                    r.Answer(keypad);
            r.Teacher();
        } else {
            r.Teacher();
        }
    }
}

/// Each team's score is its speeds summed over the questions ranked; every team is ranked on the same questions.
bool RaceAgrees(const GameState& game, KilledRace&) {
    const auto* play = std::get_if<RacePlay>(&game.Play);
    // The first team's count is the measure for the others: rank lists of lengths 2 and 1 fail.
    // Without a RacePlay it is 0, and then every score must be 0.
    const std::size_t ranked = play && !play->Ranks.empty() ? play->Ranks[0].size() : 0;
    for (std::size_t team = 0; team < game.Teams.size(); ++team) {
        if (play && team < play->Ranks.size() && play->Ranks[team].size() != ranked)
            return false;
        // Nothing ranked, nothing scored; something ranked, something scored.
        if ((ranked == 0) != (game.Teams[team].Score == 0))
            return false;
    }
    return true;
}

KillScript<KilledRace, KeptRace> RaceKillScript() {
    std::vector<std::function<void(KilledRace&)>> steps;
    steps.emplace_back([](KilledRace& r) { r.cycle->Start(false); });
    for (int q = 1; q <= kQuestions; ++q)
        AddQuestionSteps(steps);
    return {.Fresh = [] { return std::make_unique<KilledRace>(); },
            .Steps = std::move(steps),
            .GameOf = [](KilledRace& r) -> Game& { return *r.game; },
            .HomeOf = [](KilledRace& r) -> const Installation& { return r.fixture.Installation().Home(); },
            .Resume =
                [](KilledRace& r, GameState left) {
                    // The order matters: the old cycle refers to the old game, so it goes before
                    // that game is replaced, and its stored callback is dropped with it. Make then
                    // binds a new cycle to the state left.
                    r.cycle.reset();
                    r.pending = {};
                    r.game = std::make_unique<Game>(std::move(left));
                    r.Make();
                    r.cycle->Start(false);
                },
            .Finish = FinishRace,
            .KeptOf = KeptRaceOf,
            .Whole = RaceAgrees,
            .Ended = [](const GameState& game) { return game.Options.Mode() == GameMode::Recording; }};
}

TEST(RaceKill, PlaysAWholeRaceUntilKilled) {
    if (!IsChildOfKilledGameTest())
        GTEST_SKIP() << "runs only as the child of the test below";
    PlayScriptUntilKilled(RaceKillScript());
}

TEST(RaceKill, ARaceKilledAtAnyMomentResumesFromItsLastStepAndEndsAsOneThatWasNot) {
    if (IsChildOfKilledGameTest())
        GTEST_SKIP();
    // The string names the suite and test above, so renaming either means changing it here too.
    KillScriptAtRandom(RaceKillScript(), u"RaceKill.PlaysAWholeRaceUntilKilled"_qs, "race", 16, 80);
}

}  // namespace
