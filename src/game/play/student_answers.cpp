#include "game/play/student_answers.h"

#include "game/model/game.h"

namespace {

/// Why the answer cannot be taken from this keypad at all; empty when it can.
QString RefusalOf(const Game& game, int keypad, int answer, int choices) {
    if (keypad < 1 || keypad > kResponderCount || game.State().Slots[keypad - 1].Student.IsBlank())
        return u"no student holds keypad %1"_qs.arg(keypad);
    if (answer < 0)
        return u"no answer key"_qs;
    if (answer > choices)
        return u"the question has no choice %1"_qs.arg(answer);
    return {};
}

}  // namespace

QString NoAnswersToChooseFrom() {
    return u"This question has no answers to choose from: please wait for your teacher."_qs;
}

QString OneKeyAnswers(DisplayLabelStyle style) {
    return u"Press %1 to answer."_qs.arg(style == DisplayLabelStyle::Letter ? u"A"_qs : u"1"_qs);
}

AnswerTaken TakeStudentAnswer(Game& game, int keypad, int answer, int choices, int time) {
    if (QString why = RefusalOf(game, keypad, answer, choices); !why.isEmpty())
        return {std::move(why)};
    return {{}, game.SetResponse(keypad, answer, time)};
}

AnswerTaken TakeStudentAnswer(Game& game, int keypad, SequencePlace at, int answer, int choices, int time) {
    if (QString why = RefusalOf(game, keypad, answer, choices); !why.isEmpty())
        return {std::move(why)};
    const Sequence* sequence = game.State().AsSequence();
    if (!sequence || at.Version < 1 || at.Version > int(sequence->Versions.size()) || at.Place < 1 ||
        at.Place > int(sequence->Versions[size_t(at.Version - 1)].Entries.size()))
        return {u"version %1 has no question %2"_qs.arg(at.Version).arg(at.Place)};
    GameEdit edit = game.Edit(GamePart::Content);
    return {{},
            edit->AsSequence()->Version(at.Version).Entries[size_t(at.Place - 1)].SetResponse(keypad, answer, time)};
}
