/*
 * Sorts the distinct questions of an activity into usable and unusable ones, asking the bank only
 * about those whose course is 0.
 */
#include "game/chooser/invalid_questions.h"

#include <set>

ActivityQuestionCheck CheckActivityQuestions(const GameState& game, const QuestionBank& bank, QuestionKinds kinds) {
    ActivityQuestionCheck check;
    std::set<std::pair<int, QuestionId>> seen;
    for (const PlayQuestion* question : game.AllQuestions()) {
        // The key includes the course, because the same number in two courses means two different
        // questions.
        if (question->IsBlank() || !seen.insert({question->Course, question->Id}).second)
            continue;
        const QuestionUse use =
            question->Course != 0 ? QuestionUse::Playable : CheckQuestionIdForGame(bank, question->Id, kinds);
        if (use == QuestionUse::Playable)
            ++check.Usable;
        else
            check.Unusable.push_back({question->Id, use});
    }
    return check;
}
