#pragma once

#include <QDialog>

#include "platform/widgets/paint_pace.h"
#include "printing/job/ui/print_run.h"

class QLabel;
class QProgressBar;

/// Shows how far a job has got and lets the teacher cancel it. A job that is done in a moment never brings it up.
class PrintRunWindow : public QDialog, public PrintMonitor {
public:
    PrintRunWindow(QWidget* parent, const PrintRunOptions& options);

    [[nodiscard]] bool Cancelled() const { return cancelled_; }
    /// Hides the window.
    void Complete();

    bool Formatting(int index, int count) override;
    bool Placing(int index, int count) override;
    void SectionStarted(const QString& name) override;
    bool MayShuffle(int count) override;
    void Warn(const QString& message) override;

    void reject() override;

private:
    void ShowShare(double share);
    void Present();
    [[nodiscard]] QWidget* DialogParent();

    QString activity_;
    QLabel* status_;
    QProgressBar* gauge_;
    PaintPace pace_;
    bool cancelled_ = false;
};
