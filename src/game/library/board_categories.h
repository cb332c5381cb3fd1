#pragma once

#include <QString>

#include <optional>

#include "database/course_database.h"
#include "game/model/game_state.h"

/// How many questions column `column` (1 to 5) of the board must find under its topic: five, and five more for every
/// other column whose topic is the same or one above it in the same tree, as those draw from it too.
[[nodiscard]] int QuestionsNeeded(const CourseDatabase& course, const Board& board, int column);

/// Why the topic of column `column` cannot fill it, in the teacher's words; nothing when it holds enough questions.
[[nodiscard]] std::optional<QString> TopicShortage(const CourseDatabase& course, const Board& board, int column);

/// How many of the column's five places hold a question.
[[nodiscard]] int FilledPlaces(const Category& column);

/// "(3/5)" for a column in use, empty for one without a topic.
[[nodiscard]] QString PlacesText(const Category& column);
