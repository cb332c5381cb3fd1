#pragma once

#include <vector>

#include "game/model/game_state.h"

// Whom a question asked: one rule that every figure of a question reads (a board's percent and team averages, the
// strip's shares and count of the unanswered, the stored session), and the board's lists that keep it once the class
// in the game changes.

/// The keypads in the game now: each that holds a student.
[[nodiscard]] std::vector<int> KeypadsInTheGame(const GameState& game);

/// Whether the game asks the whole class version 1's questions, a question at a time, whatever version each student
/// checked in with: a poll, a race and a tug of war do; a test asks each student his own version's.
[[nodiscard]] bool AsksTheClassVersionOne(const GameState& game);
/// The version whose questions a student who checked in with `version` (from 1) is asked: a test plays a version that
/// it lacks, or one without questions, as its first.
[[nodiscard]] int VersionAsked(const GameState& game, int version);

/// Whether the game keeps each answer under the version whose place it was given at, a question at a time, though it
/// asks the whole class version 1's: a tug of war, whose kept file may come back with answers under another version.
/// Its figures and its session read each keypad's answer where it stands (`VersionAnsweredAt`); so do those of its
/// session read back, whatever kind it is looked back on as.
[[nodiscard]] bool KeepsEachAnswerUnderItsVersion(const GameState& game);
/// The version whose place `place` (from 1) holds the answer given at `keypad`: of a game that keeps each answer under
/// its version, version 1 where its place holds one there (the version asked, and the answer given last), else the
/// first other version whose place of that number does; else, and for every other game, 1, where the class was asked
/// and an answer not given is an omission.
[[nodiscard]] int VersionAnsweredAt(const GameState& game, int place, int keypad);
/// That version's question at `place`; null where the version has no such place.
[[nodiscard]] const PlayQuestion* PlaceAnsweredAt(const GameState& game, int place, int keypad);

/// Whether `question` asked the student at `keypad`, and so counts him in its figures: it has an answerer there.
[[nodiscard]] bool QuestionAsked(const GameState& game, const PlayQuestion& question, int keypad);

/// The student whose answer `question` keeps at `keypad`, blank for none. A question that keeps a list of whom it asked
/// asked those it names, each the student it names at his keypad (where an older list names the keypad alone, the one
/// who holds it, or the one signed out from it while it holds nobody); one without asked every student in the game now,
/// and one signed out since who answered it.
[[nodiscard]] StudentId AnswererAt(const GameState& game, const PlayQuestion& question, int keypad);

/// The keypads at which `question` asked members of `team` (from 1): its members now that it asked, in the team's
/// order, then those it asked who have been signed out from the team since, so that a graded question scored after
/// somebody left still averages over the team that answered it.
[[nodiscard]] std::vector<int> TeamKeypadsAsked(const GameState& game, const PlayQuestion& question, int team);

/// Whether a question closed to answers keeps no list of whom it asked: one that the class changing now would leave
/// counting the wrong students. Of a board its places played; of a poll, race or tug of war the places asked and done
/// with. A test asks each place of whoever takes it, at his own pace, and closes none.
[[nodiscard]] bool HasUnlistedClosedQuestions(const GameState& game);
/// Gives each question closed to answers that keeps no list the students it asks now: done before anybody joins or
/// leaves the game, so that those questions go on counting those they asked.
void ListWhoClosedQuestionsAsked(GameState& game);

/// Puts `student` at `keypad` of a game in play, answering version `version` (from 1), blank to sign its student out,
/// keeping every figure of the questions asked before as it was: the questions closed to answers get their lists
/// first; a student signed out is kept as such, with the team he leaves (which is to be left after this) and his
/// version; and where a newcomer takes a keypad whose student left it, a question that keeps the leaver's answer there
/// keeps it as his, so that it asks the newcomer nothing there. A newcomer is asked every question still open from now
/// on. Of a test, which asks every place at each student's own pace, one signed out who had answered any place of his
/// version keeps every place of it as his, set aside from the keypad (`PlayQuestion::LeftAnswers`), which then starts
/// afresh on every place for whoever takes it; one who comes back takes his answers back on the version he takes. The
/// student at the keypad who chooses another version of a test keeps what he answered of his own so too.
void SeatAtKeypad(GameState& game, int keypad, StudentId student, int version = 1);

/// Whether a board question keeps a list that names exactly whom it would ask without one: the keypads in the game,
/// and nobody signed out since who answered it (nobody came or left).
[[nodiscard]] bool HasListsThatSayNothing(const GameState& game);
/// Drops those lists: without one a question asked everyone in the game, which says the same.
void DropListsThatSayNothing(GameState& game);
