#include "common/ui/file_dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPointer>
#include <QUrl>

#include "common/ui/message_box.h"

namespace {

DialogRun fileDialogRun;

/// A file dialog on the heap: an owner deleted while it is open takes the dialog with it, and nothing is chosen.
class FileDialog {
public:
    FileDialog(QWidget* parent, const QString& title, const QString& folder, const QString& filter = {})
        : dialog_(new QFileDialog(parent, title, folder, filter)) {
        dialog_->setObjectName(u"frmFileDialog"_qs);
        if (fileDialogRun)
            dialog_->setOption(QFileDialog::DontUseNativeDialog);
    }
    ~FileDialog() { delete dialog_.data(); }
    FileDialog(const FileDialog&) = delete;
    FileDialog& operator=(const FileDialog&) = delete;

    QFileDialog* operator->() const { return dialog_.data(); }

    /// "" when cancelled, or when the dialog went with its owner.
    QString Choose() const {
        if (!dialog_ || RunDialog(*dialog_, fileDialogRun) != QDialog::Accepted || !dialog_)
            return {};
        return dialog_->selectedFiles().value(0);
    }

private:
    QPointer<QFileDialog> dialog_;
};

/// The folder last chosen in, by the kind of file that a dialog shows. Like the dialogs' own memory of the last
/// folder, it belongs to the application and lasts as long as the program runs.
constexpr char kLastFoldersProperty[] = "lastFolders";

QVariantMap LastFolders() {
    return qApp->property(kLastFoldersProperty).toMap();
}

/// A bare file name starts where the last file of its kind was chosen, or in the home folder; never wherever the
/// program was started.
QString StartIn(const QString& start, const QString& filter) {
    if (!start.isEmpty() && QFileInfo(start).isAbsolute())
        return start;
    const QString last = LastFolders().value(filter).toString();
    const QDir folder(!last.isEmpty() && QFileInfo(last).isDir() ? last : QDir::homePath());
    return start.isEmpty() ? folder.path() : folder.filePath(start);
}

/// A folder that cannot be written to is no place to start the next save in.
QString Remembered(const QString& path, const QString& filter, bool isFolder = false, bool forSaving = false) {
    const QString folder = isFolder ? path : QFileInfo(path).path();
    if (path.isEmpty() || (forSaving && !QFileInfo(folder).isWritable()))
        return path;
    QVariantMap folders = LastFolders();
    folders.insert(filter, folder);
    qApp->setProperty(kLastFoldersProperty, folders);
    return path;
}

}  // namespace

void SetFileDialogRun(DialogRun run) {
    fileDialogRun = std::move(run);
}

QString ShowOpenDialog(QWidget* parent, const QString& title, const QString& filter, const QString& start) {
    const FileDialog dialog(parent, title, StartIn(start, filter), filter);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return Remembered(dialog.Choose(), filter);
}

QString ShowSaveDialog(QWidget* parent, const QString& title, const QString& filter, const QString& start,
                       const QString& extension) {
    const FileDialog dialog(parent, title, StartIn(start, filter), filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setDefaultSuffix(extension);
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    for (;;) {
        const QString path = dialog.Choose();
        if (path.isEmpty() || !QFileInfo::exists(path) ||
            Confirm(parent, u"File exists, overwrite?"_qs, QFileInfo(path).fileName()))
            return Remembered(path, filter, false, true);
    }
}

QString BrowseForFolder(QWidget* parent, const QString& title, const QString& start) {
    const QString kind = u"folder"_qs;
    const FileDialog dialog(parent, title, StartIn(start, kind));
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    return Remembered(dialog.Choose(), kind, true);
}

void ReportFileError(QWidget* parent, const QString& path, const QString& reason) {
    MessageBox(parent, u"There was an error opening the file: %1\n\nError code: %2"_qs.arg(path, reason),
               Icon::Critical);
}

bool OpenUrl(QWidget* parent, const QUrl& address) {
    if (QDesktopServices::openUrl(address))
        return true;
    MessageBox(parent,
               u"Error loading web page.  Make sure you have a web browser properly installed on your computer."_qs,
               Icon::Exclamation);
    return false;
}
