#pragma once

#include <QWidget>

class SpeedAdjuster;
class TimeAdjuster;

/// The least text that a game screen shows an adjuster's controls in, in points on a screen of 800 by 600, where the
/// teacher reads it across the room as the screen's strips; the screen grows it with the strips from there.
inline constexpr double kAdjusterPoints = 14;

/// The panel on which the teacher enters a new time, by keys or by typing; shown by a game screen over its play, on a
/// light plate of its own, whatever stands beneath it.
class TimeAdjustPanel : public QWidget {
public:
    TimeAdjustPanel(TimeAdjuster& adjuster, QWidget* parent = nullptr);
};

/// The panel on which the teacher sets a new reading speed with a bar, on the same plate.
class SpeedAdjustPanel : public QWidget {
public:
    SpeedAdjustPanel(SpeedAdjuster& adjuster, QWidget* parent = nullptr);
};
