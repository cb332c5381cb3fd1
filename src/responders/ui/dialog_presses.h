#pragma once

#include <QObject>

#include "responders/answer_press.h"

class QDialog;
class WindowStack;

/// The teacher's presses on a dialog that has no keys of its own for the remote, while it stands on top: Clear and
/// Left close it, as Esc does. Presses of other keypads are dropped. It is a child of the dialog and bears its name,
/// so that the presses it takes are logged as the dialog's.
class DialogPresses : public QObject, public PressTarget {
public:
    DialogPresses(QDialog& dialog, int teacherKeypad);

    void TakePress(const AnswerPress& press) override;

    [[nodiscard]] QDialog& Dialog() const { return dialog_; }

private:
    QDialog& dialog_;
    int teacherKeypad_;
};

/// Runs `dialog` on `windows` until it closes, the teacher's remote closing it as DialogPresses says.
void RunWithTeacherPresses(QDialog& dialog, WindowStack& windows, int teacherKeypad);
