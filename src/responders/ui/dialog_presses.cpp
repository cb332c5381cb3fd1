#include "responders/ui/dialog_presses.h"

#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>

#include "platform/widgets/window_stack.h"
#include "responders/ui/message_box_presses.h"

DialogPresses::DialogPresses(QWidget& window, int teacherKeypad, Keys keys)
    : QObject(&window), window_(window), teacherKeypad_(teacherKeypad), keys_(keys) {
    setObjectName(window.objectName());
}

PressResult DialogPresses::TakePress(const AnswerPress& press) {
    // A window that has closed takes nothing more from presses that were already on their way.
    if (press.Keypad != teacherKeypad_) {
        // A box asked while a question stands open beneath it leaves the class's answers to the game.
        if (keys_ == Keys::CloseOrAnswer)
            if (const auto handed = StudentPressesBeneath::HandOn(window_.parentWidget(), press))
                return *handed;
        return PressResult::Refused(u"a student's key on a dialog"_qs);
    }
    if (!window_.isVisible())
        return PressResult::Refused(u"the window has closed"_qs);
    if (keys_ == Keys::CloseOrAnswer && (press.Key == ResponderKey::Enter || press.Key == ResponderKey::Right)) {
        QPushButton* answer = nullptr;
        for (QPushButton* button : window_.findChildren<QPushButton*>())
            if (button->isDefault() && button->isVisible())
                answer = button;
        if (!answer)
            return PressResult::Refused(u"the window has no button that answers it"_qs);
        if (!answer->isEnabled())
            return PressResult::Refused(u"the window does not take what was typed as it stands"_qs);
        answer->click();
        return PressResult::Acted();
    }
    if (press.Key != ResponderKey::Clear && press.Key != ResponderKey::Left)
        return PressResult::Refused(keys_ == Keys::Close
                                        ? u"only Clear and Left work a dialog from the remote"_qs
                                        : u"only Clear, Left, Right and the select key work this box"_qs);
    if (auto* dialog = qobject_cast<QDialog*>(&window_))
        dialog->reject();
    else
        window_.close();
    return PressResult::Acted();
}

void RunWithTeacherPresses(QWidget& window, WindowStack& windows, int teacherKeypad, DialogPresses::Keys keys) {
    // The window may be run again; it takes the presses once.
    const QPointer<DialogPresses> presses = new DialogPresses(window, teacherKeypad, keys);
    const auto removePresses = qScopeGuard([&presses] { delete presses.data(); });
    windows.Run(window, WindowStack::Beneath::Disable);
}
