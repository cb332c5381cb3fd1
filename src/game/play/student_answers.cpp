#include "game/play/student_answers.h"

#include "game/model/game.h"

AnswerTaken TakeStudentAnswer(Game& game, int keypad, int answer, int choices, int time) {
    if (keypad < 1 || keypad > kResponderCount || game.State().Slots[keypad - 1].Student.IsBlank())
        return {u"no student holds keypad %1"_qs.arg(keypad)};
    if (answer < 0)
        return {u"no answer key"_qs};
    if (answer > choices)
        return {u"the question has no choice %1"_qs.arg(answer)};
    return {{}, game.SetResponse(keypad, answer, time)};
}
