#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

#include "responders/answer_press.h"
#include "responders/device_choices.h"

class MessageWindow;
class QWidget;

/// A page whose class goes on answering while windows of the teacher's stand over it, such as a game's question that
/// is still open behind the teacher's box: while it is the page that the window stack covers, the hub gives it the
/// students' presses made under any of those windows, and the game says what becomes of each.
class StudentPressesBeneath {
public:
    virtual ~StudentPressesBeneath() = default;
    virtual PressResult TakeStudentPress(const AnswerPress& press) = 0;
    /// Whether the key of the keyboard `virtualKey` is a player's own now, which this takes beneath the teacher's
    /// window where that window does not use it: a team's buzzer key at one keyboard, say.
    [[nodiscard]] virtual bool TakesKeyboardKey(int /*virtualKey*/) const { return false; }
};

/// The teacher's presses on a message box, while it stands on top: with one button any key presses it, and any key puts
/// away a notice that has none; otherwise 1, 2
/// and 3 press the buttons they number, Clear answers as Esc does, up and left move to the button before, right and
/// down to the next, and the select key presses the one in focus. Presses of other keypads are refused: a game beneath
/// that takes its class's has had them from the hub before the box. It is made a child of the box
/// for as long as the box is shown, and answers for the box on the window stack while it lives. The teacher's device
/// lists the box's text and buttons. The keys of the keyboard that the box reads itself are logged as presses are, each
/// with the button it pressed, or refused, and so are its buttons' Alt keys.
class MessageBoxPresses : public QObject, public PressTarget, public OffersDeviceChoices {
public:
    MessageBoxPresses(MessageWindow& box, std::function<int()> teacherKeypad);

    PressResult TakePress(const AnswerPress& press) override;
    /// The box keeps what it answers at the keyboard: the letters its captions mark, and Enter, Esc, Space, Tab and the
    /// arrows, which work its buttons. Any other key is none of its own, and the digits of its buttons a player beneath
    /// who answers with them has first.
    [[nodiscard]] bool LeavesKeyboardKey(int virtualKey) const override;
    /// The box logs the keys that answer it, and the letters and digits that answer nothing.
    [[nodiscard]] bool LogsKeysItReads() const override { return true; }
    [[nodiscard]] DeviceChoices ChoicesForDevice() const override;

    /// "A = ", "B = " and "C = " before the captions, as the remotes that answer with letters need; once only.
    static void PrefixCaptions(MessageWindow& box);

private:
    /// The focus one button on (1) or back (-1); false when it stands on the last or the first already.
    bool MoveFocus(int step);

    MessageWindow& box_;
    std::function<int()> teacherKeypad_;
};
