#include <algorithm>
#include <utility>

#include "game/model/game.h"
#include "game/play/impromptu_questions.h"
#include "game/tug/tug_match.h"

// The teacher's menu and the adjusters that it opens over the game.

std::vector<TugMenuItem> TugMatch::BuildMenu(bool respondersStayLit) const {
    std::vector<TugMenuItem> items;
    if (Victory() == TugVictory::TimeLimit)
        items.push_back({u"Adjust Time Limit"_qs, TugAction::AdjustTime});
    if (Timed())
        items.push_back({u"Adjust Reading Speed"_qs, TugAction::AdjustSpeed});
    items.push_back(
        {respondersStayLit ? u"Flash Responders"_qs : u"Responders Stay Lit"_qs, TugAction::ToggleLighting});
    if (KeyboardMode()) {
        items.push_back({u"Add/Remove Students"_qs, TugAction::PlayersPerSide});
    } else {
        // A finished game is not opened again for a late student: back from the sign-in, its end would be played over,
        // or a game ended by the teacher or its time, whose session is stored, played on.
        const bool ending = gameOver_ || endedByTeacher_ || timeIsUp_;
        if (!ending && step_ != TugStep::Standings && step_ != TugStep::Winner)
            items.push_back({u"Late Student Signin"_qs, TugAction::LateSignIn});
        items.push_back({u"Show Statistics"_qs, TugAction::Statistics});
    }
    items.push_back({u"Wand Guide"_qs, TugAction::WandGuide});
    if (impromptu_ && step_ == TugStep::Ready)
        items.push_back({u"Add Impromptu Questions"_qs, TugAction::AddImpromptu});
    if (InImpromptu())
        items.push_back({u"Use Selected Questions"_qs, TugAction::UseSelected});
    items.push_back({u"End Game"_qs, TugAction::EndGame});
    items.push_back({u"Close"_qs, TugAction::Close});
    return items;
}

void TugMatch::OpenMenu() {
    const std::vector<TugMenuItem> items = BuildMenu(view_.RespondersStayLit());
    const GameLock menu = locks_.Lock(game_, LockKeeper::Hold::ClocksOnly);
    HoldClocks(ClockHold::TeacherWindow, true);
    const int chosen = view_.ShowMenu(items);
    HoldClocks(ClockHold::TeacherWindow, false);
    // The game may have ended beneath the menu, as its winner's screen timed out: what was chosen has no game left to
    // act on, and an adjuster would keep a lock on the game after its screen had gone.
    if (stopped_)
        return;
    if (chosen >= 1 && chosen <= static_cast<int>(items.size()))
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
        HoldClocks(ClockHold::TeacherWindow, true);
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
    HoldClocks(ClockHold::TeacherWindow, false);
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
    StandWhileHeld(total_, heldTimeLimit_);
}
