#pragma once

#include "database/course_database.h"
#include "game/model/game_state.h"

// The three figures every results screen shows. Callers turn them into shares of their sum, which may be 0.

struct ResultCounts {
    int Correct = 0;
    int Omitted = 0;
    int Incorrect = 0;
    friend bool operator==(const ResultCounts&, const ResultCounts&) = default;
};

/// Where, from 1, the question's correct answer is shown under its answer order; 10 for a question that is not
/// scored: a blank place, a problem that was not kept, a question the course lacks, or one without a scored answer.
[[nodiscard]] int CorrectPlace(const QuestionBank& bank, const PlayQuestion& question);

/// One question over the keypads that hold a student. No answer counts as omitted only for a student who has not
/// moved on to a question of his own (a timeline test's last question 0).
[[nodiscard]] ResultCounts CountQuestionResults(const GameState& game, const PlayQuestion& question,
                                                const QuestionBank& bank);

/// One keypad's student over the questions of his version as the course stores the game's session; free-response
/// and unscored questions are left out. A game saved to be resumed counts only the questions somebody answered.
[[nodiscard]] ResultCounts CountStudentResults(const CourseDatabase& course, const GameState& game, int keypad);
