#pragma once

#include <QElapsedTimer>
#include <QEventLoop>

/// Paces the repainting of a window that reports on long work done on the window thread, so that calling it for
/// every row costs little and the screen still moves.
class PaintPace {
public:
    /// Often enough for a bar to look smooth.
    static constexpr int kMillisecondsBetweenPaints = 30;

    /// Whether that long has passed since the last Paint or Restart. True before either.
    [[nodiscard]] bool IsDue(int milliseconds = kMillisecondsBetweenPaints) const {
        return !sincePainted_.isValid() || sincePainted_.elapsed() >= milliseconds;
    }

    /// Handles the events waiting, which paints the windows, and starts the next interval. Unless `flags` say
    /// otherwise, clicks and keys wait until the work is done.
    void Paint(QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeUserInputEvents);

    /// Starts the next interval without painting, as after a box that the user has just closed.
    void Restart() { sincePainted_.start(); }

private:
    QElapsedTimer sincePainted_;
};
