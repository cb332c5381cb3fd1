#pragma once

#include "game/flow/question_checks.h"
#include "trees/node_questions.h"

/// A test that accepts the bank's questions that the game may play with `kinds`, reading them each time it is asked,
/// so that a change of the bank or of the kinds takes effect at once. The bank and the kinds must outlive the test.
[[nodiscard]] QuestionTest PlayableQuestionTest(const QuestionBank& bank, const QuestionKinds& kinds);
