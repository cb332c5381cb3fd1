#include "game/flow/question_checks.h"

#include "game/model/game_state.h"

QString QuestionUseMessage(QuestionUse use) {
    switch (use) {
        case QuestionUse::TooLong: return u"This question is too long for use in the Quovlet!"_qs;
        case QuestionUse::DescriptionImageWithImageAnswers:
            return u"The Quovlet! does not support questions with description images and image answers."_qs;
        case QuestionUse::TooManyHardReturns: return u"This question contains too many hard returns."_qs;
        case QuestionUse::MultipleChoiceExcluded:
            return u"Multiple Choice questions are not valid for this activity."_qs;
        case QuestionUse::FreeResponseExcluded: return u"Free Response questions are not valid for this activity."_qs;
        case QuestionUse::DescriptionImageWithText:
            return u"The Quovlet! does not support questions with description images and description text."_qs;
        case QuestionUse::NotFound: return u"This question was not found in the database."_qs;
        case QuestionUse::Playable:
        case QuestionUse::Other: break;
    }
    return {};
}

UserQuestionRange UserQuestionIdRange(bool officeEdition) {
    return {20000, officeEdition ? 99999999 : 29999};
}

bool QuestionIsSelected(const GameState& game, int number) {
    const std::vector<const PlayQuestion*> questions = game.AllQuestions();
    return std::any_of(questions.begin(), questions.end(),
                       [number](const PlayQuestion* question) { return question->Id.Number() == number; });
}
