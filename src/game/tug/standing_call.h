#pragma once

#include <QtGlobal>

#include <functional>

#include "platform/system/scheduler.h"

/// A call made once, a delay from its start, on the game's scheduler, that can stand still: held, it keeps what is
/// left of its delay and makes no call; resumed, it goes on from there. For the timed steps of a game whose clocks
/// stand while a teacher's window is over it.
class StandingCall {
public:
    explicit StandingCall(Scheduler& time) : time_(time) {}

    /// Calls `call` after `delay` milliseconds, in place of any call still to come. A call made while held waits.
    void Start(int delay, std::function<void()> call);
    /// Cancels the call, held or not.
    void Stop();
    /// Stands the call still with what is left of its delay; nothing when none is to come.
    void Hold();
    /// Runs a held call on, for what was left of its delay.
    void Resume();
    /// Whether a call is still to come, running or held.
    [[nodiscard]] bool IsActive() const { return static_cast<bool>(call_); }

private:
    void Arm(int delay);

    Scheduler& time_;
    Timer timer_;
    std::function<void()> call_;
    qint64 due_ = 0;
    /// What is left of the delay while held; negative while it runs.
    qint64 left_ = -1;
    bool held_ = false;
};
