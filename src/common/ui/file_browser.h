#pragma once

#include <QDir>
#include <QWidget>

#include <functional>

class QLineEdit;
class QListWidget;

/// A folder's path, its subfolders and its files: the one way the suite's windows choose a file or a folder. The path
/// box takes a typed folder, or the path of a file, which is then selected; Up and Home go where they say.
class FileBrowser : public QWidget {
public:
    /// Lists the files that match one of the wildcard `patterns` in any case, and that pass `filters` too. Opens at
    /// `folder`, or at the nearest folder above it that exists, or at the home folder.
    FileBrowser(const QString& folder, QStringList patterns, QDir::Filters filters = {});

    [[nodiscard]] const QString& Folder() const { return folder_; }
    /// The whole path; empty while no file is selected.
    [[nodiscard]] QString SelectedFile() const;
    [[nodiscard]] QListWidget& Files() const { return *files_; }

    /// A folder, or a file, which is then selected; relative to the folder shown. Says so when it cannot be opened.
    void GoTo(const QString& path);
    void SetPatterns(QStringList patterns);
    /// Lists the folders alone.
    void HideFiles();

    std::function<void()> FileSelected;
    std::function<void()> FileDoubleClicked;
    std::function<void()> FolderChanged;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void List(const QDir& folder);

    QStringList patterns_;
    const QDir::Filters filters_;
    QString folder_;
    QLineEdit* path_;
    QListWidget* folders_;
    QListWidget* files_;
    QWidget* filesColumn_;
};

/// The folder itself when it exists, else the nearest one above it that does; the home folder when none does.
[[nodiscard]] QString NearestFolder(const QString& path);
