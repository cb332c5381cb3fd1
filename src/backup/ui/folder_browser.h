#pragma once

#include <QWidget>

#include <functional>

class FileBrowser;
class QComboBox;

/// The drives, and the suite's folder and file lists over the backup files of the folder shown.
class FolderBrowser : public QWidget {
public:
    FolderBrowser();

    /// Shows the folder, or the nearest one above it that exists, or the home folder.
    void SetFolder(const QString& folder);
    QString Folder() const;

    std::function<void()> FolderChanged = [] {};
    std::function<void(const QString& name)> FileChosen = [](const QString&) {};

private:
    void ShowDrive();

    QComboBox* drives_;
    FileBrowser* browser_;
};
