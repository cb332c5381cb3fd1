/*
 * Builds the captions and the spoken texts of the preview from the values passed in, keeping no
 * state.
 */
#include "game/chooser/preview_texts.h"

#include "database/question.h"
#include "questions/markup/markup_text.h"

QString CatalogCaption(int number) {
    return u"Catalog # %1"_qs.arg(number);
}

std::optional<QString> DifficultyCaption(int difficulty) {
    switch (difficulty) {
        case 0: return QString();
        case 1: return u"Beginner"_qs;
        case 2: return u"Intermediate"_qs;
        case 3: return u"Difficult"_qs;
        default: return std::nullopt;
    }
}

QString CorrectAnswerCaption(const Question& question) {
    if (!question.CorrectIndex)
        return u"No Correct Answer Given"_qs;
    // The index counts from 0 and the caption from 1, so a stored 2 reads "Correct Answer: 3".
    return u"Correct Answer: %1"_qs.arg(*question.CorrectIndex + 1);
}

QStringList SpokenPreviewTexts(const Question& question, int answers, bool oneByOne, DisplayLabelStyle style,
                               QStringView answerOrder) {
    QStringList texts{RemoveMarkupTags(question.Text).simplified()};
    if (oneByOne)
        return texts;
    for (int k = 1; k <= answers && k <= kMaxAnswers; ++k) {
        // With the order "3142", label 1 reads stored answer 3. Past the end of the order, or
        // where `digitValue` gives -1 or a number out of range, position k reads stored answer k.
        const int shown = k <= answerOrder.size() ? answerOrder[k - 1].digitValue() : k;
        const int stored = shown >= 1 && shown <= kMaxAnswers ? shown : k;
        texts << u"Answer "_qs + AnswerLabel(k, style).trimmed() + u" : "_qs +
                     RemoveMarkupTags(question.Answers.at(static_cast<size_t>(stored - 1)).Text).simplified();
    }
    return texts;
}
