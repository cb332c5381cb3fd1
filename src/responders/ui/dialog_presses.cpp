#include "responders/ui/dialog_presses.h"

#include <QDialog>
#include <QPointer>
#include <QScopeGuard>

#include "platform/widgets/window_stack.h"

DialogPresses::DialogPresses(QDialog& dialog, int teacherKeypad)
    : QObject(&dialog), dialog_(dialog), teacherKeypad_(teacherKeypad) {
    setObjectName(dialog.objectName());
}

void DialogPresses::TakePress(const AnswerPress& press) {
    // A dialog that has closed takes nothing more from presses that were already on their way.
    if (press.Keypad != teacherKeypad_)
        return Refuse(u"a student's key on a dialog"_qs);
    if (!dialog_.isVisible())
        return Refuse(u"the dialog has closed"_qs);
    if (press.Key == ResponderKey::Clear || press.Key == ResponderKey::Left)
        dialog_.reject();
    else
        Refuse(u"only Clear and Left work a dialog from the remote"_qs);
}

void RunWithTeacherPresses(QDialog& dialog, WindowStack& windows, int teacherKeypad) {
    // The dialog may be run again; it takes the presses once.
    const QPointer<DialogPresses> presses = new DialogPresses(dialog, teacherKeypad);
    const auto removePresses = qScopeGuard([&presses] { delete presses.data(); });
    windows.Run(dialog, WindowStack::Beneath::Disable);
}
