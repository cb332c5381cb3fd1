#pragma once

// Key codes as the game's screens compare them: Windows virtual-key codes for the keyboard, the responders' key
// numbers for remotes.

/// A number-pad digit (96 to 105) as the same digit of the main keyboard (48 to 57); other codes unchanged.
[[nodiscard]] constexpr int NumpadKeyToDigitKey(int code) {
    return code >= 96 && code <= 105 ? code - 48 : code;
}

/// The button number of a mini wand's key, 1 to 9; 0 for any other code.
[[nodiscard]] constexpr int WandKeyToNumber(int code) {
    constexpr int kKeys[] = {321, 322, 323, 331, 391, 382, 372, 381, 383};
    for (int i = 0; i < 9; ++i)
        if (kKeys[i] == code)
            return i + 1;
    return 0;
}

/// Whether an input device or key source (3 responders, 4 the on-screen remote) is a responder.
[[nodiscard]] constexpr bool UsesResponders(int device) {
    return device == 3 || device == 4;
}

/// The media kind of a media option, 1 to 6; 0 for anything else.
[[nodiscard]] constexpr int MediaKindFromOption(int option) {
    return option >= 1 && option <= 6 ? option : 0;
}
