#include "common/ui/file_dialogs.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QUrl>

#include "common/ui/message_box.h"

namespace {

QString Choose(QFileDialog& dialog) {
    dialog.setObjectName(u"frmFileDialog"_qs);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

/// A bare file name starts in the home folder too, not wherever the program was started.
QString StartOrHome(const QString& start) {
    return start.isEmpty() ? QDir::homePath() : QDir::home().filePath(start);
}

}  // namespace

QString ShowOpenDialog(QWidget* parent, const QString& title, const QString& filter, const QString& start) {
    QFileDialog dialog(parent, title, StartOrHome(start), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return Choose(dialog);
}

QString ShowSaveDialog(QWidget* parent, const QString& title, const QString& filter, const QString& start,
                       const QString& extension) {
    QFileDialog dialog(parent, title, StartOrHome(start), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(extension);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    for (;;) {
        const QString path = Choose(dialog);
        if (path.isEmpty() || !QFileInfo::exists(path) ||
            Confirm(parent, u"File exists, overwrite?"_qs, QFileInfo(path).fileName()))
            return path;
    }
}

QString BrowseForFolder(QWidget* parent, const QString& title, const QString& start) {
    QFileDialog dialog(parent, title, StartOrHome(start));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return Choose(dialog);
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
