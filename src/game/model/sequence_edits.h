#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "game/model/game_state.h"

class RandomSource;

// What the chooser, the set-up screens and the games do to a sequence's versions.

/// Resizes the version to `count` places (below 0 counts as 0), keeping its entries; new places are blank.
void SetQuestionCount(QuestionGroup& group, int count);
/// The place `n` from 1, growing the version up to it.
PlayQuestion& QuestionAt(QuestionGroup& group, int n);
/// Appends the question; false, appending nothing, when duplicates are refused and its id is in the version already.
bool AddQuestion(QuestionGroup& group, const PlayQuestion& question, bool allowDuplicates);
/// Inserts at place `n` from 1 (at the end when past it).
void InsertQuestion(QuestionGroup& group, const PlayQuestion& question, int n);

/// The answers, as "1234", that a question's new order is dealt from; fewer than two leave its order as it is.
using AnswerPool = std::function<QString(const PlayQuestion&)>;

/// Raises the number of versions to `version` when lower, then deals its questions, with their answer orders, to
/// random places, and/or gives each question a new random order of the answers that `pool` gives for it. Without a
/// pool a question's order is dealt from the answers it already shows, so one without an order keeps it.
void ScrambleVersion(Sequence& sequence, int version, bool questions, bool answers, RandomSource& random,
                     const AnswerPool& pool = {});
/// A random order of `count` answers, as "31425".
[[nodiscard]] QString RandomAnswerOrder(int count, RandomSource& random);

/// The places of a sequence game, from 1, that its scores count: those the game has asked. A game played in order
/// has asked its first `First`; one that may pass places by unasked (a poll) lists them in `Listed`, and then counts
/// those alone. Answers at a place not counted came with the game from an earlier lesson, and count for nothing.
struct PlacesCounted {
    int First = std::numeric_limits<int>::max();
    std::optional<std::vector<int>> Listed;
    [[nodiscard]] bool Counts(int place) const;
    /// The same places less `place`, whose answering is still open: what the class has answered of it so far is no
    /// result yet. A place of 0 leaves them as they are.
    [[nodiscard]] PlacesCounted Without(int place, int lastPlace) const;
};

/// Questions of version 1 that hold a question that was kept and that somebody answered, among the places `counted`:
/// the questions a student's score is out of. In a game whose students work at their own pace (a timeline or quick
/// test) every question was put to every student at once, and counts answered or not. None for a game of no sequence.
[[nodiscard]] int QuestionsGiven(const GameState& game, const PlacesCounted& counted = {});
/// How many places of version 1, from the first, the class has been asked so far: those before the current one, and
/// on to the last that somebody answered. Every place of a game whose students work at their own pace (a timeline or
/// quick test), and of a board, which has no sequence.
[[nodiscard]] int QuestionsAsked(const GameState& game);
/// The share, 0 to 1, of the keypads holding a student that answered the question; 0 with no students.
[[nodiscard]] double PercentAnswered(const GameState& game, const PlayQuestion& question);

/// A race team's rank on a question (both from 1), made 0 until set.
int& RankOf(RacePlay& race, int team, int question);

/// Gives the two teams of a tug of war `left` and `right` keypads, 1 to left and the next ones to the right, with
/// stand-in students (1111 + keypad on the left, 2222 + keypad on the right) for a game at one keyboard.
void AssignTugOfWarResponders(GameState& game, int left, int right);
/// The keypad whose player at one keyboard stands as `student` in a tug of war, as AssignTugOfWarResponders gives
/// them; 0 for any other id.
[[nodiscard]] int KeyboardTugKeypad(StudentId student);
