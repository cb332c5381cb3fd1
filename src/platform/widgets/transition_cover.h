#pragma once

#include <QPixmap>
#include <QSet>
#include <QWidget>

#include <functional>

class QKeyEvent;

#include "platform/system/scheduler.h"

/// The black between two screens: it lies over its parent, shows the screen that was there fading to black, then lets
/// the new one come up out of the black, and hides. While it plays, the keys and clicks aimed at any control of its
/// window are refused, since the class sees black where they would act: each refused press is told by `Refused`, and
/// its release is refused too, also after the black. Input to other windows is left alone, and so is every filter of
/// the program installed after the cover, which is asked first: the keyboard's presses are made there and wait for the
/// new screen. The new screen is in place beneath from the start, for the program's calls.
class TransitionCover : public QWidget {
    Q_OBJECT

public:
    static constexpr int kSteps = 6;
    static constexpr int kStepMilliseconds = 25;

    TransitionCover(QWidget& parent, Scheduler& time);

    /// Starts from `before`, a picture of the parent as it was. A transition that is playing starts again.
    void Play(QPixmap before);
    [[nodiscard]] bool IsPlaying() const { return step_ < 2 * kSteps; }
    /// Shows the new screen at once, as a picture taken of the screen must; nothing while none plays.
    void EndNow();
    /// How dark the cover is now, from 0 (clear) to 255 (black).
    [[nodiscard]] int Darkness() const;
    /// A key that `taken` says the program has taken as a press of its own, which waits for the new screen, is kept
    /// from the controls as any key is, but not told by `Refused`: the press is logged where it goes. Unset, every key
    /// is.
    void SetTakenAsPress(std::function<bool(const QKeyEvent& key)> taken) { takenAsPress_ = std::move(taken); }

signals:
    /// A key, a click or a turn of the wheel was refused while the cover played; `what` names it and the control it was
    /// aimed at, for the log.
    void Refused(const QString& what);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Step();
    void Finish();
    /// Refuses `event` if it is input aimed at this window while the cover plays, or the release of a press refused.
    bool RefusedInput(QObject* watched, QEvent* event);

    Scheduler& time_;
    Timer timer_;
    QPixmap before_;
    int step_ = 2 * kSteps;
    QSet<int> refusedKeys_;
    std::function<bool(const QKeyEvent& key)> takenAsPress_;
    Qt::MouseButtons refusedButtons_;
};
