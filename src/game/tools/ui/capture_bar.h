#pragma once

#include <QString>
#include <QWidget>

#include "game/tools/ui/screen_capture.h"

class QEventLoop;

/// The activity bar as the question editor borrows it to take a picture for a question: docked along the bottom with
/// only "Capture Screenshot" and a close button. The capture is the drawing board's picture when it shows, else the
/// screen above the bar.
class CaptureBar : public QWidget {
    Q_OBJECT

public:
    /// `setting` names the board, the folders and nothing of the area, which is the screen above the bar.
    explicit CaptureBar(CaptureSetting setting, QWidget* parent = nullptr);
    ~CaptureBar() override;

    /// Shows the bar and waits, with the window system running, until it is closed. Returns the picture's file, or ""
    /// when the teacher closed the bar without a capture or the capture failed.
    [[nodiscard]] QString Run();
    /// What "Capture Screenshot" does: captures and closes.
    void Capture();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CaptureSetting setting_;
    QString captured_;
    QEventLoop* waiting_ = nullptr;
    bool docked_ = false;
};
