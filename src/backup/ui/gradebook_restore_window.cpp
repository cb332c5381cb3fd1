/*
 * Restores gradebook folders from a numbered backup by way of three pages: the type of restore,
 * the backup, and the folders. The pages sit in one stacked widget and their buttons switch
 * between them by index. The backup box and the folder list carry numbers as item data, which
 * Restore reads back to find what to restore and from where. Restore asks for confirmation,
 * handles each ticked folder by itself and reports the problems together at the end.
 */
#include "backup/ui/gradebook_restore_window.h"

#include <QComboBox>
#include <QListWidget>
#include <QLocale>
#include <QRadioButton>
#include <QStackedWidget>

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "platform/widgets/commands.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"

namespace {

// Marks the one row that is not a course. It is negative so that it stays apart from the ids made
// of area and course numbers.
constexpr int kManagementFolder = -1;

}  // namespace

GradebookRestoreWindow::GradebookRestoreWindow(QWidget* parent, const Installation& installation)
    : QDialog(parent),
      installation_(installation),
      backups_(ListGradebookBackups(installation)),
      pages_(new QStackedWidget),
      fullRestore_(MakeRadioButton(u"optFullRestore"_qs, u"Full Restore"_qs, true)),
      backupList_(MakeComboBox(u"cboBackups"_qs)),
      folders_(new QListWidget) {
    NameWindow(this, u"frmGBRestore"_qs, u"Zorvane Backup Restore"_qs);
    // The order fixes the indexes that the buttons use: 0 for the type, 1 for the backup, 2 for
    // the folders.
    pages_->addWidget(MakeTypePage());
    pages_->addWidget(MakeBackupPage());
    pages_->addWidget(MakeFolderPage());
    Column{pages_}.AttachTo(this);
    resize(560, 360);
}

QWidget* GradebookRestoreWindow::MakeTypePage() {
    QRadioButton* specific = MakeRadioButton(u"optRecoverSpecific"_qs, u"Recover Specific Data"_qs);
    DisableBecause(specific, u"Specific data cannot be recovered yet: restore whole folders."_qs);
    QWidget* page = Column{
        MakeSubheading(u"Select how you would like to restore your databases:"_qs),
        Card(Column{fullRestore_, MakeHint(u"Restores the databases to its state on the selected date and time."_qs),
                    specific, MakeHint(u"Restore a teacher, class, or student to a previous state."_qs)}),
        Stretch{}, ButtonRow({MakePrimaryButton(u"cmdRestoreTypeNext"_qs, u"Next"_qs, u"go-next"_qs, [this] {
            if (fullRestore_->isChecked())
                pages_->setCurrentIndex(1);
        })})}.ToWidget();
    page->setObjectName(u"vseRestoreType"_qs);
    return page;
}

QWidget* GradebookRestoreWindow::MakeBackupPage() {
    // Each item carries the backup's number as its data. Restore uses that number and not the row
    // or the text; a backup without a valid time is listed by number alone.
    for (const GradebookBackup& backup : backups_) {
        // Backups taken within a minute would read the same by their time alone: the seconds and the number tell them
        // apart.
        backupList_->addItem(backup.Written.isValid()
                                 ? u"%1 %2 (backup %3)"_qs
                                       .arg(QLocale().toString(backup.Written.date(), QLocale::ShortFormat),
                                            backup.Written.time().toString(u"HH:mm:ss"_qs))
                                       .arg(backup.Number)
                                 : u"Backup %1 (no profile)"_qs.arg(backup.Number),
                             backup.Number);
    }
    // Starts on the last backup in the list: with three, index 2. With none this sets -1, which
    // means no selection, and Restore returns at once on it.
    backupList_->setCurrentIndex(backupList_->count() - 1);
    QPushButton* next =
        MakePrimaryButton(u"cmdChooseNext"_qs, u"Next"_qs, u"go-next"_qs, [this] { pages_->setCurrentIndex(2); });
    if (backups_.empty())
        DisableBecause(next, u"There are no gradebook backups."_qs);
    QWidget* page = Column{MakeSubheading(u"Available Backups:"_qs), backupList_, Stretch{},
                           ButtonRow({MakeButton(u"cmdChooseBack"_qs, u"Previous"_qs, u"go-previous"_qs,
                                                 [this] { pages_->setCurrentIndex(0); }),
                                      next})}
                        .ToWidget();
    page->setObjectName(u"vseChooseBackup"_qs);
    return page;
}

