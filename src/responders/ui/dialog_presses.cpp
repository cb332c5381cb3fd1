#include "responders/ui/dialog_presses.h"

#include <QDialog>
#include <QPointer>
#include <QScopeGuard>

#include "platform/widgets/window_stack.h"

DialogPresses::DialogPresses(QWidget& window, int teacherKeypad)
    : QObject(&window), window_(window), teacherKeypad_(teacherKeypad) {
    setObjectName(window.objectName());
}

void DialogPresses::TakePress(const AnswerPress& press) {
    // A window that has closed takes nothing more from presses that were already on their way.
    if (press.Keypad != teacherKeypad_)
        return Refuse(u"a student's key on a dialog"_qs);
    if (!window_.isVisible())
        return Refuse(u"the window has closed"_qs);
    if (press.Key != ResponderKey::Clear && press.Key != ResponderKey::Left)
        return Refuse(u"only Clear and Left work a dialog from the remote"_qs);
    Acted();
    if (auto* dialog = qobject_cast<QDialog*>(&window_))
        dialog->reject();
    else
        window_.close();
}

void RunWithTeacherPresses(QWidget& window, WindowStack& windows, int teacherKeypad) {
    // The window may be run again; it takes the presses once.
    const QPointer<DialogPresses> presses = new DialogPresses(window, teacherKeypad);
    const auto removePresses = qScopeGuard([&presses] { delete presses.data(); });
    windows.Run(window, WindowStack::Beneath::Disable);
}
