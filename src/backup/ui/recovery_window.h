#pragma once

#include <QDialog>

#include "backup/archive/auto_backup.h"

class QLabel;
class QListWidget;
class QPushButton;

/// Lets the teacher pick a course of the area and one of its automatic backups. It is accepted once both are chosen and
/// confirmed; it changes nothing itself.
class RecoveryWindow : public QDialog {
public:
    RecoveryWindow(const Installation& installation, AreaRecord area);

    /// Null while there is none.
    const CourseRecord* ChosenCourse() const;
    const AutoBackupSlot* ChosenBackup() const;

private:
    void ListBackups();
    void ShowChosenBackup();
    void ConfirmRecovery();

    AreaRecord area_;
    QString backupFolder_;
    std::vector<AutoBackupSlot> backups_;
    QListWidget* courseList_;
    QListWidget* backupList_;
    QLabel* path_;
    QPushButton* recover_;
};
