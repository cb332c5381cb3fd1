#include "backup/ui/folder_browser.h"

#include <QFileSystemModel>
#include <QFileSystemWatcher>
#include <QHeaderView>
#include <QTreeView>

#include "backup/ui/step_controls.h"
#include "platform/system/drives.h"
#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "platform/widgets/folder_model.h"
#include "platform/widgets/theme.h"

FolderBrowser::FolderBrowser()
    : drives_(MakeComboBox(u"drvDrive"_qs)),
      model_(new QFileSystemModel(this)),
      folders_(new QTreeView),
      files_(MakeTextList(u"fileList"_qs)),
      watcher_(new QFileSystemWatcher(this)) {
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    ListWithoutReadingFiles(*model_);
    model_->setRootPath({});
    folders_->setObjectName(u"dirFolder"_qs);
    folders_->setModel(model_);
    folders_->setHeaderHidden(true);
    folders_->setIndentation(14);
    for (int column = 1; column < model_->columnCount(); ++column)
        folders_->hideColumn(column);
    setFocusProxy(folders_);
    ListDrives();

    connect(drives_, &QComboBox::activated, this, [this] { SetFolder(drives_->currentData().toString()); });
    connect(folders_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &FolderBrowser::ShowFolder);
    // The folders around the highlighted one arrive later, and would push it out of sight.
    connect(
        model_, &QFileSystemModel::directoryLoaded, this,
        [this](const QString& loaded) {
            if (IsInsideFolder(Folder(), loaded))
                folders_->scrollTo(folders_->currentIndex());
        },
        Qt::QueuedConnection);
    // A backup file that arrives while the folder is shown, or one that goes, is listed at once.
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { ListFiles(); });
    connect(files_, &QListWidget::itemSelectionChanged, this, [this] {
        for (const QListWidgetItem* file : files_->selectedItems())
            FileChosen(file->text());
    });

    Column{
        Captioned(u"&Drive:"_qs, drives_),
        Grow(Row{Grow(Captioned(u"F&older:"_qs, folders_)), Grow(Captioned(u"&File:"_qs, files_))}.Spacing(12)),
    }
        .AttachTo(this, 0);
}

void FolderBrowser::SetFolder(const QString& folder) {
    const QModelIndex index = model_->index(QFileInfo(folder).isDir() ? folder : QDir::homePath());
    folders_->setCurrentIndex(index);
    folders_->expand(index);
    folders_->scrollTo(index);
}

QString FolderBrowser::Folder() const {
    return model_->filePath(folders_->currentIndex());
}

void FolderBrowser::ListDrives() {
    for (const Drive& drive : ListUserDrives())
        drives_->addItem(ThemeIcon(u"drive-harddisk"_qs), drive.Name, drive.Folder);
}

void FolderBrowser::ShowFolder() {
    for (int drive = 0; drive < drives_->count(); ++drive) {
        if (IsInsideFolder(Folder(), drives_->itemData(drive).toString()))
            drives_->setCurrentIndex(drive);
    }
    if (!watcher_->directories().isEmpty())
        watcher_->removePaths(watcher_->directories());
    if (!Folder().isEmpty())
        watcher_->addPath(Folder());
    files_->clear();
    ListFiles();
    FolderChanged();
}

void FolderBrowser::ListFiles() {
    const QList<QListWidgetItem*> selected = files_->selectedItems();
    const QString chosen = selected.isEmpty() ? QString() : selected.front()->text();
    QStringList names;
    for (const QString& path : ::ListFiles(Folder(), {u"*.zip"_qs}))
        names << QFileInfo(path).fileName();
    QStringList listed;
    for (int row = 0; row < files_->count(); ++row)
        listed << files_->item(row)->text();
    if (names == listed)
        return;
    const QSignalBlocker quiet(files_);
    files_->clear();
    for (const QString& name : names) {
        auto* item = new QListWidgetItem(ThemeIcon(u"application-zip"_qs), name, files_);
        item->setSelected(name == chosen);
    }
}
