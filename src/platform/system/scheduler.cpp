/*
 * Runs callbacks on Qt timers and lets Timer handles cancel them. Start files a QTimer in a map
 * under a fresh id, and the handle passes that id back to stop the call or ask about it. An id is
 * in the map just as long as its call is pending: a single call leaves before it runs, a repeating
 * one when it is stopped. A handle keeps a plain pointer to its scheduler, so an active handle
 * must not outlive it.
 */
#include "platform/system/scheduler.h"

#include <QElapsedTimer>
#include <QTimer>

#include <map>
#include <memory>

// The source is left without a scheduler, so its destructor does not cancel the call that has
// moved here.
Timer::Timer(Timer&& other) noexcept
    : scheduler_(std::exchange(other.scheduler_, nullptr)), id_(std::exchange(other.id_, 0)) {}

Timer& Timer::operator=(Timer&& other) noexcept {
    if (this != &other) {
        // The call held so far is cancelled before the new one is taken over.
        Stop();
        scheduler_ = std::exchange(other.scheduler_, nullptr);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void Timer::Stop() {
    if (scheduler_)
        std::exchange(scheduler_, nullptr)->Stop(std::exchange(id_, 0));
}

bool Timer::IsActive() const {
    return scheduler_ && scheduler_->IsPending(id_);
}

struct SystemScheduler::Calls {
    QElapsedTimer clock;
    std::map<int, std::unique_ptr<QTimer>> timers;
    int lastId = 0;
};

SystemScheduler::SystemScheduler() : calls_(std::make_unique<Calls>()) {
    calls_->clock.start();
}

SystemScheduler::~SystemScheduler() = default;

qint64 SystemScheduler::Milliseconds() const {
    return calls_->clock.elapsed();
}

int SystemScheduler::Start(int delay, bool repeat, Callback callback) {
    const int id = ++calls_->lastId;
    auto timer = std::make_unique<QTimer>();
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!repeat);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), [this, id, repeat, callback = std::move(callback)] {
        if (repeat)
            return callback();
        // The timer goes before the call, which may stop it or schedule more; it is deleted only once back in the loop.
        const auto found = calls_->timers.find(id);
        if (found == calls_->timers.end())
            return;
        found->second.release()->deleteLater();
        calls_->timers.erase(found);
        const Callback call = callback;
        call();
    });
    timer->start(std::max(delay, 0));
    // Filing the timer after starting it is no race: the timeout comes only from the event loop,
    // when the entry is in place.
    calls_->timers.emplace(id, std::move(timer));
    return id;
}

void SystemScheduler::Stop(int id) {
    const auto found = calls_->timers.find(id);
    if (found == calls_->timers.end())
        return;
    found->second->stop();
    // A repeating call may be stopping itself from inside its own signal.
    found->second.release()->deleteLater();
    calls_->timers.erase(found);
}

bool SystemScheduler::IsPending(int id) const {
    return calls_->timers.contains(id);
}
