/*
 * Lets the user pick a course and then one of its automatic backups. Choosing a course refills the
 * backup list, choosing a backup updates the path label and the Recover button, and Recover asks
 * once more before the dialog is accepted. Nothing is restored here: the window ends with both
 * selections in place, for ChosenCourse and ChosenBackup to tell. Rows match positions in
 * area_.Courses and backups_, so a list and its vector must change together.
 */
#include "backup/ui/recovery_window.h"

#include <QLocale>

#include <algorithm>

#include "backup/ui/step_controls.h"
#include "common/installation.h"
#include "common/ui/message_box.h"
#include "platform/widgets/theme.h"

namespace {

const QString kInstructions =
    u"Select the corrupt course from the list on the left.  The list on the right will then show the available "
    "automatic backups that have been created.  Try recovering the most recent backup first.  If the database you are "
    "loading still has problems, recover the next most recent backup, and so on."_qs;
const QString kWarning =
    u"WARNING: Recovery will overwrite your database with a backup made on the date shown below.  Any changes made to "
    "the database since that date, including questions created and exams saved to the Vault, will be LOST.  Only use "
    "this recovery functionality if you are unable to get into a database at all."_qs;

// The C locale gives English names of days and months on any system. A time that cannot be read is
// shown as the stored text.
QString CreatedText(const AutoBackupSlot& backup) {
    const QDateTime time = backup.Info.CreatedTime();
    return time.isValid() ? QLocale::c().toString(time, u"dddd, MMMM d, yyyy 'at' h:mm:ss AP") : backup.Info.Created;
}

// Null when nothing is selected. The pointer leads into the vector itself, so one to a backup is
// no longer valid after the next ListBackups.
template <class Item>
const Item* SelectedAmong(const std::vector<Item>& items, const QListWidget& list) {
    const QList<QListWidgetItem*> selected = list.selectedItems();
    return selected.isEmpty() ? nullptr : &items.at(list.row(selected.front()));
}

}  // namespace

RecoveryWindow::RecoveryWindow(const Installation& installation, AreaRecord area)
    : area_(std::move(area)),
      courseList_(MakeTextList(u"lstCourses"_qs)),
      backupList_(MakeTextList(u"lstBackups"_qs)),
      path_(MakeHint(u"Backup Path: ..."_qs, u"lblBackupPath"_qs)),
      recover_(MakePrimaryButton(u"cmdRecover"_qs, u"Recover »"_qs, {}, [this] { ConfirmRecovery(); })) {
    NameWindow(this, u"frmRecover"_qs, u"Auto-Backup Recovery"_qs);
    for (const CourseRecord& course : area_.Courses)
        courseList_->addItem(course.Name);
    recover_->setEnabled(false);
    connect(courseList_, &QListWidget::itemSelectionChanged, this, [this] { RunCommand([this] { ListBackups(); }); });
    connect(backupList_, &QListWidget::itemSelectionChanged, this, &RecoveryWindow::ShowChosenBackup);

    QLabel* warning = MakeParagraph(kWarning, u"lblWarning"_qs);
    SetTextColor(warning, Theme::Danger);
    Column{
        MakeHeading(windowTitle()),
        MakeParagraph(kInstructions, u"lblInstructions"_qs),
        warning,
        MakeParagraph(u"For help with the recovery process, or if it fails, please call %1."_qs.arg(
            installation.SupportContact())),
        Grow(Row{Grow(Captioned(u"&Courses:"_qs, courseList_), 1), Grow(Captioned(u"&Backups:"_qs, backupList_), 2)}
                 .Spacing(12)),
        path_,
        ButtonRow({recover_}, {MakeBackButton(this)}),
    }
        .Spacing(12)
        .AttachTo(this);
    resize(740, 540);
}

const CourseRecord* RecoveryWindow::ChosenCourse() const {
    return SelectedAmong(area_.Courses, *courseList_);
}

const AutoBackupSlot* RecoveryWindow::ChosenBackup() const {
    return SelectedAmong(backups_, *backupList_);
}

void RecoveryWindow::ListBackups() {
    // The list is emptied while backups_ still holds what its rows stand for: clearing the
    // selection can call ShowChosenBackup, which looks up the selected row in that vector.
    backupList_->clearSelection();
    backupList_->clear();
    if (!ChosenCourse())
        return;
    backupFolder_ = AutoBackupFolder(area_, *ChosenCourse());
    backups_ = ListAutoBackups(backupFolder_);
    for (const AutoBackupSlot& backup : backups_)
        backupList_->addItem(u"Auto-Backup %1 - "_qs.arg(backup.Number) + CreatedText(backup));
    // Among equal Created values max_element gives the first, so the upper row is preselected.
    const auto newest = std::ranges::max_element(backups_, {}, [](const auto& backup) { return backup.Info.Created; });
    if (newest != backups_.end())
        backupList_->setCurrentRow(static_cast<int>(newest - backups_.begin()));
    // Needed for a course without backups: no row gets selected then, so no signal would bring the
    // new folder into the label.
    ShowChosenBackup();
}

void RecoveryWindow::ShowChosenBackup() {
    const AutoBackupSlot* backup = ChosenBackup();
    path_->setText(u"Backup Path: "_qs + (backup ? backup->Folder : backupFolder_ + u"/..."_qs));
    recover_->setEnabled(backup != nullptr);
}

// Relies on ShowChosenBackup, which enables Recover only while a backup is selected; both choices
// are dereferenced unchecked. A backup is listed only for a chosen course, so the course is there
// too.
void RecoveryWindow::ConfirmRecovery() {
    const AutoBackupSlot& backup = *ChosenBackup();
    // Passing the three strings in one call replaces the markers in a single pass, so a course
    // name that contains "%2" is shown as it is.
    const QString question =
        u"You are about to recover %1 Auto-Backup %2, which represents the state of your database as of %3.\n\n"
        "Any questions created or exams saved to the Vault since that date will LOST.\n\n"
        "Are you sure you wish to recover this backup?"_qs.arg(ChosenCourse()->Name, QString::number(backup.Number),
                                                               CreatedText(backup));
    if (Confirm(this, question, {}, Icon::Exclamation))
        accept();
}
