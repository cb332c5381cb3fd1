#pragma once

#include <QString>

#include "game/model/game_state.h"

// A game that a child process plays move after move, keeping it as the autosave, until the test kills it.

/// The game after `step` moves: another question, new scores and a response each time.
[[nodiscard]] GameState KilledGameStateAfter(int step);

/// The child's part, run by the test binary itself when `ChildOfKilledGameTest()` says so: plays until it is killed.
[[noreturn]] void PlayUntilKilled();
[[nodiscard]] bool IsChildOfKilledGameTest();

/// Starts this test binary with `childFilter` as the child, which keeps its autosave in `tempFolder` of the program
/// folder `programFolder`, and kills it with SIGKILL `milliseconds` after it told its first move. The last move the
/// child told as saved, or 0 when it told none.
[[nodiscard]] int PlayAndKill(const QString& programFolder, const QString& tempFolder, const QString& childFilter,
                              int milliseconds);
