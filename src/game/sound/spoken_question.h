#pragma once

#include <QStringList>

class Game;
class QuestionBank;
class SoundHandler;
struct PlayQuestion;

/// What is read aloud of a question: its text and its answers' texts in the order shown.
struct SpokenQuestion {
    QString Text;
    QStringList Answers;
    bool HasAnswerPictures = false;
};

/// The question in play as the bank holds it, its answers in the order shown; empty for a blank question or one the
/// bank does not have.
[[nodiscard]] SpokenQuestion SpokenQuestionOf(const QuestionBank& bank, const PlayQuestion& question);

/// "Answer B: " and the text, for the answer shown at `place` (from 1), labelled as the game labels answers when it
/// reads them (option 22: 1 by number, else by letter).
[[nodiscard]] QString SpokenAnswer(const Game& game, int place, const QString& text);

/// Queues the question for speech when the game has speech on (option 30): its text when `question`, and with
/// `answers`, when they may be read, each as "Answer B: ..." labelled as the game labels answers (option 22: 1 by
/// number, else by letter). `interrupt` first drops what is queued and cuts off the voice.
void SpeakQuestion(SoundHandler& sound, const Game& game, const SpokenQuestion& spoken, bool question, bool answers,
                   bool interrupt);
