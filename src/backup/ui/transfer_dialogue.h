#pragma once

#include "backup/transfer/transfer_observer.h"
#include "backup/ui/backup_run.h"

class TransferProgressWindow;

/// Puts a transfer's questions in boxes, its progress in a window and its steps in the run log.
class TransferDialogue final : public TransferObserver {
public:
    /// `progress` is null in a run without windows. Both must outlive the dialogue.
    explicit TransferDialogue(const BackupRun& run, TransferProgressWindow* progress = nullptr)
        : run_(run), progress_(progress) {}

    void Log(const QString& line) override;
    bool KeepsLog() const override { return true; }
    void Diagnose(const QString& step) override;
    void Progress(const QString& operation, const QString& name) override;
    void Inform(const QString& text) override;
    void Warn(const QString& text) override;
    bool Confirm(const QString& question) override;
    OverwriteAnswer AskOverwrite(const QString& question) override;
    bool ConfirmImport(const ImportPreview& preview) override;
    QString AskText(const QString& title, const QString& prompt) override;

private:
    const BackupRun& run_;
    TransferProgressWindow* progress_;
};
