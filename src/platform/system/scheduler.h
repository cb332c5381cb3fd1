#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class Scheduler;

/// A call that a Scheduler holds. Destroying or stopping it cancels the call, so that a screen that has gone is never
/// called back. Move-only.
class [[nodiscard]] Timer {
public:
    Timer() = default;
    Timer(Timer&& other) noexcept;
    Timer& operator=(Timer&& other) noexcept;
    ~Timer() { Stop(); }

    void Stop();
    /// Whether the call is still to come: false after a single call has run, or once stopped.
    [[nodiscard]] bool IsActive() const;

private:
    friend class Scheduler;
    Timer(Scheduler* scheduler, int id) : scheduler_(scheduler), id_(id) {}

    Scheduler* scheduler_ = nullptr;
    int id_ = 0;
};

/// Time for all that counts it in the game: clocks, blinks, flashes and time-outs. Its clock is steady, so daylight
/// saving and a changed system clock do not move it, and tests drive a fake of it by hand. Calls are made on the window
/// thread, from the event loop, never inside the call that schedules them.
class Scheduler {
public:
    using Callback = std::function<void()>;

    virtual ~Scheduler() = default;

    /// Milliseconds on the steady clock, from a start of its own.
    [[nodiscard]] virtual qint64 Milliseconds() const = 0;

    /// Calls once, `delay` milliseconds from now (0: on the next pass of the event loop).
    Timer After(int delay, Callback callback) { return {this, Start(delay, false, std::move(callback))}; }
    /// Calls every `interval` milliseconds, the first time one interval from now, until the Timer stops.
    Timer Every(int interval, Callback callback) { return {this, Start(interval, true, std::move(callback))}; }

protected:
    /// Returns an id above 0 that is never reused.
    virtual int Start(int delay, bool repeat, Callback callback) = 0;
    /// Does nothing for an id that has already run out.
    virtual void Stop(int id) = 0;
    [[nodiscard]] virtual bool IsPending(int id) const = 0;

private:
    friend class Timer;
};

/// The scheduler of the running program, over Qt's timers and its monotonic clock.
class SystemScheduler final : public Scheduler {
public:
    SystemScheduler();
    ~SystemScheduler() override;

    [[nodiscard]] qint64 Milliseconds() const override;

protected:
    int Start(int delay, bool repeat, Callback callback) override;
    void Stop(int id) override;
    [[nodiscard]] bool IsPending(int id) const override;

private:
    struct Calls;
    std::unique_ptr<Calls> calls_;
};
