#pragma once

#include <QDialog>

#include "game/model/game_state.h"

class QCheckBox;
class QRadioButton;

/// Sets how many versions a test has and scrambles one of them or all, their question order, answer order or both.
class TestVersionsDialog : public QDialog {
public:
    explicit TestVersionsDialog(QWidget* parent = nullptr);

    /// With `version` 0 or less, first asks how many versions there are and scrambles from version 1. With
    /// `offerAll`, the teacher chooses between all versions and `currentVersion` alone. True after OK.
    bool ShowDialog(GameState& game, int version, bool offerAll, int currentVersion);

private:
    QRadioButton* all_;
    QRadioButton* current_;
    QCheckBox* questions_;
    QCheckBox* answers_;
    QWidget* choice_;
};
