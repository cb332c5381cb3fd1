#include "backup/ui/folder_browser.h"

#include <QFileSystemModel>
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
      files_(MakeTextList(u"fileList"_qs)) {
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
    files_->clear();
    for (const QString& path : ListFiles(Folder(), {u"*.zip"_qs}))
        new QListWidgetItem(ThemeIcon(u"application-zip"_qs), QFileInfo(path).fileName(), files_);
    FolderChanged();
}
