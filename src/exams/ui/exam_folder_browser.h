#pragma once

#include <QFileSystemModel>
#include <QWidget>

class OpenCourse;
class QListWidget;
class TreeList;

/// A folder tree beside the exam files of the chosen folder. It starts in the course's "Saves" folder, which it
/// creates.
class ExamFolderBrowser : public QWidget {
public:
    explicit ExamFolderBrowser(const OpenCourse& course);

    QString Folder() const;
    QListWidget* Files() const { return files_; }
    /// The path of the highlighted file; empty when there is none.
    QString ChosenFile() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ListExamFiles();

    QFileSystemModel folders_;
    TreeList* tree_;
    QListWidget* files_;
};
