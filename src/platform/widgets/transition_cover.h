#pragma once

#include <QPixmap>
#include <QWidget>

#include "platform/system/scheduler.h"

/// The black between two screens: it lies over its parent, shows the screen that was there fading to black, then lets
/// the new one come up out of the black, and hides. It takes no presses or clicks; what lies beneath is live the whole
/// time.
class TransitionCover : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSteps = 6;
    static constexpr int kStepMilliseconds = 25;

    TransitionCover(QWidget& parent, Scheduler& time);

    /// Starts from `before`, a picture of the parent as it was. A transition that is playing starts again.
    void Play(QPixmap before);
    [[nodiscard]] bool IsPlaying() const { return step_ < 2 * kSteps; }
    /// How dark the cover is now, from 0 (clear) to 255 (black).
    [[nodiscard]] int Darkness() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step();

    Scheduler& time_;
    Timer timer_;
    QPixmap before_;
    int step_ = 2 * kSteps;
};
