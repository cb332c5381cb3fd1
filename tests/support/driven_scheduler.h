#pragma once

#include <algorithm>
#include <map>
#include <utility>

#include "platform/system/scheduler.h"

/// A scheduler whose time moves only when the test moves it. Calls that fall due run in the order of their times, the
/// earlier scheduled first on a tie, each seeing the clock at its own time. The clock never goes back: a call may move
/// it on itself, as one that runs a loop of its own in which the test moves it, and the calls that fell due meanwhile
/// then run before the outer move ends.
class DrivenScheduler final : public Scheduler {
public:
    [[nodiscard]] qint64 Milliseconds() const override { return now_; }

    /// Moves time on and makes every call that falls due meanwhile, also those that the calls schedule.
    void Advance(qint64 milliseconds) {
        const qint64 until = now_ + milliseconds;
        while (true) {
            const qint64 upTo = std::max(until, now_);
            auto next = calls_.end();
            for (auto call = calls_.begin(); call != calls_.end(); ++call)
                if (call->second.Due <= upTo && (next == calls_.end() || call->second.Due < next->second.Due))
                    next = call;
            if (next == calls_.end())
                break;
            now_ = std::max(now_, next->second.Due);
            Callback callback = next->second.Run;
            if (next->second.Interval > 0)
                next->second.Due += next->second.Interval;
            else
                calls_.erase(next);
            callback();
        }
        now_ = std::max(now_, until);
    }

    /// Makes the calls that are due now, as the next pass of the event loop would.
    void RunDue() { Advance(0); }

    [[nodiscard]] int PendingCount() const { return static_cast<int>(calls_.size()); }

protected:
    int Start(int delay, bool repeat, Callback callback) override {
        const int id = ++lastId_;
        const qint64 wait = std::max(delay, repeat ? 1 : 0);
        calls_.emplace(id, Call{now_ + wait, repeat ? wait : 0, std::move(callback)});
        return id;
    }
    void Stop(int id) override { calls_.erase(id); }
    [[nodiscard]] bool IsPending(int id) const override { return calls_.contains(id); }

private:
    struct Call {
        qint64 Due = 0;
        qint64 Interval = 0;
        Callback Run;
    };

    qint64 now_ = 0;
    int lastId_ = 0;
    std::map<int, Call> calls_;
};
