#pragma once

#include <optional>

#include "database/course_database.h"
#include "database/question_bank.h"
#include "game/model/game_state.h"

/// A game of the kind with everything an activity keeps set to something other than its default: typed options,
/// teams, categories or two versions, answer orders, responses with times, and where play stands. Keypads 1 to
/// `students` hold students 1001 onwards, alternately on versions 1 and 2, and answer only their own version.
GameState SampleGame(ActivityKind kind, int students = 49, int questions = 25);

/// Adds a class of `students` to the course, student 1001 onwards on keypads 1 onwards; returns the class.
ClassId AddSampleClass(const CourseDatabase& course, UserId teacher, int students = 49);

/// The first free-response question of the sample course's bank, whose one answer is the one expected.
std::optional<Question> SampleFreeResponseQuestion(const QuestionBank& bank);
