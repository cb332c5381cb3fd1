/*
 * Decides whether a question may be played by running a fixed series of tests, where the first
 * that fails gives the answer. The record itself comes first, then its picture, its length and its
 * line breaks, and last the kinds that the activity takes. The overload by id only reads the bank
 * and passes what it finds to the other.
 */
#include "game/chooser/question_use.h"

#include "database/question_bank.h"
#include "questions/markup/markup_text.h"

namespace {

constexpr QuestionId kPreviewRecord{19999};

// Multiple choice here counts true/false too: both are answered with a choice of keys.
bool IsChoiceQuestion(const Question& question) {
    const QuestionType type = question.EffectiveType();
    // Generated math with 0 or 1 answers counts as free response.
    return type == QuestionType::MultipleChoice || type == QuestionType::TrueFalse ||
           (type == QuestionType::GeneratedMath && question.AnswerCount() >= 2);
}

}  // namespace

QuestionUse CheckQuestionForGame(const Question& question, QuestionKinds kinds) {
    if (question.Id == kPreviewRecord || question.Id.IsBlank())
        return QuestionUse::NotFound;
    const bool descriptionPicture = !question.Description.Picture.IsBlank();
    if (descriptionPicture && question.HasAnswerPictures())
        return QuestionUse::DescriptionImageWithImageAnswers;
    if (descriptionPicture && !StripQuestionMarkup(question.Description.Text).trimmed().isEmpty())
        return QuestionUse::DescriptionImageWithText;
    // Description and question share one limit. Markup is not counted and a run of whitespace
    // counts as one character, so 1200 pass and 1201 do not.
    const QString text = question.Description.Text + question.Text;
    if (StripQuestionMarkup(text).simplified().size() > kMostGameTextCharacters)
        return QuestionUse::TooLong;
    // Counted in the raw text, since simplified() turns line breaks into spaces. 12 pass, 13 do
    // not.
    if (text.count(u'\n') > kMostGameHardReturns)
        return QuestionUse::TooManyHardReturns;
    const bool choice = IsChoiceQuestion(question);
    if (choice && kinds.FreeResponseOnly)
        return QuestionUse::MultipleChoiceExcluded;
    if (!choice && kinds.MultipleChoiceOnly)
        return QuestionUse::FreeResponseExcluded;
    return QuestionUse::Playable;
}

QuestionUse CheckQuestionForGame(const QuestionBank& bank, QuestionId id, QuestionKinds kinds) {
    // Tested before the lookup, so a preview record that the bank does hold is still reported as
    // missing.
    if (id == kPreviewRecord || id.IsBlank())
        return QuestionUse::NotFound;
    const std::optional<Question> question = bank.Find(id);
    return question ? CheckQuestionForGame(*question, kinds) : QuestionUse::NotFound;
}
