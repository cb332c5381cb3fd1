#include "common/ui/file_dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

#include <map>

#include "common/ui/message_box.h"

namespace {

QString Choose(QFileDialog& dialog) {
    dialog.setObjectName(u"frmFileDialog"_qs);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

/// The folder last chosen in, by the kind of file that a dialog shows. Like the dialogs' own memory of the last
/// folder, it lasts as long as the program runs.
std::map<QString, QString>& LastFolders() {
    static std::map<QString, QString> folders;
    return folders;
}

/// A bare file name starts where the last file of its kind was chosen, or in the home folder; never wherever the
/// program was started.
QString StartIn(const QString& start, const QString& filter) {
    if (!start.isEmpty() && QFileInfo(start).isAbsolute())
        return start;
    const auto last = LastFolders().find(filter);
    const QDir folder(last != LastFolders().end() && QFileInfo(last->second).isDir() ? last->second : QDir::homePath());
    return start.isEmpty() ? folder.path() : folder.filePath(start);
}

QString Remembered(const QString& path, const QString& filter, bool isFolder = false) {
    if (!path.isEmpty())
        LastFolders()[filter] = isFolder ? path : QFileInfo(path).path();
    return path;
}

}  // namespace

QString ShowOpenDialog(QWidget* parent, const QString& title, const QString& filter, const QString& start) {
    QFileDialog dialog(parent, title, StartIn(start, filter), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Remembered(Choose(dialog), filter);
}

QString ShowSaveDialog(QWidget* parent, const QString& title, const QString& filter, const QString& start,
                       const QString& extension) {
    QFileDialog dialog(parent, title, StartIn(start, filter), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(extension);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    for (;;) {
        const QString path = Choose(dialog);
        if (path.isEmpty() || !QFileInfo::exists(path) ||
            Confirm(parent, u"File exists, overwrite?"_qs, QFileInfo(path).fileName()))
            return Remembered(path, filter);
    }
}

QString BrowseForFolder(QWidget* parent, const QString& title, const QString& start) {
    const QString kind = u"folder"_qs;
    QFileDialog dialog(parent, title, StartIn(start, kind));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return Remembered(Choose(dialog), kind, true);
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
