#pragma once

#include <QString>

#include <cmath>

// The tug of war screen's look, which its parts share: the pages of its game area and the sizes its captions and
// controls grow from.

namespace tug_look {

/// The turn arrows' side on a screen of 800 by 600.
inline constexpr int kTurnArrowSide = 32;

/// Pages of the game area.
enum Page { QuestionPage = 0, PercentPage = 1, FlashPage = 2, StandingsPage = 3 };

/// The text size a caption has on a screen of 800 by 600; it grows with the screen from there.
inline constexpr const char* kDesignPixels = "designPixels";
/// The same for an adjuster's control, in points.
inline constexpr const char* kDesignPoints = "designPoints";

/// The least gap on each side of the step in the top strip, in pixels of the design.
inline constexpr int kStepGap = 24;

inline QString CaptionStyle(double pixels) {
    return u"color: white; font-weight: bold; font-size: %1px;"_qs.arg(std::lround(pixels));
}

/// The screen's own look, with its buttons' text and padding grown by `factor`.
/// The screen's own buttons only: a rule for every button would reach into each window opened over the screen, such
/// as the impromptu question chooser, and cut its captions. The adjusters' buttons get the padding alone: their text
/// grows with their font, as their captions' does, and a size here would hold it below theirs.
inline QString ScreenStyle(double factor) {
    return u"TugScreen { background: black; } TugScreen > QPushButton { font-size: %1px; padding: %2px %3px; } "
           "#TimeAdjust QPushButton, #SpeedAdjust QPushButton { padding: %2px %3px; }"_qs.arg(
               QString::number(std::lround(14 * factor)), QString::number(std::lround(4 * factor)),
               QString::number(std::lround(12 * factor)));
}

}  // namespace tug_look
