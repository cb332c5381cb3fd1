#pragma once

#include "game/chooser/question_use.h"
#include "game/model/activity_kind.h"
#include "trees/node_questions.h"

/// The kinds an activity starts with: a graded board plays multiple-choice questions only.
[[nodiscard]] QuestionKinds KindsFor(ActivityKind kind);

/// A test that accepts the bank's questions that the game may play with `kinds`, reading them each time it is asked,
/// so that a change takes effect at once. The bank and the kinds must outlive the test.
[[nodiscard]] QuestionTest PlayableQuestionTest(const QuestionBank& bank, const QuestionKinds& kinds);
