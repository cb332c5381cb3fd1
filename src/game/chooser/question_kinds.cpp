#include "game/chooser/question_kinds.h"

QuestionKinds KindsFor(ActivityKind kind) {
    return {.MultipleChoiceOnly = kind == ActivityKind::GradedBoard};
}

QuestionTest PlayableQuestionTest(const QuestionBank& bank, const QuestionKinds& kinds) {
    return [&bank, &kinds](QuestionId id) { return CheckQuestionForGame(bank, id, kinds) == QuestionUse::Playable; };
}
