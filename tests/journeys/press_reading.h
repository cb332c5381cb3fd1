#pragma once

#include <QString>
#include <QStringList>

/// What a teacher who pressed a key once, and waits for what it should bring, does next, read from the program's log
/// since the key went: a journey presses again where the program says that the key did nothing, or that it brought a
/// step of its own, and not merely because the program is slow, which would give the next screen a second press on a
/// loaded machine. A key of the remote that the hub gave a window and never told the outcome of is a lost press.
enum class AfterPress {
    /// The log holds the effect.
    Done,
    /// The key may still bring it: its outcome or its effect is not written yet.
    Wait,
    /// The key did nothing (dropped or refused), or it brought a step of its own on the way to the effect, as the
    /// answers come before answering opens: the next press is the teacher's next try or step.
    PressAgain,
    /// The key was acted on and nothing that the log shows came of it in all that time: a step that logs nothing, as
    /// a page that shows one more row, or a press that did nothing though it was taken. Pressed again, and worth a
    /// look.
    PressAgainAfterNothing,
    /// The hub gave the key to a window and never told what became of it.
    Lost,
};

/// How long a key may take on a loaded machine: to be told its outcome, and to bring its effect once acted on.
struct PressPatience {
    int StepMilliseconds = 1'500;
    int OutcomeMilliseconds = 10'000;
    int EffectMilliseconds = 4'000;
    /// For the game to decide a key that it held.
    int HeldMilliseconds = 30'000;
};

/// Reads the log's lines `since` the teacher set out to press the key, in their order, `elapsed` milliseconds after
/// the key went; the key's own lines begin at `pressedAt` (the line where the hub gave it to a window), and the effect
/// counts wherever it stands, as the key before may bring it late. `press` is how the hub names the key
/// ("Wand = 3, Key = 383"); an empty one stands for a key of the keyboard, whose outcome is the first that the
/// keyboard's reader or a window gives ("Wand = 0, Key = 0 (Tab) …", "Alt+S on …"). A key of the keyboard may go where
/// nothing logs it: with no outcome in time it is pressed again, as the teacher would, rather than taken for lost.
[[nodiscard]] AfterPress ReadPress(const QStringList& since, qsizetype pressedAt, const QString& press,
                                   const QString& effect, qint64 elapsed, const PressPatience& patience = {});
