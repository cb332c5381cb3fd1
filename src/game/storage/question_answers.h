#pragma once

#include "database/question_bank.h"
#include "game/model/game_options.h"
#include "game/model/play_question.h"

class RandomSource;

// A question in play read against the course's bank: its answers in the order shown, and how long to show it.

/// The answers it shows: the question's own count, cut to `maxChoices` when above 0; five picture answers show four.
[[nodiscard]] int ShownAnswerCount(const QuestionBank& bank, const PlayQuestion& question, int maxChoices = 0);

/// The text of the answer shown at `place` (from 1; below 1 counts as 1), or its picture's name for picture answers.
[[nodiscard]] QString ShownAnswerText(const QuestionBank& bank, const PlayQuestion& question, int place);

/// Cuts the shown answers to `count`, keeping the correct one among them. Nothing for 0, or for a question with fewer
/// than two answers; five picture answers show at most four.
void SetShownAnswerCount(const QuestionBank& bank, PlayQuestion& question, int count, RandomSource& random);

/// Seconds to read the question and the answers, and to answer, from the texts and the options: the reading speeds
/// in characters a second (64 for no reading time), at least 5 seconds for the question, 5 for the answers and 2
/// for each answer; the answer time of option 9 when it is 1 to 60, else 0 for no limit. All -1 when not timed.
[[nodiscard]] ReadingTimes CalculateReadingTimes(const QuestionBank& bank, const PlayQuestion& question,
                                                 const GameOptions& options);

enum class AnswerReveal { MoreToCome = 0, LastShown = 1, AllShownAlready = 2 };
/// Shows the next answer, or all at once unless answers come one by one (option 23).
AnswerReveal ShowNextAnswer(PlayQuestion& question, int shownCount, const GameOptions& options);
