#pragma once

#include <span>

#include "responders/answer_press.h"

/// One button of a responder's picture, in pixels of the picture, both edges inside.
struct WandButton {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    ResponderKey Key = ResponderKey::Unknown;

    [[nodiscard]] bool Contains(int x, int y) const { return x >= Left && y >= Top && x <= Right && y <= Bottom; }
    friend bool operator==(const WandButton&, const WandButton&) = default;
};

/// The buttons of each picture, in the order in which a point is looked up. The mini wand's list ends with an empty
/// button at the corner, which a click there hits.
[[nodiscard]] std::span<const WandButton> LargeWandButtons();
[[nodiscard]] std::span<const WandButton> MiniWandButtons();
[[nodiscard]] std::span<const WandButton> ServerResponderButtons();

/// The first button that holds the point; one with key NoButton and no area when none does.
[[nodiscard]] WandButton HitTest(std::span<const WandButton> buttons, int x, int y);

/// The pictures' sizes in pixels.
inline constexpr int kLargeWandWidth = 150, kLargeWandHeight = 343;
inline constexpr int kMiniWandWidth = 126, kMiniWandHeight = 311;
inline constexpr int kServerResponderWidth = 280, kServerResponderHeight = 640;
