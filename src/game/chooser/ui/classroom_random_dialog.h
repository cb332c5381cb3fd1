#pragma once

#include <QPointer>

#include "questions/random/ui/random_dialog.h"
#include "responders/answer_press.h"
#include "responders/device_choices.h"

class OnScreenRemote;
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
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Moves beside the remote, or has the remote give way where there is no room beside it.
    void StandBesideRemote();
    /// Has the dialog stand beside the remote again, once the events of the moment are through, when its frame and the
    /// remote's overlap: the window manager frames the dialog a moment after it shows, and may place it itself, and the
    /// remote's own place may come in late, as after a drag; so a place taken before either was known is put right as
    /// soon as it is.
    void PlaceAgainIfCovered();

    int teacherKeypad_;
    QPointer<OnScreenRemote> remote_;
    /// A place taken is waiting to be made, so that a burst of moves makes one.
    bool placing_ = false;
    /// How often the dialog has been placed again while it stands, so that a window manager that will not have it
    /// there cannot keep it moving.
    int placings_ = 0;
    /// The remote that gave way to the dialog while it stands.
    QPointer<OnScreenRemote> gaveWay_;
};
