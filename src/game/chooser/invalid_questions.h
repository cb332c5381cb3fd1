#pragma once

#include <vector>

#include "game/flow/question_checks.h"
#include "game/model/game_state.h"

/// A question of the activity that the game cannot play, and why.
struct UnusableQuestion {
    QuestionId Id{};
    QuestionUse Use = QuestionUse::Playable;
};

/// What an activity holds of its course's bank, each question once in the order of the activity.
struct ActivityQuestionCheck {
    std::vector<UnusableQuestion> Unusable;
    int Usable = 0;
};

/// Checks every question of the activity, every version of a sequence, against what the game may play. Questions of
/// another course are taken as they are.
[[nodiscard]] ActivityQuestionCheck CheckActivityQuestions(const GameState& game, const QuestionBank& bank,
                                                           QuestionKinds kinds);
