#pragma once

#include <QDir>
#include <QWidget>

#include <functional>

class QLineEdit;
class QListWidget;

/// A folder's path, its subfolders and its files, for a window that chooses a file and has more to show than the
/// ordinary file dialog. Typing the path of a file into the path box selects that file.
class FileBrowser : public QWidget {
public:
    /// Lists the files that match one of the wildcard `patterns` in any case, and that pass `filters` too.
    FileBrowser(const QString& folder, QStringList patterns, QDir::Filters filters = {});

    [[nodiscard]] const QString& Folder() const { return folder_; }
    /// The whole path; empty while no file is selected.
    [[nodiscard]] QString SelectedFile() const;

    std::function<void()> FileSelected;
    std::function<void()> FileDoubleClicked;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void GoTo(const QString& path);
    void List(const QDir& folder);

    const QStringList patterns_;
    const QDir::Filters filters_;
    QString folder_;
    QLineEdit* path_;
    QListWidget* folders_;
    QListWidget* files_;
};
