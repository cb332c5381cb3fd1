/*
 * Works out from a question's stored fields what kind it is and how its answers are ordered,
 * without changing the question. Most of this rests on CountAnswers, whose result decides free
 * response, the effective type and the orders. Order strings number the answers from 1, one digit
 * each, while CorrectIndex counts from 0.
 */
#include "database/question.h"

#include <algorithm>

namespace {

// An answer after a gap is not counted: text, blank, text gives 1. Without a blank the search ends
// at the end of the array, which gives its full size.
int CountAnswers(const QuestionRow& question) {
    return static_cast<int>(std::ranges::find_if(question.Answers, &QuestionAnswer::IsBlank) -
                            question.Answers.begin());
}

bool Reads(const QuestionAnswer& answer, QStringView word) {
    return QStringView(answer.Text).trimmed().compare(word, Qt::CaseInsensitive) == 0;
}

}  // namespace

int Question::AnswerCount() const {
    return CountAnswers(*this);
}

bool Question::HasAnswerPictures() const {
    return std::ranges::any_of(Answers, [](const QuestionAnswer& answer) { return !answer.Picture.IsBlank(); });
}

bool Question::IsFreeResponse() const {
    return Type != QuestionType::TrueFalse && AnswerCount() <= 1;
}

bool Question::IsInstruction() const {
    return IsReservedInstructionId(Id) || Type == QuestionType::Instruction ||
           Type == QuestionType::InstructionTemplate;
}

QuestionType Question::EffectiveType() const {
    using enum QuestionType;
    // A question stored as ShortAnswer stays so with one answer, but counts as MultipleChoice with
    // three.
    const bool keepsType = Type == TrueFalse || Type == MediaOnly || Type == GeneratedMath || IsFreeResponse();
    return keepsType ? Type : MultipleChoice;
}

QString Question::DefaultAnswerOrder() const {
    const int count = AnswerCount();
    return count < 2 ? QString() : u"12345"_qs.left(count);
}

std::optional<int> Question::CorrectPosition(QStringView answerOrder) const {
    if (!CorrectIndex)
        return std::nullopt;
    answerOrder = answerOrder.trimmed();
    if (answerOrder.isEmpty())
        return *CorrectIndex + 1;
    // With CorrectIndex 3 and the order "3142", the digit 4 is found at index 2, so the result is
    // 3.
    const qsizetype place = answerOrder.indexOf(QChar(u'1' + *CorrectIndex));
    return place < 0 ? std::nullopt : std::optional(static_cast<int>(place) + 1);
}

QString Question::AnswerOrderOf(QStringView answerOrder) const {
    const QString order = answerOrder.trimmed().toString();
    const int count = AnswerCount();
    // Only places that have an answer to show are judged: with three answers, "1234" passes
    // unchanged. A shorter order such as "21" passes too, and is not filled up.
    const int shown = std::min(count, int(order.size()));
    QString named;
    for (int place = 0; place < shown; ++place) {
        const int answer = order[place].digitValue();
        if (answer >= 1 && answer <= count && !named.contains(order[place]))
            named += order[place];
    }
    if (named.size() == shown)
        return order;
    // The places that name no answer of the question are dropped; those beyond its answers never showed.
    QString read;
    // With three answers "4213" fails the check above, since 4 names none. This pass keeps "21",
    // and the loop after it adds the missing 3, giving "213".
    for (const QChar place : order) {
        const int answer = place.digitValue();
        if (answer >= 1 && answer <= count && !read.contains(place))
            read += place;
    }
    for (int answer = 1; answer <= count; ++answer)
        if (!read.contains(QChar(u'0' + answer)))
            read += QChar(u'0' + answer);
    return read;
}

QuestionType TypeFromAnswers(const QuestionRow& question) {
    const int count = CountAnswers(question);
    // The order counts: False before True gives MultipleChoice.
    if (count == 2 && Reads(question.Answers[0], u"True") && Reads(question.Answers[1], u"False"))
        return QuestionType::TrueFalse;
    return count < 2 ? QuestionType::ShortAnswer : QuestionType::MultipleChoice;
}
