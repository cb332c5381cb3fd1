#pragma once

#include <QString>

#include <optional>

#include "responders/answer_press.h"

/// The kinds of responder a class can use, with their stored values. 0 and -1 mean none is stored.
enum class ResponderKind : int {
    Unknown = -1,
    None = 0,
    LargeWand = 1,
    MiniWand = 2,
    ServerResponder = 3,
    Clicker = 4
};

/// 0 to 9 as the key that types it; nullopt for anything else.
[[nodiscard]] std::optional<ResponderKey> DigitKey(int digit);
/// The digit a key types; -1 for a key that types none. Every screen that reads number keys uses this.
[[nodiscard]] int KeyDigit(ResponderKey key);

/// The name of a key as a label and the debug log show it: "1" to "0", "Clear", "Up", "Enter", "?" and so on; empty for
/// NoButton and Unknown, which name no key.
[[nodiscard]] QString ResponderKeyName(ResponderKey key);

/// The caption printed beside a key: digits, "C" and "?", or the letters of the mini wand; else empty.
[[nodiscard]] QString KeyLabel(ResponderKey key, ResponderKind kind);

/// Which keyboard keys count as responder keys on a screen. Enter and Space always do.
struct KeyboardKeys {
    bool Digits = false;
    bool Arrows = false;
    bool NumberEntry = false;  ///< Also clear, minus, point and slash.
};

/// The responder key for a Windows virtual-key code (what the keyboard reader polls); nullopt when none.
[[nodiscard]] std::optional<ResponderKey> TranslateKeyboardKey(int virtualKey, KeyboardKeys allowed);

/// The clicker's button number as a key: 1 to 6 the digits, 7 "?", 8 to 10 up, down and the select key, 11 and 0
/// left and right; any other button is Unknown and still delivered.
[[nodiscard]] ResponderKey ClickerButtonKey(int button);
