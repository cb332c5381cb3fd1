#pragma once

#include <QString>

#include "game/model/play_question.h"
#include "questions/markup/display_markup.h"

class Game;

/// What became of a student's press of an answer key.
struct AnswerTaken {
    QString Refusal;  ///< Why nothing was recorded; empty when the answer was stored or taken back.
    ResponseChange Change = ResponseChange::Unchanged;
    [[nodiscard]] bool Taken() const { return Refusal.isEmpty(); }
};

/// The one place where a game records a student's answer to the question the class is shown. `answer` is the place of
/// the chosen answer from 1, 0 to take the answer back, or -1 for a key that is no answer; `time` is in tenths,
/// negative when wrong. A keypad that no student holds, a key that is no answer and a choice beyond the question's
/// `choices` are refused, with why, and change nothing.
[[nodiscard]] AnswerTaken TakeStudentAnswer(Game& game, int keypad, int answer, int choices, int time);

/// What the class is told, on its devices and on the class's screen, while the question asked has no answers to
/// choose from, as one whose answer the student would write without a model answer: no key answers it.
[[nodiscard]] QString NoAnswersToChooseFrom();

/// What the class is told while the question asked is a free-response one, shown without the answer that its one
/// choice is: the key that answers it, as the answers are labelled in `style` (the first letter or the first number).
[[nodiscard]] QString OneKeyAnswers(DisplayLabelStyle style);

/// A question of a sequence by its version and its place in that version, both from 1.
struct SequencePlace {
    int Version = 1;
    int Place = 1;
};

/// The same for a test in which each student answers the question he has reached himself, at `at`; a place the
/// sequence lacks is refused too.
[[nodiscard]] AnswerTaken TakeStudentAnswer(Game& game, int keypad, SequencePlace at, int answer, int choices,
                                            int time);
