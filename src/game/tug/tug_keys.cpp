#include <utility>

#include "common/debug_log.h"
#include "game/model/game.h"
#include "game/tug/tug_match.h"

// The teacher's keys, step by step.

PressResult TugMatch::HandleKey(int keypad, ResponderKey key) {
    if (stopped_ || !started_)
        return PressResult::Refused(u"the game is not under way"_qs);
    if (keypad != teacherKeypad_())
        return StudentKey(keypad, key);
    // The menu opens even over an adjuster, which takes the teacher's other keys while it is open. The menu and the
    // close question wait for the teacher, while the class's answers still come: what those made of them is theirs.
    if (key == ResponderKey::Question) {
        OpenMenu();
        return PressResult::Acted();
    }
    if (std::optional<QString> refusal = AdjusterTakesKey(key))
        return PressResult::RefusedUnless(*std::move(refusal));
    if (key == ResponderKey::UpperLeft) {
        if (QString refused = TeacherKeyRefusal(key); !refused.isEmpty())
            return PressResult::Refused(std::move(refused));
        view_.RequestClose();
        return PressResult::Acted();
    }
    TeacherGoesOn();
    return TeacherKey(key);
}

void TugMatch::Advance() {
    if (const PressResult result = HandleKey(teacherKeypad_(), ResponderKey::Right); result.IsRefused())
        WriteDebugLog(u"Tug of war: the timed Advance did nothing: %1"_qs.arg(result.Reason()));
}

bool TugMatch::FacesTurn() const {
    return step_ == TugStep::Paused || step_ == TugStep::Review || step_ == TugStep::Standings;
}

QString TugMatch::TeacherKeyRefusal(ResponderKey key) const {
    if (stopped_ || !started_)
        return u"the game is not under way"_qs;
    // The menu opens even over an adjuster, which answers for the teacher's other keys while it is open.
    if (key == ResponderKey::UpperLeft && FrontAdjuster() == TugAdjuster::None && EndingByTheTeacher())
        return u"the teacher has ended the game already, and its end plays out"_qs;
    if (key == ResponderKey::Question || FrontAdjuster() != TugAdjuster::None || key == ResponderKey::UpperLeft)
        return {};
    // The review of a question after the game ends with any key.
    if (step_ == TugStep::Ready && gameOver_)
        return {};
    // Down and Up turn the faces of the status bar while the class answers and after, as the review's line invites.
    const bool faces = FacesTurn();
    // While its answers are revealed, Up and Down scroll a question too long for its panel, as far as it goes.
    const bool used = key == ResponderKey::Right ||
                      (key == ResponderKey::Down && (faces || step_ == TugStep::Answering)) ||
                      (key == ResponderKey::Up && faces) ||
                      ((key == ResponderKey::Up || key == ResponderKey::Down) && step_ == TugStep::Ready) ||
                      ((key == ResponderKey::Enter || key == ResponderKey::Minus) && step_ == TugStep::Answering) ||
                      (key == ResponderKey::Enter && (step_ == TugStep::Review || step_ == TugStep::Winner));
    if (!used)
        return u"the key has no use in this step"_qs;
    // The faces turn only as far as there are faces that way, so the teacher's device offers no turn past the last.
    if (faces && key == ResponderKey::Down && view_.StatusShowsLastFace())
        return u"the status bar shows its last face"_qs;
    if (faces && key == ResponderKey::Up && step_ != TugStep::Paused && view_.StatusShowsCells())
        return u"the status bar shows its first face"_qs;
    // A question that fits its panel, or stands at that end of it, does not scroll, so neither key is offered.
    if (step_ == TugStep::Ready && (key == ResponderKey::Up || key == ResponderKey::Down) &&
        !view_.CanScrollQuestion(key == ResponderKey::Down))
        return u"the question does not scroll that way"_qs;
    const PlayQuestion* question = game_.Current();
    if (step_ == TugStep::Answering && key != ResponderKey::Right && key != ResponderKey::Down) {
        if (NothingToChoose())
            return u"the question has no answers to choose from, so nobody answers it"_qs;
        if (AllAnswered())
            return u"every player has answered"_qs;
    }
    if (step_ == TugStep::Review && key == ResponderKey::Enter && question && question->NotKept)
        return u"the question's problem was not kept, so it has no answer to show"_qs;
    if (step_ == TugStep::Review && key == ResponderKey::Enter && question &&
        question->Status == PanelStatus::CorrectMarked())
        return u"the correct answer is already shown"_qs;
    return {};
}

