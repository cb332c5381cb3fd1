#pragma once

#include <QDialog>

#include "game/flow/compatibility.h"
#include "responders/answer_press.h"

class QCheckBox;
class QComboBox;

/// The compatibility options: a named mode that sets both switches, or the switches one by one. Each click changes
/// `compat` at once; closing the window writes it to `settingsFile`.
class CompatibilityWindow : public QDialog, public PressTarget {
public:
    CompatibilityWindow(Compatibility& compat, QString settingsFile, int teacherKeypad, QWidget* parent = nullptr);

    /// Clear and left from the teacher's remote close the window.
    PressResult TakePress(const AnswerPress& press) override;
    void done(int result) override;

private:
    void ShowSwitches();

    Compatibility& compat_;
    QString settingsFile_;
    int teacherKeypad_;
    QComboBox* modes_;
    QCheckBox* noResolution_;
    QCheckBox* noScreenSaver_;
    bool updating_ = false;
};
