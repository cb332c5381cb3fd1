#pragma once

#include <QString>

#include <functional>

#include "database/course_database.h"
#include "game/model/game_state.h"
#include "trees/node_questions.h"

class RandomSource;
class StringCipher;

// Filling a board with random topics and questions from the course.

/// Binds the column to a topic and takes the topic's name as its heading; nodes below 2 take `courseName`.
void SetCategoryTopic(const CourseDatabase& course, Category& column, StandardKey topic, const QString& courseName,
                      const StringCipher& cipher);

/// Fills the five columns with different random topics of the tree that each hold at least five usable questions,
/// all of one depth, so that none lies under another: the shallowest depth with five such topics, else the one with
/// the most. False, changing nothing, when the tree has no such topic; with fewer than five the rest stay empty.
[[nodiscard]] bool FillRandomCategories(const CourseDatabase& course, Board& board, int tree,
                                        const QuestionTest& usable, const QString& courseName,
                                        const StringCipher& cipher, RandomSource& random);

/// Reports each place filled, out of five for every filled column.
using FillProgress = std::function<void(int done, int total)>;

/// Fills every blank place of the filled columns with a random usable question of the column's topic, none twice.
/// Returns the message for the first column whose topic has too few, after filling what it could; empty when done.
[[nodiscard]] QString FillBlankPlaces(const CourseDatabase& course, Board& board, const QuestionTest& usable,
                                      RandomSource& random, const FillProgress& progress = {});

/// Makes `count` random places of the filled columns double-points questions, and no others.
void SetRandomBonusPlaces(Board& board, int count, RandomSource& random);
