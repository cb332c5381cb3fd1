#include "game/play/pace_adjusters.h"

#include "game/play/option_rows.h"
#include "responders/key_codes.h"

void TimeAdjuster::Prepare() {
    SetEntry({});
}

void TimeAdjuster::HandleKey(ResponderKey key) {
    if (key == ResponderKey::Clear) {
        if (entry_.isEmpty())
            emit Cancel();
        else
            SetEntry({});
    } else if (key == ResponderKey::Enter) {
        Accept();
    } else {
        AddDigit(KeyDigit(key));
    }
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

void SpeedAdjuster::HandleKey(ResponderKey key) {
    switch (key) {
        case ResponderKey::Clear: emit Cancel(); break;
        case ResponderKey::Enter: emit Okay(speed_); break;
        case ResponderKey::Up:
        case ResponderKey::Right: SetSpeed(speed_ + 1); break;
        case ResponderKey::Left:
        case ResponderKey::Down: SetSpeed(speed_ - 1); break;
        default: break;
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
