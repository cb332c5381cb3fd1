#pragma once

#include <QDialog>

#include "backup/ui/backup_run.h"

class FolderBrowser;
class QLabel;
class QLineEdit;
class QPushButton;

/// Asks for the backup file to write or to read. When the page of a restore is accepted, the file has been checked and
/// lies unpacked in the installation's work folder.
class BackupFilePage : public QDialog {
public:
    BackupFilePage(const BackupRun& run, OperationKind operation);

    QString BackupFile() const;

private:
    void RemoveForbiddenCharacters();
    void ShowPath();
    bool MayWrite();
    bool Unpack();

    const BackupRun& run_;
    bool exporting_;
    FolderBrowser* browser_;
    QLineEdit* name_;
    QLabel* path_;
    QPushButton* continue_;
};
