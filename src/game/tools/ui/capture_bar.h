#pragma once

#include <QString>
#include <QWidget>

#include "game/tools/ui/screen_capture.h"
#include "responders/answer_press.h"

class ImpromptuTools;
class Scheduler;
class WindowStack;

/// The activity bar as the question editor borrows it to take a picture for a question: docked along the bottom with
/// "Capture Screenshot", the tools that put something on the screen to capture (any file, the drawing board, a slide
/// show) and a close button. The capture is the drawing board's picture when it shows, else the screen above the bar.
/// It is worked by the mouse alone: the keys of the keyboard and the responders reach it by their one road while it
/// stands on top, and it refuses them with why; a slide show it shows keeps its own keys.
class CaptureBar : public QWidget, public PressTarget {
    Q_OBJECT

public:
    /// `setting` names the folders and nothing of the area, which is the screen above the bar. The tools' drawing
    /// board runs on `time`; without it the bar offers no tools, and captures `setting`'s board if it has one.
    explicit CaptureBar(CaptureSetting setting, Scheduler* time = nullptr, QWidget* parent = nullptr);
    ~CaptureBar() override;

    /// Shows the bar on `windows`, where it takes the presses, and waits, with the window system running, until it is
    /// closed. Returns the picture's file, or "" when the teacher closed the bar without a capture or the capture
    /// failed.
    [[nodiscard]] QString Run(WindowStack& windows);
    /// What "Capture Screenshot" does: captures and closes.
    void Capture();
    /// The tools the bar's buttons work, if it has them.
    [[nodiscard]] ImpromptuTools* Tools() const { return tools_; }

    PressResult TakePress(const AnswerPress& press) override;
    /// The keys a remote has, so that each is logged with its refusal.
    [[nodiscard]] int KeyboardPresses() const override { return KeyboardDigits | KeyboardArrows | KeyboardNumberEntry; }

private:
    CaptureSetting setting_;
    ImpromptuTools* tools_ = nullptr;
    QString captured_;
    bool docked_ = false;
};
