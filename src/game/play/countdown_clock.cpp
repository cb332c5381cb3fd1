/*
 * A repeating scheduler timer drives a count, and each tick moves the count and the elapsed tally
 * together before the signals go out. Whether the clock runs is held only by the timer, so pausing
 * stops it and resuming makes a new one. A message, while set, hides the count.
 */
#include "game/play/countdown_clock.h"

#include <algorithm>

#include "game/model/game.h"

namespace {}  // namespace

CountdownClock::CountdownClock(Scheduler& time, QObject* parent) : QObject(parent), time_(time) {}

void CountdownClock::Init(const Game* game, int start, Direction direction, TickUnit unit, bool manual) {
    game_ = game;
    direction_ = direction;
    unit_ = unit;
    elapsed_ = 0;
    value_ = start_ = start;
    message_.clear();
    // Read before the stop, since a negative countdown runs on only if the clock was already
    // running.
    const bool wasRunning = timer_.IsActive();
    timer_.Stop();
    if (start >= 0 || direction == Direction::Up || wasRunning)
        Run();
    if (manual)
        timer_.Stop();
    emit Redrawn();
}

// With the timer stopped first, the tick redraws but raises `Ticked` only when a countdown lands
// on 0.
void CountdownClock::ManualStep() {
    timer_.Stop();
    Tick();
}

void CountdownClock::CountFrom(int value) {
    value_ = value;
    // A countdown from 30 set to 12 has 18 elapsed, and its bar shows 0.4.
    elapsed_ = direction_ == Direction::Up ? value - start_ : start_ - value;
    emit Redrawn();
}

void CountdownClock::SetPaused(bool paused) {
    if (paused) {
        PauseWithMessage(u"Paused"_qs);
        return;
    }
    message_.clear();
    if (!timer_.IsActive())
        Run();
    emit Redrawn();
}

void CountdownClock::PauseWithMessage(const QString& message) {
    timer_.Stop();
    message_ = message;
    emit Redrawn();
}

QString CountdownClock::Text() const {
    return message_.isEmpty() ? ClockText(value_, unit_) : message_;
}

double CountdownClock::Fraction() const {
    return start_ == 0 ? 0.0 : static_cast<double>(value_) / start_;
}

void CountdownClock::Run() {
    timer_ = time_.Every(unit_ == TickUnit::Tenths ? 100 : 1000, [this] { Tick(); });
}

void CountdownClock::Tick() {
    // The timer keeps firing while the game is locked; those ticks are dropped, not made up later.
    if (game_ && game_->Options().GameLocked())
        return;
    ++elapsed_;
    if (direction_ == Direction::Down)
        --value_;
    else if (direction_ == Direction::Up)
        ++value_;
    message_.clear();
    emit Redrawn();
    if (value_ == 0 && direction_ == Direction::Down) {
        timer_.Stop();
        emit RanOut();
        emit Ticked();
    } else if (timer_.IsActive()) {
        emit Ticked();
    }
}

QString ClockText(int value, CountdownClock::TickUnit unit) {
    const auto two = [](int n) { return u"%1"_qs.arg(n, 2, 10, QChar(u'0')); };
    if (unit == CountdownClock::TickUnit::Seconds) {
        if (value < 0)
            return u"0:-"_qs + two(-value);
        return u"%1:"_qs.arg(value / 60) + two(value % 60);
    }
    if (value < 0)
        return u"00."_qs + QString::number(value);
    // 754 tenths give 1 minute, then 75 % 60 = 15 seconds and 4 tenths: "1:15.4".
    const int minutes = value / 600;
    return (minutes > 0 ? u"%1:"_qs.arg(minutes) : QString()) + two(value / 10 % 60) + u"."_qs +
           QString::number(value % 10);
}

void StartQuestionClock(CountdownClock& clock, const Game& game, int seconds) {
    // A countdown from 0 would step to -1 and miss the test for 0.
    if (seconds > 0)
        clock.Init(&game, seconds, CountdownClock::Direction::Down, CountdownClock::TickUnit::Seconds);
    else
        clock.Init(&game, 0, CountdownClock::Direction::Up, CountdownClock::TickUnit::Seconds);
}

int TimedAnswerSeconds(int answerTime) {
    constexpr int kWithoutALimit = 20;
    return answerTime > 0 ? answerTime : kWithoutALimit;
}

int TimedStepSeconds(int seconds) {
    return std::max(1, seconds);
}
