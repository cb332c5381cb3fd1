/*
 * Asks in up to two dialogs how much a backup is to hold, and writes the answer into the transfer
 * settings. Complete sets both content flags at once, while Custom opens the second dialog, whose
 * two boxes set them. The kind is filled in only just before the first page is accepted, so
 * leaving that page in another way returns nothing.
 */
#include "backup/ui/backup_type_page.h"

#include "backup/transfer/transfer_settings.h"
#include "backup/ui/step_controls.h"
#include "common/ui/application.h"
#include "common/ui/message_box.h"

namespace {

/// The boxes count however the window is closed. False when neither is ticked.
bool AskBackupContent(QWidget* parent, TransferSettings& settings) {
    QDialog window(parent);
    NameWindow(&window, u"frmSelectSelect"_qs, ProgramTitle());
    QCheckBox* exams = MakeCheckBox(u"chkExportJov"_qs, u"Export Questions and Exams"_qs, true);
    QCheckBox* classes = MakeCheckBox(u"chkExportQyl"_qs, u"Export Classes, Students, and Sessions"_qs, true);
    const auto anyTicked = [&] { return exams->isChecked() || classes->isChecked(); };
    const auto goOn = [&] { anyTicked() ? window.accept() : MessageBox(&window, u"Please select an option."_qs); };
    Column{
        MakeSubheading(u"Please select the data that you would like to export:"_qs),
        Card(Column{exams, classes}),
        ButtonRow({MakeContinueButton(goOn)}),
    }
        .AttachTo(&window);
    // The outcome of exec is not looked at. Closing by the frame with only the exam box ticked
    // still sets the flags to true and false and counts as a custom choice.
    window.exec();
    settings.TestMakerInstalled = exams->isChecked();
    settings.RizodadodInstalled = classes->isChecked();
    return anyTicked();
}

}  // namespace

std::optional<BackupKind> AskBackupKind(TransferSettings& settings) {
    QDialog page;
    NameWindow(&page, u"frmBackupType"_qs, u"Backup Type"_qs);
    std::optional<BackupKind> kind;
    const auto complete = [&] {
        // Set again on purpose: a custom dialog closed with both boxes empty has left both flags
        // false, and the teacher may choose Complete after that.
        settings.TestMakerInstalled = true;
        settings.RizodadodInstalled = true;
        kind = BackupKind::Complete;
        page.accept();
    };
    const auto custom = [&] {
        // With no box ticked the first page stays open, and the teacher can choose again.
        if (!AskBackupContent(&page, settings))
            return;
        kind = BackupKind::Custom;
        page.accept();
    };

    Grid kinds{
        {MakeTaskButton(u"cmdComplete"_qs, u"&Complete Backup"_qs, u"document-save-all"_qs, complete),
         Grow(MakeParagraph(u"Backs up all user-made questions and exams to an Zorvane Backup Folder."_qs))},
        {MakeTaskButton(u"cmdCustom"_qs, u"C&ustom Backup"_qs, u"view-list-details"_qs, custom),
         MakeParagraph(u"Backs up selected questions and exams to an Zorvane Backup Folder."_qs)},
    };
    Column{
        MakeHeading(page.windowTitle()),
        MakeParagraph(u"Choose whether you want to back up all of your exams and questions, or select individual exams "
                      "and questions."_qs,
                      u"lblInstructions"_qs),
        Grow(Card(kinds.Spacing(14))),
        ButtonRow({}, {MakeBackButton(&page)}),
    }
        .Spacing(12)
        .AttachTo(&page);
    FitToWidth(&page, 620);
    page.exec();
    return kind;
}
