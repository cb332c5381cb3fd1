#pragma once

#include "database/ids.h"
#include "game/flow/question_checks.h"

class QuestionBank;
struct Question;

/// Which kinds of question an activity takes. A board of the graded kind takes only multiple choice.
struct QuestionKinds {
    bool MultipleChoiceOnly = false;
    bool FreeResponseOnly = false;
};

/// The limits a question must keep to be shown on a game's screen.
inline constexpr int kMostGameTextCharacters = 1200;
inline constexpr int kMostGameHardReturns = 12;

/// Whether the question may be played in an activity that takes `kinds`, or why not. The editor's preview record
/// (19999) counts as missing.
[[nodiscard]] QuestionUse CheckQuestionForGame(const QuestionBank& bank, QuestionId id, QuestionKinds kinds);
/// The same for a question already read.
[[nodiscard]] QuestionUse CheckQuestionForGame(const Question& question, QuestionKinds kinds);
