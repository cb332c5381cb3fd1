#pragma once

#include <QDateTime>

/// The date and time, passed in so that tests can drive it.
class Clock {
public:
    virtual ~Clock() = default;

    /// Local time.
    virtual QDateTime Now() const = 0;

    QDate Today() const { return Now().date(); }
};

class SystemClock final : public Clock {
public:
    QDateTime Now() const override { return QDateTime::currentDateTime(); }
};
