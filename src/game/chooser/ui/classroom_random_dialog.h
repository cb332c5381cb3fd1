#pragma once

#include "questions/random/ui/random_dialog.h"
#include "responders/answer_press.h"
#include "responders/device_choices.h"

class OnScreenRemote;
class QAbstractButton;
class WindowStack;

/// The random selection as Quovlet shows it to a class: grown with the class's screen, whole on it, and run on the
/// window stack, where the teacher's remote answers it as a responder does the dialog. Presses of other keypads are
/// dropped. The teacher's device of the wireless server lists the keys of his that it can type and the dialog takes
/// now.
class ClassroomRandomDialog : public RandomDialog, public PressTarget, public OffersDeviceChoices {
public:
    ClassroomRandomDialog(QWidget* parent, RandomRequest request, int teacherKeypad);

    PressResult TakePress(const AnswerPress& press) override;
    [[nodiscard]] DeviceChoices ChoicesForDevice() const override;

    /// Shows the dialog on `windows` until it closes; true when it drew questions. Its columns stay
    /// readable beside `remote`, the on-screen remote, when the teacher has it up: the dialog moves into the room
    /// beside it, and where that is too narrow the remote gives way until the dialog closes, still the teacher's after.
    [[nodiscard]] bool Run(WindowStack& windows, OnScreenRemote* remote = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Logs what a key typed into the count made of it: the count it now stands at, or why it stayed.
    void LogTypedCount();
    /// Logs a click on `button` as what made it, with the count that a click on a step button made, or why it stayed.
    void LogClick(const QAbstractButton& button);
    [[nodiscard]] QString WhyTheCountStayed() const;

    int teacherKeypad_;
    QLineEdit* count_ = nullptr;
    /// The count as it stood before the key now being typed into it.
    QString countBefore_;
};
