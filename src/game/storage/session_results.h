#pragma once

#include <functional>

#include "database/course_database.h"
#include "game/model/game_state.h"
#include "game/model/sequence_edits.h"

// The three figures every results screen shows. Callers turn them into shares of their sum, which may be 0.

struct ResultCounts {
    int Correct = 0;
    int Omitted = 0;
    int Incorrect = 0;
    [[nodiscard]] int Total() const { return Correct + Omitted + Incorrect; }
    friend bool operator==(const ResultCounts&, const ResultCounts&) = default;
};

/// Where, from 1, the question's correct answer is shown under its answer order; 10 for a question that is not
/// scored: a blank place, a problem that was not kept, a question the course lacks, or one without a scored answer.
[[nodiscard]] int CorrectPlace(const QuestionBank& bank, const PlayQuestion& question);

/// One question over the keypads that hold a student and that it asked. No answer counts as omitted only for a student
/// who has not moved on to a question of his own (a timeline test's last question 0).
[[nodiscard]] ResultCounts CountQuestionResults(const GameState& game, const PlayQuestion& question,
                                                const QuestionBank& bank);

/// What counting a place needs to know of its questions: a question's correct place (10 when it is not scored), and
/// whether the versions' places stand for each other place by place, as a quick test's keys do, rather than where the
/// same question stands.
struct PlaceScoring {
    std::function<int(const PlayQuestion&)> CorrectPlace;
    std::function<bool(const PlayQuestion&)> KeyedByPlace;
};

/// Place `place` (from 1) of version 1 over the keypads that hold a student, each counted at that place of his own
/// version: a quick test's versions are keys of their own, so its place is the same place; a test whose versions
/// reorder one set of questions holds it where the same question stands, a question asked twice told apart by how often
/// it came before. So a reviewed session, whose answers are read back under each version's own places, and a timeline
/// test in play count every student once, and never count one place by another that shares its question. The omission
/// rule is that of CountQuestionResults. Nothing for a place outside version 1, nor for one whose problem was not kept.
[[nodiscard]] ResultCounts CountPlaceResults(const GameState& game, int place, const PlaceScoring& scoring);
/// The same, scored by the course's questions.
[[nodiscard]] ResultCounts CountPlaceResults(const CourseDatabase& course, const GameState& game, int place);

/// One keypad's student over the questions of his version as the course stores the game's session, at the places
/// `counted` alone (those the game has asked), whatever the session holds at others; free-response and unscored
/// questions are left out, and so are those that never asked him. A game saved to be resumed counts only the questions
/// somebody answered.
[[nodiscard]] ResultCounts CountStudentResults(const CourseDatabase& course, const GameState& game, int keypad,
                                               const PlacesCounted& counted = {});
