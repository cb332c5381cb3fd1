#pragma once

#include <QStringList>

class Game;
class SoundHandler;

/// What is read aloud of a question: its text and its answers' texts in the order shown.
struct SpokenQuestion {
    QString Text;
    QStringList Answers;
    bool HasAnswerPictures = false;
};

/// Queues the question for speech when the game has speech on (option 30): its text when `question`, and with
/// `answers`, when they may be read, each as "Answer B: ..." labelled as the game labels answers (option 22: 1 by
/// number, else by letter). `interrupt` first drops what is queued and cuts off the voice.
void SpeakQuestion(SoundHandler& sound, const Game& game, const SpokenQuestion& spoken, bool question, bool answers,
                   bool interrupt);
