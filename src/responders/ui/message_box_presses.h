#pragma once

#include <QObject>

#include <functional>

#include "responders/answer_press.h"

class MessageWindow;
class QWidget;

/// The teacher's presses on a message box, while it stands on top: with one button any key presses it; otherwise 1, 2
/// and 3 press the buttons they number, Clear answers as Esc does, up and left move to the button before, right and
/// down to the next, and the select key presses the one in focus. Presses of other keypads are dropped. It is made a
/// child of the box for as long as the box is shown.
class MessageBoxPresses : public QObject, public PressTarget {
public:
    MessageBoxPresses(MessageWindow& box, std::function<int()> teacherKeypad);

    void TakePress(const AnswerPress& press) override;

    /// What takes the presses of `window`: its MessageBoxPresses or DialogPresses when it has one, else the window
    /// itself.
    [[nodiscard]] static QObject& TargetOf(QWidget& window);
    /// The window whose presses `target` takes: the box of a MessageBoxPresses, the dialog of a DialogPresses, else
    /// `target` itself.
    [[nodiscard]] static QObject* WindowOf(QObject* target);

    /// "A = ", "B = " and "C = " before the captions, as the remotes that answer with letters need; once only.
    static void PrefixCaptions(MessageWindow& box);

private:
    void MoveFocus(int step);

    MessageWindow& box_;
    std::function<int()> teacherKeypad_;
};
