/*
 * Turns digits, Windows virtual-key codes and clicker button numbers into responder keys, and keys
 * back into digits and text. One table of the ten digit keys serves both directions between a
 * digit and its key, and the keyboard translation reads it too. The two functions that give text
 * ask for a key's digit, so number keys need no names of their own there. Nothing here keeps state
 * between calls: each result follows from the arguments alone.
 */
#include "responders/key_codes.h"

#include <array>

namespace {

// The position is the digit, so the order must stay 0 to 9: `DigitKey` and `TranslateKeyboardKey`
// index by it, and `KeyDigit` returns it.
constexpr std::array kDigitKeys{ResponderKey::Key0, ResponderKey::Key1, ResponderKey::Key2, ResponderKey::Key3,
                                ResponderKey::Key4, ResponderKey::Key5, ResponderKey::Key6, ResponderKey::Key7,
                                ResponderKey::Key8, ResponderKey::Key9};

// Windows virtual-key codes, as the keyboard reader keeps them.
constexpr int kBackspace = 8, kEnter = 13, kSpace = 32, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kDelete = 46;
// These number keys, not characters: 46 is Delete here, though it is the full stop as a character.
constexpr int kDigit0 = 48, kDigit1 = 49, kDigit9 = 57, kPad0 = 96, kPad1 = 97, kPad9 = 105;
constexpr int kPadMinus = 109, kPadPoint = 110, kPadSlash = 111, kMinus = 189, kPeriod = 190, kSlash = 191;
constexpr int kBackslash = 220;

}  // namespace

std::optional<ResponderKey> DigitKey(int digit) {
    if (digit < 0 || digit > 9)
        return std::nullopt;
    // `operator[]` checks no bounds; the test above keeps the index within the ten entries.
    return kDigitKeys[digit];
}

// Searches the table rather than subtracting key values, so it needs no particular numbering of
// the digit keys.
int KeyDigit(ResponderKey key) {
    for (int digit = 0; digit <= 9; ++digit) {
        if (kDigitKeys[digit] == key)
            return digit;
    }
    return -1;
}

QString ResponderKeyName(ResponderKey key) {
    if (const int digit = KeyDigit(key); digit >= 0)
        return QString::number(digit);
    const int code = static_cast<int>(key);
    // Counts on the category keys standing in one run that ends just before `PointValue1`: the key
    // two past `CategoryA` gives "Category C".
    if (code >= static_cast<int>(ResponderKey::CategoryA) && code < static_cast<int>(ResponderKey::PointValue1))
        return u"Category %1"_qs.arg(QChar(u'A' + code - static_cast<int>(ResponderKey::CategoryA)));
    // Five keys in a row: an offset of 0 gives "Points 1", an offset of 4 "Points 5".
    if (code >= static_cast<int>(ResponderKey::PointValue1) && code < static_cast<int>(ResponderKey::PointValue1) + 5)
        return u"Points %1"_qs.arg(code - static_cast<int>(ResponderKey::PointValue1) + 1);
    switch (key) {
        case ResponderKey::Clear: return u"Clear"_qs;
        case ResponderKey::Minus: return u"-"_qs;
        case ResponderKey::Point: return u"."_qs;
        case ResponderKey::Slash: return u"/"_qs;
        case ResponderKey::UpperLeft: return u"Upper Left"_qs;
        case ResponderKey::Up: return u"Up"_qs;
        case ResponderKey::UpperRight: return u"Upper Right"_qs;
        case ResponderKey::Left: return u"Left"_qs;
        case ResponderKey::Enter: return u"Enter"_qs;
        case ResponderKey::Right: return u"Right"_qs;
        case ResponderKey::Question: return u"?"_qs;
        case ResponderKey::Down: return u"Down"_qs;
        case ResponderKey::LowerRight: return u"Lower Right"_qs;
        // The same text as for `UpperLeft`, so a name cannot be turned back into one certain key.
        case ResponderKey::ServerUpperLeft: return u"Upper Left"_qs;
        case ResponderKey::ServerUpperRight: return u"Upper Right"_qs;
        case ResponderKey::True: return u"True"_qs;
        case ResponderKey::False: return u"False"_qs;
        case ResponderKey::A: return u"A"_qs;
        case ResponderKey::B: return u"B"_qs;
        case ResponderKey::C: return u"C"_qs;
        case ResponderKey::D: return u"D"_qs;
        case ResponderKey::E: return u"E"_qs;
        default: return {};
    }
}

// The kind matters for keys 1 to 5 alone. On the mini wand "C" is the label of both `Key3` and
// `Clear`, so a label does not identify its key.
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
    // Reached by 0, 6 to 9, and 1 to 5 never, whatever the kind; a key such as `Up` has no digit
    // and gets an empty label.
    const int digit = KeyDigit(key);
    return digit >= 0 ? QString::number(digit) : QString();
}

std::optional<ResponderKey> TranslateKeyboardKey(int virtualKey, KeyboardKeys allowed) {
    // Later rules win, so that Left is an arrow when arrows are allowed even while a number is typed.
    std::optional<ResponderKey> result;
    // Left (37) is the one code that two groups claim: with number entry alone it stays `Clear`,
    // with arrows as well it ends as `Left`.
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
        // Both rows reduce to the same index: 53 - 48 and 101 - 96 each give 5, hence `Key5`.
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
    // Stands outside the groups, so these two count even when `allowed` has every flag off.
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
        // Button 0 is a real button, so a caller cannot use zero to mean that none was pressed.
        case 0: return ResponderKey::Right;
        default: return ResponderKey::Unknown;
    }
}
