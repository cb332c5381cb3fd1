/*
 * Decides whether a question can be played in a game, and words the reason when it cannot. The
 * checks run in a fixed order and the first one that fails gives the answer, so a question with
 * several faults reports only one. The check by id finds the question in the bank and then applies
 * the same checks, and the test handed to the tree code wraps the check by id.
 */
#include "game/flow/question_checks.h"

#include "database/question_bank.h"
#include "game/model/game_state.h"
#include "questions/display/question_markup.h"
#include "questions/display/tagged_pictures.h"
#include "questions/markup/markup_text.h"

namespace {

/// The question editor previews its draft as this record, which is never a question of the bank.
constexpr QuestionId kPreviewRecord{19999};

/// The characters a reader sees, blanks run together.
int VisibleLength(QStringView markup) {
    // Line breaks count as blanks here: "a", two spaces, a line break and "b" give a length of 3.
    return static_cast<int>(StripQuestionMarkup(markup).simplified().size());
}

}  // namespace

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
        // Both leave the switch and get the empty text, so a caller must not take an empty message
        // to mean that the question is playable.
        case QuestionUse::Playable:
        case QuestionUse::Other: break;
    }
    return {};
}

QuestionKinds KindsFor(ActivityKind kind) {
    return {.MultipleChoiceOnly = kind == ActivityKind::GradedBoard};
}

QuestionUse CheckQuestionForGame(const Question& question, QuestionKinds kinds) {
    if (question.Id == kPreviewRecord || question.Id.IsBlank())
        return QuestionUse::NotFound;
    // Comes before the kinds are compared, so that an instruction is never reported as a wrong
    // kind of question.
    if (question.IsInstruction() || question.Type == QuestionType::PageBreak)
        return QuestionUse::Other;
    const bool freeResponse = question.IsFreeResponse();
    // With both flags set nothing passes: this line refuses free response and the next test
    // refuses the rest.
    if (kinds.MultipleChoiceOnly && freeResponse)
        return QuestionUse::FreeResponseExcluded;
    if (kinds.FreeResponseOnly && !freeResponse)
        return QuestionUse::MultipleChoiceExcluded;
    const bool passagePicture = !question.Description.Picture.IsBlank();
    if (passagePicture && question.HasAnswerPictures())
        return QuestionUse::DescriptionImageWithImageAnswers;
    // The limit itself is allowed: beside a picture, 250 visible characters pass and 251 do not.
    if (passagePicture &&
        VisibleLength(question.Description.Text) > GameQuestionLimits::kMostPassageCharactersBesidePicture)
        return QuestionUse::DescriptionImageWithText;
    // The length is taken from this text with its markup stripped, but the line breaks are counted
    // in the markup itself.
    const QString markup = QuestionMarkup(question);
    if (VisibleLength(markup) > GameQuestionLimits::kMostCharacters)
        return QuestionUse::TooLong;
    if (CountLineBreaks(markup) > GameQuestionLimits::kMostLineBreaks)
        return QuestionUse::TooManyHardReturns;
    return QuestionUse::Playable;
}

QuestionUse CheckQuestionIdForGame(const QuestionBank& bank, QuestionId id, QuestionKinds kinds) {
    // Refused before the bank is searched; the check on the question repeats this for callers that
    // already hold one.
    if (id == kPreviewRecord || id.IsBlank())
        return QuestionUse::NotFound;
    const std::optional<Question> question = bank.Find(id);
    return question ? CheckQuestionForGame(*question, kinds) : QuestionUse::NotFound;
}

QuestionTest PlayableQuestions(const QuestionBank& bank, QuestionKinds kinds) {
    // The bank and the kinds are captured by value, so the test does not refer to this function's
    // parameters after it returns.
    return [bank, kinds](QuestionId id) { return CheckQuestionIdForGame(bank, id, kinds) == QuestionUse::Playable; };
}

UserQuestionRange UserQuestionIdRange(bool officeEdition) {
    return {20000, officeEdition ? 99999999 : 29999};
}

bool QuestionIsSelected(const GameState& game, int number) {
    // A game without questions gives false.
    const std::vector<const PlayQuestion*> questions = game.AllQuestions();
    return std::any_of(questions.begin(), questions.end(),
                       [number](const PlayQuestion* question) { return question->Id.Number() == number; });
}
