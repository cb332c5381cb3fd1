/*
 * Builds one markup string in display order: description, question text, then either labelled
 * answers or a closing line of dots. The options decide wording and order as the pieces are
 * joined, and dictated parts are cut out last, over the whole string. Questions with answer
 * pictures get no answer text here.
 */
#include "questions/display/question_markup.h"

#include "database/question_bank.h"
#include "questions/markup/markup_text.h"

namespace {

QString WithoutTrailingBlanks(QString text) {
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString DescriptionMarkup(const QuestionDescription& description, const QuestionMarkupOptions& options) {
    // This lead-in remains even when the description is empty, then without a line break.
    QString markup = options.SharesDescription ? u"Base your answer on "_qs : QString();
    const QString trimmed = description.Text.trimmed();
    if (trimmed.isEmpty())
        return markup;
    // The notice takes the place of the whole description, lead-in included.
    if (options.HideDictation && trimmed.contains(u"<speak>"))
        return u"<b>Listening Question:</b>\r\n"_qs;
    markup += description.Picture.IsBlank() ? description.Text : AdaptPlacementWord(trimmed, options.Placement);
    return markup + u"\r\n"_qs;
}

QStringList AnswersMarkup(const Question& question, const QuestionMarkupOptions& options) {
    const QString order = options.AnswerOrder.trimmed().isEmpty() ? u"12345"_qs : options.AnswerOrder.trimmed();
    // The order string also limits the count: "31" shows two answers at most.
    int count = std::min(question.AnswerCount(), static_cast<int>(order.size()));
    if (options.MostAnswers > 0)
        count = std::min(count, options.MostAnswers);

    QStringList answers;
    for (int position = 1; position <= count; ++position) {
        // With order "31524" position 1 reads digit 3 and so index 2, labelled answer1. A
        // character that is no digit gives -2, which leaves the label without text.
        const int index = order[position - 1].digitValue() - 1;
        QString answer = u"<answer%1>"_qs.arg(position);
        if (index >= 0 && index < std::ssize(question.Answers))
            answer += question.Answers[static_cast<size_t>(index)].Text;
        // Compared by stored index, so the bold follows the correct answer wherever the order puts
        // it.
        const bool bold = options.Answers == AnswerDisplay::CorrectInBold && question.CorrectIndex == index;
        answers << (bold ? BoldThroughout(answer) : answer);
    }
    return answers;
}

}  // namespace

QString QuestionMarkup(const Question& question, const QuestionMarkupOptions& options) {
    QString markup = DescriptionMarkup(question.Description, options);
    const QString text = WithoutTrailingBlanks(question.Text);
    // The par tag belongs to the second choice only: text without a picture gets none.
    if (!text.isEmpty())
        markup +=
            question.Description.Picture.IsBlank() ? text : AdaptPlacementWord(text, options.Placement) + u"<par>"_qs;

    if (options.Answers == AnswerDisplay::Hidden) {
        markup += question.IsFreeResponse() ? u"\r\n . . .  (Free Response)"_qs : u"\r\n . . . "_qs;
    } else if (!question.HasAnswerPictures()) {
        for (const QString& answer : AnswersMarkup(question, options))
            markup += markup.isEmpty() ? answer : u"<par><plain>"_qs + answer;
    }
    return options.HideDictation ? RemoveSpeakRegions(markup) : markup;
}

QString AdaptPlacementWord(QString text, PicturePlacement placement) {
    const QString word = u"below"_qs;
    const qsizetype at = text.indexOf(word);
    if (at < 0 || placement == PicturePlacement::Below)
        return text;
    return text.replace(at, word.size(), placement == PicturePlacement::Right ? u"to the right"_qs : u"above"_qs);
}

QString QuestionListText(const QuestionBank& bank, QuestionId id, bool shorten) {
    const std::optional<Question> question = bank.Find(id);
    const QString text = question ? MarkupToListText(question->Text) : QString();
    return shorten ? ShortenedListText(text) : text;
}
