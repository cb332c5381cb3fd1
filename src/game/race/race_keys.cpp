// The keys of the race, the teacher's and the students', and the teacher's menu with its side windows.

#include <QScopeGuard>

#include <algorithm>
#include <optional>

#include "game/flow/lock_keeper.h"
#include "game/model/game.h"
#include "game/play/game_questions.h"
#include "game/play/random_student.h"
#include "game/play/student_answers.h"
#include "game/race/race_cycle.h"
#include "game/race/race_rules.h"
#include "platform/system/random_source.h"
#include "responders/key_codes.h"

namespace {

/// The answer that a student's key gives: its digit from 1, or 0 for Clear, which takes his answer back; none for any
/// other key.
std::optional<int> AnswerOfKey(ResponderKey key) {
    if (key == ResponderKey::Clear)
        return 0;
    const int digit = KeyDigit(key);
    return digit > 0 ? std::optional(digit) : std::nullopt;
}

}  // namespace

PressResult RaceCycle::TakePress(const AnswerPress& press) {
    if (press.Keypad < 0 || press.Keypad >= 50)
        return PressResult::Refused(u"keypad %1 plays no part in the race"_qs.arg(press.Keypad));
    // The keyboard's keys that stand for no key of a remote, as Tab or F5, work nothing in the race.
    if (press.Key == ResponderKey::Unknown)
        return PressResult::Refused(u"a key of the keyboard that the race does not use"_qs);
    if (stopped_ || CurrentIndex() == 0)
        return PressResult::Refused(u"the race is not under way"_qs);
    if (carsDriving_)
        return PressResult::Refused(u"the cars are running"_qs);
    if (press.Keypad != services_.TeacherKeypad())
        return StudentKey(press.Keypad, press.Key);
    // What the teacher does in the menu and the windows it opens is theirs: the race beneath stands as it was.
    if (menuDepth_ > 0) {
        Log(u"Race: key %1 of keypad %2 refused while the teacher menu stands"_qs.arg(static_cast<int>(press.Key))
                .arg(press.Keypad));
        return PressResult::Refused(u"the teacher menu stands over the race"_qs);
    }
    return TeacherKey(press.Key);
}

PressResult RaceCycle::TakeHiddenKey(HiddenKey key) {
    if (stopped_ || CurrentIndex() == 0)
        return PressResult::Refused(u"the race is not under way"_qs);
    if (carsDriving_)
        return PressResult::Refused(u"the cars are running"_qs);
    if (key == HiddenKey::OnScreenRemote) {
        // Shown without a picture it would be an empty window.
        if (!calls_.ShowOnScreenRemote || !calls_.ShowOnScreenRemote())
            return PressResult::Refused(u"there is no on-screen remote: No Wand was chosen as the program started"_qs);
        return PressResult::Acted();
    }
    if (autoplay_.IsActive())
        return PressResult::Refused(u"the program answers for the class already"_qs);
    autoplay_ = services_.Time.Every(150, [this] { AutoplayTick(); });
    return PressResult::Acted();
}

PressResult RaceCycle::StudentKey(int keypad, ResponderKey key) {
    const std::optional<int> answer = AnswerOfKey(key);
    if (game_.Options().RespondersLocked()) {
        // An adjuster keeps the menu's lock once the menu has gone: the class is locked out by the teacher still.
        if (menuDepth_ > 0 || askingMoreTime_ || AdjusterKey)
            return PressResult::Refused(u"the teacher's window over the race locks the answers"_qs);
        return PressResult::Refused(u"answering is closed"_qs);
    }
    if (!answer)
        return PressResult::Refused(u"no answer key"_qs);
    // A press at the very start still has a time, so that its sign tells right from wrong.
    const int time = std::max(step_.ElapsedTime(), 1);
    const int signedTime = *answer == correct_ ? time : -time;
    const AnswerTaken taken = TakeStudentAnswer(game_, keypad, *answer, AnswerCount(), signedTime);
    if (calls_.ShowAnswer)
        calls_.ShowAnswer(keypad, *answer, taken);
    return PressResult::RefusedUnless(taken.Taken() ? QString() : taken.Refusal);
}

PressResult RaceCycle::OpenMenu() {
    GameLock menu = services_.Locks.Lock(game_);
    int position = 0;
    {
        ++menuDepth_;
        const auto menuClosed = qScopeGuard([this] { --menuDepth_; });
        ShowLockState();
        position = calls_.ShowMenu ? calls_.ShowMenu(MenuItems()) : 0;
    }
    RunMenuItem(position, std::move(menu));
    return PressResult::Acted();
}