QWidget* GradebookRestoreWindow::MakeFolderPage() {
    folders_->setObjectName(u"lstCourses"_qs);
    const auto add = [this](const QString& text, int id) {
        // Giving folders_ as parent adds the item to the list, which then owns it.
        auto* item = new QListWidgetItem(text, folders_);
        item->setData(Qt::UserRole, id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Needed as well as the flag: Qt draws no check box until the item has a check state.
        item->setCheckState(Qt::Unchecked);
    };
    add(u"Students \\ Teachers"_qs, kManagementFolder);
    for (const AreaRecord& area : installation_.Areas()) {
        // Packs both ids into one number, which Restore takes apart again: area 2 and course 15
        // give 2015, then 2015 / 1000 = 2 and 2015 % 1000 = 15. This holds for course ids from 0
        // to 999.
        for (const CourseRecord& course : area.Courses)
            add(course.Name, area.AreaId * 1000 + course.CourseId);
    }
    QWidget* page = Column{
        MakeSubheading(u"Select the courses you would like to restore:"_qs), Grow(folders_),
        ButtonRow({MakeButton(u"cmdRestoreBack"_qs, u"Previous"_qs, u"go-previous"_qs,
                              [this] { pages_->setCurrentIndex(1); }),
                   MakePrimaryButton(u"cmdRestore"_qs, u"Restore"_qs, u"document-revert"_qs, [this] {
                       Restore();
                   })})}.ToWidget();
    page->setObjectName(u"vseChooseCourse"_qs);
    return page;
}

void GradebookRestoreWindow::Restore() {
    if (backupList_->currentIndex() < 0)
        return;
    // Looks for a tick before asking, so that the warning about lost changes appears only when
    // there is something to restore.
    bool ticked = false;
    for (int row = 0; row < folders_->count(); ++row)
        ticked = ticked || folders_->item(row)->checkState() == Qt::Checked;
    if (!ticked)
        return MessageBox(this, u"Tick the folders to restore."_qs, Icon::Exclamation);
    // Anything but Yes stops here, including closing the box, and nothing has been changed by
    // then.
    if (MessageBox(this,
                   u"You are about to restore the database to its state on %1. All changes made since then will be "
                   "lost. Are you sure you want to continue?"_qs.arg(backupList_->currentText()),
                   Buttons::YesNo) != Reply::Yes)
        return;
    const int number = backupList_->currentData().toInt();
    int restored = 0;
    QStringList problems;
    {
        // The block ends the wait cursor before the message boxes below.
        const WaitCursor busy;
        for (int row = 0; row < folders_->count(); ++row) {
            const QListWidgetItem* item = folders_->item(row);
            if (item->checkState() != Qt::Checked)
                continue;
            const int id = item->data(Qt::UserRole).toInt();
            // The marker is tested before the id is split, because -1 would otherwise be looked up
            // as area 0 and course -1.
            const CourseRecord* course =
                id == kManagementFolder ? nullptr : installation_.FindCourse(id / 1000, id % 1000);
            // A null course is expected for the marker row. For another row it means that the
            // course was not found, and the row is passed over, counted neither as restored nor as
            // a problem.
            if (id != kManagementFolder && !course)
                continue;
            const QString folder = course ? course->Folder : installation_.BrandFolder();
            const RestoreResult result = RestoreToBackupPoint(installation_, backups_, number, folder);
            // Problems are gathered under the row's name and the loop goes on, so one folder's
            // problems do not keep the others from being restored.
            if (result.Problems.isEmpty())
                ++restored;
            else
                problems.push_back(item->text() + u":\n"_qs + result.Problems.join(u'\n'));
        }
    }
    // A single problem replaces the success message, even when other folders were restored.
    if (!problems.isEmpty())
        return MessageBox(this, u"Not everything could be restored.\n\n"_qs + problems.join(u"\n\n"_qs),
                          Icon::Critical);
    // Neither a success nor a problem means that every ticked row was passed over, so no restore
    // is announced.
    if (restored == 0)
        return;
    MessageBox(this, u"Your databases have been restored. "_qs);
}
