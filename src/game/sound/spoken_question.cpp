/*
 * Collects a question's text and its shown answers, then hands them to the sound queue as separate
 * spoken entries, so that they are read one after another and an interruption drops those still
 * waiting.
 */
#include "game/sound/spoken_question.h"

#include "database/question_bank.h"
#include "game/model/game.h"
#include "game/sound/sound_handler.h"
#include "game/storage/question_answers.h"

SpokenQuestion SpokenQuestionOf(const QuestionBank& bank, const PlayQuestion& question) {
    SpokenQuestion spoken;
    const std::optional<Question> found = question.IsBlank() ? std::nullopt : bank.Find(question.Id);
    if (!found)
        return spoken;
    spoken.Text = found->Text;
    spoken.HasAnswerPictures = found->HasAnswerPictures();
    const int count = ShownAnswerCount(bank, question);
    for (int place = 1; place <= count; ++place)
        spoken.Answers << ShownAnswerText(bank, question, place);
    return spoken;
}

QString SpokenAnswer(const Game& game, int place, const QString& text) {
    // Letters count from A at place 1, so place 2 gives B; they run out after place 26.
    const QString label = game.State().ShownAnswerLabels() == DisplayLabelStyle::Number
                              ? QString::number(place)
                              : QString(QChar(static_cast<char16_t>(u'A' + place - 1)));
    return u"Answer "_qs + label + u": "_qs + text;
}

void SpeakQuestion(SoundHandler& sound, const Game& game, const SpokenQuestion& spoken, bool question, bool answers,
                   bool interrupt) {
    // This returns before the interruption, so with speech off a running queue is left alone.
    if (!game.Options().SpeechEnabled())
        return;
    if (interrupt)
        sound.Interrupt();
    const auto queue = [&](const QString& text) {
        // Passes false because the interruption is made once above: with true, each entry would
        // drop the one before it.
        sound.QueueWave(QString::fromUtf16(SoundHandler::kSpeech) + text, false);
    };
    if (question)
        queue(spoken.Text);
    if (!answers || !sound.CanSpeakAnswers(spoken.HasAnswerPictures, static_cast<int>(spoken.Answers.size())))
        return;
    for (qsizetype i = 0; i < spoken.Answers.size(); ++i)
        queue(SpokenAnswer(game, static_cast<int>(i + 1), spoken.Answers[i]));
}
