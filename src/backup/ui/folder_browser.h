#pragma once

#include <QWidget>

#include <functional>

class QComboBox;
class QFileSystemModel;
class QFileSystemWatcher;
class QListWidget;
class QTreeView;

/// The drives, the folders, and the backup files of the highlighted folder.
class FolderBrowser : public QWidget {
public:
    FolderBrowser();

    /// Highlights the folder, or the home folder when there is no such one.
    void SetFolder(const QString& folder);
    QString Folder() const;

    std::function<void()> FolderChanged = [] {};
    std::function<void(const QString& name)> FileChosen = [](const QString&) {};

private:
    void ListDrives();
    void ShowFolder();
    /// Lists the backup files of the folder afresh, keeping the one chosen while it is there.
    void ListFiles();

    QComboBox* drives_;
    QFileSystemModel* model_;
    QTreeView* folders_;
    QListWidget* files_;
    QFileSystemWatcher* watcher_;
};
