#pragma once

#include <QDialog>

#include "backup/gradebook/restore_points.h"

class Installation;
class QComboBox;
class QListWidget;
class QRadioButton;
class QStackedWidget;

/// Rolls the gradebook's tables of the management folder and of chosen courses back to one of its backups, in three
/// pages: the kind of restore, the backup, and the folders.
class GradebookRestoreWindow : public QDialog {
public:
    GradebookRestoreWindow(QWidget* parent, const Installation& installation);

    void Restore();

private:
    QWidget* MakeTypePage();
    QWidget* MakeBackupPage();
    QWidget* MakeFolderPage();

    const Installation& installation_;
    std::vector<GradebookBackup> backups_;
    QStackedWidget* pages_;
    QRadioButton* fullRestore_;
    QComboBox* backupList_;
    QListWidget* folders_;
};
