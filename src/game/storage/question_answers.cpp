/*
 * Works out what a question in play shows and for how long, by looking up its stored question in
 * the bank. Places count from 1 in the order shown, while stored answers are indexed from 0.
 * Cutting the answers rewrites only the order kept in the play question; the bank is just read.
 */
#include "game/storage/question_answers.h"

#include <algorithm>
#include <cmath>

#include "platform/system/random_source.h"
#include "questions/markup/markup_text.h"

namespace {

constexpr int kNoReadingTime = 64;

// Rounds to whole seconds, but not below the floor: with a floor of 5, 130 characters at 20 a
// second give 7 and 40 give 5. A speed outside 1 to 63 gives 0, whatever the floor.
int Seconds(qsizetype characters, int speed, int floor) {
    if (speed <= 0 || speed >= kNoReadingTime)
        return 0;
    return std::max(floor, int(std::lround(double(characters) / speed)));
}

}  // namespace

int ShownAnswerCount(const QuestionBank& bank, const PlayQuestion& question, int maxChoices) {
    const std::optional<Question> stored = bank.Find(question.Id);
    if (!stored)
        return 0;
    int count = stored->AnswerCount();
    if (count == 5 && stored->HasAnswerPictures())
        count = 4;
    return maxChoices > 0 ? std::min(count, maxChoices) : count;
}

QString ShownAnswerText(const QuestionBank& bank, const PlayQuestion& question, int place) {
    const std::optional<Question> stored = bank.Find(question.Id);
    if (!stored)
        return {};
    const int answer = question.StoredAnswerAt(std::max(place, 1));
    if (answer < 1 || answer > kMaxAnswers)
        return {};
    const QuestionAnswer& shown = stored->Answers[answer - 1];
    return stored->HasAnswerPictures() ? shown.Picture.Key() : shown.Text;
}

void SetShownAnswerCount(const QuestionBank& bank, PlayQuestion& question, int count, RandomSource& random) {
    const std::optional<Question> stored = bank.Find(question.Id);
    if (count <= 0 || !stored || stored->AnswerCount() < 2)
        return;
    if (stored->HasAnswerPictures())
        count = std::min(count, 4);
    QString order = question.AnswerOrder.isEmpty() ? stored->DefaultAnswerOrder() : question.AnswerOrder;
    if (order.size() <= count)
        return;
    // The order is a string of digits, '1' for the first stored answer, so a CorrectIndex of 2
    // looks for '3'. Without a correct answer the cut is wholly random.
    const QChar correct = stored->CorrectIndex ? QChar(u'1' + *stored->CorrectIndex) : QChar();
    QString kept;
    if (!correct.isNull() && order.contains(correct))
        kept += correct;
    QString others = order;
    others.remove(correct);
    random.Shuffle(others);
    // With order "1234", correct answer 3 and count 2, kept starts as "3" and takes one shuffled
    // digit, perhaps "1"; the sort then makes it "13".
    kept += others.left(count - kept.size());
    // Keep the answers in the order they were shown.
    std::ranges::sort(kept, [&](QChar a, QChar b) { return order.indexOf(a) < order.indexOf(b); });
    question.AnswerOrder = kept;
}

ReadingTimes CalculateReadingTimes(const QuestionBank& bank, const PlayQuestion& question, const GameOptions& options) {
    if (!options.Timed())
        return {};
    const std::optional<Question> stored = bank.Find(question.Id);
    if (!stored)
        return {};
    const int shown = ShownAnswerCount(bank, question, options.MaxAnswerChoices());
    qsizetype answerCharacters = 0;
    for (int place = 1; place <= shown; ++place)
        answerCharacters += StripQuestionMarkup(ShownAnswerText(bank, question, place)).simplified().size();
    const qsizetype questionCharacters =
        StripQuestionMarkup(stored->Description.Text + u' ' + stored->Text).simplified().size();
    // Four answers of 60 characters together, at 20 a second, get 8 seconds: reading gives the
    // floor of 5, but two seconds for each answer give more.
    return {.Question = Seconds(questionCharacters, options.ReadingSpeed(), 5),
            .Answers = std::max(Seconds(answerCharacters, options.AnswerReadingSpeed(), 5),
                                options.AnswerReadingSpeed() >= kNoReadingTime ? 0 : 2 * shown),
            .Answer = options.AnswerTimeLimit()};
}

AnswerReveal ShowNextAnswer(PlayQuestion& question, int shownCount, const GameOptions& options) {
    // With a count of 0 this holds at once, so a question without answers never reports LastShown.
    if (question.AnswersShown >= shownCount)
        return AnswerReveal::AllShownAlready;
    question.AnswersShown = options.AnswersOneByOne() ? question.AnswersShown + 1 : shownCount;
    return question.AnswersShown >= shownCount ? AnswerReveal::LastShown : AnswerReveal::MoreToCome;
}
