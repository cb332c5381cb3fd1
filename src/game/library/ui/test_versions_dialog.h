#pragma once

#include <QDialog>

#include "game/model/game_state.h"

class QCheckBox;
class QuestionBank;
class QRadioButton;
class WindowStack;

/// Sets how many versions a test has and scrambles one of them or all, their question order, answer order or both.
class TestVersionsDialog : public QDialog {
public:
    explicit TestVersionsDialog(QWidget* parent = nullptr);

    /// With `version` 0 or less, first asks how many versions there are and scrambles from version 1. With
    /// `offerAll`, the teacher chooses between all versions and `currentVersion` alone; without it, `version` alone
    /// when it is 1 or more, else all. Once the dialog has shown, OK and Cancel alike cut every question to the game's
    /// most answer choices, read from `bank`. True after OK; a cancelled count changes nothing. It stands on `windows`,
    /// where the remote of `teacherKeypad` works it (Clear cancels, the select key is OK).
    bool ShowDialog(GameState& game, const QuestionBank& bank, int version, bool offerAll, int currentVersion,
                    WindowStack& windows, int teacherKeypad = 0);

private:
    QRadioButton* all_;
    QRadioButton* current_;
    QCheckBox* questions_;
    QCheckBox* answers_;
    QWidget* choice_;
};
