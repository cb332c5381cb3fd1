#pragma once

#include <QDialog>

#include "backup/ui/backup_run.h"

enum class ContentTask { None, Export, Import, Recover, Repair, Close };

/// Asks the signed-on teacher what is to be done, and closes with the answer.
class BackupMainWindow : public QDialog {
public:
    explicit BackupMainWindow(BackupRun& run);

    /// None when the window was closed by its frame.
    ContentTask Task() const { return task_; }

private:
    std::function<void()> Choosing(ContentTask task);
    QWidget* MakeTasks();
    void OpenLog();

    BackupRun& run_;
    ContentTask task_ = ContentTask::None;
};
