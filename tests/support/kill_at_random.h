#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "common/installation.h"
#include "game/flow/autosave.h"
#include "game/model/game.h"
#include "support/killed_game.h"

// A game killed at random moments: a child plays a script of steps, keeping the game as the program does, and is
// killed; the resume file must hold the step last told or the next, agree with itself, and play on to the end of the
// game that was never killed.

/// One game's script, over `Play`, a test's own fixture of a game and its engine. `Kept` is what a resumed game must
/// have kept, compared as a whole.
template <class Play, class Kept>
struct KillScript {
    /// A new game with its engine, in a throw-away installation of its own, not started.
    std::function<std::unique_ptr<Play>()> Fresh;
    std::vector<std::function<void(Play&)>> Steps;
    std::function<Game&(Play&)> GameOf;
    std::function<const Installation&(Play&)> HomeOf;
    /// Puts the resume file's game in the fixture and starts it as the program does on a resume.
    std::function<void(Play&, GameState)> Resume;
    /// Plays a resumed game to its end as the script would have. Left empty, the script's own steps play on from the
    /// one the resume file holds.
    std::function<void(Play&)> Finish;
    std::function<Kept(const GameState&)> KeptOf;
    /// Whether the game agrees with itself: nothing kept without what goes with it.
    std::function<bool(const GameState&, Play&)> Whole;
    /// Whether the whole script brings the game to its end.
    std::function<bool(const GameState&)> Ended;
};

/// The child's part: plays the script, telling each step once the game is kept, then waits to be killed.
template <class Play, class Kept>
[[noreturn]] void PlayScriptUntilKilled(const KillScript<Play, Kept>& script) {
    const QStringList folders = qEnvironmentVariable("ZORVANE_KILLED_GAME").split(u'|');
    const Installation installation(folders.value(0), folders.value(1));
    AutosaveKeeper keeper(installation);
    const std::unique_ptr<Play> play = script.Fresh();
    keeper.Watch(script.GameOf(*play));
    int told = 0;
    for (const auto& step : script.Steps) {
        step(*play);
        QCoreApplication::processEvents();
        std::printf("saved %d\n", ++told);
        std::fflush(stdout);
    }
    for (;;)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
}

/// Plays a game resumed after `done` steps to its end.
template <class Play, class Kept>
void FinishResumed(const KillScript<Play, Kept>& script, Play& resumed, int done) {
    if (script.Finish) {
        script.Finish(resumed);
        return;
    }
    for (std::size_t step = static_cast<std::size_t>(done); step < script.Steps.size(); ++step)
        script.Steps[step](resumed);
}

/// Kills the child `runs` times, each up to `longest` milliseconds after its first step, and checks each resume file;
/// prints the runs, the losses and the half rows under `name`.
template <class Play, class Kept>
void KillScriptAtRandom(const KillScript<Play, Kept>& script, const QString& child, const char* name, int runs,
                        int longest) {
    std::vector<Kept> afterStep;
    std::vector<GameState> stateAfterStep;
    {
        const std::unique_ptr<Play> whole = script.Fresh();
        afterStep.push_back(script.KeptOf(script.GameOf(*whole).State()));
        for (const auto& step : script.Steps) {
            step(*whole);
            stateAfterStep.push_back(script.GameOf(*whole).State());
            afterStep.push_back(script.KeptOf(stateAfterStep.back()));
        }
        ASSERT_TRUE(script.Ended(script.GameOf(*whole).State())) << "the script plays the whole game";
    }
    const Kept end = afterStep.back();
    std::mt19937 random(std::random_device{}());
    // First without a kill: the game as it stands after each step, resumed and played on, ends as the whole one. A
    // long script is resumed after every few steps, from a place that changes from run to run.
    const std::size_t stride = stateAfterStep.size() <= 60 ? 1 : (stateAfterStep.size() + 11) / 12;
    int resumeLosses = 0;
    int resumes = 0;
    for (std::size_t step = std::uniform_int_distribution<std::size_t>(0, stride - 1)(random);
         step < stateAfterStep.size(); step += stride) {
        ++resumes;
        const std::unique_ptr<Play> resumed = script.Fresh();
        script.Resume(*resumed, stateAfterStep[step]);
        FinishResumed(script, *resumed, static_cast<int>(step) + 1);
        if (!(script.KeptOf(script.GameOf(*resumed).State()) == end)) {
            ++resumeLosses;
            ADD_FAILURE() << "resumed after step " << step + 1 << ", the game ended otherwise";
        }
    }
    std::printf("%s resumed without a kill: %d runs, %d losses (after %d of its %d steps)\n", name, resumes,
                resumeLosses, resumes, static_cast<int>(stateAfterStep.size()));
    EXPECT_EQ(resumeLosses, 0);

    int losses = 0;
    int halfRows = 0;
    int earliest = static_cast<int>(script.Steps.size());
    int latest = 0;
    for (int run = 0; run < runs; ++run) {
        const std::unique_ptr<Play> killed = script.Fresh();
        const Installation& home = script.HomeOf(*killed);
        const int wait = std::uniform_int_distribution(0, longest)(random);
        const int told = PlayAndKill(home.ProgramFolder(), home.TempFolder(), child, wait);
        ASSERT_GT(told, 0) << "the child made no step";
        earliest = std::min(earliest, told);
        latest = std::max(latest, told);
        std::optional<GameState> left = AutosaveKeeper(home).Left();
        if (!left) {
            ++halfRows;
            ADD_FAILURE() << "run " << run << ": no readable resume file after step " << told;
            continue;
        }
        // On disk is the step last told, or the one whose telling the kill cut off.
        const Kept kept = script.KeptOf(*left);
        int held = told;
        if (!(kept == afterStep[told]))
            held = told + 1 < static_cast<int>(afterStep.size()) && kept == afterStep[told + 1] ? told + 1 : -1;
        if (held < 0) {
            ++losses;
            ADD_FAILURE() << "run " << run << ": killed after " << wait << " ms at step " << told
                          << ", the resume file holds another game";
            continue;
        }
        if (!script.Whole(*left, *killed)) {
            ++halfRows;
            ADD_FAILURE() << "run " << run << ": the resume file disagrees with itself at step " << told;
        }
        script.Resume(*killed, std::move(*left));
        FinishResumed(script, *killed, held);
        if (!(script.KeptOf(script.GameOf(*killed).State()) == end)) {
            ++losses;
            ADD_FAILURE() << "run " << run << ": resumed at step " << told << ", the game ended otherwise";
        }
    }
    std::printf("%s kill test: %d runs, %d losses, %d half rows (killed after steps %d to %d of %d)\n", name, runs,
                losses, halfRows, earliest, latest, static_cast<int>(script.Steps.size()));
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(halfRows, 0);
}
