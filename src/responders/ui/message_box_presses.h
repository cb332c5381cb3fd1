#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

#include "responders/answer_press.h"
#include "responders/device_choices.h"

class MessageWindow;
class QWidget;

/// A window whose class goes on answering while a box of its own stands over it, such as a game's question that is
/// still open behind the teacher's box: the students' presses, which the box takes no notice of, go to it.
class StudentPressesBeneath {
public:
    virtual ~StudentPressesBeneath() = default;
    virtual PressResult TakeStudentPress(const AnswerPress& press) = 0;

    /// Gives a student's press to the nearest window that takes them, `from` or one it stands in: what the game said
    /// of it (a press it holds counts as acted), so that the teacher's window over it can say the same; nothing where
    /// no such window is.
    static std::optional<PressResult> HandOn(QWidget* from, const AnswerPress& press);
};

/// The teacher's presses on a message box, while it stands on top: with one button any key presses it; otherwise 1, 2
/// and 3 press the buttons they number, Clear answers as Esc does, up and left move to the button before, right and
/// down to the next, and the select key presses the one in focus. Presses of other keypads go to the nearest window
/// under the box that is a StudentPressesBeneath, and are dropped where there is none. It is made a child of the box
/// for as long as the box is shown, and answers for the box on the window stack while it lives. The teacher's device
/// lists the box's text and buttons.
class MessageBoxPresses : public QObject, public PressTarget, public OffersDeviceChoices {
public:
    MessageBoxPresses(MessageWindow& box, std::function<int()> teacherKeypad);

    PressResult TakePress(const AnswerPress& press) override;
    [[nodiscard]] DeviceChoices ChoicesForDevice() const override;

    /// "A = ", "B = " and "C = " before the captions, as the remotes that answer with letters need; once only.
    static void PrefixCaptions(MessageWindow& box);

private:
    /// The focus one button on (1) or back (-1); false when it stands on the last or the first already.
    bool MoveFocus(int step);

    MessageWindow& box_;
    std::function<int()> teacherKeypad_;
};
