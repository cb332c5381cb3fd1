#include "responders/key_codes.h"

#include <array>

namespace {

constexpr std::array kDigitKeys{ResponderKey::Key0, ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3,
                                ResponderKey::Key4, ResponderKey::Key5, ResponderKey::Key6, ResponderKey::Key7,
                                ResponderKey::Key8, ResponderKey::Key9};

// Windows virtual-key codes, as the keyboard reader keeps them.
constexpr int kBackspace = 8, kEnter = 13, kSpace = 32, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kDelete = 46;
constexpr int kDigit0 = 48, kDigit1 = 49, kDigit9 = 57, kPad0 = 96, kPad1 = 97, kPad9 = 105;
constexpr int kPadMinus = 109, kPadPoint = 110, kPadSlash = 111, kMinus = 189, kPeriod = 190, kSlash = 191;
constexpr int kBackslash = 220;

}  // namespace

std::optional<ResponderKey> DigitKey(int digit) {
    if (digit < 0 || digit > 9)
        return std::nullopt;
    return kDigitKeys[digit];
}

int KeyDigit(ResponderKey key) {
    for (int digit = 0; digit <= 9; ++digit) {
        if (kDigitKeys[digit] == key)
            return digit;
    }
    return -1;
}

QString KeyLabel(ResponderKey key, ResponderKind kind) {
    const bool mini = kind == ResponderKind::MiniWand;
    switch (key) {
        case ResponderKey::Key1: return mini ? u"A"_qs : u"1"_qs;
        case ResponderKey::Key2: return mini ? u"B"_qs : u"2"_qs;
        case ResponderKey::Key3: return mini ? u"C"_qs : u"3"_qs;
        case ResponderKey::Key4: return mini ? u"D"_qs : u"4"_qs;
        case ResponderKey::Key5: return mini ? u"*"_qs : u"5"_qs;
        case ResponderKey::Clear: return u"C"_qs;
        case ResponderKey::Question: return u"?"_qs;
        default: break;
    }
    const int digit = KeyDigit(key);
    return digit >= 0 ? QString::number(digit) : QString();
}

std::optional<ResponderKey> TranslateKeyboardKey(int virtualKey, KeyboardKeys allowed) {
    // Later rules win, so that Left is an arrow when arrows are allowed even while a number is typed.
    std::optional<ResponderKey> result;
    if (allowed.NumberEntry) {
        if (virtualKey == kPadPoint || virtualKey == kPeriod)
            result = ResponderKey::Point;
        else if (virtualKey == kSlash || virtualKey == kPadSlash || virtualKey == kBackslash)
            result = ResponderKey::Slash;
        else if (virtualKey == kPadMinus || virtualKey == kMinus)
            result = ResponderKey::Minus;
        else if (virtualKey == kBackspace || virtualKey == kLeft || virtualKey == kDelete)
            result = ResponderKey::Clear;
    }
    if (allowed.Digits || allowed.NumberEntry) {
        if (virtualKey >= kDigit1 && virtualKey <= kDigit9)
            result = kDigitKeys[virtualKey - kDigit0];
        else if (virtualKey >= kPad1 && virtualKey <= kPad9)
            result = kDigitKeys[virtualKey - kPad0];
        else if (virtualKey == kDigit0 || virtualKey == kPad0)
            result = ResponderKey::Key0;
    }
    if (allowed.Arrows) {
        if (virtualKey == kUp)
            result = ResponderKey::Up;
        else if (virtualKey == kDown)
            result = ResponderKey::Down;
        else if (virtualKey == kLeft)
            result = ResponderKey::Left;
        else if (virtualKey == kRight)
            result = ResponderKey::Right;
    }
    if (virtualKey == kSpace || virtualKey == kEnter)
        result = ResponderKey::Enter;
    return result;
}

ResponderKey ClickerButtonKey(int button) {
    switch (button) {
        case 1: return ResponderKey::Key1;
        case 2: return ResponderKey::Key2;
        case 3: return ResponderKey::Key3;
        case 4: return ResponderKey::Key4;
        case 5: return ResponderKey::Key5;
        case 6: return ResponderKey::Key6;
        case 7: return ResponderKey::Question;
        case 8: return ResponderKey::Up;
        case 9: return ResponderKey::Down;
        case 10: return ResponderKey::Enter;
        case 11: return ResponderKey::Left;
        case 0: return ResponderKey::Right;
        default: return ResponderKey::Unknown;
    }
}
