#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "common/installation.h"
#include "game/board/board_fixture.h"
#include "game/flow/autosave.h"
#include "support/killed_game.h"

// A board game killed at random moments: a child plays a script of steps, keeping the game as the program does, and
// is killed; the resume file must hold the step last told or the next, agree with itself, and play on to the end
// of the game that was never killed.

/// What a resumed board must have kept: scores, and each place's judgement, team results and answers.
struct KeptBoard {
    std::vector<int> Scores;
    std::vector<int> Statuses;
    std::vector<int> TeamResults;
    std::vector<int> Answers;
    friend bool operator==(const KeptBoard&, const KeptBoard&) = default;
};

inline KeptBoard KeptBoardOf(const GameState& game) {
    KeptBoard kept;
    for (const Team& team : game.Teams)
        kept.Scores.push_back(team.Score);
    for (const Category& column : game.AsBoard()->Columns) {
        for (const BoardSlot& slot : column.Slots) {
            kept.Statuses.push_back(slot.Status);
            for (std::size_t team = 0; team < game.Teams.size(); ++team)
                kept.TeamResults.push_back(team < slot.TeamResults.size() ? slot.TeamResults[team] : 0);
            for (int keypad = 1; keypad <= kResponderCount; ++keypad)
                kept.Answers.push_back(slot.Question.ResponseOf(keypad).Answer);
        }
    }
    return kept;
}

struct BoardKillScript {
    std::function<GameState()> Fresh;
    std::vector<std::function<void(BoardTest&)>> Steps;
    /// Plays a resumed game to its end as the script would have.
    std::function<void(BoardTest&)> Finish;
    /// Whether the scores agree with what the places hold: no judgement kept without its score, or the reverse.
    std::function<bool(const GameState&, const FakeQuestions&)> Whole;
};

/// The child's part: plays the script, telling each step once the game is kept, then waits to be killed.
[[noreturn]] inline void PlayBoardUntilKilled(const BoardKillScript& script) {
    const QStringList folders = qEnvironmentVariable("ZORVANE_KILLED_GAME").split(u'|');
    const Installation installation(folders.value(0), folders.value(1));
    AutosaveKeeper keeper(installation);
    BoardTest t(script.Fresh());
    keeper.Watch(*t.game);
    int told = 0;
    for (const auto& step : script.Steps) {
        step(t);
        QCoreApplication::processEvents();
        std::printf("saved %d\n", ++told);
        std::fflush(stdout);
    }
    for (;;)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
}

/// Kills the child `runs` times, each up to `longest` milliseconds after its first step, and checks each resume file;
/// prints the runs, the losses and the half rows.
inline void KillBoardAtRandom(const BoardKillScript& script, const QString& child, const char* name, int runs,
                              int longest) {
    std::vector<KeptBoard> afterStep{{}};
    BoardTest whole(script.Fresh());
    for (const auto& step : script.Steps) {
        step(whole);
        afterStep.push_back(KeptBoardOf(whole.game->State()));
    }
    ASSERT_EQ(whole.game->State().Options.Mode(), GameMode::Recording) << "the script plays the whole board";
    const KeptBoard end = afterStep.back();

    std::mt19937 random(std::random_device{}());
    int losses = 0;
    int halfRows = 0;
    int earliest = static_cast<int>(script.Steps.size());
    int latest = 0;
    for (int run = 0; run < runs; ++run) {
        BoardTest killed(script.Fresh());
        const Installation& home = killed.fixture.Installation().Home();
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
        const KeptBoard kept = KeptBoardOf(*left);
        if (kept != afterStep[told] &&
            (told + 1 >= static_cast<int>(afterStep.size()) || kept != afterStep[told + 1])) {
            ++losses;
            ADD_FAILURE() << "run " << run << ": killed after " << wait << " ms at step " << told
                          << ", the resume file holds another game";
        }
        if (!script.Whole(*left, killed.questions)) {
            ++halfRows;
            ADD_FAILURE() << "run " << run << ": scores and judgements disagree at step " << told;
        }
        killed.engine.reset();
        killed.game = std::make_unique<Game>(std::move(*left));
        killed.Make();
        killed.engine->Start(BoardPlay::Opening::Resumed);
        script.Finish(killed);
        if (KeptBoardOf(killed.game->State()) != end) {
            ++losses;
            ADD_FAILURE() << "run " << run << ": resumed at step " << told << ", the game ended otherwise";
        }
    }
    std::printf("%s kill test: %d runs, %d losses, %d half rows (killed after steps %d to %d of %d)\n", name, runs,
                losses, halfRows, earliest, latest, static_cast<int>(script.Steps.size()));
    EXPECT_EQ(losses, 0);
    EXPECT_EQ(halfRows, 0);
}
