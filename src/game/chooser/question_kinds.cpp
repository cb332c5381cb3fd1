/*
 * Turns the full game check into a yes-or-no test on question ids.
 */
#include "game/chooser/question_kinds.h"

QuestionTest PlayableQuestionTest(const QuestionBank& bank, const QuestionKinds& kinds) {
    return [&bank, &kinds](QuestionId id) { return CheckQuestionIdForGame(bank, id, kinds) == QuestionUse::Playable; };
}
