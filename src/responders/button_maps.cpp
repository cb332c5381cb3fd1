/*
 * Holds the clickable rectangles of three responder pictures and finds the one under a point. Each
 * table is searched from its start and the first match wins, so where rectangles touch or overlap,
 * their order in the table decides which key is pressed.
 */
#include "responders/button_maps.h"

#include <array>

namespace {

using K = ResponderKey;

/// A 32-pixel button around its centre.
constexpr WandButton Around(int x, int y, ResponderKey key) {
    // Around(43, 140, key) spans x 27 to 59 and y 124 to 156.
    return {x - 16, y - 16, x + 16, y + 16, key};
}

// Enter shares its edges with the four arrows and stands last, so the arrows win there: (76, 263)
// is Up, (76, 264) is Enter.
constexpr std::array kLarge{
    WandButton{22, 77, 45, 102, K::Key1},       WandButton{64, 77, 88, 102, K::Key2},
    WandButton{106, 77, 131, 102, K::Key3},     WandButton{22, 106, 45, 130, K::Key4},
    WandButton{64, 106, 88, 130, K::Key5},      WandButton{106, 106, 131, 130, K::Key6},
    WandButton{22, 135, 45, 159, K::Key7},      WandButton{64, 135, 88, 159, K::Key8},
    WandButton{106, 135, 131, 159, K::Key9},    WandButton{64, 164, 88, 188, K::Key0},
    WandButton{22, 164, 45, 188, K::Clear},     WandButton{106, 164, 131, 188, K::Minus},
    WandButton{45, 199, 61, 216, K::Point},     WandButton{90, 199, 106, 216, K::Slash},
    WandButton{22, 218, 45, 242, K::UpperLeft}, WandButton{106, 218, 131, 242, K::UpperRight},
    WandButton{22, 314, 45, 338, K::Question},  WandButton{106, 314, 131, 338, K::LowerRight},
    WandButton{58, 234, 94, 263, K::Up},        WandButton{32, 263, 58, 298, K::Left},
    WandButton{94, 263, 121, 298, K::Right},    WandButton{58, 298, 94, 325, K::Down},
    WandButton{58, 263, 94, 298, K::Enter},
};

// Neighbours overlap here too: (50, 78) lies in both Up and Left and gives Up. The empty last
// entry holds just the point (0, 0) and gives Unknown, not NoButton.
constexpr std::array kMini{
    Around(43, 140, K::Key1),
    Around(83, 140, K::Key2),
    Around(43, 176, K::Key3),
    Around(83, 176, K::Key4),
    Around(63, 66, K::Up),
    Around(63, 113, K::Down),
    Around(43, 90, K::Left),
    Around(83, 90, K::Right),
    Around(83, 212, K::Enter),
    Around(43, 212, K::Question),
    WandButton{},
};

// The digits come before Clear and Enter, whose lower edges they overlap: (90, 405) lies in both
// Key1 and Clear and gives Key1.
constexpr std::array kServer{
    WandButton{54, 404, 102, 450, K::Key1},
    WandButton{113, 420, 176, 453, K::Key2},
    WandButton{185, 404, 233, 450, K::Key3},
    WandButton{57, 454, 105, 495, K::Key4},
    WandButton{116, 461, 173, 495, K::Key5},
    WandButton{183, 454, 231, 495, K::Key6},
    WandButton{56, 502, 105, 546, K::Key7},
    WandButton{115, 502, 174, 536, K::Key8},
    WandButton{183, 502, 232, 546, K::Key9},
    WandButton{112, 543, 177, 578, K::Key0},
    WandButton{81, 373, 136, 407, K::Clear},
    WandButton{54, 548, 102, 590, K::Minus},
    WandButton{186, 548, 234, 590, K::Point},
    WandButton{118, 210, 173, 236, K::Up},
    WandButton{118, 240, 173, 266, K::Down},
    WandButton{151, 373, 206, 407, K::Enter},
    WandButton{47, 326, 83, 379, K::A},
    WandButton{87, 324, 120, 366, K::B},
    WandButton{126, 324, 163, 361, K::C},
    WandButton{167, 324, 200, 366, K::D},
    WandButton{205, 326, 241, 379, K::E},
    WandButton{43, 274, 117, 316, K::True},
    WandButton{171, 274, 245, 316, K::False},
    WandButton{54, 218, 107, 251, K::ServerUpperLeft},
    WandButton{184, 218, 237, 251, K::ServerUpperRight},
    WandButton{125, 281, 166, 312, K::Question},
};

}  // namespace

// The spans view constant arrays of static lifetime, so callers may keep them.
std::span<const WandButton> LargeWandButtons() {
    return kLarge;
}

std::span<const WandButton> MiniWandButtons() {
    return kMini;
}

std::span<const WandButton> ServerResponderButtons() {
    return kServer;
}

WandButton HitTest(std::span<const WandButton> buttons, int x, int y) {
    for (const WandButton& button : buttons) {
        if (button.Contains(x, y))
            return button;
    }
    // The key must be named, since a default WandButton has Unknown, which stands for a real
    // button. The edges stay 0, so callers should tell a miss by the key.
    return {.Key = ResponderKey::NoButton};
}
