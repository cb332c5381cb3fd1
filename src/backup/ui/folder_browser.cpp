/*
 * Joins a drive box, a folder and file browser and a file system watcher into one widget. The
 * folder shown is held by browser_ alone, and Folder() reads it from there. After a move, Watch
 * and ShowDrive bring the watcher and the drive box into line with it. Changes on disk come back
 * through ListAgain, and a selected file is reported through FileChosen.
 */
#include "backup/ui/folder_browser.h"

#include <QFileSystemWatcher>
#include <QListWidget>

#include "backup/ui/step_controls.h"
#include "common/ui/file_browser.h"
#include "platform/system/drives.h"
#include "platform/system/paths.h"
#include "platform/widgets/theme.h"

FolderBrowser::FolderBrowser()
    : drives_(MakeComboBox(u"drvDrive"_qs)),
      browser_(new FileBrowser(QDir::homePath(), {u"*.zip"_qs})),
      watcher_(new QFileSystemWatcher(this)) {
    // The names by which the backup's own windows and scripts know the lists.
    browser_->findChild<QListWidget*>(u"lstFolders"_qs)->setObjectName(u"dirFolder"_qs);
    browser_->Files().setObjectName(u"fileList"_qs);
    setFocusProxy(browser_);
    for (const Drive& drive : ListUserDrives())
        drives_->addItem(ThemeIcon(u"drive-harddisk"_qs), drive.Name, drive.Folder);

    // activated is emitted for the user's own choice only, so setCurrentIndex in ShowDrive does
    // not lead back into SetFolder.
    connect(drives_, &QComboBox::activated, this, [this] { SetFolder(drives_->currentData().toString()); });
    browser_->FolderChanged = [this] {
        Watch();
        ShowDrive();
        FolderChanged();
    };
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { ListAgain(); });
    connect(&browser_->Files(), &QListWidget::itemSelectionChanged, this, [this] {
        // When the selection is cleared the loop has nothing to run over, and FileChosen is not
        // called.
        for (const QListWidgetItem* file : browser_->Files().selectedItems())
            FileChosen(file->text());
    });

    Column{Captioned(u"&Drive:"_qs, drives_), Grow(browser_)}.AttachTo(this, 0);
}

void FolderBrowser::SetFolder(const QString& folder) {
    browser_->GoTo(NearestFolder(folder));
    Watch();
    ShowDrive();
}

void FolderBrowser::Watch() {
    // Dropping the old path first means that just the folder shown is watched. Qt warns when
    // removePaths gets an empty list, hence the test.
    if (!watcher_->directories().isEmpty())
        watcher_->removePaths(watcher_->directories());
    watcher_->addPath(Folder());
}

void FolderBrowser::ListAgain() {
    // A folder that has gone leaves the list as it was; choosing from it then says so.
    if (!QDir(Folder()).exists())
        return;
    QListWidget& files = browser_->Files();
    const QList<QListWidgetItem*> selected = files.selectedItems();
    // The name is copied before GoTo lists the folder again, because the item pointers may not
    // outlive that.
    const QString chosen = selected.isEmpty() ? QString() : selected.front()->text();
    browser_->GoTo(Folder());
    // value(0) gives null when the file has gone. The test for an empty name keeps a list without
    // a selection from gaining one.
    if (QListWidgetItem* item = files.findItems(chosen, Qt::MatchExactly).value(0); item && !chosen.isEmpty())
        files.setCurrentItem(item);
}

QString FolderBrowser::Folder() const {
    return browser_->Folder();
}

void FolderBrowser::ShowDrive() {
    // The loop runs to the end, so the last match wins: with / listed before /media/usb, the
    // folder /media/usb/old ends on /media/usb. Without a match the box keeps its drive.
    for (int drive = 0; drive < drives_->count(); ++drive) {
        if (IsInsideFolder(Folder(), drives_->itemData(drive).toString()))
            drives_->setCurrentIndex(drive);
    }
}
