#pragma once

#include <QObject>
#include <QString>

#include "responders/answer_press.h"

/// The entry of a new time in minutes and seconds, worked by the teacher's keys: digits shift in from the right, the
/// clear key empties the entry (or, when it is empty, cancels) and Enter takes it.
class TimeAdjuster : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    /// Empties the entry; called each time the panel is shown.
    void Prepare();
    void HandleKey(ResponderKey key);
    /// As the OK button: an entry without a colon does nothing.
    void Accept();
    void AddDigit(int digit);
    [[nodiscard]] const QString& Entry() const { return entry_; }

signals:
    void EntryChanged(const QString& entry);
    void Okay(int minutes, int seconds);
    void Cancel();

private:
    void SetEntry(QString entry);

    QString entry_;
};

/// The choice of a new reading speed, 1 to 32, worked by the teacher's arrows; the top of the range is no time limit.
class SpeedAdjuster : public QObject {
    Q_OBJECT

public:
    static constexpr int kSlowest = 1;
    static constexpr int kFastest = 32;

    using QObject::QObject;

    /// Shows `speed`, kept within the range.
    void Prepare(int speed);
    void HandleKey(ResponderKey key);
    /// A value beyond the range is ignored.
    void SetSpeed(int speed);
    [[nodiscard]] int Speed() const { return speed_; }
    /// The words for the speed shown, "Unlimited time" at the top.
    [[nodiscard]] QString Caption() const;

signals:
    void SpeedChanged(int speed);
    void Okay(int speed);
    void Cancel();

private:
    int speed_ = kSlowest;
};
