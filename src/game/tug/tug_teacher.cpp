#include <algorithm>
#include <utility>

#include "game/model/game.h"
#include "game/play/impromptu_questions.h"
#include "game/tug/tug_match.h"

// The teacher's menu and the adjusters that it opens over the game.

std::vector<TugMenuItem> TugMatch::BuildMenu(bool respondersStayLit) const {
    using enum TugAction;
    const auto unless = [](bool shown, const QString& why) { return shown ? QString() : why; };
    // A finished game is not opened again for a late student: back from the sign-in, its end would be played over, or
    // a game ended by the teacher or its time, whose session is stored, played on.
    const bool ending =
        gameOver_ || endedByTeacher_ || timeIsUp_ || step_ == TugStep::Standings || step_ == TugStep::Winner;
    // At one keyboard the teacher sets the players of each side where a class with responders signs in late; such a
    // game keeps no statistics of its students. The teacher's own question is kept with the game, which comes back to
    // it from the sign-in.
    const TugMenuItem players = KeyboardMode() ? TugMenuItem{u"Add/Remove Students"_qs, PlayersPerSide}
                                               : TugMenuItem{u"Late Student Signin"_qs, LateSignIn,
                                                             ending ? u"the game is over"_qs : QString()};
    return {
        {u"Adjust Time Limit"_qs, AdjustTime,
         unless(Victory() == TugVictory::TimeLimit, u"the game has no time limit"_qs)},
        {u"Adjust Reading Speed"_qs, AdjustSpeed, unless(Timed(), u"the game is not timed"_qs)},
        {respondersStayLit ? u"Flash Responders"_qs : u"Responders Stay Lit"_qs, ToggleLighting},
        players,
        {u"Show Statistics"_qs, Statistics, unless(!KeyboardMode(), u"the game is played at one keyboard"_qs)},
        {u"Wand Guide"_qs, WandGuide},
        // A finished game plays no more questions: going back to the selected ones from its end would read one to
        // the class again, at a Get Ready that takes any key as the end's.
        {u"Add Impromptu Questions"_qs, AddImpromptu,
         !impromptu_               ? u"the game has no impromptu questions"_qs
         : ending                  ? u"the game is over"_qs
         : step_ != TugStep::Ready ? u"impromptu questions are added while a question is first shown"_qs
                                   : QString()},
        {u"Use Selected Questions"_qs, UseSelected,
         ending ? u"the game is over"_qs : unless(InImpromptu(), u"the game is playing its selected questions"_qs)},
        {u"End Game"_qs, EndGame,
         unless(!EndingByTheTeacher(), u"the teacher has ended the game already, and its end plays out"_qs)},
        {u"Close"_qs, Close},
    };
}

void TugMatch::OpenMenu() {
    const std::vector<TugMenuItem> items = BuildMenu(view_.RespondersStayLit());
    // The clocks stand beneath the menu by the hold of every window of the teacher's, and the class's answers still
    // count: the menu locks nothing of the game's, which a game kept from under it would keep.
    const int chosen = view_.ShowMenu(items);
    // The game may have ended beneath the menu, as its winner's screen timed out: what was chosen has no game left to
    // act on, and an adjuster would keep a lock on the game after its screen had gone.
    if (stopped_)
        return;
    if (chosen >= 1 && chosen <= static_cast<int>(items.size()) && items[chosen - 1].LeftOut.isEmpty())
        RunMenuAction(items[chosen - 1].Action);
}

void TugMatch::RunMenuAction(TugAction action) {
    switch (action) {
        case TugAction::ToggleLighting: view_.SetRespondersStayLit(!view_.RespondersStayLit()); break;
        case TugAction::LateSignIn:
            LeaveForLateSignIn();
            view_.Unload();
            break;
        case TugAction::PlayersPerSide: AskPlayersPerSide(); break;
        case TugAction::EndGame: view_.RequestClose(); break;
        case TugAction::WandGuide: view_.ShowGuide(); break;
        case TugAction::AdjustTime: OpenAdjuster(TugAdjuster::Time); break;
        case TugAction::AdjustSpeed: OpenAdjuster(TugAdjuster::Speed); break;
        case TugAction::Statistics: (void)view_.ShowStatistics(); break;
        case TugAction::AddImpromptu:
            if (const int mode = view_.ShowImpromptuMenu(); mode > 0 && impromptu_)
                impromptu_->ModeOn(mode);
            break;
        case TugAction::UseSelected:
            if (impromptu_)
                (void)impromptu_->ModeOff();
            break;
        case TugAction::Close: break;
    }
}

void TugMatch::AskPlayersPerSide() {
    // Each side's count is asked until it has an answer from 1 to 24.
    const auto ask = [this](const QString& question, int current) -> std::optional<int> {
        for (;;) {
            const std::optional<int> answer = view_.AskNumber(question, current);
            if (!answer || (*answer > 0 && *answer < 25))
                return answer;
        }
    };
    const auto [leftNow, rightNow] = TeamSizes();
    const std::optional<int> left = ask(u"How many players on the left team?"_qs, std::max(1, leftNow));
    if (!left)
        return;
    const std::optional<int> right = ask(u"How many players on the right team?"_qs, std::max(1, rightNow));
    if (!right)
        return;
    SetSides(*left, *right);
    view_.ShowSides();
}

void TugMatch::OpenAdjuster(TugAdjuster adjuster) {
    // The game stands still, and takes no answers, while the teacher adjusts it.
    if (!timeOpen_ && !speedOpen_) {
        view_.TeacherWindowBeside(true);
        view_.ShowLocked(true);
    }
    adjusterLock_ = locks_.Lock(game_);
    if (adjuster == TugAdjuster::Time) {
        timeOpen_ = true;
        timeAdjust_.Prepare();
    } else {
        speedOpen_ = true;
        speedAdjust_.Prepare(game_.Options().ReadingSpeed());
    }
    front_ = adjuster;
    view_.ShowAdjuster(adjuster);
}

void TugMatch::CloseAdjusters() {
    if (!std::exchange(timeOpen_, false) && !std::exchange(speedOpen_, false))
        return;
    speedOpen_ = false;
    front_ = TugAdjuster::None;
    adjusterLock_.Release();
    view_.TeacherWindowBeside(false);
    view_.ShowLocked(false);
    view_.ShowAdjuster(TugAdjuster::None);
}

TugAdjuster TugMatch::FrontAdjuster() const {
    return front_;
}

std::optional<QString> TugMatch::AdjusterTakesKey(ResponderKey key) {
    // Both may be open, the one opened last in front of the other: the keys are the front one's.
    switch (front_) {
        case TugAdjuster::Time: return timeAdjust_.HandleKey(key);
        case TugAdjuster::Speed: return speedAdjust_.HandleKey(key);
        case TugAdjuster::None: break;
    }
    return std::nullopt;
}

void TugMatch::SetTimeLeft(int seconds) {
    // A limit of 0:00 would start a clock that runs below zero and never ends the game.
    if (seconds <= 0)
        return;
    total_.Init(&game_, seconds, CountdownClock::Direction::Down, CountdownClock::TickUnit::Seconds);
    game_.SetOption(Opt::SecondsLeft, OptionValue::Integer(seconds));
    StandWhileHeld(total_, heldTimeLimit_);
}