QString RaceCycle::TeacherKeyRefusal(ResponderKey key) const {
    if (stopped_ || CurrentIndex() == 0)
        return u"the race is not under way"_qs;
    if (carsDriving_)
        return u"the cars are running"_qs;
    if (menuDepth_ > 0)
        return u"the teacher menu stands over the race"_qs;
    return StepKeyRefusal(key);
}

QString RaceCycle::StepKeyRefusal(ResponderKey key) const {
    if (stopped_ || CurrentIndex() == 0)
        return u"the race is not under way"_qs;
    if (carsDriving_)
        return u"the cars are running"_qs;
    // A question looked back on ends with any key; an open adjuster answers for the keys it is given.
    if (reviewing_ || AdjusterKey)
        return {};
    if (key == ResponderKey::Question || key == ResponderKey::UpperRight)
        return {};
    // Marking who has not answered is all that the minus does, and all that Enter still does once the correct answer
    // is on show: where the strip would show nothing new, the key does nothing, and says why.
    const auto omitUnchanged = [this] {
        return calls_.OmitStatusUnchangedBecause ? calls_.OmitStatusUnchangedBecause() : QString();
    };
    if (key == ResponderKey::Minus)
        return omitUnchanged();
    if (key == ResponderKey::UpperLeft)
        return ending_ ? u"the caution flag is set for this question's run already"_qs : QString();
    // Every step takes Enter, Right and Down, and all but answering Up; the slash calls on a student while the class
    // answers.
    const bool advance = key == ResponderKey::Enter || key == ResponderKey::Right || key == ResponderKey::Down;
    // Given more time, the class answers again, and Up has no face to turn back to, as while it first answered.
    const bool up = key == ResponderKey::Up && state_ != Answering && !givenMoreTime_;
    const bool slash = key == ResponderKey::Slash && state_ == Answering;
    if (!(advance || up || slash))
        return u"the key has no use in this step"_qs;
    if (key == ResponderKey::Enter && state_ == AnswerShown && game_.Current() && game_.Current()->NotKept)
        return u"the problem was not kept, so there is no answer to show"_qs;
    if (key == ResponderKey::Enter && state_ == AnswerShown && answerShown_)
        if (const QString why = omitUnchanged(); !why.isEmpty())
            return u"the correct answer is on show already, and "_qs + why;
    // While the question is read, Up and Down only scroll it: on a question that fits its panel, or at that end of
    // it, they do nothing.
    if ((state_ == GetReady || state_ == GetSet) && (key == ResponderKey::Up || key == ResponderKey::Down) &&
        calls_.CanScrollQuestion && !calls_.CanScrollQuestion(key == ResponderKey::Up ? -1 : 1))
        return u"the question does not scroll that way"_qs;
    return {};
}

bool RaceCycle::TeacherMenuOffers(ResponderKey key) const {
    return (IsOver() && !carsDriving_) || TeacherKeyRefusal(key).isEmpty();
}

