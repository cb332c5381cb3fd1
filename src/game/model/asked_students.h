#pragma once

#include <vector>

#include "game/model/game_state.h"

// Whom a question asked: one rule that every figure of a question reads (a board's percent and team averages, the
// strip's shares and count of the unanswered, the stored session), and the board's lists that keep it once the class
// in the game changes.

/// The keypads in the game now: each that holds a student.
[[nodiscard]] std::vector<int> KeypadsInTheGame(const GameState& game);

/// Whether `question` asked the student at `keypad`, and so counts him in its figures: it has an answerer there.
[[nodiscard]] bool QuestionAsked(const GameState& game, const PlayQuestion& question, int keypad);

/// The student whose answer `question` keeps at `keypad`, blank for none. A question that keeps a list of whom it asked
/// asked those it names, a student signed out since among them (the one who held the keypad as he left); one without
/// asked every student in the game now, and one signed out since who answered it.
[[nodiscard]] StudentId AnswererAt(const GameState& game, const PlayQuestion& question, int keypad);

/// Whether a board question closed to answers keeps no list of whom it asked: one that the class changing now would
/// leave counting the wrong students.
[[nodiscard]] bool HasUnlistedClosedQuestions(const GameState& game);
/// Gives each board question closed to answers that keeps no list the keypads it asks now: done before anybody joins or
/// leaves the game, so that those questions go on counting those they asked.
void ListWhoClosedQuestionsAsked(GameState& game);

/// Whether a board question keeps a list that names exactly whom it would ask without one: the keypads in the game,
/// and nobody signed out since who answered it (nobody came or left).
[[nodiscard]] bool HasListsThatSayNothing(const GameState& game);
/// Drops those lists: without one a question asked everyone in the game, which says the same.
void DropListsThatSayNothing(GameState& game);
