#pragma once

#include <QObject>
#include <QPointer>

#include "platform/system/scheduler.h"

class Game;

/// The clock of the game screens: it counts down or up in seconds or tenths on the game's scheduler, shows its count as
/// text or as a bar, and stands still while the game is locked (option 29). A countdown stops at exactly 0 and nowhere
/// else: one started at 0 runs on below it.
class CountdownClock : public QObject {
    Q_OBJECT

public:
    enum class Direction { Down = 0, Up = 1, Still = 2 };
    enum class TickUnit { Seconds = 0, Tenths = 1 };

    explicit CountdownClock(Scheduler& time, QObject* parent = nullptr);

    /// Starts counting from `start`. A negative countdown leaves the clock running or stopped as it was; `manual`
    /// stops it, so that only `ManualStep` counts.
    void Init(const Game* game, int start, Direction direction, TickUnit unit, bool manual = false);
    /// Stops and counts one.
    void ManualStep();
    /// Sets the count to `value` of the same start, running or not as it was, as a countdown brought back part way:
    /// its bar shows what is left of the whole, and it ends where it would have.
    void CountFrom(int value);

    /// True while it is not running.
    [[nodiscard]] bool Paused() const { return !timer_.IsActive(); }
    /// Stops it with "Paused" shown, or runs it on and shows the count again.
    void SetPaused(bool paused);
    void PauseWithMessage(const QString& message);

    [[nodiscard]] int Value() const { return value_; }
    [[nodiscard]] int ElapsedTime() const { return elapsed_; }
    [[nodiscard]] int StartValue() const { return start_; }
    [[nodiscard]] TickUnit Unit() const { return unit_; }
    /// What the clock shows as text: the count ("1:15", "05.4"), or the message while paused.
    [[nodiscard]] QString Text() const;
    /// How much of the bar is left: the count over the start; past 1 when counting up beyond it, 0 for a start of 0.
    [[nodiscard]] double Fraction() const;

signals:
    /// After each tick that counted, and once more, already stopped, when a countdown reaches 0.
    void Ticked();
    /// A countdown reached 0 and stopped; raised just before that last `Ticked`.
    void RanOut();
    /// What it shows changed.
    void Redrawn();

private:
    void Tick();
    void Run();

    Scheduler& time_;
    QPointer<const Game> game_;
    Timer timer_;
    int value_ = 0;
    int elapsed_ = 0;
    int start_ = 0;
    Direction direction_ = Direction::Down;
    TickUnit unit_ = TickUnit::Seconds;
    QString message_;
};

/// The text of a count: "m:ss" in seconds, "ss.t" (with "m:" in front from a minute on) in tenths. A negative count
/// is not split, so -5 seconds reads "0:-05".
[[nodiscard]] QString ClockText(int value, CountdownClock::TickUnit unit);

/// Starts a question's clock: a countdown of `seconds`, or with no limit (0 or less) a clock that counts up the time
/// taken and never ends the question.
void StartQuestionClock(CountdownClock& clock, const Game& game, int seconds);

/// The seconds that timed play gives the class to answer a question whose answer time is `answerTime`: that time, or
/// where the teacher has set no limit (0 or less) a time of our own, for timed play always moves on by itself.
[[nodiscard]] int TimedAnswerSeconds(int answerTime);
/// The seconds a step of timed play lasts for a reading time of `seconds`: at least one, since a countdown started at
/// 0 would never end the step (an unlimited reading speed gives no reading time).
[[nodiscard]] int TimedStepSeconds(int seconds);
