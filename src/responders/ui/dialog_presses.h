#pragma once

#include <QObject>

#include "responders/answer_press.h"
#include "responders/device_choices.h"

class QWidget;
class WindowStack;

/// The teacher's presses on a window of the stack that has no keys of its own for the remote, while it stands on top:
/// Clear and Left close it, as Esc does (a dialog is rejected). A box that asks for an answer, such as an input box,
/// takes the select key and Right too, as Enter: they press its default button, once that takes what was typed.
/// A file chooser, and a window that chooses from a list, take Up and Down too, which move through the list. Presses of
/// other keypads are refused: a game beneath that takes its class's has had them from the hub. It is a child of
/// the window and bears its name, so that the presses it takes are logged as the window's; it answers for the window on
/// the window stack while it lives. The teacher's device lists the keys it takes while it stands on top.
class DialogPresses : public QObject, public PressTarget, public OffersDeviceChoices {
public:
    enum class Keys { Close, CloseOrAnswer, FileChooser, List };

    DialogPresses(QWidget& window, int teacherKeypad, Keys keys = Keys::Close);

    PressResult TakePress(const AnswerPress& press) override;
    /// The window's title, and what the teacher types for each key it takes: Clear closes it, and as its keys allow,
    /// Enter presses its default button and up and dwn move through its list.
    [[nodiscard]] DeviceChoices ChoicesForDevice() const override;

    [[nodiscard]] QWidget& Window() const { return window_; }
    [[nodiscard]] int TeacherKeypad() const { return teacherKeypad_; }

private:
    /// Up or Down in a file chooser's list; why not, empty when it moved.
    [[nodiscard]] QString MoveInList(bool down);

    QWidget& window_;
    int teacherKeypad_;
    Keys keys_;
};

/// The teacher's presses on an input box, as DialogPresses takes them for a box that asks for an answer; his device
/// lists its prompt, what it holds and how to answer it, and what he types there fills its field. A box that asks for a
/// number takes the remote's digits too, typed as the keyboard types them (the first over the number shown selected),
/// and Left takes back the last one; Clear stays the box's Cancel.
class InputBoxPresses : public DialogPresses {
public:
    InputBoxPresses(QWidget& box, int teacherKeypad);

    PressResult TakePress(const AnswerPress& press) override;
    [[nodiscard]] DeviceChoices ChoicesForDevice() const override;
    PressResult TakeTypedText(const QString& text) override;
};

/// Runs `window` on `windows` until it closes, the teacher's remote working it as DialogPresses says. A window that is
/// run again takes the presses once.
void RunWithTeacherPresses(QWidget& window, WindowStack& windows, int teacherKeypad,
                           DialogPresses::Keys keys = DialogPresses::Keys::Close);
