#pragma once

#include <QWidget>

#include <functional>

class FileBrowser;
class QComboBox;
class QFileSystemWatcher;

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
    /// Watches the folder shown, so that a backup file that comes or goes is listed at once.
    void Watch();
    /// Lists the folder shown afresh, keeping the file chosen while it is there.
    void ListAgain();

    QComboBox* drives_;
    FileBrowser* browser_;
    QFileSystemWatcher* watcher_;
};
