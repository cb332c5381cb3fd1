#pragma once

#include <optional>
#include <vector>

#include "game/model/play_question.h"

class CourseDatabase;
class RandomSource;

// Where impromptu questions like the one in play come from: the bank's questions of its topic, or new problems of
// the math activities filed there.

/// The questions filed under the topic of `current` in the classification tree, its sub-topics included: at most
/// 100, each once, shuffled, each with its own answer order. Empty when `current` is filed nowhere.
[[nodiscard]] std::vector<PlayQuestion> SubtopicQuestions(const CourseDatabase& course, const PlayQuestion& current,
                                                          RandomSource& random);

/// A new problem of one of the math activities filed under the topic of `current`, with at most `choices` answers,
/// stored where games keep the problem they play now. Nothing when the topic has no activity or none makes one.
[[nodiscard]] std::optional<PlayQuestion> SimilarGeneratedQuestion(const CourseDatabase& course,
                                                                   const PlayQuestion& current, int choices,
                                                                   RandomSource& random);

/// Stores the problem played now under an id of its own, so that the answers given to it stay with it.
[[nodiscard]] std::optional<QuestionId> KeepGeneratedQuestion(const CourseDatabase& course,
                                                              const PlayQuestion& generated);
