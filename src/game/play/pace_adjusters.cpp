/*
 * Turns the teacher's key presses into a new time or a new reading speed. `HandleKey` returns an
 * empty string for a key that was taken and a reason for one that was refused; results leave
 * through the signals `Okay` and `Cancel`. Each adjuster holds one value, which `Prepare` resets
 * before use and whose setter announces changes. `OnDevice` lists keys to suit the current value,
 * so its conditions must stay in step with `HandleKey`.
 */
#include "game/play/pace_adjusters.h"

#include "game/play/option_rows.h"
#include "responders/key_codes.h"

void TimeAdjuster::Prepare() {
    SetEntry({});
}

// Clear works in two stages: the first press empties the entry, and a press on an empty entry
// cancels.
QString TimeAdjuster::HandleKey(ResponderKey key) {
    if (key == ResponderKey::Clear) {
        if (entry_.isEmpty())
            emit Cancel();
        else
            SetEntry({});
        return {};
    }
    if (key == ResponderKey::Enter) {
        // `Accept` does nothing without a colon, so the refusal has to be given here. `AddDigit`
        // puts a colon in every entry it makes, so only an empty entry fails this test.
        if (!entry_.contains(u':'))
            return u"the time adjuster holds no time to take"_qs;
        Accept();
        return {};
    }
    const int digit = KeyDigit(key);
    if (digit < 0)
        return u"the time adjuster takes only digits, Clear and Enter"_qs;
    // `AddDigit` reports nothing, so comparing the entry before and after shows whether the digit
    // had an effect.
    const QString before = entry_;
    AddDigit(digit);
    if (entry_ == before)
        return u"the time adjuster's four digits already end in %1"_qs.arg(digit);
    return {};
}

// Typing 1, 2, 3, 4 gives ":1", ":12", "1:23" and "12:34". A fifth digit replaces the last one, so
// 5 then gives "12:35".
void TimeAdjuster::AddDigit(int digit) {
    if (digit < 0 || digit > 9)
        return;
    QString digits = entry_;
    // Five characters are four digits and the colon, which is a full entry.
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
    // With one or two digits typed nothing precedes the colon, and the empty text converts to 0.
    // Seconds are not carried over: ":90" is sent as 0 minutes and 90 seconds.
    const int minutes = entry_.left(colon).toInt();
    const int seconds = entry_.mid(colon + 1).toInt();
    emit Okay(minutes, seconds);
}

void TimeAdjuster::SetEntry(QString entry) {
    entry_ = std::move(entry);
    emit EntryChanged(entry_);
}

// Announces the speed even when it is unchanged, which `SetSpeed` would not do. A speed of 40
// becomes 32.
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
            // `SetSpeed` ignores a value out of range silently, so without this test the key would
            // count as taken.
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
    // Passing the top speed as the maximum makes 32 read as unlimited, while 31 still reads as a
    // rate.
    return ReadingSpeedCaption(speed_, kFastest, true);
}

DevicePanel TimeAdjuster::OnDevice() const {
    // Enter alone takes the time shown, which there is not until a digit has been typed.
    DevicePanel panel{
        .Text =
            entry_.isEmpty()
                ? u"New time: (none typed)\r\nType the digits of the new time, minutes then seconds, and then "
                  u"press Enter; each digit shifts in from the right.\r\nType c and then press Enter to keep the "
                  u"time as it was."_qs
                : u"New time: %1\r\nType the digits of the new time, minutes then seconds, and then press Enter; "
                  u"each digit shifts in from the right.\r\nPress Enter alone to take the time shown. Type c and "
                  u"then press Enter to clear it, or, when it is clear, to keep the time as it was."_qs.arg(entry_)};
    for (int digit = 0; digit <= 9; ++digit)
        panel.Keys.push_back({QString::number(digit), *DigitKey(digit)});
    // Offered in both states, since on an empty entry it cancels.
    panel.Keys.push_back({u"c"_qs, ResponderKey::Clear});
    if (!entry_.isEmpty())
        panel.Keys.push_back({{}, ResponderKey::Enter});
    return panel;
}

DevicePanel SpeedAdjuster::OnDevice() const {
    // At either end the way further is not offered, as the adjuster would refuse it.
    DevicePanel panel;
    // The range has more than one speed, so at least one direction is open and this text is filled
    // by the time it is used.
    QString moves;
    if (speed_ < kFastest) {
        panel.Keys.push_back({u"f"_qs, ResponderKey::Up});
        moves = u"Type f and then press Enter for faster"_qs;
    }
    if (speed_ > kSlowest) {
        panel.Keys.push_back({u"s"_qs, ResponderKey::Down});
        moves += moves.isEmpty() ? u"Type s and then press Enter for slower"_qs : u", s for slower"_qs;
    }
    panel.Keys.push_back({u"c"_qs, ResponderKey::Clear});
    panel.Keys.push_back({{}, ResponderKey::Enter});
    // Both texts go into one `arg` call, so nothing inside the caption can be taken for a place
    // marker.
    panel.Text =
        u"Reading speed: %1\r\n%2.\r\nPress Enter alone to take the speed shown, or type c and then press "
        u"Enter to keep the speed as it was."_qs.arg(Caption(), moves);
    return panel;
}