PressResult RaceCycle::TeacherKey(ResponderKey key) {
    if (reviewing_) {
        EndReview();
        SetMode(GameMode::Recording);
        unload_ = services_.Time.After(50, [this] {
            // A window of the teacher's opened in the moment before, as his menu, holds the end until it has gone:
            // nothing is decided beneath it.
            if (holds_.Has(ClockHold::TeacherWindow)) {
                afterHeldRun_ = [this] { EndRace(); };
                return;
            }
            EndRace();
        });
        return PressResult::Acted();
    }
    if (AdjusterKey) {
        // A copy: the key may close the adjuster, which lets go of the call while it runs.
        const std::function<QString(ResponderKey)> adjuster = AdjusterKey;
        return PressResult::RefusedUnless(adjuster(key));
    }
    if (QString refused = TeacherKeyRefusal(key); !refused.isEmpty())
        return PressResult::Refused(std::move(refused));
    QString refused;
    if (key == ResponderKey::Minus || key == ResponderKey::Enter) {
        if (calls_.ShowOmitStatus)
            calls_.ShowOmitStatus();
    }
    if (key == ResponderKey::UpperLeft) {
        // The class sees the flag from the press on, and the log says what it means for the run.
        ending_ = true;
        if (calls_.ShowCaution)
            calls_.ShowCaution(true);
        Log(u"Race: the caution flag shows at this question's run: the field closes up towards the last team, no hazard"_qs);
        return PressResult::Acted();
    }
    if (key == ResponderKey::UpperRight) {
        if (calls_.Close)
            calls_.Close();
        return PressResult::Acted();
    }
    if (key == ResponderKey::Question)
        return OpenMenu();
    TeacherGoesOn();
    const bool enter = key == ResponderKey::Enter;
    const bool right = key == ResponderKey::Right;
    const bool up = key == ResponderKey::Up;
    const bool down = key == ResponderKey::Down;
    const bool slash = key == ResponderKey::Slash;
    switch (state_) {
        case GetReady:
        case GetSet:
            if (up && calls_.ScrollQuestion)
                calls_.ScrollQuestion(-1);
            if (down && calls_.ScrollQuestion)
                calls_.ScrollQuestion(1);
            if (enter || right) {
                ShowNextAnswer();
                if (calls_.ScrollQuestion)
                    calls_.ScrollQuestion(2);
            }
            break;
        case Answering:
            if (slash) {
                const int keypad = PickRandomStudent(game_, services_.Random);
                if (keypad == 0)
                    refused = u"no student is signed in to be picked"_qs;
                if (keypad > 0 && calls_.ShowPicked)
                    calls_.ShowPicked(keypad);
                if (keypad > 0 && calls_.Speak)
                    calls_.Speak(QString::number(keypad));
            }
            if (enter || right) {
                if (Timed())
                    step_.SetPaused(true);
                SetRaceState(AnswerShown);
            }
            if (down) {
                SetRaceState(Closed);
                if (calls_.TurnBottom)
                    calls_.TurnBottom(true);
            }
            break;
        case Closed:
            if (down) {
                SetRaceState(Closed);
                if (calls_.TurnBottom)
                    calls_.TurnBottom(true);
            }
            if (up) {
                SetRaceState(Closed);
                if (calls_.TurnBottom)
                    calls_.TurnBottom(false);
                if (!calls_.CurrentBottom || calls_.CurrentBottom() == 1)
                    SetRaceState(Answering);
            }
            if (enter || right)
                SetRaceState(AnswerShown);
            break;
        case AnswerShown:
            // Given more time, the class is still answering: the answers' shares show only once nobody may answer,
            // as from answering.
            if (down && givenMoreTime_) {
                SetRaceState(Closed);
                if (calls_.TurnBottom)
                    calls_.TurnBottom(true);
                break;
            }
            if (up || down) {
                step_.SetPaused(true);
                if (calls_.TurnBottom)
                    calls_.TurnBottom(down);
            }
            // Given more time, the class is still answering: Enter closes the question as it shows the answer.
            if (enter && givenMoreTime_)
                CloseWithTheAnswer();
            else if (enter)
                ShowCorrectAnswer();
            if (right)
                FinishQuestion();
            break;
        default: break;
    }
    return PressResult::RefusedUnless(refused);
}

void RaceCycle::AutoplayTick() {
    if (state_ != Answering || carsDriving_)
        return;
    std::vector<Team> teams = game_.State().Teams;
    const PlayQuestion* question = game_.Current();
    if (teams.empty() || !question)
        return;
    RandomSource& random = services_.Random;
    for (int attempt = 0; attempt < 20; ++attempt) {
        const Team& team = teams[random.Integer(1, int(teams.size())) - 1];
        if (team.Keypads.empty())
            continue;
        const int keypad = team.Keypads[random.Integer(1, int(team.Keypads.size())) - 1];
        if (question->ResponseOf(keypad).Answer != 0 || game_.State().Slots[keypad - 1].Student.IsBlank())
            continue;
        const int count = std::max(AnswerCount(), 1);
        const int answer = random.Integer(1, 100) < 75 ? correct_ : random.Integer(1, count);
        if (const std::optional<ResponderKey> key = DigitKey(answer)) {
            const PressResult result = TakePress({.Keypad = keypad, .Key = *key});
            if (!result.IsActed())
                Log(u"Race: the program's answer for keypad %1 was refused: %2"_qs.arg(keypad).arg(result.Reason()));
        }
        return;
    }
}

