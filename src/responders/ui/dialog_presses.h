#pragma once

#include <QObject>

#include "responders/answer_press.h"

class QWidget;
class WindowStack;

/// The teacher's presses on a window of the stack that has no keys of its own for the remote, while it stands on top:
/// Clear and Left close it, as Esc does (a dialog is rejected). Presses of other keypads are dropped. It is a child of
/// the window and bears its name, so that the presses it takes are logged as the window's.
class DialogPresses : public QObject, public PressTarget {
public:
    DialogPresses(QWidget& window, int teacherKeypad);

    void TakePress(const AnswerPress& press) override;

    [[nodiscard]] QWidget& Window() const { return window_; }

private:
    QWidget& window_;
    int teacherKeypad_;
};

/// Runs `window` on `windows` until it closes, the teacher's remote closing it as DialogPresses says. A window that is
/// run again takes the presses once.
void RunWithTeacherPresses(QWidget& window, WindowStack& windows, int teacherKeypad);