PressResult TugMatch::TeacherKey(ResponderKey key) {
    if (step_ == TugStep::Ready && gameOver_) {
        // The match ended where it stood: a look back gives the last question asked back to the header.
        if (std::exchange(reviewing_, false)) {
            SetCurrentIndex(placeBeforeReview_);
            currentAsked_ = askedBeforeReview_;
            ShowCount(countBeforeReview_);
        }
        // A game that asked nothing records nothing, from here as from its winner.
        if (AnythingToRecord()) {
            game_.SetOption(Opt::GameMode, OptionValue::Integer(static_cast<int>(GameMode::Recording)));
            view_.SaveSession();
        }
        if (!(AnythingToRecord() && view_.ShowStatistics()) && !reviewing_)
            view_.Unload();
        return PressResult::Acted();
    }
    if (QString why = TeacherKeyRefusal(key); !why.isEmpty())
        return PressResult::Refused(std::move(why));
    const bool faces = FacesTurn();
    if (faces && (key == ResponderKey::Down || (key == ResponderKey::Up && step_ != TugStep::Paused))) {
        const bool down = key == ResponderKey::Down;
        if (!view_.TurnStatusFace(down))
            return PressResult::Refused(down ? u"the status bar shows its last face"_qs
                                             : u"the status bar shows its first face"_qs);
        if (step_ == TugStep::Review)
            ShowReviewPrompt();
        return PressResult::Acted();
    }
    switch (step_) {
        case TugStep::Ready:
            if (key == ResponderKey::Right)
                RevealNextAnswer();
            else if (!view_.ScrollQuestion(key == ResponderKey::Down))
                return PressResult::Refused(u"the question does not scroll that way"_qs);
            break;
        case TugStep::Answering:
            if (key == ResponderKey::Right) {
                // Nobody can answer a question that has nothing to choose from: the players are not waited for.
                if (!KeyboardMode() || AllAnswered() || NothingToChoose())
                    Enter(TugStep::Review);
                else
                    view_.Message(u"All students must answer."_qs);
            } else if (key == ResponderKey::Down) {
                Enter(TugStep::Paused);
                (void)view_.TurnStatusFace(true);
            } else {
                return PressResult::RefusedUnless(view_.ShowUnanswered());
            }
            break;
        case TugStep::Percent:
            if (key == ResponderKey::Right) {
                percent_.Stop();
                EnterArena();
            }
            break;
        case TugStep::Arena:
            if (key == ResponderKey::Right) {
                delay_.Stop();
                AfterArena();
            }
            break;
        case TugStep::Standings:
            if (key == ResponderKey::Right) {
                if (IsGameOver())
                    Enter(TugStep::Winner);
                else
                    NextQuestion();
            }
            break;
        case TugStep::Review:
            if (const PlayQuestion* question = game_.Current(); question && question->NotKept) {
                // Nothing was asked there, so there is no answer to show nor share to give: the rope does not move.
                if (key == ResponderKey::Right)
                    EnterArena();
                break;
            }
            if (key == ResponderKey::Enter) {
                ShowCorrectAnswer();
            } else if (key == ResponderKey::Right) {
                const PlayQuestion* question = game_.Current();
                if (question && question->Status == PanelStatus::CorrectMarked()) {
                    Enter(TugStep::Percent);
                } else {
                    ShowCorrectAnswer();
                    // Timed play shows the correct answer as long again, and goes on by itself.
                    if (Timed() && question)
                        StartClock(TimedStepSeconds(question->Times.Answers), CountdownClock::Direction::Down,
                                   CountdownClock::TickUnit::Seconds);
                }
            }
            break;
        case TugStep::Paused:
            if (key == ResponderKey::Right) {
                Enter(TugStep::Review);
            } else if (key == ResponderKey::Up) {
                // Answering goes on once the cells are back.
                (void)view_.TurnStatusFace(false);
                if (view_.StatusShowsCells())
                    Enter(TugStep::Answering);
            }
            break;
        case TugStep::Winner:
            if (key == ResponderKey::Right || key == ResponderKey::Enter)
                EndOfGame();
            break;
    }
    return PressResult::Acted();
}
