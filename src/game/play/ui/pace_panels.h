#pragma once

#include <QWidget>

class SpeedAdjuster;
class TimeAdjuster;

/// The panel on which the teacher enters a new time, by keys or by typing; shown by a game screen over its play.
class TimeAdjustPanel : public QWidget {
public:
    TimeAdjustPanel(TimeAdjuster& adjuster, QWidget* parent = nullptr);
};

/// The panel on which the teacher sets a new reading speed with a bar.
class SpeedAdjustPanel : public QWidget {
public:
    SpeedAdjustPanel(SpeedAdjuster& adjuster, QWidget* parent = nullptr);
};
