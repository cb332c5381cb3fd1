/*
 * Lists the folders that hold tables, shows the .dbf files of the chosen one and rebuilds them one
 * after another. The file list holds bare names, so listing and repairing both take the folder
 * from the current selection in the location list. An error that is not fatal is shown and the run
 * goes on; a fatal one closes the window and leaves a flag for the caller to read.
 */
#include "database/ui/repair_window.h"

#include <QFileInfo>
#include <QListWidget>

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "common/ui/progress_window.h"
#include "database/database_error.h"
#include "database/repair/table_repair.h"
#include "database/ui/database_messages.h"
#include "platform/system/files.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

// The folder is kept under this role because the visible text of a location is only a name.
constexpr int kFolderRole = Qt::UserRole;

QListWidget* MakeList(const QString& name, QAbstractItemView::SelectionMode mode) {
    auto* list = new QListWidget;
    list->setObjectName(name);
    list->setSelectionMode(mode);
    return list;
}

// The buddy makes the caption's & shortcut move the focus to the list.
QLabel* MakeCaption(const QString& text, const QString& name, QWidget* list) {
    QLabel* caption = MakeSubheading(text, name);
    caption->setBuddy(list);
    return caption;
}

QString Explanation(const QString& supportContact) {
    return u"This utility may repair your installation if certain files become corrupted. We recommend using it with the help of one of our representatives: please call %1."_qs
        .arg(supportContact);
}

}  // namespace

RepairWindow::RepairWindow(const Installation& installation, QWidget* parent)
    : QDialog(parent),
      settings_(installation),
      locations_(MakeList(u"lstDBLoc"_qs, QAbstractItemView::SingleSelection)),
      files_(MakeList(u"lstDatabaseFiles"_qs, QAbstractItemView::ExtendedSelection)) {
    NameWindow(this, u"frmRepairCorruption"_qs, u"Repair Corrupted Data"_qs);

    // The brand folder stands beside the course folders as one more location, so its tables are
    // listed and repaired in the same way.
    AddLocation(u"Users"_qs, installation.BrandFolder());
    for (const AreaRecord& area : installation.Areas()) {
        for (const CourseRecord& course : area.Courses)
            AddLocation(area.Name + u'\\' + course.Name, course.Folder);
    }
    connect(locations_, &QListWidget::itemSelectionChanged, this, &RepairWindow::ListTables);

    Column{
        MakeHeading(windowTitle()),
        MakeParagraph(Explanation(settings_.SupportContact), u"Label3"_qs),
        Space{4},
        MakeCaption(u"Database &Location:"_qs, u"Label1"_qs, locations_),
        Grow(locations_, 1),
        MakeCaption(u"Database &Files:"_qs, u"Label2"_qs, files_),
        Grow(files_, 2),
        ButtonRow({MakeButton(u"cmdRepairAll"_qs, u"Repair &All"_qs, {}, [this] { Repair(ListedFiles(false)); }),
                   MakePrimaryButton(u"cmdRepair"_qs, u"&Repair Selected"_qs, {}, [this] { RepairSelected(); })},
                  {MakeButton(u"btnClose"_qs, u"&Close"_qs, {}, [this] { reject(); })}),
    }
        .AttachTo(this);
    resize(520, 580);
}

void RepairWindow::AddLocation(const QString& name, const QString& folder) {
    (new QListWidgetItem(name, locations_))->setData(kFolderRole, folder);
}

// Returns an empty string when no location is selected; the list allows one selection at most.
QString RepairWindow::ChosenFolder() const {
    const QList<QListWidgetItem*> chosen = locations_->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.front()->data(kFolderRole).toString();
}

// Runs on each change of the selected location. The old names go first, so that no file of another
// folder stays listed when nothing is chosen.
void RepairWindow::ListTables() {
    files_->clear();
    if (ChosenFolder().isEmpty())
        return;
    for (const QString& path : ListFiles(ChosenFolder(), {u"*.dbf"_qs}))
        files_->addItem(QFileInfo(path).fileName());
}

QStringList RepairWindow::ListedFiles(bool onlySelected) const {
    QStringList files;
    for (int row = 0; row < files_->count(); ++row) {
        if (!onlySelected || files_->item(row)->isSelected())
            files.append(files_->item(row)->text());
    }
    return files;
}

void RepairWindow::RepairSelected() {
    const QStringList files = ListedFiles(true);
    if (files.isEmpty())
        MessageBox(this, u"Please select one or more files."_qs, Icon::Critical);
    else
        Repair(files);
}

// Repairs in list order. The closing message appears even if some tables failed, but not after a
// fatal error, which returns early.
void RepairWindow::Repair(const QStringList& files) {
    ProgressWindow progress(this);
    for (qsizetype done = 0; done < files.size(); ++done) {
        // Counts the tables already done, so the first of four is shown as 0 of 4.
        progress.ShowProgress(u"Repairing %1"_qs.arg(files[done]), done, files.size());
        try {
            // Only the last suffix is cut off: "a.b.dbf" is repaired as table "a.b".
            RepairTable(ChosenFolder(), QFileInfo(files[done]).completeBaseName(), settings_);
        } catch (const DatabaseError& error) {
            progress.hide();
            ShowDatabaseError(this, error);
            if (error.IsFatal()) {
                // Set before the dialog closes, so that it is in place when the caller gets
                // control back.
                failedFatally_ = true;
                reject();
                return;
            }
        }
    }
    progress.hide();
    MessageBox(this, u"Finished processing selected tables."_qs);
}
