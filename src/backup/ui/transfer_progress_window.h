#pragma once

#include <QDialog>

#include "platform/widgets/paint_pace.h"

class QLabel;

/// Says what long work is going on. It takes no input and cannot be closed. Each Show… brings it up and paints it.
class TransferProgressWindow : public QDialog {
public:
    TransferProgressWindow();

    void ShowBackup(const QString& course, const QString& programFolder, const QString& backupFile);
    void ShowRestore(const QString& course, const QString& programFolder, const QString& backupFile);
    void ShowMigration(const QString& course, const QString& target);
    void ShowStatus(const QString& text);

    /// The table or file in hand. Only a backup names it.
    void ShowStep(const QString& operation, const QString& name);
    /// Cheap enough to call for every row.
    void KeepPainting();

    void reject() override {}

private:
    void Begin(const QString& title, const QString& text);

    QLabel* label_;
    QString text_;
    bool namesSteps_ = false;
    PaintPace pace_;
};
