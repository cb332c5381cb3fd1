/*
 * Keeps one pending call with its due time, so that Hold can trade the timer for the milliseconds
 * left and Resume can arm it anew.
 */
#include "game/tug/standing_call.h"

#include <algorithm>
#include <utility>

void StandingCall::Start(int delay, std::function<void()> call) {
    Stop();
    call_ = std::move(call);
    if (held_)
        left_ = std::max(0, delay);
    else
        Arm(delay);
}

// Leaves held_ alone, so a call started afterwards still waits for Resume.
void StandingCall::Stop() {
    timer_.Stop();
    call_ = nullptr;
    left_ = -1;
}

void StandingCall::Hold() {
    if (std::exchange(held_, true) || !call_)
        return;
    timer_.Stop();
    // Due at 1500 and held at 1200, it keeps 300; already overdue, 0.
    left_ = std::max<qint64>(0, due_ - time_.Milliseconds());
}

void StandingCall::Resume() {
    if (!std::exchange(held_, false) || !call_)
        return;
    Arm(static_cast<int>(std::exchange(left_, -1)));
}

void StandingCall::Arm(int delay) {
    due_ = time_.Milliseconds() + delay;
    timer_ = time_.After(delay, [this] {
        // The call may start this one again, so it is taken out first.
        std::function<void()> call = std::exchange(call_, nullptr);
        if (call)
            call();
    });
}
