#include "common/ui/file_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QUrl>

#include "common/ui/file_browser.h"
#include "common/ui/message_box.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

DialogRun fileDialogRun;

enum class ChooserMode { Open, Save, Folder };

/// One kind of file that a chooser offers: "PDF Files (*.pdf)" and its patterns.
struct FileKind {
    QString Caption;
    QStringList Patterns;
};

/// Qt's filter text: kinds apart by ";;", each with its patterns in brackets.
std::vector<FileKind> ParseFilter(const QString& filter) {
    std::vector<FileKind> kinds;
    for (const QString& part : filter.split(u";;"_qs, Qt::SkipEmptyParts)) {
        const qsizetype open = part.lastIndexOf(u'(');
        const qsizetype close = part.lastIndexOf(u')');
        const QString patterns = open >= 0 && close > open ? part.mid(open + 1, close - open - 1) : part;
        kinds.push_back({part.trimmed(), patterns.split(QRegularExpression(u"[ ;]+"_qs), Qt::SkipEmptyParts)});
    }
    if (kinds.empty())
        kinds.push_back({u"All files (*)"_qs, {u"*"_qs}});
    return kinds;
}

/// The suite's one file chooser: where to look, with a box for the path and one for the file's name, over the same
/// folder and file lists that the picture import shows. Its owner going while it is open takes it along.
class FileChooser : public QDialog {
public:
    FileChooser(QWidget* parent, const QString& title, ChooserMode mode, const QString& filter, const QString& start,
                const QString& extension)
        : QDialog(parent), mode_(mode), kinds_(ParseFilter(filter)), extension_(extension) {
        NameWindow(this, u"frmFileDialog"_qs, title);
        // A file to save is proposed by its name; a file to open only when it is there.
        const QFileInfo proposed(start);
        const bool startsAtFile =
            !start.isEmpty() && (mode == ChooserMode::Save ? !proposed.isDir() : proposed.isFile());
        browser_ = new FileBrowser(startsAtFile ? proposed.path() : start, kinds_.front().Patterns);
        name_ = MakeLineEdit(u"txtFileName"_qs);
        name_->setAccessibleName(mode == ChooserMode::Folder ? u"Folder"_qs : u"File name"_qs);
        if (startsAtFile)
            name_->setText(proposed.fileName());
        kind_ = MakeComboBox(u"cboFileKind"_qs);
        for (const FileKind& kind : kinds_)
            kind_->addItem(kind.Caption);
        QLabel* nameLabel = MakeLabel(mode == ChooserMode::Folder ? u"F&older:"_qs : u"File &name:"_qs);
        nameLabel->setBuddy(name_);

        const QString caption = mode == ChooserMode::Save   ? u"&Save"_qs
                                : mode == ChooserMode::Open ? u"&Open"_qs
                                                            : u"&Choose"_qs;
        QPushButton* ok = MakePrimaryButton(u"btnOK"_qs, caption, {}, [this] { Choose(); });
        ok->setDefault(true);
        Column{
            Grow(browser_),
            Row{nameLabel, Grow(name_), kind_},
            ButtonRow({ok, MakeCancelButton(this)}),
        }
            .AttachTo(this);
        kind_->setVisible(mode != ChooserMode::Folder);
        if (mode == ChooserMode::Folder)
            browser_->HideFiles();

        connect(kind_, &QComboBox::currentIndexChanged, this,
                [this](int index) { browser_->SetPatterns(kinds_.at(static_cast<size_t>(index)).Patterns); });
        browser_->FileSelected = [this] {
            if (const QString file = browser_->SelectedFile(); !file.isEmpty())
                name_->setText(QFileInfo(file).fileName());
        };
        browser_->FileDoubleClicked = [this] { Choose(); };
        browser_->FolderChanged = [this] {
            if (mode_ == ChooserMode::Open)
                name_->clear();
        };
        resize(780, 500);
        name_->setFocus();
        name_->selectAll();
    }

    [[nodiscard]] const QString& Chosen() const { return chosen_; }
    [[nodiscard]] QString Folder() const { return browser_->Folder(); }

private:
    void Choose() {
        const QString typed = name_->text().trimmed();
        if (typed.isEmpty()) {
            if (mode_ != ChooserMode::Folder)
                return;
            return Accept(browser_->Folder());
        }
        const QString path = QDir::cleanPath(QDir(browser_->Folder()).absoluteFilePath(typed));
        const QFileInfo target(path);
        if (target.isDir() && mode_ != ChooserMode::Folder) {
            // A folder typed as the name is where to look next.
            name_->clear();
            return browser_->GoTo(path);
        }
        switch (mode_) {
            case ChooserMode::Folder:
                if (!target.isDir())
                    return MessageBox(this, u"The folder %1 does not exist."_qs.arg(QDir::toNativeSeparators(path)),
                                      Icon::Exclamation);
                return Accept(path);
            case ChooserMode::Open:
                if (!target.isFile()) {
                    return MessageBox(this,
                                      u"%1\nFile not found.\nCheck the file name and try again."_qs.arg(
                                          QDir::toNativeSeparators(path)),
                                      Icon::Exclamation);
                }
                return Accept(path);
            case ChooserMode::Save:
                // Where the file cannot be written, the save itself says so, and keeps what it would have replaced.
                return Accept(!extension_.isEmpty() && target.suffix().isEmpty() ? path + u'.' + extension_ : path);
        }
    }

    void Accept(const QString& path) {
        chosen_ = path;
        accept();
    }

    const ChooserMode mode_;
    const std::vector<FileKind> kinds_;
    const QString extension_;
    FileBrowser* browser_;
    QLineEdit* name_;
    QComboBox* kind_;
    QString chosen_;
};

/// "" when cancelled, or when the chooser went with its owner.
QString Choose(QWidget* parent, const QString& title, ChooserMode mode, const QString& filter, const QString& start,
               const QString& extension = {}) {
    const QPointer<FileChooser> chooser = new FileChooser(parent, title, mode, filter, start, extension);
    const auto tidy = qScopeGuard([&] { delete chooser.data(); });
    // Over a window modal to the program, as the printing windows are, the chooser is modal too: a window of the
    // stack would take no keys there.
    const DialogRun run = QApplication::activeModalWidget() ? DialogRun{} : fileDialogRun;
    if (RunDialog(*chooser, run) != QDialog::Accepted || !chooser)
        return {};
    return chooser->Chosen();
}

/// The folder last chosen in, by the kind of file that a dialog shows. It belongs to the application and lasts as
/// long as the program runs.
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
    return Remembered(Choose(parent, title, ChooserMode::Open, filter, StartIn(start, filter)), filter);
}

QString ShowSaveDialog(QWidget* parent, const QString& title, const QString& filter, const QString& start,
                       const QString& extension, const std::function<bool(const QString&)>& accept) {
    QString proposed = StartIn(start, filter);
    for (;;) {
        const QString path = Choose(parent, title, ChooserMode::Save, filter, proposed, extension);
        if (!path.isEmpty() && accept && !accept(path))
            return {};
        if (path.isEmpty() || !QFileInfo::exists(path) ||
            Confirm(parent, u"File exists, overwrite?"_qs, QFileInfo(path).fileName()))
            return Remembered(path, filter, false, true);
        proposed = path;
    }
}

QString BrowseForFolder(QWidget* parent, const QString& title, const QString& start) {
    const QString kind = u"folder"_qs;
    return Remembered(Choose(parent, title, ChooserMode::Folder, {}, StartIn(start, kind)), kind, true);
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
