#pragma once

#include "questions/random/ui/random_dialog.h"
#include "responders/answer_press.h"

class WindowStack;

/// The random selection as Quovlet shows it to a class: grown with the class's screen, whole on it, and run on the
/// window stack, where the teacher's remote answers it as a responder does the dialog. Presses of other keypads are
/// dropped.
class ClassroomRandomDialog : public RandomDialog, public PressTarget {
public:
    ClassroomRandomDialog(QWidget* parent, RandomRequest request, int teacherKeypad);

    void TakePress(const AnswerPress& press) override;

    /// Shows the dialog until it closes, on `windows` when given; true when it drew questions.
    [[nodiscard]] bool Run(WindowStack* windows);

private:
    int teacherKeypad_;
};
