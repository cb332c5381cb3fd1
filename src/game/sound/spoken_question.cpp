#include "game/sound/spoken_question.h"

#include "game/model/game.h"
#include "game/sound/sound_handler.h"

void SpeakQuestion(SoundHandler& sound, const Game& game, const SpokenQuestion& spoken, bool question, bool answers,
                   bool interrupt) {
    if (!game.Option(30).IsSet())
        return;
    if (interrupt)
        sound.Interrupt();
    const auto queue = [&](const QString& text) {
        sound.QueueWave(QString::fromUtf16(SoundHandler::kSpeech) + text, false);
    };
    if (question)
        queue(spoken.Text);
    if (!answers || !sound.CanSpeakAnswers(spoken.HasAnswerPictures, static_cast<int>(spoken.Answers.size())))
        return;
    const bool byNumber = game.Option(22).ToInt() == 1;
    for (qsizetype i = 0; i < spoken.Answers.size(); ++i) {
        const QString label = byNumber ? QString::number(i + 1) : QString(QChar(static_cast<char16_t>(u'A' + i)));
        queue(u"Answer "_qs + label + u": "_qs + spoken.Answers[i]);
    }
}
