#pragma once

#include <QDialog>

#include "platform/widgets/paint_pace.h"

class QLabel;
class QProgressBar;

/// A message and a bar for long work on the window thread. Keep it on the stack and call it from the loop, as often
/// as is convenient: it lets windows repaint, but nothing else be clicked. An empty message keeps the last one.
class ProgressWindow : public QDialog {
public:
    explicit ProgressWindow(QWidget* parent = nullptr);

    /// Shows the window while `done` is below `total`, and hides it at the end.
    void ShowProgress(const QString& message, qint64 done, qint64 total);
    /// The same for a share from 0 to 1.
    void ShowShare(const QString& message, double share);
    /// One tick of work of unknown length. The window appears with the tenth.
    void ShowWorking(const QString& message);

    /// The work cannot be cancelled, so Esc and the close box do nothing.
    void reject() override {}

private:
    void SetMessage(const QString& message);
    void Present();

    QLabel* message_;
    QProgressBar* bar_;
    PaintPace pace_;
    int ticks_ = 0;
};
