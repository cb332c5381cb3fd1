/*
 * Runs a dialog whose main button does two jobs in turn: a press that opens the web page changes
 * the button's caption, and the press after it reloads the areas and accepts. The button's lambda
 * shares the function's locals by reference, so the dialog must finish before the function
 * returns.
 */
#include "game/flow/ui/download_subjects_window.h"

#include <QDesktopServices>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "common/installation.h"
#include "common/ui/message_box.h"
#include "game/flow/supplemental.h"
#include "platform/widgets/controls.h"
#include "platform/widgets/layout.h"
#include "platform/widgets/window_stack.h"
#include "responders/ui/dialog_presses.h"

int ShowDownloadSubjects(QWidget* parent, Installation& installation, const QString& areaName, WindowStack& windows,
                         int teacherKeypad, const std::function<void(QWidget& window)>& arrange) {
    QDialog dialog(parent);
    NameWindow(&dialog, u"frmDownloadSubjects"_qs, u"Download Additional Subjects"_qs);
    QLabel* instruction =
        MakeParagraph(u"Further subjects are downloaded and installed from a web page."_qs, u"lblInstruction"_qs);
    instruction->setFixedWidth(420);
    const QUrl page = SubjectDownloadAddress(installation, areaName);
    bool opened = false;
    // Stands unless the second press sets 1: closing the window after the page has opened still
    // gives 2, and reloads nothing.
    int result = 2;
    QPushButton* next = MakePrimaryButton(u"btnContinue"_qs, u"Launch Downloads Web Page"_qs, {}, [&] {
        if (opened) {
            installation.ReloadAreas();
            result = 1;
            return dialog.accept();
        }
        // A failure leaves `opened` false, so the next press tries the page again.
        if (page.isEmpty() || !QDesktopServices::openUrl(page)) {
            return MessageBox(&dialog, u"The subject downloads web page could not be opened."_qs, Icon::Exclamation);
        }
        opened = true;
        next->setText(u"Return to Quovlet!"_qs);
        instruction->setText(
            u"Please wait for the subject downloads web page to load.\r\n\r\nAfter you have downloaded and "
            "installed your new subjects, press the button below to continue using your software."_qs);
    });
    Column{instruction, Row{Stretch{}, next, MakeCancelButton(&dialog)}}.AttachTo(&dialog);
    // Keeps the window at its layout's size hint, so that it grows when the longer instruction
    // replaces the first.
    dialog.layout()->setSizeConstraint(QLayout::SetFixedSize);
    if (arrange)
        arrange(dialog);
    RunWithTeacherPresses(dialog, windows, teacherKeypad, DialogPresses::Keys::CloseOrAnswer);
    return result;
}
