#include "game/play/student_answers.h"

#include "game/model/asked_students.h"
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

/// Why the question keeps the keypad's answer for another student than the one who holds it now: one who gave it
/// before he left the keypad to him, or one that a kept game no longer names. Empty when the answer there is his to
/// give.
QString KeptForAnother(const Game& game, const PlayQuestion* question, int keypad) {
    if (!question || question->AskedStudents.empty())
        return {};
    const StudentId asked = AnswererAt(game.State(), *question, keypad);
    if (asked == game.State().Slots[keypad - 1].Student ||
        (asked.IsBlank() && question->ResponseOf(keypad).Answer <= 0))
        return {};
    return u"keypad %1's answer to this question is the one its student before gave"_qs.arg(keypad);
}

/// A student whom the question's list leaves out, who answers it while it is open to him, is asked it from now on.
void NoteAsked(const GameState& game, PlayQuestion& question, int keypad) {
    if (!question.AskedStudents.empty() && !question.Asks(keypad))
        question.AskedStudents.push_back({keypad, game.Slots[keypad - 1].Student});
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
    const PlayQuestion* own = game.State().Current();
    const bool isOwn = own && game.Current() == own;
    if (QString why = isOwn ? KeptForAnother(game, own, keypad) : QString(); !why.isEmpty())
        return {std::move(why)};
    const ResponseChange change = game.SetResponse(keypad, answer, time);
    if (isOwn && !own->AskedStudents.empty() && !own->Asks(keypad)) {
        GameEdit edit = game.Edit(GamePart::Content);
        NoteAsked(*edit, *edit->Current(), keypad);
    }
    return {{}, change};
}

AnswerTaken TakeStudentAnswer(Game& game, int keypad, SequencePlace at, int answer, int choices, int time) {
    if (QString why = RefusalOf(game, keypad, answer, choices); !why.isEmpty())
        return {std::move(why)};
    const Sequence* sequence = game.State().AsSequence();
    if (!sequence || at.Version < 1 || at.Version > int(sequence->Versions.size()) || at.Place < 1 ||
        at.Place > int(sequence->Versions[size_t(at.Version - 1)].Entries.size()))
        return {u"version %1 has no question %2"_qs.arg(at.Version).arg(at.Place)};
    const PlayQuestion& place = sequence->Versions[size_t(at.Version - 1)].Entries[size_t(at.Place - 1)];
    if (QString why = KeptForAnother(game, &place, keypad); !why.isEmpty())
        return {std::move(why)};
    GameEdit edit = game.Edit(GamePart::Content);
    PlayQuestion& question = edit->AsSequence()->Version(at.Version).Entries[size_t(at.Place - 1)];
    NoteAsked(*edit, question, keypad);
    return {{}, question.SetResponse(keypad, answer, time)};
}
