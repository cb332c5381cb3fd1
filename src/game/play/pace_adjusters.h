#pragma once

#include <QObject>
#include <QString>

#include "responders/answer_press.h"
#include "responders/device_choices.h"

/// The entry of a new time in minutes and seconds, worked by the teacher's keys: digits shift in from the right, the
/// clear key empties the entry (or, when it is empty, cancels) and Enter takes it. A key that changes nothing is
/// refused with why, for the responders' log.
class TimeAdjuster : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// Empties the entry; called each time the panel is shown.
    void Prepare();
    /// Why the key was refused, as it changed nothing: a key that is no digit, a digit that the full entry already
    /// ends in, Enter on an empty entry. Empty when the key was taken.
    [[nodiscard]] QString HandleKey(ResponderKey key);
    /// As the OK button: an entry without a colon does nothing.
    void Accept();
    void AddDigit(int digit);
    [[nodiscard]] const QString& Entry() const { return entry_; }
    /// What the teacher's device shows while the adjuster is open: the entry so far and the keys it takes.
    [[nodiscard]] DevicePanel OnDevice() const;

signals:
    void EntryChanged(const QString& entry);
    void Okay(int minutes, int seconds);
    void Cancel();

private:
    void SetEntry(QString entry);

    QString entry_;
};

/// The choice of a new reading speed, 1 to 32, worked by the teacher's arrows; the top of the range is no time limit.
/// A key that changes nothing is refused with why, for the responders' log.
class SpeedAdjuster : public QObject {
    Q_OBJECT

public:
    static constexpr int kSlowest = 1;
    static constexpr int kFastest = 32;

    using QObject::QObject;

    /// Shows `speed`, kept within the range.
    void Prepare(int speed);
    /// Why the key was refused, as it changed nothing: an arrow at the end of the range, a key that is no arrow.
    /// Empty when the key was taken.
    [[nodiscard]] QString HandleKey(ResponderKey key);
    /// A value beyond the range is ignored.
    void SetSpeed(int speed);
    [[nodiscard]] int Speed() const { return speed_; }
    /// The words for the speed shown, "Unlimited time" at the top.
    [[nodiscard]] QString Caption() const;
    /// What the teacher's device shows while the adjuster is open: the speed shown and the keys it takes.
    [[nodiscard]] DevicePanel OnDevice() const;

signals:
    void SpeedChanged(int speed);
    void Okay(int speed);
    void Cancel();

private:
    int speed_ = kSlowest;
};
