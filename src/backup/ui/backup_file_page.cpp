/*
 * Lets the teacher pick a folder and a file name for a backup, and accepts the dialog only once
 * that choice has passed its check. The browser feeds the name box, and each change of name or
 * folder ends in ShowPath. BackupFile derives the full path from the two afresh on every call, so
 * no copy of it can go stale. Continue runs MayWrite for an export or Unpack for an import.
 */
#include "backup/ui/backup_file_page.h"

#include <QDir>

#include "backup/archive/backup_file.h"
#include "backup/ui/folder_browser.h"
#include "backup/ui/step_controls.h"
#include "platform/system/failure.h"
#include "platform/system/paths.h"

namespace {

constexpr QStringView kForbiddenInNames = u"\\/:*?\"<>|+";

const QString kExportInstructions =
    u"Select an existing folder into which you want this Zorvane Backup File placed.  Your Zorvane Backup File will be "
    "created as a zip file in the folder you choose and the content will be exported into this file."_qs;
const QString kImportInstructions =
    u"Select an Zorvane Backup folder from which you want to import content.  This content will be appended to your "
    "existing course database, so if the same Zorvane Backup Folder is imported twice, the content will be "
    "duplicated."_qs;

}  // namespace

BackupFilePage::BackupFilePage(const BackupRun& run, OperationKind operation)
    : run_(run),
      exporting_(operation == OperationKind::Backup),
      browser_(new FolderBrowser),
      name_(MakeLineEdit(u"txtName"_qs)),
      path_(MakeParagraph({}, u"lblPath"_qs)),
      continue_(MakeContinueButton([this] {
          // A false result leaves the page open, so that another folder or file can be chosen.
          if (exporting_ ? MayWrite() : Unpack())
              accept();
      })) {
    run.Messages.Diagnose(u"Folder chooser begin: "_qs + run.Home.ProgramFolder());
    NameWindow(this, u"frmFolder"_qs, u"Folder Selection"_qs);
    QWidget* nameRow = Captioned(u"Zorvane Backup File &Name:"_qs, name_).ToWidget();
    Column{
        MakeHeading(windowTitle()),
        MakeParagraph(exporting_ ? kExportInstructions : kImportInstructions, u"lblInstructions"_qs),
        Grow(browser_),
        nameRow,
        MakeSubheading(u"Zorvane Backup File Path:"_qs, u"lblPathLabel"_qs),
        path_,
        ButtonRow({continue_}, {MakeBackButton(this)}),
    }
        .AttachTo(this);
    // On import the hidden box still holds the file name that the browser hands over, and
    // BackupFile reads it from there.
    nameRow->setVisible(exporting_);
    resize(680, 620);
    run.Messages.Diagnose(u"Set Drive"_qs);

    connect(name_, &QLineEdit::textChanged, this, [this] {
        // A file that exists is imported under whatever name it has.
        if (exporting_)
            RemoveForbiddenCharacters();
        ShowPath();
    });
    browser_->FileChosen = [this](const QString& name) { name_->setText(name); };
    browser_->FolderChanged = [this] {
        // A name picked earlier belongs to the old folder, so an import drops it. ShowPath is
        // still needed below, because clearing a box that is already empty emits no textChanged.
        if (!exporting_)
            name_->clear();
        ShowPath();
    };
    browser_->SetFolder(run.Settings.BackupPath);
    for (const QString& step : {u"Set Path"_qs, u"Update Path"_qs, u"Folder chooser end"_qs})
        run.Messages.Diagnose(step);
    exporting_ ? name_->setFocus() : browser_->setFocus();
}

// Folder "D:/save" and name "may" give "D:/save/may.zip", while "may.ZIP" keeps its own ending. A
// blank name gives just the folder with its slash.
QString BackupFilePage::BackupFile() const {
    const QString folder = browser_->Folder().endsWith(u'/') ? browser_->Folder() : browser_->Folder() + u'/';
    const QString name = name_->text();
    if (name.trimmed().isEmpty())
        return folder;
    return folder + (name.endsWith(u".zip", Qt::CaseInsensitive) ? name : name + u".zip"_qs);
}

// Setting the text emits textChanged and so enters this method again. That inner pass finds
// nothing to remove and returns, which ends the recursion.
void BackupFilePage::RemoveForbiddenCharacters() {
    QString name = name_->text();
    name.removeIf([](QChar character) { return kForbiddenInNames.contains(character); });
    const int removed = static_cast<int>(name_->text().size() - name.size());
    if (removed == 0)
        return;
    // Read before setText, which moves the caret to the end. When "ab:" has been typed, caret 3
    // less 1 removed character gives 2.
    const int caret = name_->cursorPosition();
    name_->setText(name);
    name_->setCursorPosition(std::max(caret - removed, 0));
}

void BackupFilePage::ShowPath() {
    const bool needsName = exporting_ && name_->text().trimmed().isEmpty();
    path_->setText(needsName ? BackupFile() + u"(folder name)"_qs : BackupFile());
    continue_->setEnabled(!needsName);
}

bool BackupFilePage::MayWrite() {
    if (!QFileInfo(browser_->Folder()).isWritable()) {
        MessageBox(this, u"You may not write to the folder \"%1\".  Please choose another."_qs.arg(browser_->Folder()),
                   Icon::Exclamation);
        return false;
    }
    if (!PathExists(BackupFile()))
        return true;
    const QString warning =
        u"WARNING: the Zorvane Backup File \"%1\" already exists.  Continuing will delete ALL existing contents of "
        u"this "
        "Zorvane Backup File before proceeding.\n\n"
        "Are you sure you want to replace ALL contents of this Zorvane Backup File?"_qs.arg(BackupFile());
    return MessageBox(this, warning, Buttons::YesNo, Icon::Critical, {}, 2) == Reply::Yes;
}

bool BackupFilePage::Unpack() {
    run_.Log.Write(u"Unzipping backup file from: "_qs + BackupFile());
    BackupInfo backup;
    try {
        // Destroyed before the handler below runs, so that the message box does not appear under a
        // wait cursor.
        const WaitCursor busy;
        backup = UnpackBackupFile(run_.Home, BackupFile(), run_.Settings.Course.Folder);
    } catch (const Failure& failure) {
        MessageBox(this, MessageOf(failure), Icon::Critical);
        return false;
    }
    // The file is already unpacked at this point; a refusal only keeps the page open.
    const std::optional<QString> question = OtherCourseQuestion(backup, BackupFile(), run_.Settings.Course);
    return !question || Confirm(this, *question);
}
