#pragma once

#include "responders/answer_press.h"

// Key codes as the game's screens compare them: Windows virtual-key codes for the keyboard, the responders' key
// numbers for remotes.

/// A number-pad digit (96 to 105) as the same digit of the main keyboard (48 to 57); other codes unchanged.
[[nodiscard]] constexpr int NumpadKeyToDigitKey(int code) {
    return code >= 96 && code <= 105 ? code - 48 : code;
}

/// The button number of a mini wand's key, 1 to 9; 0 for any other key.
[[nodiscard]] constexpr int WandKeyToNumber(ResponderKey key) {
    using enum ResponderKey;
    constexpr ResponderKey kKeys[] = {Key1, Key2, Key3, Key4, Question, Enter, Up, Left, Right};
    for (int i = 0; i < 9; ++i)
        if (kKeys[i] == key)
            return i + 1;
    return 0;
}

/// The media kind of a media option, 1 to 6; 0 for anything else.
[[nodiscard]] constexpr int MediaKindFromOption(int option) {
    return option >= 1 && option <= 6 ? option : 0;
}
