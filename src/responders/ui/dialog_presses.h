#pragma once

#include <QObject>
#include <QPointer>

#include "responders/answer_press.h"
#include "responders/device_choices.h"

class QKeyEvent;
class QLineEdit;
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
///
/// What the keyboard and the mouse do to the box is logged as the remote's presses are: the keys typed into its field
/// as one change ("a change of txtInput", never the keys, which may be a password's), as the field is left or the box
/// answered; then its answer once, by Enter (refused with the box's reason while it cannot take the text), Esc, a click
/// on OK or Cancel, or the window's close. The remote's presses are the hub's to log; a change typed before them is
/// logged first.
class InputBoxPresses : public DialogPresses {
public:
    InputBoxPresses(QWidget& box, int teacherKeypad);

    PressResult TakePress(const AnswerPress& press) override;
    [[nodiscard]] DeviceChoices ChoicesForDevice() const override;
    PressResult TakeTypedText(const QString& text) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The field's change made by the keyboard since it was last logged, if any.
    void LogChange();
    /// Logs `what` as the box's, with `result`.
    void Log(const QString& what, const PressResult& result) const;
    /// Enter or Esc typed at the box, answered and logged here: true when it was one of them.
    bool AnswerKey(const QKeyEvent& key);

    QPointer<QLineEdit> field_;
    /// The keyboard has changed the field since its change was last logged.
    bool changed_ = false;
    /// The box changes the field or answers itself, for a press or a key that is logged as such.
    bool own_ = false;
    /// The button that the mouse went down on, whose click is the mouse's.
    const QObject* mouseOn_ = nullptr;
    bool answered_ = false;
};

/// Runs `window` on `windows` until it closes, the teacher's remote working it as DialogPresses says. A window that is
/// run again takes the presses once.
void RunWithTeacherPresses(QWidget& window, WindowStack& windows, int teacherKeypad,
                           DialogPresses::Keys keys = DialogPresses::Keys::Close);
