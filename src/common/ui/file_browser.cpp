/*
 * Shows one folder at a time as a path, its subfolders and its files. The buttons, a typed path
 * and an activated subfolder all lead to GoTo, which resolves and checks the target; List then
 * records the folder and refills both lists. The owner learns of changes through callbacks, which
 * may stay unset.
 */
#include "common/ui/file_browser.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

#include "common/ui/message_box.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/theme.h"

namespace {

QListWidget* MakeList(const QString& name, const QString& description) {
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->setAccessibleName(description);
    list->setUniformItemSizes(true);
    // Long names are read whole: the list scrolls sideways rather than cutting them.
    list->setTextElideMode(Qt::ElideNone);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return list;
}

}  // namespace

QString NearestFolder(const QString& path) {
    if (path.trimmed().isEmpty())
        return QDir::homePath();
    // A relative path is taken from the home folder, not from the working directory.
    QFileInfo folder(QDir::cleanPath(QDir(QDir::homePath()).absoluteFilePath(path)));
    while (!folder.isDir()) {
        const QString above = folder.absolutePath();
        // The root is its own parent, so the climb ends there. With only /home/a present,
        // /home/a/x/y is tried, then /home/a/x, then /home/a is returned.
        if (above == folder.absoluteFilePath())
            return QDir::homePath();
        folder.setFile(above);
    }
    return folder.absoluteFilePath();
}

FileBrowser::FileBrowser(const QString& folder, QStringList patterns, QDir::Filters filters)
    : patterns_(std::move(patterns)),
      filters_(filters),
      path_(MakeLineEdit(u"txtPath"_qs)),
      folders_(MakeList(u"lstFolders"_qs, u"Folders"_qs)),
      files_(MakeList(u"lstFiles"_qs, u"Files"_qs)) {
    path_->setAccessibleName(u"Folder"_qs);
    const auto caption = [](const QString& text, QWidget* list) {
        QLabel* label = MakeLabel(text);
        label->setBuddy(list);
        return label;
    };
    // The caption and list share a widget of their own so that HideFiles can hide both at once.
    filesColumn_ = Column{caption(u"&Files"_qs, files_), Grow(files_)}.ToWidget();
    filesColumn_->layout()->setContentsMargins({});
    Column{
        Row{MakeIconButton(u"btnUp"_qs, u"Parent folder"_qs, u"go-up"_qs, [this] { GoTo(u".."_qs); }),
            MakeIconButton(u"btnHome"_qs, u"Home folder"_qs, u"go-home"_qs, [this] { GoTo(QDir::homePath()); }),
            Grow(path_)},
        Grow(Row{Grow(Column{caption(u"F&olders"_qs, folders_), Grow(folders_)}, 2), Grow(filesColumn_, 3)}),
    }
        .AttachTo(this, 0);
    setFocusProxy(folders_);

    connect(folders_, &QListWidget::itemActivated, this, [this](const QListWidgetItem* item) { GoTo(item->text()); });
    // The callback is looked up at each signal, so the owner can set it after construction.
    connect(files_, &QListWidget::currentRowChanged, this, [this] {
        if (FileSelected)
            FileSelected();
    });
    connect(files_, &QListWidget::itemDoubleClicked, this, [this] {
        if (FileDoubleClicked)
            FileDoubleClicked();
    });
    // No callback can be set yet, so this first listing is not reported through FolderChanged.
    List(QDir(NearestFolder(folder)));
}

QString FileBrowser::SelectedFile() const {
    const QListWidgetItem* item = files_->currentItem();
    return item ? QDir(folder_).filePath(item->text()) : QString();
}

void FileBrowser::SetPatterns(QStringList patterns) {
    // The folder stays the same, so FolderChanged is not called, but the refill drops the selected
    // file.
    patterns_ = std::move(patterns);
    List(QDir(folder_));
}

void FileBrowser::HideFiles() {
    filesColumn_->hide();
}

/// Enter presses the window's main button only from the list of files.
void FileBrowser::keyPressEvent(QKeyEvent* event) {
    // Enter is handed on to the base class only from the file list. In the path box it opens what
    // was typed; elsewhere in the browser it stops here.
    const bool isEnter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!isEnter || focusWidget() == files_)
        QWidget::keyPressEvent(event);
    else if (focusWidget() == path_)
        GoTo(path_->text());
}

void FileBrowser::GoTo(const QString& path) {
    // An absolute path stands as it is, another is joined to the folder shown: ".." in /home/a
    // gives /home/a/.., cleaned to /home.
    const QFileInfo target(QDir::cleanPath(QDir(folder_).absoluteFilePath(path)));
    const QDir folder = target.isFile() ? target.dir() : QDir(target.filePath());
    if (!folder.exists() || !folder.isReadable()) {
        // The refused path is replaced by the folder still shown.
        path_->setText(folder_);
        return MessageBox(this, u"The folder %1 cannot be opened.\n\n"_qs.arg(folder.path()) +
                                    u"Make sure you have a disk in the drive!"_qs);
    }
    List(folder);
    if (target.isFile()) {
        // Needs the list already refilled. A file that the patterns leave out is not found, so
        // value(0) is null and nothing is selected.
        files_->setCurrentItem(files_->findItems(target.fileName(), Qt::MatchExactly).value(0));
        files_->setFocus();
    }
}

void FileBrowser::List(const QDir& folder) {
    constexpr QDir::SortFlags kByName = QDir::Name | QDir::IgnoreCase;
    // Compared before folder_ is overwritten. The callback waits until the end, when the owner can
    // already read the new folder and its lists.
    const bool moved = folder_ != folder.absolutePath();
    folder_ = folder.absolutePath();
    path_->setText(QDir::toNativeSeparators(folder_));
    folders_->clear();
    const QIcon icon = ThemeIcon(u"folder"_qs);
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, kByName))
        new QListWidgetItem(icon, name, folders_);
    files_->clear();
    files_->addItems(folder.entryList(patterns_, QDir::Files | filters_, kByName));
    if (moved && FolderChanged)
        FolderChanged();
}