std::vector<RaceMenuItem> RaceCycle::MenuItems() const {
    using enum RaceMenuAction;
    const bool stayLit = calls_.StayLit && calls_.StayLit();
    // Every item in its place, so that each keeps its key whatever the race's options leave out.
    return {
        {u"Adjust Time Limit"_qs, AdjustTime,
         EndsBy() == Victory::TimeLimit ? QString() : u"the race has no time limit"_qs},
        {u"Adjust Reading Speed"_qs, AdjustSpeed,
         Scoring() == RaceScoring::Speed ? QString() : u"the race is not scored by speed"_qs},
        {stayLit ? u"Flash Responders"_qs : u"Responders Stay Lit"_qs, StayLit},
        // A race over has nobody left to sign in for: back from the sign-in it would play on past its end.
        {u"Late Student Signin"_qs, LateSignIn, IsOver() ? u"the race is over"_qs : QString()},
        {u"Open Volume Controls"_qs, Volume},
        {u"View Statistics"_qs, Statistics},
        {u"Wand Guide"_qs, Guide},
        {u"End Race"_qs, EndRace},
        {u"Close"_qs, Close},
    };
}

void RaceCycle::RunMenuItem(int position, GameLock hold) {
    RunMenuAction(position, hold);
    HandBack(hold);
}

void RaceCycle::RunMenuAction(int position, GameLock& hold) {
    ++menuDepth_;
    const auto menuClosed = qScopeGuard([this] { --menuDepth_; });
    const std::vector<RaceMenuItem> items = MenuItems();
    // An item left out is never chosen from the menu; one that is, as by a test, closes it.
    const bool chosen = position >= 1 && position <= int(items.size()) && items[position - 1].LeftOut.isEmpty();
    const RaceMenuAction action = chosen ? items[position - 1].Action : RaceMenuAction::Close;
    using enum RaceMenuAction;
    switch (action) {
        case AdjustTime:
            // The adjuster keeps the race locked until its OK or Cancel.
            if (calls_.ShowTimeAdjust) {
                adjusterLock_ = std::move(hold);
                calls_.ShowTimeAdjust();
            }
            break;
        case AdjustSpeed:
            if (calls_.ShowSpeedAdjust) {
                adjusterLock_ = std::move(hold);
                calls_.ShowSpeedAdjust();
            }
            break;
        case StayLit:
            if (calls_.SetStayLit)
                calls_.SetStayLit(!(calls_.StayLit && calls_.StayLit()));
            break;
        case LateSignIn:
            // Back from the sign-in, the race asks a question that was only read afresh and counts it asked by its
            // answers: an unasked one keeps none that came with it from a kept lesson. One that the class was
            // answering is open again, as the sign-in left it.
            if (ForgetTheUnaskedQuestion())
                Log(u"Race: question %1 was not asked before the late sign-in"_qs.arg(CurrentIndex()));
            KeepAnsweringForSignIn();
            SetMode(GameMode::LateSignIn);
            if (calls_.Close)
                calls_.Close();
            break;
        // These come back to the race as it stood: what the teacher does in them is theirs, not the race's.
        case Volume:
            if (calls_.OpenVolumeControls)
                calls_.OpenVolumeControls();
            break;
        // The statistics and the guide keep the menu's lock, as the volume controls do: the class is told that the
        // race is locked and its answers wait until the teacher is back.
        case Statistics:
            if (calls_.ShowStatistics)
                (void)calls_.ShowStatistics();
            break;
        case Guide:
            if (calls_.ShowGuide)
                calls_.ShowGuide();
            break;
        case EndRace:
            // The save question stands over a locked race; Cancel hands it back.
            if (calls_.Close)
                calls_.Close();
            break;
        default: break;
    }
}

void RaceCycle::AdjustTime(int minutes, int seconds) {
    AdjusterKey = {};
    if (minutes > 0 || seconds > 0) {
        game_.SetOption(Opt::SecondsLeft, OptionValue::Integer(minutes * 60 + seconds));
        race_.Init(&game_, minutes * 60 + seconds, CountdownClock::Direction::Down, CountdownClock::TickUnit::Seconds);
    }
    HandBack(adjusterLock_);
}

void RaceCycle::AdjustSpeed(int speed) {
    AdjusterKey = {};
    game_.SetOption(Opt::ReadingSpeed, OptionValue::Integer(speed));
    game_.SetOption(Opt::AnswerSpeed, OptionValue::Integer(speed));
    if (const PlayQuestion* question = game_.Current()) {
        GameOptions timed = game_.State().Options;
        timed.Set(Opt::TimedMode, OptionValue::Boolean(true));
        const ReadingTimes read = services_.Questions.TimesOf(*question, timed);
        times_ = {std::max(read.Question, 0), std::max(read.Answers, 0), std::max(read.Answer, 0)};
    }
    HandBack(adjusterLock_);
}

void RaceCycle::AdjusterClosed() {
    AdjusterKey = {};
    HandBack(adjusterLock_);
}
