#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "game/board/board_fixture.h"
#include "support/kill_at_random.h"

// A board game killed at random moments, by the kill harness of any game.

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

/// The board's script in the form of any game's.
inline KillScript<BoardTest, KeptBoard> AsKillScript(const BoardKillScript& board) {
    std::vector<std::function<void(BoardTest&)>> steps = board.Steps;
    return {.Fresh = [fresh = board.Fresh] { return std::make_unique<BoardTest>(fresh()); },
            .Steps = std::move(steps),
            .GameOf = [](BoardTest& t) -> Game& { return *t.game; },
            .HomeOf = [](BoardTest& t) -> const Installation& { return t.fixture.Installation().Home(); },
            .Resume =
                [](BoardTest& t, GameState left) {
                    t.engine.reset();
                    t.game = std::make_unique<Game>(std::move(left));
                    t.Make();
                    t.engine->Start(BoardPlay::Opening::Resumed);
                },
            .Finish = board.Finish,
            .KeptOf = KeptBoardOf,
            .Whole = [whole = board.Whole](const GameState& game, BoardTest& t) { return whole(game, t.questions); },
            .Ended = [](const GameState& game) { return game.Options.Mode() == GameMode::Recording; }};
}

/// The child's part: plays the script, telling each step once the game is kept, then waits to be killed.
[[noreturn]] inline void PlayBoardUntilKilled(const BoardKillScript& script) {
    PlayScriptUntilKilled(AsKillScript(script));
}

/// Kills the child `runs` times, each up to `longest` milliseconds after its first step, and checks each resume file;
/// prints the runs, the losses and the half rows.
inline void KillBoardAtRandom(const BoardKillScript& script, const QString& child, const char* name, int runs,
                              int longest) {
    KillScriptAtRandom(AsKillScript(script), child, name, runs, longest);
}
