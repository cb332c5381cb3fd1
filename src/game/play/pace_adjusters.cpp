#include "game/play/pace_adjusters.h"

#include "game/play/option_rows.h"
#include "responders/key_codes.h"

void TimeAdjuster::Prepare() {
    SetEntry({});
}

QString TimeAdjuster::HandleKey(ResponderKey key) {
    if (key == ResponderKey::Clear) {
        if (entry_.isEmpty())
            emit Cancel();
        else
            SetEntry({});
        return {};
    }
    if (key == ResponderKey::Enter) {
        if (!entry_.contains(u':'))
            return u"the time adjuster holds no time to take"_qs;
        Accept();
        return {};
    }
    const int digit = KeyDigit(key);
    if (digit < 0)
        return u"the time adjuster takes only digits, Clear and Enter"_qs;
    const QString before = entry_;
    AddDigit(digit);
    if (entry_ == before)
        return u"the time adjuster's four digits already end in %1"_qs.arg(digit);
    return {};
}

void TimeAdjuster::AddDigit(int digit) {
    if (digit < 0 || digit > 9)
        return;
    QString digits = entry_;
    if (digits.size() > 4)
        digits.chop(1);
    digits.remove(u':');
    digits += QString::number(digit);
    SetEntry(digits.size() <= 2 ? u":"_qs + digits : digits.left(digits.size() - 2) + u":"_qs + digits.right(2));
}

void TimeAdjuster::Accept() {
    const qsizetype colon = entry_.indexOf(u':');
    if (colon < 0)
        return;
    const int minutes = entry_.left(colon).toInt();
    const int seconds = entry_.mid(colon + 1).toInt();
    emit Okay(minutes, seconds);
}

void TimeAdjuster::SetEntry(QString entry) {
    entry_ = std::move(entry);
    emit EntryChanged(entry_);
}

void SpeedAdjuster::Prepare(int speed) {
    speed_ = std::clamp(speed, kSlowest, kFastest);
    emit SpeedChanged(speed_);
}

QString SpeedAdjuster::HandleKey(ResponderKey key) {
    switch (key) {
        case ResponderKey::Clear: emit Cancel(); return {};
        case ResponderKey::Enter: emit Okay(speed_); return {};
        case ResponderKey::Up:
        case ResponderKey::Right:
            if (speed_ >= kFastest)
                return u"the reading speed is already the fastest"_qs;
            SetSpeed(speed_ + 1);
            return {};
        case ResponderKey::Left:
        case ResponderKey::Down:
            if (speed_ <= kSlowest)
                return u"the reading speed is already the slowest"_qs;
            SetSpeed(speed_ - 1);
            return {};
        default: return u"the speed adjuster takes only the arrows, Clear and Enter"_qs;
    }
}

void SpeedAdjuster::SetSpeed(int speed) {
    if (speed < kSlowest || speed > kFastest || speed == speed_)
        return;
    speed_ = speed;
    emit SpeedChanged(speed_);
}

QString SpeedAdjuster::Caption() const {
    return ReadingSpeedCaption(speed_, kFastest, true);
}
