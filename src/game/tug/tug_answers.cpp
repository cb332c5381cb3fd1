#include <algorithm>

#include "common/debug_log.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/play/impromptu_questions.h"
#include "game/play/student_answers.h"
#include "game/tug/tug_match.h"
#include "platform/system/random_source.h"
#include "responders/key_codes.h"

// The class's answers: the reveal of the answers, the Get Set rule by which an answer opens answering once every
// answer is on screen, the students' keys and the simulated class.

bool TugMatch::AnswersAllShown() const {
    const PlayQuestion* question = game_.Current();
    return step_ == TugStep::Ready && !gameOver_ && !reviewing_ && question && !question->IsBlank() &&
           !question->NotKept && AnswerCount() > 0 && question->AnswersShown >= AnswerCount();
}

bool TugMatch::TakesAnswers() const {
    return started_ && !stopped_ && (step_ == TugStep::Answering || InvitesAnswers()) &&
           !game_.Options().RespondersLocked();
}

void TugMatch::OpenAnsweringForAnswer(ResponderKey key) {
    // Once every answer is on screen the class is invited to answer: a student's answer opens answering, as the
    // teacher's next Advance would, and counts.
    // Under a teacher's window nothing is decided, so answering waits for the teacher as the clocks do.
    const int digit = KeyDigit(key);
    if (AnswersAllShown() && digit >= 1 && digit <= AnswerCount() && !ClocksHeld())
        Enter(TugStep::Answering);
}

PressResult TugMatch::StudentKey(int keypad, ResponderKey key) {
    OpenAnsweringForAnswer(key);
    if (step_ != TugStep::Answering)
        return PressResult::Refused(
            AnswersAllShown() && ClocksHeld()
                ? u"the class is not answering yet: a window of the teacher's stands over the game"_qs
                : u"the class is not answering"_qs);
    if (keypad < 1 || keypad > kResponderCount)
        return PressResult::Refused(u"no player has keypad %1"_qs.arg(keypad));
    // Clear takes the answer back; a 0 or any other key is no answer, and so is every key while the responder lock
    // (option 28) holds answers back.
    const int digit = KeyDigit(key);
    int answer = key == ResponderKey::Clear ? 0 : digit == 0 ? -1 : digit;
    if (game_.Options().RespondersLocked())
        answer = -1;
    const PlayQuestion* question = game_.Current();
    const int elapsed = std::max(1, clock_.ElapsedTime());
    const bool right = question && answer > 0 && questions_.CorrectAnswer(*question) == answer;
    const AnswerTaken taken = TakeStudentAnswer(game_, keypad, answer, AnswerCount(), right ? elapsed : -elapsed);
    view_.ShowAnswer(keypad, answer, taken);
    if (!taken.Taken())
        return PressResult::Refused(game_.Options().RespondersLocked() ? u"answering is locked"_qs : taken.Refusal);
    view_.ShowNotice(AnsweringNotice());
    return PressResult::Acted();
}

void TugMatch::RevealNextAnswer() {
    const int count = AnswerCount();
    const PlayQuestion* question = game_.Current();
    const int shown = question ? question->AnswersShown : count;
    const bool oneByOne = game_.Options().AnswersOneByOne();
    int result = 2;
    if (shown < count) {
        const int next = oneByOne ? shown + 1 : count;
        EditCurrent([next](PlayQuestion& q) { q.AnswersShown = next; });
        result = next < count ? 0 : 1;
    }
    if (result < 2)
        WriteDebugLog(u"Tug of war: answers shown, %1 of %2"_qs.arg(result == 0 ? shown + 1 : count).arg(count));
    if (result == 0) {
        view_.ShowStatus(u"Get Ready"_qs);
        ShowQuestion(PanelStatus::FirstAnswers(shown + 1));
    } else if (result == 1) {
        view_.ShowStatus(u"Get Set"_qs);
        view_.PlayVoice(u"getset"_qs);
        ShowQuestion(PanelStatus::AllAnswers());
        if (!oneByOne)
            view_.SpeakQuestion(false, true);
    } else {
        Enter(TugStep::Answering);
        return;
    }
    if (Timed() && question)
        StartClock(TimedStepSeconds(question->Times.Answers) * 10, CountdownClock::Direction::Down,
                   CountdownClock::TickUnit::Tenths);
}

void TugMatch::StartAutoplay() {
    if (!autoplay_.IsActive())
        autoplay_ = time_.Every(100, [this] { AutoplayTick(); });
}

void TugMatch::AutoplayTick() {
    if (autoplayAccuracy_ == 0)
        autoplayAccuracy_ = random_.Integer(15, 85);
    ++autoplayKeypad_;
    const GameState& state = game_.State();
    const PlayQuestion* question = game_.Current();
    if (step_ == TugStep::Answering && question && !state.Slots[autoplayKeypad_ - 1].Student.IsBlank()) {
        const bool left = !state.Teams.empty() && state.Teams[0].HasKeypad(autoplayKeypad_);
        const int chance = left ? autoplayAccuracy_ : 100 - autoplayAccuracy_;
        const int answer = random_.Integer(1, 100) < chance ? questions_.CorrectAnswer(*question)
                                                            : random_.Integer(1, std::max(1, AnswerCount()));
        if (const std::optional<ResponderKey> key = DigitKey(answer))
            if (const PressResult result = HandleKey(autoplayKeypad_, *key); result.IsRefused())
                WriteDebugLog(u"Tug of war: the simulated answer of keypad %1 was refused: %2"_qs.arg(autoplayKeypad_)
                                  .arg(result.Reason()));
    }
    if (autoplayKeypad_ >= kResponderCount) {
        autoplayAccuracy_ = 0;
        autoplayKeypad_ = 0;
    }
}
