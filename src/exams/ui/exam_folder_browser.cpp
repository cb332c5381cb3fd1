/*
 * Shows a folder tree beside a list of the *.qyl files in the highlighted folder. A change of the
 * tree's current index refills the list, and ChosenFile joins the two selections into a path. The
 * folder model loads in the background, so the highlighted row is scrolled into view again as
 * folders arrive.
 */
#include "exams/ui/exam_folder_browser.h"

#include <QListWidget>

#include "database/open_course.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/widgets/folder_model.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/tree_list.h"

ExamFolderBrowser::ExamFolderBrowser(const OpenCourse& course)
    : tree_(new TreeList(u"treeFolders"_qs)), files_(new QListWidget) {
    folders_.setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    ListWithoutReadingFiles(folders_);
    folders_.setRootPath({});
    tree_->setModel(&folders_);
    // Column 0 holds the name; the model's other columns are hidden.
    for (int column = 1; column < folders_.columnCount(); ++column)
        tree_->hideColumn(column);
    files_->setObjectName(u"lstFiles"_qs);
    Row{Grow(tree_, 3), Grow(files_, 2)}.AttachTo(this, 0);
    setMinimumSize(480, 280);

    // Connected before the start folder is highlighted below, so that this first change already
    // fills the file list.
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { ListExamFiles(); });
    // The folders around the highlighted one arrive later, and would push it out of sight.
    const auto keepInSight = [this](const QString& loaded) {
        if (IsInsideFolder(Folder(), loaded))
            tree_->scrollTo(tree_->currentIndex());
    };
    connect(&folders_, &QFileSystemModel::directoryLoaded, this, keepInSight, Qt::QueuedConnection);
    QString start = ResolvePath(course.Folder(), u"Saves"_qs);
    // The folder must exist before the model is asked for its index, since a missing path has none
    // to highlight. If it cannot be created, the course folder is used.
    if (!QDir().mkpath(start))
        start = course.Folder();
    tree_->setCurrentIndex(folders_.index(start));
}

QString ExamFolderBrowser::Folder() const {
    return folders_.filePath(tree_->currentIndex());
}

QString ExamFolderBrowser::ChosenFile() const {
    const QListWidgetItem* file = files_->currentItem();
    // The list holds bare file names, so the path is rebuilt from the highlighted folder.
    return file ? QDir(Folder()).filePath(file->text()) : QString();
}

void ExamFolderBrowser::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The constructor highlights a row before the tree has its final size, so the scrolling is
    // repeated on showing.
    tree_->scrollTo(tree_->currentIndex());
}

void ExamFolderBrowser::ListExamFiles() {
    files_->clear();
    for (const QString& path : ListFiles(Folder(), {u"*.qyl"_qs}))
        files_->addItem(QFileInfo(path).fileName());
}
