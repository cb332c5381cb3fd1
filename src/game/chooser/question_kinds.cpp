#include "game/chooser/question_kinds.h"

namespace {

/// The editor's preview record is stored in the bank, but is no question of its own.
constexpr int kPreviewRecord = 19999;

}  // namespace

QuestionTest PlayableQuestionTest(const QuestionBank& bank, const QuestionKinds& kinds) {
    return [&bank, &kinds](QuestionId id) {
        return id.Number() != kPreviewRecord && CheckQuestionIdForGame(bank, id, kinds) == QuestionUse::Playable;
    };
}
