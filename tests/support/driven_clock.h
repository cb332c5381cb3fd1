#pragma once

#include "platform/system/clock.h"

/// A clock that moves only when the test moves it.
class DrivenClock final : public Clock {
public:
    QDateTime Now() const override { return now_; }

    void Set(const QDateTime& now) { now_ = now; }
    void AdvanceSeconds(qint64 seconds) { now_ = now_.addSecs(seconds); }
    void AdvanceDays(qint64 days) { now_ = now_.addDays(days); }

private:
    QDateTime now_{QDate(2024, 3, 14), QTime(9, 30)};
};
